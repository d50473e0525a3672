/*
 * Checks the status bar a scene carries, from its counters, buttons and view mode to the reward
 * icons that fly to it. Most tests write amounts to the save data, ask the bar to update or to pop
 * icons, and step frames while the labels count. The bar owns the calls and the node for windows,
 * while its layer holds the labels and buttons, so a test often drives the one and reads the
 * other. The PopEffectTest cases need no scene, because they only look at how an amount is split
 * into icons.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "Classes/cockpit/effect/CPopEffect.h"
#include "Classes/common/window/CWindowBase.h"
#include "CockpitFixture.h"
#include "engine/text/Label.h"
#include "engine/ui/ControlButton.h"

namespace {

using cockpit_testing::CockpitTest;
using Counter = CCockpitLayer::Counter;

// Keeps the digits and drops the rest, so "1,234,567G" gives 1234567 and a sign is lost. Text
// without digits gives 0, because std::stoul throws on an empty string.
unsigned digitsOf(const std::string& text) {
    std::string digits;
    for (char c : text)
        if (c >= '0' && c <= '9') digits += c;
    return digits.empty() ? 0 : unsigned(std::stoul(digits));
}

TEST_F(CockpitTest, TheSceneBaseGivesTheSceneItsBarFilledWithTheSavedAmounts) {
    EXPECT_EQ(layoutFaults(), "");
    EXPECT_EQ(scene->childByName(kStatusBarName), bar);
    EXPECT_EQ(bar->getParentScene(), barScene);
    SaveUser()->setMoney(1234567);
    SaveUser()->setHappy(99999);
    SaveUser()->setEgg(128);
    bar->updateAll();
    EXPECT_EQ(layer->mpMoneyLabel->string(), "1,234,567G");
    EXPECT_EQ(layer->mpHappyLabel->string(), "99999P");
    EXPECT_EQ(layer->mpEggLabel->string(), "128");
    // The unit disappears at the sixth digit: 99999 is shown with its P, 100000 without. Neither
    // gets the commas that money has.
    SaveUser()->setHappy(100000);
    bar->updateHappy();
    EXPECT_EQ(layer->mpHappyLabel->string(), "100000");
    // Only the home scene shows these.
    EXPECT_FALSE(layer->mpViewButton->isVisible());
    EXPECT_FALSE(layer->mpTwitterButton->isVisible());
    EXPECT_FALSE(layer->mpBattleButton->isVisible());
}

TEST_F(CockpitTest, PerHourCountersCountOverASecondAndPopTheirSignedChange) {
    // The call without animation sets the starting value, from which the next call counts and
    // takes its change: 1200 - 1500 = -300.
    layer->setPerHour(CCockpitLayer::Sales, 1500, false);
    EXPECT_FALSE(layer->mpSalesChangeLabel->isVisible());
    layer->setPerHour(CCockpitLayer::Sales, 1200, true);
    EXPECT_TRUE(layer->mpSalesChangeLabel->isVisible());
    EXPECT_EQ(layer->mpSalesChangeLabel->string(), "-300");
    // The font depends on the sign; the rise checked further down uses another one.
    EXPECT_EQ(layer->mpSalesChangeLabel->fontName(), "zunoscii8x8r.fnt");
    seconds(0.5f);
    // Half a second into the one-second count, the number has to be strictly between the old and
    // the new value.
    const unsigned halfway = digitsOf(layer->mpSalesLabel->string());
    EXPECT_LT(halfway, 1500u);
    EXPECT_GT(halfway, 1200u);
    seconds(0.6f);
    EXPECT_EQ(layer->mpSalesLabel->string(), "1,200");

    layer->setPerHour(CCockpitLayer::Visitor, 30, false);
    layer->setPerHour(CCockpitLayer::Visitor, 42, true);
    EXPECT_EQ(layer->mpVisitorChangeLabel->string(), "+12");
    EXPECT_EQ(layer->mpVisitorChangeLabel->fontName(), "zunoscii8x8.fnt");
    // This outlasts the popped change, which has to hide again by itself.
    seconds(3.3f);
    EXPECT_FALSE(layer->mpVisitorChangeLabel->isVisible());
    EXPECT_EQ(layer->mpVisitorLabel->string(), "42");
}

TEST_F(CockpitTest, FlyingCoinsCountUpToTheSavedMoneyAndNeverPastIt) {
    SaveUser()->setMoney(1000);
    // Puts 1,000 on the label before the reward is saved, so the icons have something to count up
    // from.
    bar->updateMoney();
    // The rules add the reward first; a later change of the saved amount lowers the goal.
    SaveUser()->setMoney(1000 + 12345);
    bar->popMoneyIcon(12345, {320, 400});
    unsigned highest = 0;
    for (int frame = 0; frame < 60 * 3; ++frame) {
        frames(1);
        // No frame runs between this change and the check below, so the label must not have passed
        // 5,000 yet. The coins under 5,000 G, which fly first, bring it only from 1,000 to 3,340.
        // From here on the coins still in flight may not lift it above the lowered amount.
        if (frame == 60) SaveUser()->setMoney(5000);
        highest = std::max(highest, digitsOf(layer->mpMoneyLabel->string()));
        EXPECT_LE(digitsOf(layer->mpMoneyLabel->string()), frame < 60 ? 13345u : 5000u) << frame;
    }
    EXPECT_LE(highest, 13345u);
    EXPECT_EQ(layer->mpMoneyLabel->string(), "5,000G");

    // Eggs follow the same order: show the old amount, save the new one, then let the icons make
    // up the difference of 2.
    SaveUser()->setEgg(3);
    bar->updateEgg();
    SaveUser()->setEgg(5);
    bar->popEggIcon(2, {320, 400});
    seconds(1.5f);
    EXPECT_EQ(layer->mpEggLabel->string(), "5");
}

TEST_F(CockpitTest, AWindowOnTheWindowNodeLocksTheMainButtonsUntilTheNodeIsEmpty) {
    bar->updatePrinceNew();
    engine::Node* windows = bar->getWindowNode();
    bar->getWindowNode();
    ASSERT_NE(windows, nullptr);
    // The unlock check is already scheduled once the window node has been asked for, before any
    // window is on it, and asking twice must not upset that.
    EXPECT_TRUE(bar->isScheduled(CCockpitLayer::kUnlockKey));
    auto* window = engine::create<engine::Node>();
    windows->addChild(window);
    frames(3);
    EXPECT_FALSE(layer->mpPrinceButton->isEnabled());
    EXPECT_FALSE(layer->mpEggButton->isEnabled());
    // The badges' pictures go transparent with them.
    for (auto* badge : {layer->mpPrinceNewNode, layer->mpBattleNewNode}) {
        ASSERT_FALSE(badge->children().empty());
        EXPECT_EQ(badge->children().front()->displayedOpacity(), 0);
    }
    window->removeFromParent();
    // Removing the window does not unlock anything at once. The scheduled check finds the node
    // empty on the next frame, enables the buttons and then ends its own schedule.
    EXPECT_FALSE(layer->mpPrinceButton->isEnabled());
    frames(1);
    EXPECT_TRUE(layer->mpPrinceButton->isEnabled());
    EXPECT_TRUE(layer->mpEggButton->isEnabled());
    EXPECT_EQ(layer->mpPrinceNewNode->children().front()->displayedOpacity(), 255);
    EXPECT_FALSE(bar->isScheduled(CCockpitLayer::kUnlockKey));
}

// The unlock enables only a battle on offer, and leaving view mode shows the battle button by its enabled state.
TEST_F(CockpitTest, LeavingViewModeShowsTheBattleButtonByItsEnabledState) {
    for (bool offered : {false, true}) {
        SCOPED_TRACE(offered);
        frames(1);
        // Each pass gets a new scene with its own bar, so a battle offered in one pass cannot
        // carry over into another.
        auto* fresh = engine::create<cockpit_testing::BarScene>();
        director.replaceScene(fresh);
        frames(2);
        scene = fresh;
        CCockpit* cockpit = fresh->getCockpit();
        // Inside this loop bar is the layer and hides the fixture's member of that name; the
        // cockpit itself is in the variable above.
        CCockpitLayer* bar = cockpit->getLayer();
        cockpit->enableViewButton();
        if (offered) cockpit->enableBattleButton();
        // Adding a window and taking it away again runs one full lock and unlock. The unlock must
        // not enable a battle button that was disabled before.
        cockpit->getWindowNode()->addChild(engine::create<engine::Node>());
        frames(1);
        cockpit->getWindowNode()->removeAllChildren();
        frames(1);
        EXPECT_EQ(bar->mpBattleButton->isEnabled(), offered);
        bar->onViewButtonPushed();
        EXPECT_TRUE(bar->isViewMode());
        EXPECT_FALSE(bar->mpStatusBarNode->isVisible());
        EXPECT_FALSE(bar->mpBattleButton->isVisible());
        tap({320, 500});
        EXPECT_FALSE(bar->isViewMode());
        EXPECT_TRUE(bar->mpStatusBarNode->isVisible());
        EXPECT_EQ(bar->mpBattleButton->isVisible(), offered);
        // Left while a window holds the lock, the disabled button stays hidden.
        cockpit->getWindowNode()->addChild(engine::create<engine::Node>());
        bar->onViewButtonPushed();
        tap({320, 500});
        EXPECT_FALSE(bar->mpBattleButton->isVisible());
        cockpit->getWindowNode()->removeAllChildren();
        frames(1);
        EXPECT_EQ(bar->mpBattleButton->isEnabled(), offered);
    }
}

TEST_F(CockpitTest, ViewModeEndsWithATapButNotWithADrag) {
    bar->enableViewButton();
    layer->onViewButtonPushed();
    ASSERT_TRUE(layer->isViewMode());
    auto& input = director.eventDispatcher();
    // The first touch travels 40 and counts as a drag, so view mode stays. The second ends 5 away
    // on both axes and still counts as a tap.
    input.touchBegan(1, {300, 500});
    input.touchMoved(1, {300, 540});
    input.touchEnded(1, {300, 540});
    EXPECT_TRUE(layer->isViewMode());
    EXPECT_FALSE(layer->mpViewButton->isVisible());
    input.touchBegan(2, {300, 500});
    input.touchEnded(2, {305, 505});
    EXPECT_FALSE(layer->isViewMode());
    EXPECT_TRUE(layer->mpViewButton->isVisible());
}

TEST_F(CockpitTest, TheBarSwallowsTouchesOnItsStripOnly) {
    int heard = 0;
    auto* listener = engine::create<engine::TouchListener>();
    listener->began = [&](const engine::Touch&) {
        ++heard;
        return true;
    };
    auto* below = engine::create<engine::Node>();
    // The order of -1 puts the node under the bar, so its listener hears only what the bar lets
    // through.
    scene->addChild(below, -1);
    below->addListener(listener);
    // In a scene 1136 high, y 1100 lies on the strip along the top and y 500 well below it.
    tap({320, 1100});
    EXPECT_EQ(heard, 0);
    tap({320, 500});
    EXPECT_EQ(heard, 1);
}

TEST_F(CockpitTest, LocksForATutorialStepKeepTheNormalLook) {
    bar->enableViewButton();
    bar->enableTwitterButton();
    bar->disableAllButtons();
    for (auto* button : {layer->mpPrinceButton, layer->mpEggButton, layer->mpViewButton, layer->mpTwitterButton}) {
        EXPECT_FALSE(button->isEnabled());
        const auto colour = button->backgroundSprite(engine::ControlState::Disabled)->color();
        // A channel reaches at most 255, so the sum is 765 only if none of the three is darkened.
        EXPECT_EQ(colour.r + colour.g + colour.b, 3 * 255);
    }
}

TEST_F(CockpitTest, ShotOfTheBarOverAScene) {
    furnishScene();
    SaveUser()->setMoney(1284500);
    SaveUser()->setHappy(36920);
    SaveUser()->setEgg(128);
    bar->updateAll();
    layer->setPerHour(CCockpitLayer::Visitor, 1240, false);
    layer->setPerHour(CCockpitLayer::Sales, 86400, false);
    bar->enableViewButton();
    bar->enableTwitterButton();
    bar->enableBattleButton();
    layer->mpPrinceNewNode->setVisible(true);
    frames(2);
    shoot("cockpit");
    EXPECT_EQ(textFaults(*layer->mpStatusBarNode, *layer->mpStatusBarNode), "");
}

// ---- the reward icons

TEST(PopEffectTest, MoneySplitsIntoCoinsSmallestFirst) {
    struct Case {
        unsigned amount;
        std::vector<unsigned> counts;  // 10, 100, 1,000, 5,000, 50,000 G
    } cases[] = {
        {12345, {4, 3, 2, 2, 0}},  {12349, {4, 3, 2, 2, 0}}, {299999, {9, 9, 4, 59, 0}},
        {300000, {0, 0, 0, 0, 6}}, {9, {0, 0, 0, 0, 0}},     {0, {0, 0, 0, 0, 0}},
    };
    for (const Case& test : cases) {
        auto* effect = engine::create<CMoneyPopEffect>();
        effect->setup(test.amount, {0, 0}, 1.0f);
        EXPECT_EQ(effect->coinCounts(), test.counts) << test.amount;
        // Starting at 1 lets the empty lists for 9 and 0 pass without reading an icon.
        for (std::size_t index = 1; index < effect->icons().size(); ++index)
            EXPECT_LE(effect->icons()[index - 1].value, effect->icons()[index].value);
    }
    auto* large = engine::create<CMoneyPopEffect>();
    large->setup(300000, {0, 0}, 1.0f);
    // All six icons here are the largest coin, so even the first one has its picture.
    EXPECT_EQ(large->icons().front().picture, "icon_money_4.png");
}

TEST(PopEffectTest, HappinessFliesOnesFirstAndLargerUnitsLarger) {
    auto* effect = engine::create<CHappyPopEffect>();
    // 123 splits into 2 of 50, 2 of 10 and 3 of 1, listed from the smallest, and the scale grows
    // with the unit.
    effect->setup(123, {0, 0});
    std::vector<unsigned> values;
    std::vector<float> scales;
    for (const auto& icon : effect->icons()) {
        values.push_back(icon.value);
        scales.push_back(icon.scale);
    }
    EXPECT_EQ(values, (std::vector<unsigned>{1, 1, 1, 10, 10, 50, 50}));
    EXPECT_EQ(scales, (std::vector<float>{1.0f, 1.0f, 1.0f, 1.25f, 1.25f, 1.5f, 1.5f}));
}

// However large the reward, a bounded number of icons fly, and they still bring the whole amount.
TEST_F(CockpitTest, HugeRewardsFlyAsAFewIconsThatCarryTheWholeAmount) {
    // The largest 32-bit amount, which would need far too many icons if every unit flew by itself.
    constexpr unsigned kMost = 4294967295u;
    struct Case {
        const char* name;
        std::function<CPopEffect*()> make;
        // What the icons should bring in total. Money loses what is below its 10 G coin, so
        // 4,294,967,295 becomes 4,294,967,290; happiness and eggs arrive in full.
        unsigned carried;
    };
    const Case cases[] = {
        {"money",
         [] {
             auto* effect = engine::create<CMoneyPopEffect>();
             effect->setup(kMost, {320, 400});
             return effect;
         },
         kMost / 10 * 10},
        {"happiness",
         [] {
             auto* effect = engine::create<CHappyPopEffect>();
             effect->setup(kMost, {320, 400});
             return effect;
         },
         kMost},
        {"eggs",
         [] {
             auto* effect = engine::create<CEggPopEffect>();
             effect->setup(kMost, {320, 400});
             return effect;
         },
         kMost},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        CPopEffect* effect = test.make();
        layer->mpEffectNode->addChild(effect);
        ASSERT_EQ(effect->icons().size(), CPopEffect::kMaxIcons);
        // A 64-bit sum cannot wrap round to the right answer if the icons bring too much.
        std::uint64_t arrived = 0;
        effect->show([&](unsigned value) { arrived += value; });
        EXPECT_EQ(effect->childCount(), CPopEffect::kMaxIcons);
        // Allows 0.05 s for each icon to set out and 1.5 s more for the last one to land.
        seconds(CPopEffect::kMaxIcons * 0.05f + 1.5f);
        EXPECT_EQ(arrived, test.carried);
        EXPECT_TRUE(effect->children().empty());
    }
    // Amounts a game can earn still fly one icon a unit.
    auto* happy = engine::create<CHappyPopEffect>();
    // 6,200 is exactly 124 units of 50, one icon for each.
    happy->setup(6200, {0, 0});
    EXPECT_EQ(happy->icons().size(), 124u);
}

// The egg counter follows an icon that stands for many eggs.
TEST_F(CockpitTest, TheEggCounterCountsWhatEachIconCarries) {
    SaveUser()->setEgg(0);
    bar->updateEgg();
    // The full amount is saved before the icons fly, because the counter does not go past what is
    // saved.
    SaveUser()->setEgg(99999);
    bar->popEggIcon(99999, {320, 300}, false);
    seconds(CPopEffect::kMaxIcons * 0.05f + 1.5f);
    EXPECT_EQ(layer->mpEggLabel->string(), "99999");
}

TEST_F(CockpitTest, FortyEggsCallBackFortyTimes) {
    auto* effect = engine::create<CEggPopEffect>();
    layer->mpEffectNode->addChild(effect);
    effect->setup(40, {320, 300});
    // Eggs head for a point 115 below the top of the scene, which is y 1021.
    EXPECT_EQ(effect->targetPoint(), glm::vec2(540, 1136 - 115));
    int arrivals = 0;
    // The values are added up, so the 40 expected below is the number of eggs brought.
    effect->show([&](unsigned value) { arrivals += int(value); });
    seconds(4);
    EXPECT_EQ(arrivals, 40);
    EXPECT_TRUE(effect->children().empty());
}

}  // namespace
