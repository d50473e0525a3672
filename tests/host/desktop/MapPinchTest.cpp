#include <gtest/gtest.h>

#include <SDL.h>

#include "Classes/common/WindowFixture.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/scenes/map/CWorldMapLayer.h"
#include "Classes/scenes/map/CWorldMapScene.h"
#include "Classes/scenes/map/MapProgress.h"
#include "host/desktop/GameLoop.h"
#include "host/desktop/LocalStore.h"
#include "host/window/DesktopWindow.h"

namespace host {
namespace {

constexpr float kPinchPerScale = 400;

// The world map in a window of the design's size, its touches coming from SDL's events as the program's do.
class MapPinchTest : public window_testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        std::string error;
        window = DesktopWindow::open({}, &error);
        ASSERT_TRUE(window) << error;
        connectWindow(*window, store);
        map_testing::prepareMapAfterFirstWin();
        map = CWorldMapScene::create();
        ASSERT_NE(map, nullptr);
        director.replaceScene(map.get());
        frames(60);
    }
    void TearDown() override {
        map = nullptr;
        window.reset();
        Savedata()->initialize();
        WindowTest::TearDown();
    }
    // Fingers as a touch screen reports them, one SDL event each, then a frame.
    void fingers(Uint32 type, std::initializer_list<std::pair<SDL_FingerID, float>> across) {
        for (auto [id, x] : across) {
            SDL_Event event{};
            event.type = type;
            event.tfinger.fingerId = id;
            event.tfinger.x = x;
            event.tfinger.y = 0.5f;
            SDL_PushEvent(&event);
        }
        window->processEvents();
        frames(1);
    }
    float scale() const { return map->layer()->mpBgNode->scale(); }

    LocalStore store;
    std::unique_ptr<DesktopWindow> window;
    engine::Ref<CWorldMapScene> map;
};

TEST_F(MapPinchTest, TwoFingersOnATouchScreenZoomTheMap) {
    const float start = scale();
    fingers(SDL_FINGERDOWN, {{40, 0.3f}, {41, 0.7f}});
    fingers(SDL_FINGERMOTION, {{40, 0.25f}, {41, 0.75f}});
    EXPECT_FLOAT_EQ(scale(), start) << "the first move only measures the fingers";
    fingers(SDL_FINGERMOTION, {{40, 0.2f}, {41, 0.8f}});
    const float spread = 0.1f * 640;
    EXPECT_NEAR(scale(), start + spread / kPinchPerScale, 1e-4);
    // Closing them zooms out, never beyond a third.
    fingers(SDL_FINGERMOTION, {{40, 0.3f}, {41, 0.7f}});
    EXPECT_NEAR(scale(), start + spread / kPinchPerScale - 2 * spread / kPinchPerScale, 1e-4);
    fingers(SDL_FINGERMOTION, {{40, 0.4f}, {41, 0.6f}});
    EXPECT_FLOAT_EQ(scale(), 1.0f / 3);
    fingers(SDL_FINGERUP, {{40, 0.4f}, {41, 0.6f}});
    // One finger again drags the map rather than zooming it.
    fingers(SDL_FINGERDOWN, {{42, 0.5f}});
    fingers(SDL_FINGERMOTION, {{42, 0.45f}});
    fingers(SDL_FINGERMOTION, {{42, 0.2f}});
    EXPECT_FLOAT_EQ(scale(), 1.0f / 3);
    fingers(SDL_FINGERUP, {{42, 0.2f}});
}

}  // namespace
}  // namespace host
