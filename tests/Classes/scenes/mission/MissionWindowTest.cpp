/*
 * Drives the prince's mission window through both of its tabs: the list of normal goals and the
 * timed set of three units. Tests prepare the shared save, choose the opening tab with
 * setLastKind(), open the window on the cockpit's layer and then press buttons or call handlers,
 * checking both the save and the nodes. A goal or unit moves from open to cleared, then to claimed
 * or stamped, and a finished timed set leads on through the reward window and the experience
 * window to a new mission window. Time matters throughout, since input during opening is ignored
 * and stamps land by the clock.
 */
#include <gtest/gtest.h>

#include <set>

#include "Classes/cockpit/CockpitFixture.h"
#include "Classes/cockpit/effect/CMissionClearEffect.h"
#include "Classes/common/CColorLabel.h"
#include "Classes/common/window/CMessageWindow.h"
#include "Classes/database/CDatabase.h"
#include "Classes/scenes/home/window/CAddExpWindow.h"
#include "Classes/scenes/mission/CPrinceMissionRewardWindow.h"
#include "Classes/scenes/mission/CPrinceMissionWindow.h"
#include "engine/text/Label.h"
#include "engine/ui/ControlButton.h"

namespace {

using Layer = CPrinceMissionWindowLayer;
// Frames allowed for a window to finish opening or closing. Checks made sooner meet a window that
// still ignores claims.
constexpr int kOpenFrames = 12;

// The layer, the scene and the status bar that the tests use come from the cockpit fixture; this
// class adds ways to open the window and to look inside it.
class MissionWindowTest : public cockpit_testing::CockpitTest {
protected:
    void SetUp() override {
        CockpitTest::SetUp();
        engine::SpriteFrameCache::instance().addAtlas("fairEffectGoldAtlas");
        // The last tab is static state that outlives a window, so without this a test would open
        // on whatever tab the previous one left.
        Layer::setLastKind(Layer::Normal);
        // The window's own tutorials are over: nothing covers it.
        for (unsigned tutorial = 1; tutorial < CSavedataUser::kTutorialCount; ++tutorial)
            SaveUser()->setTutorialFinished(tutorial, true);
    }
    // On the bar's layer, as its mission button opens it.
    CPrinceMissionWindow* open() {
        auto* window = CPrinceMissionWindow::open(layer);
        EXPECT_NE(window, nullptr);
        // Layout is checked as built, before any frame is stepped.
        EXPECT_EQ(layoutFaults(), "");
        frames(kOpenFrames);
        return window;
    }
    template <class Window>
    Window* opened(engine::Node* parent = nullptr) const {
        // Looks at direct children only and returns the first of the wanted class, or null, so it
        // serves to prove absence too. The parent therefore has to be the right one: the reward
        // window hangs on the layer, the clear banner on the mission window, the experience window
        // on the bar's window node, which is the default.
        for (const auto& child : (parent ? parent : bar->getWindowNode())->children())
            if (auto* window = dynamic_cast<Window*>(child.get())) return window;
        return nullptr;
    }
    static std::string progressOf(Layer& layer, unsigned unit) {
        // Units count from 1 to 3. The label is read without a check, so the unit must already be
        // laid out by the timed tab.
        return layer.unitNode(unit)->childByTag<engine::Label>(Layer::kUnitProgressTag)->string();
    }
    static engine::Node* stampOf(Layer& layer, unsigned unit) {
        return layer.unitNode(unit)->childByTag(Layer::kStampTag);
    }
    // A started set with `cleared` of its three units done, none of them seen yet.
    static void startedSet(unsigned cleared) {
        // Comes first because the loop reads each unit's target from the set this call provides.
        Savedata()->updatePrinceMission();
        SavePrinceMission()->setStarted(true);
        for (unsigned unit = 1; unit <= cleared; ++unit) {
            // Progress is raised to the target itself, the number shown after the slash, so that
            // the unit is cleared in count as well as by flag. The seen flags are not touched,
            // which leaves the stamps still to land.
            SavePrinceMission()->setProgress(unit, SavePrinceMission()->getValue2(unit));
            SavePrinceMission()->setCleared(unit, true);
        }
    }
};

TEST_F(MissionWindowTest, TheListTakesTheFirstOpenGoalOfEachChainThatCanBeSeen) {
    // Chef 2 has the level for the first skill goals; chef 2's partner is not yet met.
    SaveChef()->setLevel(2, 50);
    auto* window = open();
    const auto& rows = window->layer()->missions();
    ASSERT_FALSE(rows.empty());
    std::set<std::pair<unsigned, unsigned>> chains;
    for (const CMissionData& row : rows) {
        // A chain is the pair of type and first value, and insert() reports false for a pair
        // already present. Two skill goals for chef 2 would share one pair, so the second would
        // fail here.
        EXPECT_TRUE(chains.insert({row.getType(), row.getValue1()}).second) << row.getID();
        EXPECT_FALSE(SaveMission()->getCleared(row.getID()));
        // These two types depend on something the player must have met: a partner who is unlocked,
        // or a town that is visible.
        if (row.getType() == CMissionData::TypePicnicCount) {
            EXPECT_TRUE(Savedata()->isCharacterUnlocked(row.getValue1()));
        }
        if (row.getType() == CMissionData::TypeTownFanRank) {
            EXPECT_TRUE(Savedata()->isTownVisible(row.getValue1()));
        }
    }
    // Clearable goals first, each part in id order.
    ASSERT_TRUE(Savedata()->isMissionAbleToClear(rows.front().getID()));
    // Chef 2's level makes a skill goal claimable, which is what brings it to the head of the
    // list.
    EXPECT_EQ(rows.front().getType(), CMissionData::TypeSkillLevel);
    EXPECT_EQ(rows.front().getValue1(), 2u);
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const bool before = Savedata()->isMissionAbleToClear(rows[i - 1].getID());
        const bool after = Savedata()->isMissionAbleToClear(rows[i].getID());
        // Either the pair crosses from claimable to not claimable, or both are alike and the ids
        // rise. Claimable ids 4, 9 followed by others 2, 7 pass; a claimable goal after one that
        // is not fails.
        EXPECT_TRUE(before > after || (before == after && rows[i - 1].getID() < rows[i].getID())) << i;
    }
    EXPECT_FALSE(window->layer()->mpMissionCompleteNode->isVisible());
    EXPECT_TRUE(window->layer()->mpNormalNew->isVisible());

