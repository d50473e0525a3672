/*
 * Checks that a capture asked for during the update shows that same frame, and that its callback
 * runs as the frame ends. The Director drives the real renderer here, so updating and drawing
 * happen in their usual order.
 */
#include <gtest/gtest.h>

#include "engine/render/RenderFixture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace engine::testing {
namespace {

// The frame as the host runs it: begin, the director's step (updates, then drawing), end.
class SceneCaptureTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        director.reset();
        director.setDesignSize({kSize, kSize});
        // Needs the renderer that the base SetUp has just made.
        director.setRenderer(mRenderer.get());
    }
    void TearDown() override {
        director.reset();
        // The Director holds a plain pointer, so it is cleared before the base destroys the
        // renderer.
        director.setRenderer(nullptr);
        director.setDesignSize({640, 1136});
        RenderFixture::TearDown();
    }
    void frame() {
        begin();
        director.step(1.0f / 60);
        end();
    }
    Director& director = Director::instance();
};

TEST_F(SceneCaptureTest, CaptureShowsTheFrameAfterTheCallAndCallsBackAsItEnds) {
    auto* scene = create<Scene>();
    auto* button = create<LayerColor>(Color4B{255, 0, 0, 255}, 32.0f, 32.0f);
    scene->addChild(button);
    director.runWithScene(scene);
    frame();
    EXPECT_EQ(pixel(8, 8).r, 255);

    const auto path = (mFolder / "shot.png").string();
    std::vector<std::string> events;
    // A delay of 0 runs this in the update part of the next frame, ahead of its drawing.
    scene->scheduleOnce(
        [&](float) {
            button->setVisible(false);  // hidden just before the call: absent from the picture
            GLRenderer::current()->captureNextFrame(
                path, [&](bool saved, const std::string&) { events.push_back(saved ? "saved" : "failed"); });
            events.push_back("asked");
        },
        "shot", 0);
    frame();
    EXPECT_EQ(events, (std::vector<std::string>{"asked", "saved"}));
    SDL_Surface* shot = IMG_Load(path.c_str());
    ASSERT_NE(shot, nullptr);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGBA32, 0);
    // Row 56 from the top, column 8, lies inside the 32 x 32 button, so any red here would mean
    // that the older frame was saved.
    const auto* bottomLeft = static_cast<std::uint8_t*>(rgba->pixels) + (kSize - 8) * rgba->pitch + 8 * 4;
    EXPECT_EQ(bottomLeft[0], 0);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(shot);
}

}  // namespace
}  // namespace engine::testing
