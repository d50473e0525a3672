/*
 * Runs the texture and sprite frame caches against small pictures and atlases that the tests write
 * themselves. TextureCache hands out a texture at once, while its pixels are decoded later and
 * reach the GPU as frames end, which is why several tests call begin and end with nothing drawn
 * between. SpriteFrameCache reads frames from atlas text and gets a page through TextureCache when
 * a frame's texture is wanted. Both caches are singletons shared between the tests, so a test that
 * changes a limit puts it back and the fixture empties them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <fstream>
#include <vector>

#include "engine/render/Display.h"
#include "engine/render/RenderFixture.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/FileUtils.h"

namespace engine::testing {
namespace {

class AtlasTest : public RenderFixture {
protected:
    // Points the asset root at the fixture's folder, so that pictures are found under images and
    // atlases under atlases, where the tests write them.
    void SetUp() override {
        RenderFixture::SetUp();
        FileUtils::instance().setAssetRoot(mFolder.string());
    }
    // The caches outlive a test, so a picture left behind could answer for the next test's file of
    // the same name: held.png is 2 by 2 in one test and 4 by 4 in another.
    void TearDown() override {
        SpriteFrameCache::instance().removeAll();
        TextureCache::instance().removeAll();
        RenderFixture::TearDown();
    }
};

TEST_F(AtlasTest, DensestPictureTheWindowShowsWinsAndReportsDesignSize) {
    writePng(mFolder / "images" / "wagon.png", 10, 6, {255, 0, 0, 255});
    writePng(mFolder / "images" / "wagon@2x.png", 20, 12, {0, 0, 255, 255});
    const float scale = display().pixelScale;
    struct Case {
        float pixelScale;
        int pixelWidth;
    };
    // Scale 1.5 already takes the @2x file, so a picture is not stretched up while a denser one
    // exists; 0.8 and 1 are served by the plain file.
    for (const auto& [pixelScale, pixelWidth] : {Case{0.8f, 10}, Case{1, 10}, Case{1.5f, 20}, Case{2, 20}}) {
        SCOPED_TRACE(pixelScale);
        display().pixelScale = pixelScale;
        auto* texture = TextureCache::instance().texture("wagon.png");
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->pixelWidth(), pixelWidth);
        // The 20 by 12 picture has two pixels a unit, so it too reports 10 by 6 and layouts do not
        // depend on which file was chosen.
        EXPECT_EQ(texture->contentSize(), glm::vec2(10, 6));
        EXPECT_EQ(TextureCache::instance().texture("wagon.png"), texture) << "loaded once";
        // Without this the next scale could be answered with the texture chosen for this one.
        TextureCache::instance().removeAll();
    }
    display().pixelScale = scale;
}

TEST_F(AtlasTest, LoadedPicturesArePremultiplied) {
    writePng(mFolder / "images" / "glass.png", 4, 4, {255, 255, 255, 128});
    begin();
    auto q = quad({0, 0, 64, 64});
    // Drawn right after the request, with no wait for the decoding, yet the picture must show in
    // this very frame.
    mRenderer->drawQuads(TextureCache::instance().texture("glass.png"), q.data(), 1);
    end();
    // White at alpha 128 is stored as 128 in each channel and gives 128 over black. Straight 255
    // would come out white, as the blend does not multiply colour by alpha again.
    EXPECT_THAT(pixel(32, 32), NearColor(Color4B{128, 128, 128}, 2));
}

TEST_F(AtlasTest, APictureKnowsItsSizeAtOnceAndGoesUpAsAFrameEndsOnceDecoded) {
    writePng(mFolder / "images" / "wide.png", 6, 2, {255, 0, 0, 255});
    auto* texture = TextureCache::instance().texture("wide.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->pixelWidth(), 6);
    EXPECT_EQ(texture->pixelHeight(), 2);
    while (TextureCache::instance().loading()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(texture->waiting()) << "decoded, but not yet in GPU memory";
    // An empty frame is enough: the upload belongs to the frame's end, not to a draw that uses the
    // texture.
    begin();
    end();
    EXPECT_FALSE(texture->waiting());
}

TEST_F(AtlasTest, DecodedPicturesGoUpAFewAFrameNotAllAtOnce) {
    auto& cache = TextureCache::instance();
    // Even with no time to spend, a frame uploads one picture, so the queue keeps moving: the
    // counts below are 1, 2 and 3.
    cache.setUploadMilliseconds(0);
    std::vector<GLTexture*> textures;
    for (const char* name : {"one.png", "two.png", "three.png"}) {
        writePng(mFolder / "images" / name, 4, 4, {0, 255, 0, 255});
        textures.push_back(cache.texture(name));
        ASSERT_NE(textures.back(), nullptr);
    }
    while (cache.loading()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    for (std::size_t up = 1; up <= textures.size(); ++up) {
        begin();
        end();
        EXPECT_EQ(std::count_if(textures.begin(), textures.end(), [](GLTexture* t) { return !t->waiting(); }),
                  std::ptrdiff_t(up));
    }
    cache.setUploadMilliseconds(TextureCache::kUploadMilliseconds);
}

TEST_F(AtlasTest, MissingPictureIsAbsentQuietly) {
    EXPECT_EQ(TextureCache::instance().texture("nothing.png"), nullptr);
    EXPECT_FALSE(TextureCache::exists("nothing.png"));
    EXPECT_FALSE(TextureCache::instance().contains("nothing.png"));
}

TEST_F(AtlasTest, UnusedTexturesAreFreedWhileHeldOnesStay) {
    writePng(mFolder / "images" / "held.png", 2, 2, {255, 255, 255, 255});
    writePng(mFolder / "images" / "loose.png", 2, 2, {255, 255, 255, 255});
    // The Ref keeps held.png alive; the pointer returned for loose.png is dropped, so nothing
    // outside the cache holds it.
    Ref<Texture> held = TextureCache::instance().texture("held.png");
    TextureCache::instance().texture("loose.png");
    TextureCache::instance().removeUnused();
    EXPECT_TRUE(TextureCache::instance().contains("held.png"));
    EXPECT_FALSE(TextureCache::instance().contains("loose.png"));
}

TEST_F(AtlasTest, TexturesIdleForAWhileAreFreedAsFramesEnd) {
    writePng(mFolder / "images" / "held.png", 2, 2, {255, 255, 255, 255});
    writePng(mFolder / "images" / "idle.png", 2, 2, {255, 255, 255, 255});
    writePng(mFolder / "images" / "asked.png", 2, 2, {255, 255, 255, 255});
    Ref<Texture> held = TextureCache::instance().texture("held.png");
    TextureCache::instance().texture("idle.png");
    TextureCache::instance().texture("asked.png");
    for (unsigned frame = 0; frame < TextureCache::kIdleFrames; ++frame) {
        // Restarts the count for asked.png, which still has about half its time left when idle.png
        // runs out.
        if (frame == TextureCache::kIdleFrames / 2) TextureCache::instance().texture("asked.png");
        begin();
        end();
    }
    EXPECT_TRUE(TextureCache::instance().contains("idle.png")) << "not before the time is up";
    // The loop ran exactly kIdleFrames frames; this one more takes idle.png past the limit.
    begin();
    end();
    EXPECT_FALSE(TextureCache::instance().contains("idle.png"));
    EXPECT_TRUE(TextureCache::instance().contains("asked.png")) << "asking again restarts the wait";
    EXPECT_TRUE(TextureCache::instance().contains("held.png"));
}

TEST_F(AtlasTest, UnheldTexturesOverTheBudgetAreFreedLongestUnheldFirst) {
    for (const char* name : {"held.png", "first.png", "second.png", "third.png"})
        writePng(mFolder / "images" / name, 4, 4, {255, 255, 255, 255});
    // 4 by 4 pixels of four bytes are 64 bytes, so the budget of 128 has room for two unheld
    // pictures.
    constexpr std::size_t kPictureBytes = 4 * 4 * 4;
    TextureCache::instance().setIdleBytes(2 * kPictureBytes);
    Ref<Texture> held = TextureCache::instance().texture("held.png");
    // A frame after each request gives the pictures different ages. With third.png the unheld ones
    // come to 192 bytes, over 128, so first.png goes as the oldest.
    for (const char* name : {"first.png", "second.png", "third.png"}) {
        TextureCache::instance().texture(name);
        begin();
        end();
    }
    TextureCache::instance().setIdleBytes(TextureCache::kIdleBytes);
    EXPECT_FALSE(TextureCache::instance().contains("first.png"));
    EXPECT_TRUE(TextureCache::instance().contains("second.png"));
    EXPECT_TRUE(TextureCache::instance().contains("third.png"));
    EXPECT_TRUE(TextureCache::instance().contains("held.png")) << "held pictures do not count against it";
    EXPECT_EQ(TextureCache::instance().pixelBytes(), 3 * kPictureBytes);
}

// walk/0.png was trimmed from a 12 by 12 source; walk/1.png names no source size, so its own size
// counts. Density 2 means two pixels a design unit.
constexpr const char* kAtlas = R"(<atlas image="chars.png" density="2" filter="nearest">
  <frame name="walk/0.png" x="0" y="0" width="8" height="6" offsetX="2" offsetY="4" sourceWidth="12" sourceHeight="12"/>
  <frame name="walk/1.png" x="8" y="0" width="8" height="8"/>
</atlas>
)";

TEST_F(AtlasTest, FramesReportUntrimmedSizeAndTrimPlacement) {
    // No chars.png is written in this test: sizes and placement come from the text alone.
    ASSERT_TRUE(SpriteFrameCache::instance().addAtlasText("chars.atlas", kAtlas));
    auto* trimmed = SpriteFrameCache::instance().frame("walk/0.png");
    ASSERT_NE(trimmed, nullptr);
    EXPECT_EQ(trimmed->originalSize(), glm::vec2(6, 6));
    const Rect area = trimmed->trimmedArea();  // design units, y up: 4 px from the top of 12, 6 high
    // Halved by the density: x is 2 / 2 = 1, y is (12 - 4 - 6) / 2 = 1 from the bottom, and 8 by 6
    // pixels become 4 by 3.
    EXPECT_EQ(glm::vec4(area.x, area.y, area.width, area.height), glm::vec4(1, 1, 4, 3));
    EXPECT_EQ(SpriteFrameCache::instance().frame("walk/1.png")->originalSize(), glm::vec2(4, 4));
}

TEST_F(AtlasTest, AtlasPageIsLoadedOnFirstUseWithItsFilter) {
    writePng(mFolder / "atlases" / "chars.png", 16, 8, {255, 255, 255, 255});
    ASSERT_TRUE(SpriteFrameCache::instance().addAtlasText("chars.atlas", kAtlas));
    EXPECT_FALSE(TextureCache::instance().contains("chars.png"));
    auto* frame = SpriteFrameCache::instance().frame("walk/1.png");
    auto* page = static_cast<GLTexture*>(frame->texture());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->filter(), TextureFilter::Nearest);
    // These are two corners, not a corner and a size: the frame starts at pixel 8 of 16, which is
    // 0.5, and ends at the right edge, 1.
    EXPECT_EQ(frame->uvRect(), glm::vec4(0.5f, 0, 1, 1));
}

TEST_F(AtlasTest, APageNoSpriteShowsIsLetGoAndFreedWhileAShownOneStays) {
    writePng(mFolder / "atlases" / "chars.png", 16, 8, {255, 255, 255, 255});
    writePng(mFolder / "atlases" / "props.png", 16, 8, {255, 255, 255, 255});
    auto& frames = SpriteFrameCache::instance();
    ASSERT_TRUE(frames.addAtlasText("chars.atlas", kAtlas));
    ASSERT_TRUE(frames.addAtlasText(
        "props.atlas", R"(<atlas image="props.png"><frame name="box.png" x="0" y="0" width="4" height="4"/></atlas>)"));
    Ref<SpriteFrame> shown = frames.frame("walk/0.png");
    ASSERT_NE(shown->texture(), nullptr);
    ASSERT_NE(frames.frame("box.png")->texture(), nullptr);
    frames.frame("walk/1.png")->texture();
    // The order matters: first the atlases let go of pages none of whose frames is held, then
    // removeUnused frees the pictures this leaves unheld.
    frames.releaseUnusedPages();
    TextureCache::instance().removeUnused();
    EXPECT_TRUE(TextureCache::instance().contains("chars.png")) << "a frame of its atlas is still held";
    EXPECT_FALSE(TextureCache::instance().contains("props.png"));
    EXPECT_NE(frames.frame("box.png")->texture(), nullptr) << "asked for again when needed";
}

TEST_F(AtlasTest, AbsentFrameAnswersNullQuietly) {
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(SpriteFrameCache::instance().frame("walk/9.png"), nullptr);
    EXPECT_FALSE(SpriteFrameCache::instance().contains("walk/9.png"));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

TEST_F(AtlasTest, RemovingAnAtlasTwiceIsHarmlessAndHeldFramesStayValid) {
    writePng(mFolder / "atlases" / "chars.png", 16, 8, {255, 255, 255, 255});
    ASSERT_TRUE(SpriteFrameCache::instance().addAtlasText("chars.atlas", kAtlas));
    Ref<SpriteFrame> held = SpriteFrameCache::instance().frame("walk/0.png");
    // The picture's name and the bare name both lead to chars.atlas, so the second call finds it
    // already gone.
    SpriteFrameCache::instance().removeAtlas("chars.png");
    SpriteFrameCache::instance().removeAtlas("chars");
    TextureCache::instance().remove("chars.png");
    TextureCache::instance().remove("chars.png");
    EXPECT_FALSE(SpriteFrameCache::instance().contains("walk/0.png"));
    // The page is first asked for here, after its atlas was removed, so a held frame must still be
    // able to get it.
    ASSERT_NE(held->texture(), nullptr);
    EXPECT_EQ(held->texture()->pixelWidth(), 16);
}

TEST_F(AtlasTest, AtlasFileIsFoundByAnyOfItsNames) {
    std::filesystem::create_directories(mFolder / "atlases");
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before addAtlas reads it. It creates no folders, hence the line above.
    std::ofstream(mFolder / "atlases" / "chars.atlas") << kAtlas;
    EXPECT_TRUE(SpriteFrameCache::instance().addAtlas("chars.png"));
    EXPECT_TRUE(SpriteFrameCache::instance().contains("walk/1.png"));
    std::string error;
    ::testing::internal::CaptureStderr();
    // The bare name gets its .atlas ending before the search, as the error text shows.
    EXPECT_FALSE(SpriteFrameCache::instance().addAtlas("other", &error));
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(error, "other.atlas: no such atlas");
}

TEST_F(AtlasTest, MalformedAtlasNamesFileAndLine) {
    struct Case {
        const char* text;
        const char* error;
    } const cases[] = {
        {"<atlas image=\"a.png\">\n  <frame name=\"x\"\n</atlas>", "bad.atlas:3: "},
        {"<atlas image=\"a.png\">\n\n  <frame name=\"x\" x=\"0\" y=\"0\" width=\"w\" height=\"1\"/>\n</atlas>",
         "bad.atlas:3: frame \"x\" needs numbers x, y, width and height"},
        {"<atlas image=\"a.png\">\n  <frame x=\"0\" y=\"0\" width=\"1\" height=\"1\"/>\n</atlas>",
         "bad.atlas:2: <frame> has no name"},
        {"<atlas image=\"a.png\" filter=\"blurry\"/>", "bad.atlas:1: filter must be linear or nearest, not blurry"},
        {"<atlas/>", "bad.atlas:1: <atlas> has no image"},
        {"<pictures/>", "bad.atlas:1: no <atlas> element"},
        {"", "bad.atlas:1: "},
    };
    for (const auto& testCase : cases) {
        std::string error;
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(SpriteFrameCache::instance().addAtlasText("bad.atlas", testCase.text, &error));
        ::testing::internal::GetCapturedStderr();
        // Only the start is compared, since two of the cases fix no more than file and line.
        EXPECT_THAT(error, ::testing::StartsWith(testCase.error)) << testCase.text;
        // A text that fails must add nothing, not even the frame x that the first two name.
        EXPECT_FALSE(SpriteFrameCache::instance().contains("x"));
    }
}

}  // namespace
}  // namespace engine::testing
