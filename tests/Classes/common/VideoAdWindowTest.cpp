/*
 * Runs the video offer inside its window: taps and button presses go in, video events are posted
 * to the manager, and two counters tell when the reward was paid and the window went. While a
 * video plays or a reward is pending the window refuses to close; after the reward it closes by
 * itself.
 */
#include <gtest/gtest.h>

#include "Classes/common/CVideoAdManager.h"
#include "Classes/common/window/CVideoAdWindow.h"
#include "WindowFixture.h"
#include "engine/ui/ControlButton.h"

namespace {

using namespace engine;
using Event = CVideoAdManager::Event;

constexpr glm::vec2 kBesidePlate{320, 100};

class VideoAdWindowTest : public window_testing::WindowTest {
protected:
    CVideoAdWindow* offer() {
        auto* window = create<CVideoAdWindow>();
        EXPECT_NE(window, nullptr);
        EXPECT_EQ(layoutFaults(), "");
        window->setVideoPlayedCallback([this] { ++rewarded; });
        window->setDismissedCallback([this] { ++dismissed; });
        scene->addChild(window);
        window->show(true);
        // Past the opening animation, so the caller gets a window that already takes taps.
        frames(8);
        return window;
    }
    static void video(std::initializer_list<Event> events) {
        for (Event event : events) CVideoAdManager::getInstance()->post(event);
        // One dispatch for the whole list, so a video's start, end and closing can arrive
        // together.
        CVideoAdManager::getInstance()->dispatchEvents();
    }
    int rewarded = 0, dismissed = 0;
};

TEST_F(VideoAdWindowTest, ATapBesideThePlateWaitsForThePlayingVideo) {
    auto* window = offer();
    EXPECT_EQ(CVideoAdManager::getInstance()->getDelegate(), &window->offer());
    video({Event::WillShow});
    tap(kBesidePlate);
    frames(8);
    EXPECT_EQ(dismissed, 0);
    video({Event::DidHide});  // closed before its end: no reward, the window stays
    frames(20);
    EXPECT_EQ(rewarded, 0);
    Ref<CVideoAdWindow> keep(window);
    tap(kBesidePlate);
    // The offer withdraws as soon as the closing begins, before the window has gone.
    EXPECT_EQ(CVideoAdManager::getInstance()->getDelegate(), nullptr);
    frames(8);
    EXPECT_EQ(dismissed, 1);
    EXPECT_EQ(window->parent(), nullptr);
}

TEST_F(VideoAdWindowTest, AWatchedVideoRewardsOnceAndClosesByItself) {
    auto* window = offer();
    Ref<CVideoAdWindow> keep(window);
    video({Event::WillShow, Event::Completed, Event::DidHide});
    tap(kBesidePlate);  // the reward is under way: not taken
    static_cast<ControlButton*>(window->layer()->getCloseButton())->press();
    // 0.1 s after the video the reward is still pending; at 14 frames or 0.23 s it has been paid.
    frames(6);
    EXPECT_EQ(rewarded, 0);
    frames(8);
    EXPECT_EQ(rewarded, 1);
    frames(8);
    EXPECT_EQ(dismissed, 1);
    EXPECT_EQ(window->parent(), nullptr);
    video({Event::DidHide});  // a late event finds nobody
    EXPECT_EQ(rewarded, 1);
}

}  // namespace