    // Every goal cleared: the list is empty and says so.
    for (const CMissionData& mission : DatabaseMission()->getAllData())
        SaveMission()->setCleared(mission.getID(), true);
    // The list is only rebuilt by setup(); clearing goals in the save does not change the rows
    // already shown.
    window->layer()->setup(Layer::Normal);
    EXPECT_TRUE(window->layer()->missions().empty());
    EXPECT_TRUE(window->layer()->mpMissionCompleteNode->isVisible());
}

TEST_F(MissionWindowTest, AClaimPaysOneEggOnceAndTheRowStaysWithItsMark) {
    SaveChef()->setLevel(2, 50);
    auto* window = open();
    // A copy, because the list is rebuilt at the end of the test while this goal is still being
    // compared.
    const CMissionData first = window->layer()->missions().front();
    CNormalMissionCellNode* row = window->layer()->rowAt(0);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->mpBonusNode->isVisible());
    const unsigned eggs = SaveUser()->getEgg();
    // The claim button is the bonus node's first child; the cast fails the test cleanly if the
    // layout puts something else there.
    auto* claim = dynamic_cast<engine::ControlButton*>(row->mpBonusNode->children().front().get());
    ASSERT_NE(claim, nullptr);
    claim->press();
    claim->press();
    // Goes past the button straight to the handler, which must itself refuse a goal already
    // cleared. With 5 eggs at the start, three attempts have to leave 6.
    window->onBonusButtonPushed(first, {0, 0});
    EXPECT_EQ(SaveUser()->getEgg(), eggs + 1);
    EXPECT_TRUE(SaveMission()->getCleared(first.getID()));
    // The claimed goal keeps its place until the next set-up, so rows do not move under the
    // player's finger.
    EXPECT_EQ(window->layer()->missions().front().getID(), first.getID());
    EXPECT_FALSE(row->mpBonusNode->isVisible());
    EXPECT_EQ(row->mpProgressLabel->string(), "達成！");
    // The chain's next goal shows the next time the tab is set up.
    window->layer()->setup(Layer::Normal);
    for (const CMissionData& shown : window->layer()->missions()) EXPECT_NE(shown.getID(), first.getID());
}

