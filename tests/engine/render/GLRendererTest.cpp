/*
 * Draws small scenes through GLRenderer and checks the pixels read back, along with the renderer's
 * counts of draw calls, skipped quads and redrawn pixels. A test puts its quads between begin and
 * end, then looks at single pixels or at the whole of mPixels. The renderer's shortcuts, which are
 * joining batches, hiding covered quads and redrawing only what changed, are compared with the
 * same scene drawn without them, and the two pictures must be equal byte for byte. Clips and
 * stencil masks nest, so what is opened last is closed first, before the frame ends.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <GLES2/gl2.h>
#include <SDL.h>
#include <SDL_image.h>

#include <random>

#include "engine/render/RenderFixture.h"

namespace engine::testing {
namespace {

constexpr Color4B kBlack{0, 0, 0, 255};
constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kWhite{255, 255, 255, 255};
// The target is 64 pixels square, and begin without a size makes one unit one pixel, so positions
// in those tests can be read as pixels.
constexpr Rect kFull{0, 0, RenderFixture::kSize, RenderFixture::kSize};

// Takes four straight bytes a pixel, so straightRgba must hold width * height * 4 of them. The
// vector comes by value, so premultiplying it in place leaves the caller's data alone.
Ref<GLTexture> makeTexture(int width, int height, std::vector<std::uint8_t> straightRgba,
                           TextureFilter filter = TextureFilter::Linear) {
    premultiplyAlpha(straightRgba.data(), std::size_t(width) * height);
    Ref<GLTexture> texture = new GLTexture();
    // The Ref above has taken its own reference, so this gives up the one that came with new; done
    // before, it would leave the texture without an owner.
    texture->release();
    texture->init(width, height, straightRgba.data(), 1, filter);
    return texture;
}

using GLRendererTest = RenderFixture;

TEST_F(GLRendererTest, BlendsPremultipliedTextureAndVertexAlpha) {
    // Texture pixel: green at half alpha, straight; vertex colour halves it again.
    auto texture = makeTexture(1, 1, {0, 255, 0, 128});
    begin();
    auto background = quad(kFull, kRed);
    mRenderer->drawQuads(nullptr, background.data(), 1);
    auto left = quad({0, 0, 32, 64});
    mRenderer->drawQuads(texture, left.data(), 1);
    // The texture holds (0, 128, 0, 128); vertex alpha 128 halves that to (0, 64, 0, 64), which
    // leaves 255 - 64 = 191 of the red.
    auto right = quad({32, 0, 32, 64}, {255, 255, 255, 128});
    mRenderer->drawQuads(texture, right.data(), 1);
    // Additive takes nothing away from what lies below: red and green stay at 127 and 128 while
    // blue rises to 255.
    auto additive = quad({0, 48, 64, 16}, {0, 0, 255, 255});
    mRenderer->drawQuads(nullptr, additive.data(), 1, BlendMode::Additive);
    end();
    // Alpha 128 leaves 255 - 128 = 127 of the red beside 128 of green; the tolerance of 2 allows
    // for rounding.
    EXPECT_THAT(pixel(10, 10), NearColor(Color4B{127, 128, 0}, 2));
    EXPECT_THAT(pixel(40, 10), NearColor(Color4B{191, 64, 0}, 2));
    EXPECT_THAT(pixel(10, 56), NearColor(Color4B{127, 128, 255}, 2));
}

// A quad may join an earlier batch of its texture only if it overlaps nothing drawn since; the
// cases pin both sides of that rule.
TEST_F(GLRendererTest, BatchesQuadsUntilTextureOrBlendOrClipChanges) {
    auto a = makeTexture(1, 1, {255, 255, 255, 255});
    auto b = makeTexture(1, 1, {255, 255, 255, 255});
    auto q = quad({0, 0, 8, 8});
    struct Case {
        const char* name;
        std::function<void(GLRenderer&)> draw;
        std::size_t drawCalls;
    };
    const Case cases[] = {
        {"one texture",
         [&](GLRenderer& r) {
             for (int i = 0; i < 5; ++i) r.drawQuads(a, q.data(), 1);
         },
         1},
        {"alternating textures",
         [&](GLRenderer& r) {
             r.drawQuads(a, q.data(), 1);
             r.drawQuads(b, q.data(), 1);
             r.drawQuads(a, q.data(), 1);
         },
         3},
        {"alternating textures side by side join their batches",
         [&](GLRenderer& r) {
             // The quads at 16 and 24 touch nothing drawn since their texture's first quad, so
             // each joins that batch: two calls for four quads.
             for (float x : {0, 8, 16, 24}) {
                 auto apart = quad({x, 0, 8, 8});
                 r.drawQuads(x == 0 || x == 16 ? a.get() : b.get(), apart.data(), 1);
             }
         },
         2},
        {"a quad over one drawn since stays after it",
         [&](GLRenderer& r) {
             // over spans x 10 to 18 and y 0 to 8, last spans x 12 to 20 and y 4 to 12. They
             // overlap, so last cannot join first, which would put it beneath over.
             auto first = quad({0, 0, 8, 8}), over = quad({10, 0, 8, 8}), last = quad({12, 4, 8, 8});
             r.drawQuads(a, first.data(), 1);
             r.drawQuads(b, over.data(), 1);
             r.drawQuads(a, last.data(), 1);
         },
         3},
        {"blend change",
         [&](GLRenderer& r) {
             r.drawQuads(a, q.data(), 1);
             r.drawQuads(a, q.data(), 1, BlendMode::Additive);
         },
         2},
        {"clip between",
         [&](GLRenderer& r) {
             r.drawQuads(a, q.data(), 1);
             r.pushClipRect({0, 0, 4, 4});
             r.drawQuads(a, q.data(), 1);
             r.popClipRect();
         },
         2},
    };
    for (const auto& testCase : cases) {
        begin();
        testCase.draw(*mRenderer);
        end();
        EXPECT_EQ(mRenderer->stats().drawCalls, testCase.drawCalls) << testCase.name;
    }
}

TEST_F(GLRendererTest, QuadsJoiningEarlierBatchesLeaveEveryPixelAsInDrawingOrder) {
    // Panels with a label on each, badges over some of them, and a colour quad across them all, half transparent.
    auto panel = makeTexture(1, 1, {40, 200, 90, 160});
    auto label = makeTexture(1, 1, {250, 250, 250, 200});
    auto badge = makeTexture(1, 1, {220, 30, 30, 128});
    struct Piece {
        GLTexture* texture;
        Rect rect;
        BlendMode blend = BlendMode::Normal;
    };
    std::vector<Piece> pieces;
    // A badge reaches from y + 8 to y + 24, so the one in the first row ends at 26, over the next
    // panel, which starts at 22 and is drawn later. Joining that panel to the first one would put
    // it beneath the badge and change pixels.
    for (float y : {2.0f, 22.0f, 42.0f}) {
        pieces.push_back({panel, {2, y, 60, 18}});
        pieces.push_back({label, {6, y + 4, 30, 10}});
        if (y != 22.0f) pieces.push_back({badge, {30, y + 8, 16, 16}});
    }
    pieces.push_back({nullptr, {20, 0, 8, 64}});
    pieces.push_back({label, {40, 30, 20, 20}, BlendMode::Additive});
    pieces.push_back({panel, {0, 56, 64, 8}});

    auto draw = [&](bool flushEach) {
        begin();
        for (const Piece& piece : pieces) {
            // Vertex alpha 220 keeps each piece see-through, so that a wrong order can show where
            // two overlap.
            auto corners = quad(piece.rect, {255, 255, 255, 220});
            mRenderer->drawQuads(piece.texture, corners.data(), 1, piece.blend);
            if (flushEach) mRenderer->flush();
        }
        end();
        // The pair copies mPixels, so the second run, which fills it anew, leaves the first result
        // as it was.
        return std::pair{mPixels, mRenderer->stats().drawCalls};
    };
    const auto [inOrder, oneByOne] = draw(true);
    const auto [joined, fewer] = draw(false);
    EXPECT_EQ(joined, inOrder);
    // Eight pieces come from the rows and three after them, so flushing each gives eleven draw
    // calls.
    EXPECT_EQ(oneByOne, pieces.size());
    EXPECT_LT(fewer, oneByOne);
}

TEST_F(GLRendererTest, OpaqueQuadsHideWhatTheyCoverAndLeaveEveryPixelAsDrawn) {
    // At 1.28 pixels a unit: a backdrop of blended colours with a panel on it, then opaque colour over its lower
    // part under a clip, over its left side, over the whole panel, over its top and its right side, and a veil
    // that hides nothing.
    std::vector<std::uint8_t> blend;
    // The highest values are 240, 255 and 180, so no channel wraps. The colours vary across the
    // backdrop, so a part of it drawn with shifted texture positions would show.
    for (int i = 0; i < 16; ++i)
        blend.insert(blend.end(), {std::uint8_t(i * 16), std::uint8_t(255 - i * 12), std::uint8_t(i % 4 * 60), 255});
    auto backdrop = makeTexture(4, 4, blend);
    auto panel = makeTexture(1, 1, {40, 200, 90, 160});
    auto draw = [&](bool flushEach) {
        // 64 pixels for 50 units put the edges below between pixels, 17.3 units at 22.144 for one,
        // where hiding a pixel too many would show.
        begin({50, 50});
        auto put = [&](GLTexture* texture, Rect rect, Color4B color) {
            auto corners = quad(rect, color);
            mRenderer->drawQuads(texture, corners.data(), 1);
            if (flushEach) mRenderer->flush();
        };
        put(backdrop, {0, 0, 50, 50}, kWhite);
        put(panel, {30, 30, 10, 10}, kWhite);
        mRenderer->pushClipRect({0, 0, 50, 17.3f});
        put(nullptr, {-5, -5, 60, 30}, {200, 120, 40, 255});
        mRenderer->popClipRect();
        put(nullptr, {0, 0, 11.7f, 50}, {30, 60, 200, 255});
        // Covers x 28.2 to 41.3 and y 28.6 to 41.9, and so the whole panel at 30 to 40, which then
        // need not be drawn at all.
        put(nullptr, {28.2f, 28.6f, 13.1f, 13.3f}, {90, 90, 90, 255});
        put(nullptr, {-5, 43.1f, 60, 20}, {150, 40, 90, 255});
        put(nullptr, {44.4f, -5, 20, 70}, {20, 150, 150, 255});
        // Lies over everything, but at alpha 100 what is below shines through and must still be
        // drawn.
        put(nullptr, {0, 0, 50, 50}, {255, 255, 255, 100});
        end();
        return std::pair{mPixels, mRenderer->stats()};
    };
    const auto [inOrder, oneByOne] = draw(true);
    const auto [hidden, together] = draw(false);
    EXPECT_EQ(hidden, inOrder);
    // A flush draws each quad before the one that would cover it is known, so nothing can be
    // skipped.
    EXPECT_EQ(oneByOne.quadsSkipped, 0u);
    // The backdrop still shows between the opaque quads, at (20, 20) for one, so it does not count
    // as skipped.
    EXPECT_EQ(together.quadsSkipped, 1u) << "the panel";
}

// A little scene that changes from frame to frame as a game's does: pieces that move, change colour, change places
// in the drawing order, come and go, under clips and stencil masks, over textures whose pixels change.
class ChangingScene {
public:
    // The seed settles the pieces and their later changes, so a failure can be replayed from the
    // seed and frame in its message.
    explicit ChangingScene(unsigned seed) : mRandom(seed) {
        mTextures.push_back(makeTexture(2, 2, {200, 40, 40, 255, 40, 200, 40, 255, 40, 40, 200, 255, 90, 90, 90, 255}));
        mTextures.push_back(makeTexture(1, 1, {250, 220, 60, 140}));
        // Index 2 is the stencil mask, with two opaque and two clear cells. Nearest keeps their
        // borders sharp, so alpha is either 1 or 0 against the threshold of 0.5.
        mTextures.push_back(makeTexture(2, 2, {255, 255, 255, 255, 0, 0, 0, 0, 0, 0, 0, 0, 255, 255, 255, 255},
                                        TextureFilter::Nearest));
        mTextures.push_back(makeTexture(2, 1, {30, 160, 220, 255, 220, 120, 30, 255}));
        for (int i = 0; i < 14; ++i) mPieces.push_back(randomPiece());
    }

    // Makes up to three changes, or none, so some frames repeat the one before. The loop ends once
    // no piece is left, because the modulo by mPieces.size() would divide by zero; an emptied
    // scene stays empty.
    void change() {
        const int changes = int(mRandom() % 4);
        for (int i = 0; i < changes && !mPieces.empty(); ++i) {
            Piece& piece = mPieces[mRandom() % mPieces.size()];
            switch (mRandom() % 7) {
                case 0:
                    // The random numbers are unsigned, so the cast to int must come before the
                    // subtraction: 0 - 4 is then -4 and not a huge number. A move is at most 2.8
                    // units either way.
                    piece.rect.x += float(int(mRandom() % 9) - 4) * 0.7f;
                    piece.rect.y += float(int(mRandom() % 9) - 4) * 0.7f;
                    break;
                case 1:
                    // One time in three the piece vanishes with alpha 0; otherwise alpha is 120 to
                    // 255.
                    piece.color.a = std::uint8_t(mRandom() % 3 == 0 ? 0 : 120 + mRandom() % 136);
                    break;
                case 2: {
                    // Swaps neighbours in the drawing order, the last with the first. With a
                    // single piece both indexes are 0 and nothing changes.
                    const std::size_t at = mRandom() % mPieces.size(), next = (at + 1) % mPieces.size();
                    std::swap(mPieces[at], mPieces[next]);
                    break;
                }
                case 3:
                    // piece refers into mPieces and may dangle after this or the insertion below,
                    // so neither case touches it again.
                    mPieces.erase(mPieces.begin() + std::ptrdiff_t(mRandom() % mPieces.size()));
                    break;
                case 4:
                    mPieces.insert(mPieces.begin() + std::ptrdiff_t(mRandom() % mPieces.size()), randomPiece());
                    break;
                case 5: {
                    const std::uint8_t shade = std::uint8_t(mRandom() % 256);
                    const std::uint8_t pixel[4] = {shade, std::uint8_t(255 - shade), 90, 255};
                    // Repaints one of the two texels while no piece changes, so the renderer has
                    // to notice new pixels in a texture it has already drawn. At alpha 255
                    // straight and premultiplied colour are the same, so nothing needs converting.
                    mTextures[3]->update(int(mRandom() % 2), 0, 1, 1, pixel);
                    break;
                }
                default:
                    // Shows only on a masked piece; on another the frame stays as it was.
                    piece.mask.x += float(int(mRandom() % 7) - 3);
                    break;
            }
        }
    }

    // Changes nothing in the scene, so two renderers can draw the very same frame. The mask opens
    // inside the clip and closes before it, and both are gone before the next piece.
    void draw(GLRenderer& renderer) const {
        for (const Piece& piece : mPieces) {
            if (piece.clipped) renderer.pushClipRect(piece.clip);
            if (piece.masked) {
                renderer.beginStencilMask(0.5f);
                auto mask = quad(piece.mask);
                renderer.drawQuads(mTextures[2], mask.data(), 1);
                renderer.endStencilMask(piece.inverted);
            }
            auto corners = quad(piece.rect, piece.color);
            renderer.drawQuads(piece.texture < 0 ? nullptr : mTextures[std::size_t(piece.texture)].get(),
                               corners.data(), 1, piece.blend);
            if (piece.masked) renderer.popStencil();
            if (piece.clipped) renderer.popClipRect();
        }
    }

private:
    struct Piece {
        int texture;  // none: colour alone
        Rect rect, clip, mask;
        Color4B color;
        BlendMode blend = BlendMode::Normal;
        bool clipped = false, masked = false, inverted = false;
    };

    // The factor runs from 0 to 0.999, so the upper end is not quite reached: between(-8, 44) goes
    // up to about 43.95.
    float between(float from, float to) { return from + (to - from) * float(mRandom() % 1000) / 1000.0f; }

    Piece randomPiece() {
        Piece piece;
        // Gives -1 to 3. Index 2, the mask, is turned into 3, so the texture that change repaints
        // gets two chances in five.
        piece.texture = int(mRandom() % 5) - 1;
        if (piece.texture == 2) piece.texture = 3;
        piece.rect = {between(-8, 44), between(-8, 44), between(3, 40), between(3, 40)};
        // Half the pieces on average get full alpha; the others get 90 to 249.
        piece.color = {std::uint8_t(mRandom() % 256), std::uint8_t(mRandom() % 256), std::uint8_t(mRandom() % 256),
                       std::uint8_t(mRandom() % 2 ? 255 : 90 + mRandom() % 160)};
        piece.blend = mRandom() % 6 == 0 ? BlendMode::Additive : BlendMode::Normal;
        piece.clipped = mRandom() % 4 == 0;
        piece.clip = {between(0, 30), between(0, 30), between(8, 30), between(8, 30)};
        piece.masked = mRandom() % 4 == 0;
        piece.inverted = mRandom() % 2 == 0;
        piece.mask = {between(0, 30), between(0, 30), between(10, 24), between(10, 24)};
        return piece;
    }

    std::mt19937 mRandom;
    std::vector<Ref<GLTexture>> mTextures;
    std::vector<Piece> mPieces;
};

TEST_F(GLRendererTest, DrawingOnlyWhatChangedLeavesEachFrameAsDrawingItWhole) {
    // The same frames drawn by a renderer that draws every one whole, at 1.28 pixels a unit.
    RenderTarget wholeTarget({kSize, kSize});
    ASSERT_TRUE(wholeTarget.complete());
    GLRenderer whole;
    whole.setRedrawEverything(true);
    const Viewport viewport = Viewport::letterbox({kSize, kSize}, {50, 50});
    long long redrawn = 0, drawnWhole = 0;
    for (unsigned seed : {1u, 2u, 3u, 4u}) {
        // mRenderer carries on from the last frame of the scene before, so a new scene's first
        // frame tests a change of everything.
        ChangingScene scene(seed);
        for (int frame = 0; frame < 60; ++frame) {
            wholeTarget.bind();
            whole.beginFrame(viewport);
            scene.draw(whole);
            whole.endFrame();
            // Read at once, while wholeTarget is bound and holds this frame.
            const auto expected = whole.readArea();
            drawnWhole += whole.stats().pixelsRedrawn;

            begin({50, 50});
            scene.draw(*mRenderer);
            end();
            redrawn += mRenderer->stats().pixelsRedrawn;
            ASSERT_EQ(mPixels, expected) << "seed " << seed << ", frame " << frame;
            // Only after both have drawn: a change to a texture between the two would give them
            // different frames.
            scene.change();
        }
    }
    // Equal pixels could also be had by redrawing everything, so the saving is checked as well:
    // less than half the pixels over 240 frames.
    EXPECT_LT(redrawn, drawnWhole / 2);
}

TEST_F(GLRendererTest, RedrawsNothingForAnUnchangedFrameAndLittleForASmallChange) {
    auto backdrop = quad(kFull, {40, 90, 160, 255});
    auto badge = quad({10, 10, 4, 4}, kRed);
    auto drawFrame = [&](float badgeX) {
        begin();
        mRenderer->drawQuads(nullptr, backdrop.data(), 1);
        badge = quad({badgeX, 10, 4, 4}, kRed);
        mRenderer->drawQuads(nullptr, badge.data(), 1);
        end();
        return mRenderer->stats().pixelsRedrawn;
    };
    EXPECT_EQ(drawFrame(10), (long long)kSize * kSize) << "the first frame is drawn whole";
    EXPECT_EQ(drawFrame(10), 0);
    // No pixel was redrawn, yet the picture of the frame before must still be there.
    EXPECT_EQ(pixel(11, 11), kRed);
    const long long moved = drawFrame(12);
    EXPECT_GT(moved, 0);
    // The badge moves from x 10 to 14 to x 12 to 16, together 6 by 4 pixels; one more on each side
    // makes 8 by 6, or 48.
    EXPECT_LE(moved, 8 * 6) << "the badge's old and new place, a pixel to spare";
    EXPECT_EQ(pixel(11, 11), (Color4B{40, 90, 160, 255}));
    EXPECT_EQ(pixel(15, 11), kRed);
}

// Three quads cannot leave a mark: one starts at x 70, beyond the 64 of the view, one has alpha 0,
// and one ends at 10 where the clip starts at 20. The one from -5 to 5 is partly inside and must
// be drawn.
TEST_F(GLRendererTest, SkipsQuadsOffScreenTransparentOrClippedAway) {
    begin();
    auto offScreen = quad({70, 0, 10, 10}, kRed);
    auto transparent = quad(kFull, {255, 0, 0, 0});
    auto clippedAway = quad({0, 0, 10, 10}, kRed);
    auto straddling = quad({-5, -5, 10, 10}, kRed);
    mRenderer->drawQuads(nullptr, offScreen.data(), 1);
    mRenderer->drawQuads(nullptr, transparent.data(), 1);
    mRenderer->drawQuads(nullptr, straddling.data(), 1);
    mRenderer->pushClipRect({20, 20, 10, 10});
    mRenderer->drawQuads(nullptr, clippedAway.data(), 1);
    mRenderer->popClipRect();
    end();
    EXPECT_EQ(mRenderer->stats().quadsSkipped, 3u);
    EXPECT_EQ(mRenderer->stats().quadsDrawn, 1u);
    EXPECT_EQ(pixel(2, 2), kRed);
    EXPECT_EQ(pixel(30, 30), kBlack);
}

TEST_F(GLRendererTest, NestedClipRectsIntersect) {
    begin();
    mRenderer->pushClipRect({8, 8, 32, 32});
    mRenderer->pushClipRect({24, 0, 32, 64});
    // The two clips meet in x 24 to 40 and y 8 to 40, which is all the white may fill.
    auto full = quad(kFull, kWhite);
    mRenderer->drawQuads(nullptr, full.data(), 1);
    mRenderer->popClipRect();
    // With only the outer clip left, the band shows from x 8 to 40 and y 8 to 12.
    auto band = quad({0, 0, 64, 12}, kRed);
    mRenderer->drawQuads(nullptr, band.data(), 1);
    mRenderer->popClipRect();
    end();
    EXPECT_EQ(pixel(30, 30), kWhite);
    EXPECT_EQ(pixel(12, 30), kBlack);  // inside the outer clip only
    EXPECT_EQ(pixel(45, 30), kBlack);  // inside the inner clip only
    EXPECT_EQ(pixel(12, 9), kRed);     // drawn after the inner clip was popped
    EXPECT_EQ(pixel(12, 5), kBlack);
}

TEST_F(GLRendererTest, StencilMaskKeepsPixelsAboveTheAlphaThreshold) {
    // Mask: opaque left column, nearly transparent (alpha 1) right column.
    auto mask = makeTexture(2, 1, {255, 255, 255, 255, 255, 255, 255, 1}, TextureFilter::Nearest);
    for (bool inverted : {false, true}) {
        begin();
        // Alpha 1 of 255 is about 0.004, below 0.01, so the right column stays out of the mask
        // though it is not fully transparent.
        mRenderer->beginStencilMask(0.01f);
        auto maskQuad = quad(kFull);
        mRenderer->drawQuads(mask, maskQuad.data(), 1);
        mRenderer->endStencilMask(inverted);
        auto content = quad(kFull, kRed);
        mRenderer->drawQuads(nullptr, content.data(), 1);
        mRenderer->popStencil();
        // Spans both columns, so a mask still in force would leave one of them without white.
        auto after = quad({0, 0, 64, 8}, kWhite);
        mRenderer->drawQuads(nullptr, after.data(), 1);
        end();
        EXPECT_EQ(pixel(10, 30), inverted ? kBlack : kRed) << inverted;
        EXPECT_EQ(pixel(50, 30), inverted ? kRed : kBlack) << inverted;
        EXPECT_EQ(pixel(10, 4), kWhite) << "the mask ends with popStencil";
        EXPECT_EQ(pixel(50, 4), kWhite);
    }
}

TEST_F(GLRendererTest, NestedStencilMasksCombineAndUnwind) {
    // Outer mask: the left part; inner mask: the upper part. Each may be inverted.
    struct Case {
        bool outerInverted, innerInverted;
        Color4B upperLeft, upperRight, lowerLeft;
    } const cases[] = {
        {false, false, kRed, kBlack, kBlack},
        {true, false, kBlack, kRed, kBlack},
        {false, true, kBlack, kBlack, kRed},
    };
    // The left part ends at x 40 and the upper part begins at y 24. With the outer mask inverted
    // only x from 40 up passes, so of the three points just the upper right one turns red.
    for (const auto& testCase : cases) {
        begin();
        mRenderer->beginStencilMask(0.01f);
        auto left = quad({0, 0, 40, 64});
        mRenderer->drawQuads(nullptr, left.data(), 1);
        mRenderer->endStencilMask(testCase.outerInverted);
        mRenderer->beginStencilMask(0.01f);
        auto top = quad({0, 24, 64, 40});
        mRenderer->drawQuads(nullptr, top.data(), 1);
        mRenderer->endStencilMask(testCase.innerInverted);
        auto inner = quad(kFull, kRed);
        mRenderer->drawQuads(nullptr, inner.data(), 1);
        mRenderer->popStencil();
        // Lies below y 24, so where the inner mask is not inverted this white shows only if
        // popping that mask brought back the outer one alone.
        auto outer = quad({0, 0, 64, 8}, kWhite);
        mRenderer->drawQuads(nullptr, outer.data(), 1);
        mRenderer->popStencil();
        auto after = quad({0, 60, 64, 4}, kWhite);
        mRenderer->drawQuads(nullptr, after.data(), 1);
        end();
        EXPECT_EQ(pixel(10, 40), testCase.upperLeft);
        EXPECT_EQ(pixel(50, 40), testCase.upperRight);
        EXPECT_EQ(pixel(10, 16), testCase.lowerLeft);
        // After the inner pop only the outer mask holds; after both, nothing clips.
        EXPECT_EQ(pixel(10, 4), testCase.outerInverted ? kBlack : kWhite);
        EXPECT_EQ(pixel(50, 4), testCase.outerInverted ? kWhite : kBlack);
        EXPECT_EQ(pixel(10, 62), kWhite);
        EXPECT_EQ(pixel(50, 62), kWhite);
    }
}

TEST_F(GLRendererTest, NearestFilterKeepsHardEdgesLinearBlends) {
    for (auto filter : {TextureFilter::Nearest, TextureFilter::Linear}) {
        auto texture = makeTexture(2, 1, {0, 0, 0, 255, 255, 255, 255, 255}, filter);
        begin();
        auto stretched = quad(kFull);
        mRenderer->drawQuads(texture, stretched.data(), 1);
        end();
        // The texel centres land at x 16 and 48, so linear gives pixel 28 about (28.5 - 16) / 32 =
        // 0.39 of white, near 100. Nearest changes at 32, so 28 is still black and 36 already
        // white.
        const Color4B nearEdge = pixel(28, 10);
        if (filter == TextureFilter::Nearest) {
            EXPECT_EQ(nearEdge, kBlack);
            EXPECT_EQ(pixel(36, 10), kWhite);
        } else {
            EXPECT_GT(nearEdge.r, 64);
            EXPECT_LT(nearEdge.r, 192);
        }
    }
}

TEST_F(GLRendererTest, LetterboxKeepsAspectAndCentres) {
    // The smaller scale wins: 1280 by 1136 allows 2 across but only 1 down, so the area stays 640
    // wide with (1280 - 640) / 2 = 320 on each side.
    struct Case {
        glm::ivec2 framebuffer;
        Rect area;
    } const cases[] = {
        {{640, 1136}, {0, 0, 640, 1136}},
        {{1280, 1136}, {320, 0, 640, 1136}},  // bars left and right
        {{640, 1536}, {0, 200, 640, 1136}},   // bars above and below
        {{1280, 2272}, {0, 0, 1280, 2272}},   // high density
    };
    for (const auto& testCase : cases) {
        auto viewport = Viewport::letterbox(testCase.framebuffer, {640, 1136});
        EXPECT_EQ(viewport.area.x, testCase.area.x);
        EXPECT_EQ(viewport.area.y, testCase.area.y);
        EXPECT_EQ(viewport.area.width, testCase.area.width);
        EXPECT_EQ(viewport.area.height, testCase.area.height);
    }
}

TEST_F(GLRendererTest, LetterboxBarsStayBlackAndNothingDrawsIntoThem) {
    mTarget->bind();
    // 32 by 64 units in 64 by 64 pixels keep scale 1 and fill x 16 to 48. The quad would run from
    // pixel -16 to 80, across both bars, if it were not cut off.
    mRenderer->beginFrame(Viewport::letterbox({kSize, kSize}, {32, 64}));
    auto wide = quad({-32, 0, 96, 64}, kRed);
    mRenderer->drawQuads(nullptr, wide.data(), 1);
    mRenderer->endFrame();
    std::vector<std::uint8_t> row(kSize * 4);
    // Reads a row of the whole target, bars included. Each pixel takes four bytes, so row[4 * 5]
    // is the red of pixel 5.
    glReadPixels(0, 10, kSize, 1, GL_RGBA, GL_UNSIGNED_BYTE, row.data());
    EXPECT_EQ(row[4 * 5], 0);     // left bar
    EXPECT_EQ(row[4 * 32], 255);  // design area
    EXPECT_EQ(row[4 * 60], 0);    // right bar
}

TEST_F(GLRendererTest, CapturesTheNextFrameAndCallsBackAfterIt) {
    const auto png = (mFolder / "shot.png").string(), jpeg = (mFolder / "shot.jpg").string();
    std::vector<std::string> saved;
    // Records only successes, so the comparison below also shows that both captures reported
    // success.
    auto done = [&](bool ok, const std::string& path) {
        if (ok) saved.push_back(path);
    };
    // Two requests before one frame must both be served, in the order they were made.
    mRenderer->captureNextFrame(png, done);
    mRenderer->captureNextFrame(jpeg, done);
    EXPECT_TRUE(saved.empty());
    begin();
    auto left = quad({0, 0, 32, 64}, kRed);
    mRenderer->drawQuads(nullptr, left.data(), 1);
    EXPECT_TRUE(saved.empty()) << "not before the frame ends";
    end();
    EXPECT_EQ(saved, (std::vector<std::string>{png, jpeg}));

    for (const auto& path : saved) {
        SDL_Surface* loaded = IMG_Load(path.c_str());
        ASSERT_NE(loaded, nullptr) << path;
        // The two files may load in different pixel layouts; after this the bytes run red, green,
        // blue, alpha, so at(10, 10)[0] is red.
        SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        auto at = [&](int x, int y) { return static_cast<std::uint8_t*>(image->pixels) + y * image->pitch + x * 4; };
        EXPECT_EQ(image->w, kSize);
        // JPEG loses a little, so the bounds leave room instead of asking for 255 and 0.
        EXPECT_GT(at(10, 10)[0], 240) << path;
        EXPECT_LT(at(50, 10)[0], 16) << path;
        SDL_FreeSurface(image);
        SDL_FreeSurface(loaded);
    }

    saved.clear();
    begin();
    end();
    EXPECT_TRUE(saved.empty()) << "a capture is taken once";
}

TEST_F(GLRendererTest, CaptureToAnUnwritablePathReportsFailure) {
    // ok starts as true and called is kept apart, so a callback that never came cannot pass for a
    // reported failure.
    bool called = false, ok = true;
    mRenderer->captureNextFrame((mFolder / "missing" / "shot.png").string(), [&](bool saved, const std::string&) {
        called = true;
        ok = saved;
    });
    begin();
    end();
    EXPECT_TRUE(called);
    EXPECT_FALSE(ok);
}

}  // namespace
}  // namespace engine::testing
