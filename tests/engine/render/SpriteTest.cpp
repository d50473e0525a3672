/*
 * Draws sprites, nine-slice panels and clipping nodes through the real GL renderer and checks the
 * resulting pixels, sizes and draw counts. Setup writes small one-colour pictures and a two-frame
 * atlas into the scratch folder, which is made the asset root. Tests hang nodes under a root that
 * belongs to no scene, and drawTree() visits it directly, so no Director step or schedule takes
 * part. Design units equal pixels, which lets the expected edges be worked out from positions and
 * sizes.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/render/ClippingNodes.h"
#include "engine/render/RenderFixture.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"

namespace engine::testing {
namespace {

// Also the colour expected where nothing was drawn.
constexpr Color4B kBlack{0, 0, 0, 255};
constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kBlue{0, 0, 255, 255};
constexpr Color4B kWhite{255, 255, 255, 255};
constexpr Color4B kClear{0, 0, 0, 0};

// Page 16 x 8: left half red, right half blue. "trim" is its red half, trimmed from a 16 x 8 picture
// two pixels from the left; "blue" is the right half untrimmed.
constexpr const char* kAtlas = R"(<atlas image="page.png">
  <frame name="trim" x="0" y="0" width="8" height="8" offsetX="2" offsetY="0" sourceWidth="16" sourceHeight="8"/>
  <frame name="blue" x="8" y="0" width="8" height="8"/>
</atlas>)";

class SpriteTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        Director::instance().setDesignSize({kSize, kSize});
        // The base SetUp has made the folder by now. Names such as "red8.png" are looked up under
        // it, so the pictures must be written before a test loads them.
        FileUtils::instance().setAssetRoot(mFolder.string());
        writePng(mFolder / "images" / "red8.png", 8, 8, kRed);
        writePng(mFolder / "images" / "blue4x2.png", 4, 2, kBlue);
        writePng(mFolder / "atlases" / "page.png", 16, 8, [](int x, int) { return x < 8 ? kRed : kBlue; });
        SpriteFrameCache::instance().addAtlasText("page.atlas", kAtlas);
        mRoot = create<Node>();
    }
    void TearDown() override {
        // Nodes go first: the root is released and the pool drained before the caches are emptied
        // and the base destroys the renderer.
        mRoot = nullptr;
        AutoreleasePool::drain();
        SpriteFrameCache::instance().removeAll();
        TextureCache::instance().removeAll();
        Director::instance().setDesignSize({640, 1136});
        RenderFixture::TearDown();
    }
    void drawTree() {
        begin();
        mRoot->visit(*mRenderer, Transform(1));
        end();
    }
    template <class T>
    T* add(T* node, glm::vec2 position, glm::vec2 anchor = {0, 0}) {
        // With the default anchor of (0, 0) the position is the bottom-left corner, so a picture 8
        // wide at x = 20 covers pixels 20 to 27.
        node->setPosition(position);
        node->setAnchorPoint(anchor);
        mRoot->addChild(node);
        return node;
    }

    // Held by a Ref because a created node otherwise belongs to the autorelease pool alone.
    Ref<Node> mRoot;
};

TEST_F(SpriteTest, FileSpriteTakesThePictureSizeAndDrawsAtItsAnchor) {
    auto* sprite = create<Sprite>();
    ASSERT_TRUE(sprite->initWithFile("red8.png"));
    EXPECT_EQ(sprite->contentSize(), glm::vec2(8, 8));
    sprite->setPosition({20, 20});  // centred anchor by default
    mRoot->addChild(sprite);
    drawTree();
    // An 8 x 8 picture centred on 20 covers 16 to 24: 17 and 22 are inside, 25 is outside.
    EXPECT_EQ(pixel(17, 17), kRed);
    EXPECT_EQ(pixel(22, 22), kRed);
    EXPECT_EQ(pixel(25, 20), kBlack);
    EXPECT_FALSE(create<Sprite>()->initWithFile("none.png"));
    EXPECT_FALSE(create<Sprite>()->initWithFrameName("none"));
}

TEST_F(SpriteTest, TrimmedFrameReportsUntrimmedSizeAndFlipsWithinIt) {
    for (bool flipped : {false, true}) {
        mRoot->removeAllChildren();
        auto* sprite = add(create<Sprite>(), {0, 0});
        ASSERT_TRUE(sprite->initWithFrameName("trim"));
        // The mirror line is the middle of the untrimmed 16, not of the 8 that are stored: the
        // edges 2 and 10 become 16 - 2 = 14 and 16 - 10 = 6.
        sprite->setFlippedX(flipped);
        EXPECT_EQ(sprite->contentSize(), glm::vec2(16, 8));
        drawTree();
        // Red covers 2..10 from the left, or 6..14 when mirrored.
        EXPECT_EQ(pixel(3, 4), flipped ? kBlack : kRed) << flipped;
        EXPECT_EQ(pixel(12, 4), flipped ? kRed : kBlack) << flipped;
        // Inside both ranges, so it is red either way.
        EXPECT_EQ(pixel(8, 4), kRed);
    }
}

// Only columns 2..4 of a 16 x 8 picture show; a transparent one shows nothing.
TEST_F(SpriteTest, MarginsThatShowNothingAreNotDrawnAndTheSpriteKeepsItsSize) {
    writePng(mFolder / "images" / "post.png", 16, 8, [](int x, int) { return x >= 2 && x <= 4 ? kRed : kClear; });
    writePng(mFolder / "images" / "empty.png", 4, 4, kClear);
    for (bool flipped : {false, true}) {
        mRoot->removeAllChildren();
        auto* sprite = add(create<Sprite>(), {0, 0});
        ASSERT_TRUE(sprite->initWithFile("post.png"));
        // The recorded draw below comes before any real one, so the texture is uploaded by hand
        // first.
        static_cast<GLTexture*>(sprite->texture())->upload();
        sprite->setFlippedX(flipped);
        EXPECT_EQ(sprite->contentSize(), glm::vec2(16, 8));
        RecordingRenderer recorded;
        sprite->draw(recorded, Transform(1));
        ASSERT_EQ(recorded.quads.size(), 1u);
        // A column to spare on each side for filtering: 1..6 from the left, or 10..15 when mirrored.
        const Vertex* corners = recorded.quads[0].corners;
        EXPECT_EQ(corners[0].position, glm::vec2(flipped ? 10 : 1, 0)) << flipped;
        EXPECT_EQ(corners[3].position, glm::vec2(flipped ? 15 : 6, 8)) << flipped;
        // When mirrored, the left corner shows the right end of the kept columns, so u is 6 / 16
        // instead of 1 / 16.
        EXPECT_EQ(corners[0].uv, glm::vec2((flipped ? 6 : 1) / 16.0f, 1)) << flipped;
        drawTree();
        for (int x = 0; x < 16; ++x) {
            // Column x lands on 15 - x, which turns 2..4 into 11..13.
            const bool red = flipped ? x >= 11 && x <= 13 : x >= 2 && x <= 4;
            EXPECT_EQ(pixel(x, 4), red ? kRed : kBlack) << x << (flipped ? " mirrored" : "");
        }
    }
    auto* empty = add(create<Sprite>(), {0, 0});
    ASSERT_TRUE(empty->initWithFile("empty.png"));
    static_cast<GLTexture*>(empty->texture())->upload();
    RecordingRenderer recorded;
    empty->draw(recorded, Transform(1));
    // An empty picture gives no quad at all, yet its size still counts for layout.
    EXPECT_TRUE(recorded.quads.empty());
    EXPECT_EQ(empty->contentSize(), glm::vec2(4, 4));
}

TEST_F(SpriteTest, FlipDoesNotReachChildren) {
    auto* sprite = add(create<Sprite>(), {0, 0});
    sprite->initWithFrameName("blue");
    auto* child = create<Sprite>();
    child->initWithFile("red8.png");
    child->setAnchorPoint({0, 0});
    child->setPosition({20, 0});
    sprite->addChild(child);
    sprite->setFlippedX(true);
    drawTree();
    // The child stays at 20 to 28. Mirrored along with its 8-wide parent it would land at -20 to
    // -12, off the screen.
    EXPECT_EQ(pixel(22, 4), kRed);
    EXPECT_EQ(pixel(2, 4), kBlue);
}

TEST_F(SpriteTest, NewPictureResetsSizeKeepsScaleAndMissingFileLeavesItEmpty) {
    auto* sprite = add(create<Sprite>(), {10, 10}, {0.5f, 0.5f});
    sprite->initWithFile("red8.png");
    sprite->setScale(2);
    ASSERT_TRUE(sprite->setSpriteFrame("trim"));
    EXPECT_EQ(sprite->contentSize(), glm::vec2(16, 8));
    // A failed frame change keeps the old picture, whereas the missing file further down clears
    // both texture and size.
    EXPECT_FALSE(sprite->setSpriteFrame("absent"));
    EXPECT_EQ(sprite->contentSize(), glm::vec2(16, 8)) << "an absent frame changes nothing";
    sprite->setTexture("blue4x2.png");
    EXPECT_EQ(sprite->contentSize(), glm::vec2(4, 2));
    EXPECT_EQ(sprite->scale(), 2);
    EXPECT_EQ(sprite->anchorPoint(), glm::vec2(0.5f, 0.5f));
    sprite->setTexture("missing.png");
    EXPECT_EQ(sprite->contentSize(), glm::vec2(0, 0));
    EXPECT_EQ(sprite->texture(), nullptr);
    drawTree();
    EXPECT_EQ(mRenderer->stats().quadsDrawn, 0u);
}

TEST_F(SpriteTest, SpritesOfOnePageDrawInOneCall) {
    // The two frames alternate but share one page, so a change of frame is no change of texture
    // and the batch goes on.
    for (int i = 0; i < 20; ++i) add(create<Sprite>(), {float(i * 3), 30})->initWithFrameName(i % 2 ? "trim" : "blue");
    auto* hidden = add(create<Sprite>(), {0, 0});
    hidden->initWithFile("red8.png");
    // This sprite has a texture of its own; if a fully transparent sprite were drawn, the counts
    // would be 2 calls and 21 quads.
    hidden->setOpacity(0);
    drawTree();
    EXPECT_EQ(mRenderer->stats().drawCalls, 1u);
    EXPECT_EQ(mRenderer->stats().quadsDrawn, 20u);
}

TEST_F(SpriteTest, NineSliceKeepsCornersAndStretchesTheCentre) {
    // 12 x 12: a 4-pixel red rim around a blue centre.
    writePng(mFolder / "images" / "panel.png", 12, 12,
             [](int x, int y) { return x < 4 || x >= 8 || y < 4 || y >= 8 ? kRed : kBlue; });
    auto* panel = add(create<Scale9Sprite>(), {0, 0});
    // A third of 12 is 4, exactly the width of the rim.
    ASSERT_TRUE(panel->initWithFile("panel.png"));  // empty insets: thirds
    EXPECT_EQ(panel->contentSize(), glm::vec2(12, 12));
    // The rim stays 4 wide, so blue covers 4 to 44 across and 4 to 20 up. Plain stretching would
    // widen the rim to 16 and turn pixels 12 and 36 red.
    panel->setContentSize({48, 24});
    drawTree();
    EXPECT_EQ(pixel(2, 12), kRed);
    EXPECT_EQ(pixel(12, 12), kBlue);
    EXPECT_EQ(pixel(24, 12), kBlue);
    EXPECT_EQ(pixel(36, 12), kBlue);
    EXPECT_EQ(pixel(46, 12), kRed);
    EXPECT_EQ(pixel(24, 2), kRed);
    EXPECT_EQ(pixel(24, 22), kRed);
    EXPECT_EQ(pixel(50, 12), kBlack);

    panel->setHollow(true);
    drawTree();
    // The same pixel was blue above; the rim is still drawn around the hole.
    EXPECT_EQ(pixel(24, 12), kBlack) << "a hollow one leaves its centre out";
    EXPECT_EQ(pixel(2, 12), kRed);
    EXPECT_EQ(pixel(24, 22), kRed);

    panel->setSpriteFrame(SpriteFrameCache::instance().frame("blue"));
    // Differs from Sprite, which takes the size of its new frame.
    EXPECT_EQ(panel->contentSize(), glm::vec2(48, 24)) << "a frame change keeps the size";
}

TEST_F(SpriteTest, RectangleClipIsInScreenUnitsAndDoesNotFollowTheNode) {
    auto* clip = add(create<ClippingRectangleNode>(), {30, 30});
    // The region covers 10 to 30 on screen. If it moved with the node it would cover 40 to 60, and
    // pixel 15 would be black.
    clip->setClippingRegion({10, 10, 20, 20});
    auto* layer = create<LayerColor>();
    layer->init(kWhite, 64, 64);
    // Cancels the position of the clip node, so the layer covers the whole screen and any black
    // comes from clipping.
    layer->setPosition({-30, -30});
    clip->addChild(layer);
    drawTree();
    EXPECT_EQ(pixel(15, 15), kWhite);
    EXPECT_EQ(pixel(35, 35), kBlack);
    EXPECT_EQ(pixel(5, 5), kBlack);
}

TEST_F(SpriteTest, StencilClipsByTheStencilsAlpha) {
    // Stencil picture: opaque in its left half, alpha 2 (below 0.01) in its right half.
    writePng(mFolder / "images" / "mask.png", 8, 8, [](int x, int) {
        return Color4B{255, 255, 255, std::uint8_t(x < 4 ? 255 : 2)};
    });
    for (bool inverted : {false, true}) {
        mRoot->removeAllChildren();
        auto* stencil = create<Sprite>();
        stencil->initWithFile("mask.png");
        stencil->setAnchorPoint({0, 0});
        // Stretches the 8 x 8 picture over the 64 x 64 screen, which puts the border between its
        // halves at x = 32.
        stencil->setScale(8);
        auto* clip = add(create<ClippingNode>(), {0, 0});
        clip->init(stencil);
        // The faint half has alpha 2 / 255, about 0.008. It falls under this threshold and so
        // counts as outside, though it is not fully transparent.
        clip->setAlphaThreshold(0.01f);
        clip->setInverted(inverted);
        auto* layer = create<LayerColor>();
        layer->init(kRed, 64, 64);
        clip->addChild(layer);
        drawTree();
        EXPECT_EQ(pixel(10, 30), inverted ? kBlack : kRed) << inverted;
        EXPECT_EQ(pixel(50, 30), inverted ? kRed : kBlack) << inverted;
    }
}

}  // namespace
}  // namespace engine::testing