TEST_F(MissionWindowTest, AClaimWhileTheWindowOpensDoesNothing) {
    SaveChef()->setLevel(2, 50);
    // Opened directly instead of through open(), whose frames would let the window finish opening.
    auto* window = CPrinceMissionWindow::open(layer);
    const CMissionData first = window->layer()->missions().front();
    const unsigned eggs = SaveUser()->getEgg();
    // The goal is claimable and the call is the same one that pays in the test above; only the
    // moment differs.
    window->onBonusButtonPushed(first, {0, 0});
    EXPECT_EQ(SaveUser()->getEgg(), eggs);
    EXPECT_FALSE(SaveMission()->getCleared(first.getID()));
}

TEST_F(MissionWindowTest, TheWindowReopensOnTheTabLastShown) {
    auto* window = open();
    EXPECT_TRUE(window->layer()->mpNormalMissionNode->isVisible());
    EXPECT_FALSE(window->layer()->mpNormalButton->isEnabled());
    // Switching the tab is also what records it; closing must not put it back to the normal one.
    window->layer()->mpTimeButton->press();
    EXPECT_TRUE(window->layer()->mpTimeMissionNode->isVisible());
    window->onCloseButtonPushed();
    frames(kOpenFrames);
    window = open();
    EXPECT_TRUE(window->layer()->mpTimeMissionNode->isVisible());
    EXPECT_FALSE(window->layer()->mpTimeButton->isEnabled());
}

TEST_F(MissionWindowTest, AnUnstartedSetWaitsThenStartsItsClock) {
    Savedata()->updatePrinceMission();
    // Written after the update so that the drawn set's own time is overwritten: 28800 s is 8
    // hours, shown as 8:00:00.
    SavePrinceMission()->setTime(28800);
    SavePrinceMission()->setTimeMax(28800);
    Layer::setLastKind(Layer::TimeLimited);
    auto* window = open();
    Layer& layer = *window->layer();
    EXPECT_EQ(layer.mpTimeLabel->string(), "8:00:00");
    EXPECT_EQ(layer.mpTimeActionButton->title(engine::ControlState::Normal), "挑戦する！");
    EXPECT_FALSE(layer.mpGiveUpButton->isVisible());
    // Until the player accepts the set, the units show their text but no count.
    for (unsigned unit = 1; unit <= 3; ++unit) EXPECT_EQ(progressOf(layer, unit), "");
    EXPECT_NE(layer.unitNode(1)->childByTag<CColorLabel>(Layer::kUnitTextTag), nullptr);
    // No clock runs for a set that has not started, so waiting in the window costs no time.
    EXPECT_FALSE(layer.isScheduled(Layer::kTimeKey));

    layer.mpTimeActionButton->press();
    EXPECT_TRUE(SavePrinceMission()->getStarted());
    EXPECT_TRUE(layer.isScheduled(Layer::kTimeKey));
    EXPECT_TRUE(layer.mpGiveUpButton->isVisible());
    // The count appears with the start: a target of 3 would read 0/3.
    EXPECT_EQ(progressOf(layer, 1), "0/" + std::to_string(SavePrinceMission()->getValue2(1)));
}

TEST_F(MissionWindowTest, StampsLandOneAfterAnotherThenTheBannerThenTheRewardButton) {
    startedSet(3);
    Layer::setLastKind(Layer::TimeLimited);
    auto* window = open();
    Layer& layer = *window->layer();
    EXPECT_EQ(layer.mpTimeLabel->string(), "CLEAR!");
    EXPECT_EQ(progressOf(layer, 1), "達成！");
    // Scale 0 keeps the reward button out of sight until the banner is over.
    EXPECT_EQ(layer.mpTimeActionButton->scale(), 0);
    // The stamps land at 0.6, 1.1 and 1.6 s after set-up.
    seconds(0.65f);
    // Each unit is marked seen when its own stamp lands, not all together, so a player who leaves
    // midway loses none of the rest.
    EXPECT_TRUE(SavePrinceMission()->getClearSeen(1));
    EXPECT_FALSE(SavePrinceMission()->getClearSeen(2));
    seconds(1.0f);
    EXPECT_TRUE(SavePrinceMission()->getClearSeen(3));
    EXPECT_EQ(stampOf(layer, 3)->scale(), 1);
    // About 2 s after opening, past the last stamp, so the banner is up.
    seconds(0.4f);
    EXPECT_NE(opened<CMissionClearEffect>(window), nullptr);
    seconds(5.0f);
    EXPECT_FLOAT_EQ(layer.mpTimeActionButton->scale(), 1);

    // Seen stamps stand still on the next opening, without a banner.
    window->onCloseButtonPushed();
    frames(kOpenFrames);
    window = open();
    EXPECT_FLOAT_EQ(window->layer()->mpTimeActionButton->scale(), 1);
    EXPECT_EQ(stampOf(*window->layer(), 1)->opacity(), 255);
    // Longer than the 1.6 s the last stamp needs, so a sequence started again by mistake would
    // have shown its banner by now.
    seconds(2.0f);
    EXPECT_EQ(opened<CMissionClearEffect>(window), nullptr);
}

