/*
 * Shows the mission clear banner and follows when it goes away: by itself after about four
 * seconds, or sooner by a tap beside it once it is closable. Each test counts the calls of the
 * completion callback, which must come once however the banner ends.
 */
#include <gtest/gtest.h>

#include "Classes/cockpit/effect/CMissionClearEffect.h"
#include "CockpitFixture.h"

namespace {

class MissionClearEffectTest : public cockpit_testing::CockpitTest {
protected:
    // The atlas is loaded before the banner is made. The counter is captured by reference, so it
    // has to outlive the banner.
    CMissionClearEffect* banner(int& completed) {
        engine::SpriteFrameCache::instance().addAtlas("fairEffectGoldAtlas");
        auto* effect = engine::create<CMissionClearEffect>();
        EXPECT_NE(effect, nullptr);
        EXPECT_EQ(layoutFaults(), "");
        bar->getWindowNode()->addChild(effect);
        effect->show([&completed] { ++completed; });
        return effect;
    }
    bool present(CMissionClearEffect* effect) const { return effect->parent() != nullptr; }
};

TEST_F(MissionClearEffectTest, ClosesByItselfAfterFourSecondsAndIgnoresEarlyTaps) {
    int completed = 0;
    auto* effect = banner(completed);
    // The banner leaves the tree by itself; this reference keeps it alive so that its parent can
    // still be read.
    engine::Ref<CMissionClearEffect> keep(effect);
    seconds(1.0f);
    tap({320, 100});
    seconds(0.5f);
    EXPECT_TRUE(present(effect));
    // 1.0 + 0.5 + 2.5 makes 4.0 seconds, with the banner still there; 0.3 more and it is gone.
    seconds(2.5f);
    EXPECT_TRUE(present(effect));
    EXPECT_EQ(completed, 0);
    seconds(0.3f);
    EXPECT_FALSE(present(effect));
    EXPECT_EQ(completed, 1);
}

TEST_F(MissionClearEffectTest, ATapBesideClosesItOnceClosableButNotDuringTheStoryTutorial) {
    for (bool tutorialOver : {true, false}) {
        SCOPED_TRACE(tutorialOver);
        for (unsigned tutorial = 1; tutorial < CSavedataUser::kTutorialCount; ++tutorial)
            SaveUser()->setTutorialFinished(tutorial, tutorialOver);
        ASSERT_EQ(Savedata()->isStoryTutorialFinished(), tutorialOver);
        int completed = 0;
        auto* effect = banner(completed);
        engine::Ref<CMissionClearEffect> keep(effect);
        seconds(2.3f);
        EXPECT_TRUE(effect->layer()->isClosable());
        tap({320, 100});
        seconds(0.2f);
        EXPECT_EQ(present(effect), !tutorialOver);
        EXPECT_EQ(completed, tutorialOver ? 1 : 0);
        // At 5.0 seconds both runs stand at one call: the tapped banner does not report twice, and
        // the other has closed by itself.
        seconds(2.5f);
        EXPECT_EQ(completed, 1);
    }
}

TEST_F(MissionClearEffectTest, ShotOfTheBanner) {
    furnishScene();
    int completed = 0;
    auto* effect = banner(completed);
    seconds(1.45f);
    shoot("mission_clear");
    EXPECT_EQ(textFaults(*effect->layer()->getPanel(), *effect->layer()->getPanel()), "");
}

}  // namespace
