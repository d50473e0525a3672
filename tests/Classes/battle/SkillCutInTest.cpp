/*
 * Plays the two skill cut-ins of a battle and checks how long each one holds the screen. A
 * listener on a node below counts the taps that get past, and the callback given to show() counts
 * the endings. The waits are summed from the steps of each animation, so the tests can look once
 * before the end and once just after it.
 */
#include <gtest/gtest.h>

#include "Classes/common/WindowPicture.h"
#include "Classes/scenes/battle/CSkillCutIn.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/text/Label.h"

namespace {

using window_testing::WindowPictureTest;

constexpr int kFramesPerSecond = 60;

class SkillCutInTest : public WindowPictureTest {
protected:
    void SetUp() override {
        WindowPictureTest::SetUp();
        engine::SpriteFrameCache::instance().addAtlas("battleAtlas");
        furnishScene();
        // What the battle would hear below the cut-in.
        auto* below = engine::create<engine::Node>();
        auto* listener = engine::create<engine::TouchListener>();
        listener->began = [this](const engine::Touch&) {
            ++touchesBelow;
            return true;
        };
        below->addListener(listener);
        scene->addChild(below);
    }
    // Adding 0.5 rounds to the nearest frame instead of cutting off, so 1.3 s gives 78 frames.
    void seconds(float time) { frames(int(time * kFramesPerSecond + 0.5f)); }

    int touchesBelow = 0;
    int finished = 0;
};

TEST_F(SkillCutInTest, TheRivalsLineHoldsForItsLettersAndNothingBelowHearsATap) {
    auto* cutIn = engine::create<CGomanSkillEffect>();
    scene->addChild(cutIn);
    cutIn->show([this] { ++finished; });
    // size() counts bytes, and a letter takes at least one, so the wait built on it cannot be too
    // short.
    const float letters = float(std::string_view(CGomanSkillEffectFrame::kLine).size());  // an upper bound
    seconds(0.3f + 0.2f + 0.3f + 0.5f);
    shoot("CGomanSkillEffect");
    tap({320, 568});
    EXPECT_EQ(touchesBelow, 0);
    EXPECT_EQ(finished, 0);
    // open, portrait, balloon, the line and its hold, then balloon, portrait and frame out
    seconds(letters * CGomanSkillEffectFrame::kLetterSeconds + CGomanSkillEffectFrame::kLineHoldSeconds + 1.1f + 0.2f);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(cutIn->parent(), nullptr);
    tap({320, 568});
    // The same tap now gets through, which also proves that the listener was working while it
    // heard nothing.
    EXPECT_EQ(touchesBelow, 1);
}

TEST_F(SkillCutInTest, ThePlayersSkillScrollsThenFinishesOnce) {
    auto* cutIn = engine::create<CVendraSkillEffect>();
    scene->addChild(cutIn);
    cutIn->show([this] { ++finished; });
    seconds(2);
    shoot("CVendraSkillEffect");
    tap({320, 568});
    EXPECT_EQ(touchesBelow, 0);
    // The whole effect lasts 4.5 s; less the 2 s already played and with 0.2 s to spare, 2.7 s
    // remain.
    seconds(0.3f + 3.8f + 0.4f - 2 + 0.2f);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(cutIn->parent(), nullptr);
}

}  // namespace