TEST_F(MissionWindowTest, LeavingTheTabWhileStampsLandLeavesThemUnseenAndCancelsTheBanner) {
    startedSet(3);
    Layer::setLastKind(Layer::TimeLimited);
    auto* window = open();
    seconds(0.3f);
    // Leaves before the first stamp is due at 0.6 s. The wait that follows outlasts the whole
    // sequence, so any step left running would set a flag or raise the banner.
    window->layer()->mpNormalButton->press();
    seconds(3.0f);
    for (unsigned unit = 1; unit <= 3; ++unit) EXPECT_FALSE(SavePrinceMission()->getClearSeen(unit));
    EXPECT_EQ(opened<CMissionClearEffect>(window), nullptr);
}

TEST_F(MissionWindowTest, GivingUpInTheFirstHourKeepsTheSetAndLaterDrawsANewOne) {
    // The border lies at one hour, 3600 s: the first pass is the last second inside it, the second
    // the first one past it.
    for (unsigned elapsed : {3599u, 3600u}) {
        SCOPED_TRACE(elapsed);
        startedSet(1);
        // The save holds time left, so elapsed time is taken off the maximum: with 28800 s, the
        // passes start at 25201 and 25200.
        SavePrinceMission()->setTime(SavePrinceMission()->getTimeMax() - elapsed);
        const unsigned firstTarget = SavePrinceMission()->getValue1(1);
        Layer::setLastKind(Layer::TimeLimited);
        auto* window = open();
        window->layer()->mpGiveUpButton->press();
        frames(kOpenFrames);
        auto* question = opened<CMessageWindow>(StatusBarOrRunningScene());
        ASSERT_NE(question, nullptr);
        // The question box's added button is the one that confirms giving up.
        question->layer()->mpAddedButton->press();
        EXPECT_FALSE(SavePrinceMission()->getStarted());
        EXPECT_FALSE(SavePrinceMission()->getCleared(1));
        EXPECT_EQ(SavePrinceMission()->getTime(), SavePrinceMission()->getTimeMax());
        // Only the early pass compares targets; a new draw could happen to pick the same one
        // again.
        if (elapsed < 3600) {
            EXPECT_EQ(SavePrinceMission()->getValue1(1), firstTarget);
        }
        EXPECT_EQ(window->layer()->mpTimeActionButton->title(engine::ControlState::Normal), "挑戦する！");
        window->onCloseButtonPushed();
        // Both passes use the same cockpit, so the old window must be gone before the next one
        // opens.
        frames(kOpenFrames * 2);
    }
}

TEST_F(MissionWindowTest, ARunOutClockIsReplacedWhenTheWindowOpensAndWhileItIsOpen) {
    startedSet(1);
    // The set has run out before the window exists, so opening alone must replace it with one
    // neither started nor cleared.
    SavePrinceMission()->setTime(0);
    Layer::setLastKind(Layer::TimeLimited);
    auto* window = open();
    EXPECT_FALSE(SavePrinceMission()->getStarted());
    EXPECT_FALSE(SavePrinceMission()->getCleared(1));

    window->layer()->mpTimeActionButton->press();
    // One second is left and the next call takes it away, so the clock reaches zero while the
    // window is open. The window has to notice by itself within the frames that follow.
    SavePrinceMission()->setTime(1);
    Savedata()->updatePrinceMissionTime(1);
    seconds(1.1f);
    EXPECT_FALSE(SavePrinceMission()->getStarted());
    EXPECT_FALSE(window->layer()->isScheduled(Layer::kTimeKey));
}

