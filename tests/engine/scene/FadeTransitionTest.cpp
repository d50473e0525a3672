#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/render/RenderFixture.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Transition.h"
#include "engine/storage/FileUtils.h"
#include "engine/support/SceneTesting.h"

namespace engine::testing {
namespace {

// A picture large enough that its decoding outlasts the frames before a fade's midpoint many times over.
constexpr int kPictureSide = 1024;
constexpr std::uint8_t kCovered = 250;

// Fades, frame by frame, from a plain scene to one that shows a single picture, with the fade waiting for
// pictures or not, and notes what each frame drew.
class FadeWaitTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        mFolder = testFolder("fade");
        FileUtils::instance().setAssetRoot(mFolder.string());
        director.setRenderer(&mRenderer);
    }
    void TearDown() override {
        director.setRenderer(nullptr);
        FadeTransition::waitForPictures(false);
        EngineTest::TearDown();
        TextureCache::instance().removeAll();
        std::filesystem::remove_all(mFolder);
    }

    // A picture of noise, which compresses poorly and so takes a while to decode.
    std::filesystem::path writeNoise(const std::string& name) {
        const auto path = mFolder / "images" / name;
        writePng(path, kPictureSide, kPictureSide, [](int x, int y) {
            const auto mixed = std::uint32_t(x) * 2654435761u ^ std::uint32_t(y) * 2246822519u;
            return Color4B{std::uint8_t(mixed >> 24), std::uint8_t(mixed >> 16), std::uint8_t(mixed >> 8), 255};
        });
        return path;
    }

    struct Seen {
        int frames = 0;
        int heldDark = 0;         // frames drawn covered while pictures were still being decoded
        int incomingTooSoon = 0;  // frames that showed the incoming scene while they were
        int incomingFrames = 0;
        bool finished = false;
    };

    Seen fadeTo(const std::string& picture, bool waitForPictures) {
        FadeTransition::waitForPictures(waitForPictures);
        runScene();
        auto* next = create<Scene>();
        auto* sprite = Sprite::createWithFile(picture);
        EXPECT_NE(sprite, nullptr);
        if (!sprite) return {};
        next->addChild(sprite);
        director.replaceScene(fade(next, kDefaultFadeSeconds));
        Seen seen;
        // Frames come as fast as they can, so that the fade reaches its midpoint long before the picture is
        // decoded; a fade that still runs after some seconds hangs.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < giveUp) {
            mRenderer.quads.clear();
            director.step(kFrame);
            ++seen.frames;
            if (!director.isInTransition()) {
                seen.finished = true;
                break;
            }
            // Once decoded a picture stays so: still decoding now, it was still decoding when this frame began.
            const bool loading = TextureCache::instance().loading();
            const bool incoming = !mRenderer.quads.empty() && mRenderer.quads.front().texture == sprite->texture();
            const std::uint8_t cover = mRenderer.quads.empty() ? 0 : mRenderer.quads.back().corners[0].color.a;
            seen.incomingFrames += incoming;
            seen.incomingTooSoon += incoming && loading;
            seen.heldDark += !incoming && loading && cover >= kCovered;
        }
        return seen;
    }

    RecordingRenderer mRenderer;
    std::filesystem::path mFolder;
};

TEST_F(FadeWaitTest, TheFadeHoldsDarkAtItsMidpointUntilTheIncomingPictureIsDecoded) {
    writeNoise("noise.png");
    const Seen seen = fadeTo("noise.png", true);
    ASSERT_TRUE(seen.finished) << "after " << seen.frames << " frames";
    EXPECT_GT(seen.heldDark, 0);
    EXPECT_EQ(seen.incomingTooSoon, 0) << "the incoming scene was shown without its picture";
    EXPECT_GT(seen.incomingFrames, 0) << "and goes on once it is";
}

TEST_F(FadeWaitTest, APictureThatFailsToDecodeEndsTheWaitLikeOneThatDecodes) {
    // The header is whole, so the picture is decoded elsewhere, but the data stops half-way.
    const auto whole = writeNoise("whole.png");
    std::ifstream in(whole, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    std::ofstream(mFolder / "images" / "broken.png", std::ios::binary) << bytes.substr(0, bytes.size() / 2);
    const Seen seen = fadeTo("broken.png", true);
    ASSERT_TRUE(seen.finished) << "after " << seen.frames << " frames";
    EXPECT_EQ(seen.incomingTooSoon, 0);
    EXPECT_GT(seen.incomingFrames, 0);
}

TEST_F(FadeWaitTest, WithoutWaitingAFadeLastsItsSetNumberOfFrames) {
    writeNoise("noise.png");
    const Seen seen = fadeTo("noise.png", false);
    ASSERT_TRUE(seen.finished);
    EXPECT_EQ(seen.heldDark, 0);
    EXPECT_LE(seen.frames, int(kDefaultFadeSeconds / kFrame) + 2);
}

}  // namespace
}  // namespace engine::testing
