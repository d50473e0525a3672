/*
 * Queues achievement banners on the shared manager and steps frames to check their order, their
 * slide across the screen and their survival when the scene changes. One banner is shown at a time
 * and the others wait in the queue. A banner takes 2.3 seconds, about 138 frames at 60 a second,
 * and the frame counts in the tests are chosen to land inside its phases.
 */
#include <gtest/gtest.h>

#include "Classes/common/achievement/CAchievementNotification.h"
#include "Classes/database/CDatabase.h"
#include "WindowFixture.h"
#include "engine/text/Label.h"

namespace {

using namespace engine;
using Banner = CAchievementNotification;

// Comes to 936.
constexpr float kBannerY = 1136 - 100 - 100;

class AchievementBannerTest : public window_testing::WindowTest {
protected:
    // The banners live for the run: each test lets its own finish.
    void TearDown() override {
        // Has to run before the base TearDown, while frames can still be stepped. The limit of
        // 2000 keeps a stuck banner from hanging the run and leaves room for about 14 of them.
        for (int frame = 0; frame < 2000 && (banners.getShown() || banners.getQueued() > 0); ++frame) frames(1);
        WindowTest::TearDown();
    }
    CAchievementNotificationManager& banners = *CAchievementNotificationManager::getInstance();
    // Runs frames until the shown banner changes, and answers how many it took.
    int framesUntilNext() {
        Banner* current = banners.getShown();
        int count = 0;
        // Compares pointers, so a banner giving way to none also counts as a change. A result of
        // 600 means that nothing changed.
        while (banners.getShown() == current && count < 600) {
            frames(1);
            ++count;
        }
        return count;
    }
};

TEST_F(AchievementBannerTest, BannersComeOneAfterAnotherInTheirOrder) {
    const auto* table = DatabaseAchievement();
    ASSERT_GE(table->getNumData(), 3u);
    for (unsigned index = 0; index < 3; ++index) banners.add(table->getDataWithIndex(index));
    frames(1);
    ASSERT_NE(banners.getShown(), nullptr);
    // The first of the three is on screen, so two are left waiting.
    EXPECT_EQ(banners.getQueued(), 2u);
    auto* view = banners.getShown()->getView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(layoutFaults(), "");
    EXPECT_EQ(view->mpNameLabel->string(), table->getDataWithIndex(0).getTitle());
    EXPECT_EQ(view->mpTextLabel->string(), table->getDataWithIndex(0).getDescription());

    // 0.5 s in, 1.5 s held, 0.3 s out, and the next one frame later
    const int first = framesUntilNext();
    EXPECT_NEAR(first, 2.3 * 60, 2);
    frames(1);
    ASSERT_NE(banners.getShown(), nullptr);
    EXPECT_EQ(banners.getShown()->getView()->mpNameLabel->string(), table->getDataWithIndex(1).getTitle());
    framesUntilNext();
    frames(1);
    framesUntilNext();
    // Once the queue is empty the manager must also stop its own updates, which the last check
    // looks at.
    frames(2);
    EXPECT_EQ(banners.getShown(), nullptr);
    EXPECT_FALSE(director.scheduler().isUpdateScheduled(&banners));
}

TEST_F(AchievementBannerTest, SlidesInToTheMiddleHoldsAndSlidesOutToTheRight) {
    banners.add(DatabaseAchievement()->getDataWithIndex(0));
    frames(2);
    // Holds the banner past its removal, so that its parent and last position can be read at the
    // end.
    Ref<Banner> banner = banners.getShown();
    ASSERT_TRUE(banner);
    const float width = banner->getView()->mpLayer->contentSize().x;
    EXPECT_LT(banner->x(), 0.0f);
    EXPECT_FLOAT_EQ(banner->y(), kBannerY);
    // 32 frames in all, just past the 30 of the slide in.
    frames(30);
    EXPECT_EQ(banner->getState(), Banner::StateHold);
    EXPECT_FLOAT_EQ(banner->x(), 320.0f);
    // 122 frames in all, just past the 120 where the hold ends.
    frames(90);
    EXPECT_EQ(banner->getState(), Banner::StateOut);
    float last = banner->x();
    frames(10);
    EXPECT_GT(banner->x(), last);
    // 142 frames in all, past the 138 of the whole run.
    frames(10);
    EXPECT_EQ(banner->parent(), nullptr);
    // The position is the banner's middle, so half its width beyond the right edge puts it just
    // out of view.
    EXPECT_NEAR(banner->x(), 640 + width / 2, 1);
}

TEST_F(AchievementBannerTest, ABannerCarriesOnAcrossASceneChange) {
    banners.add(DatabaseAchievement()->getDataWithIndex(0));
    // Well inside the hold, which lasts from about frame 30 to frame 120.
    frames(40);
    Banner* banner = banners.getShown();
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->parent(), scene);
    auto* next = create<Scene>();
    director.replaceScene(next);
    frames(3);
    EXPECT_EQ(banner->parent(), next);
    // Still holding, so the move to the new scene did not start the banner again.
    EXPECT_EQ(banner->getState(), Banner::StateHold);
}

}  // namespace