TEST_F(MissionWindowTest, TheRewardGoesToTheChosenChefAndBringsTheNextSet) {
    SaveChef()->setLevel(2, 50);
    startedSet(3);
    // Marked as seen beforehand, so no stamps or banner hold back the reward button.
    for (unsigned unit = 1; unit <= 3; ++unit) SavePrinceMission()->setClearSeen(unit, true);
    SavePrinceMission()->setRewardExp(150);
    const unsigned sets = SavePrinceMission()->getClearCount();
    Layer::setLastKind(Layer::TimeLimited);
    auto* window = open();
    // The mission window goes away once the reward is given, and is asked for its parent after
    // that.
    engine::Ref<CPrinceMissionWindow> keep(window);
    window->layer()->mpTimeActionButton->press();
    frames(kOpenFrames);
    auto* reward = opened<CPrinceMissionRewardWindow>(layer);
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->layer()->mpExpLabel->string(), "+150EXP");
    // A chef at the top level shows a full bar and can still be chosen.
    engine::Node* top = reward->layer()->mpChefNode->childByTag(2);
    EXPECT_EQ(top->childByTag<engine::Label>(CPrinceMissionRewardWindowLayer::kExpTag)->string(), "MAX");
    EXPECT_FLOAT_EQ(top->childByTag(CPrinceMissionRewardWindowLayer::kBarTag)->scaleX(), 1);

    // Closing without a choice keeps the reward.
    reward->onCloseButtonPushed();
    frames(kOpenFrames);
    EXPECT_TRUE(SavePrinceMission()->getAllCleared());
    EXPECT_NE(window->parent(), nullptr);

    window->layer()->mpTimeActionButton->press();
    frames(kOpenFrames);
    reward = opened<CPrinceMissionRewardWindow>(layer);
    ASSERT_NE(reward, nullptr);
    // Level and experience are compared together, so the gain counts whether it shows as a new
    // level or as points.
    const auto before = std::make_pair(SaveChef()->getLevel(3), SaveChef()->getExp(3));
    reward->onGetButtonPushed(3);
    EXPECT_NE(std::make_pair(SaveChef()->getLevel(3), SaveChef()->getExp(3)), before);
    // These hold before another frame is stepped: the count and the next set are saved with the
    // choice, not at the end of an animation.
    EXPECT_EQ(SavePrinceMission()->getClearCount(), sets + 1);
    EXPECT_FALSE(SavePrinceMission()->getStarted());
    EXPECT_FALSE(SavePrinceMission()->getAllCleared());
    frames(kOpenFrames);
    EXPECT_EQ(window->parent(), nullptr);
    EXPECT_NE(opened<CAddExpWindow>(), nullptr);
    // The experience window hands back to a fresh mission window.
    opened<CAddExpWindow>()->close();
    frames(kOpenFrames * 2);
    EXPECT_NE(opened<CPrinceMissionWindow>(layer), nullptr);
}

TEST_F(MissionWindowTest, ShotsOfTheTabsAndTheReward) {
    furnishScene();
    SaveChef()->setLevel(2, 50);
    auto* window = open();
    shoot("mission_normal");
    // The list clips its last row; each row keeps its text on its plate.
    CNormalMissionCellNode* row = window->layer()->rowAt(0);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(textFaults(*row, *row->mpBackground), "");
    // Two of three units are cleared, so one picture shows both stamped and open units. They land
    // within the 2 s below.
    startedSet(2);
    window->layer()->setup(Layer::TimeLimited);
    seconds(2.0f);
    shoot("mission_time");
    EXPECT_EQ(textFaults(*window->layer()->getPanel(), *window->layer()->getPanel()), "");
    // Called directly, as this set is not complete; the reward window opens all the same and can
    // be pictured.
    window->onRewardButtonPushed();
    frames(kOpenFrames);
    auto* reward = opened<CPrinceMissionRewardWindow>(layer);
    ASSERT_NE(reward, nullptr);
    shoot("mission_reward");
    EXPECT_EQ(textFaults(*reward->layer()->getPanel(), *reward->layer()->getPanel()), "");
}

}  // namespace
