/*
 * Plays fan battles from start to finish in the running game and checks what they leave in the
 * save: money, penalty, rank and counters. A test prepares the save and opens the square, changes
 * to the battle scene, plays on until that scene is gone, and then looks at which scene follows.
 * Scripts given to play() move time, read talks and press buttons, while the Save functions set up
 * and read the state directly. Sales are paid on the way home, so the money is compared only after
 * that.
 */
#include <fmt/format.h>

#include <algorithm>

#include "Classes/cockpit/CCockpit.h"
#include "Classes/database/CDatabase.h"
#include "Classes/savedata/CSavedataSections.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/scenes/battle/CBattleScene.h"
#include "Classes/scenes/battle/CBattleWindow.h"
#include "Classes/scenes/congrats/COmakeScene.h"
#include "Classes/scenes/home/CHomeScene.h"
#include "Classes/scenes/story/CStoryScene.h"
#include "engine/scene/Director.h"
#include "journeys/JourneyFixture.h"
#include "tools/drive/tour/Tour.h"

namespace {

constexpr unsigned kFirstTown = 1;
constexpr unsigned kSecondTown = 2;
constexpr unsigned kFinalTown = 7;
constexpr unsigned kBread = 101;
constexpr unsigned kBattleTutorial = 19;
constexpr unsigned kMostHappiness = 999999;
constexpr unsigned kLargeStock = 9999;

// Fan battles from the home square; the home's battle button opens the pre-battle window, whose start changes to
// the battle scene, and the journey does the same.
class BattleJourney : public Journey {
protected:
    static engine::Scene* running() { return engine::Director::instance().runningScene(); }
    // Null while any other scene runs, so it also serves to check that the game is back at the
    // square.
    static CHomeScene* home() { return dynamic_cast<CHomeScene*>(running()); }

    // A square with the tutorials behind it and bread on the table.
    void openSquare(unsigned town) {
        SaveUser()->setTown(town);
        SaveTown()->setArrivedFlag(town, true);
        SaveTown()->setOpenedFlag(town, true);
        for (unsigned tutorial = 1; tutorial <= CSavedataUser::kTutorialCount; ++tutorial)
            SaveUser()->setTutorialFinished(tutorial, true);
        SaveUser()->setNotifyConfirmed(true);
        // No story is due, which the square would show at once.
        for (const auto& story : DatabaseStory()->getAllData()) SaveStory()->setPlayed(story.getID(), true);
        SaveFood()->setState(kBread, CSavedataFood::Unit::Developed);
        // The third value is the stock, 30 pieces here; the final battle fills the same place with
        // getStockMax().
        SaveShop()->setFoodSet(0, {kBread, 1, 30, 0});
        play("wait 0.5\ndebug home\nwait 1\nread\n");
        ASSERT_NE(home(), nullptr);
    }
    void startBattle() {
        ASSERT_TRUE(engine::Director::instance().replaceScene(CBattleScene::create()));
        play("wait 1\n");
    }
    // Plays on, reading every talk and pressing the special skill when it is offered, until the scene changes.
    void playUntilLeaving(float seconds) {
        // Each round counts as one second, whatever reading or pressing adds, so `seconds` limits
        // the rounds rather than measuring time. A scene other than the battle ends the loop
        // early.
        for (float spent = 0; spent < seconds && dynamic_cast<CBattleScene*>(running()); spent += 1) {
            play("wait 1\nread\n");
            // Run as a script of its own, so that lastOutput is searched for what the game offers
            // now.
            play("state\n");
            if (lastOutput.find("onVendraSkillButtonPushed") != std::string::npos)
                play("press onVendraSkillButtonPushed\n");
        }
        // Gives the next scene time to come in and reads what it says first. This also runs when
        // the time is up, so callers check where they are.
        play("wait 1.5\nread\n");
    }
};

TEST_F(BattleJourney, TheFirstBattleIsWonAndItsSalesArePaidOnce) {
    openSquare(kFirstTown);
    const unsigned money = SaveUser()->getMoney();
    startBattle();
    playUntilLeaving(90);
    ASSERT_NE(home(), nullptr);
    EXPECT_EQ(SaveTown()->getFanRank(kFirstTown), 1u);
    const unsigned sales = SaveUser()->getLastBattleSales();
    EXPECT_GT(sales, 0u);
    // The cleared flag says that the sales are no longer owed; going home once more must therefore
    // leave the money as it is.
    EXPECT_FALSE(SaveUser()->getLastBattleMoneyAddFlag());
    EXPECT_EQ(SaveUser()->getMoney(), money + sales);
    EXPECT_EQ(SaveTime()->getBattlePenaltyTime(), 0u);
    play("debug home\nwait 2\nread\n");
    EXPECT_EQ(SaveUser()->getMoney(), money + sales) << "paid a second time";
}

TEST_F(BattleJourney, ALossIsWaitedOutAndTheNextOnePaidOff) {
    openSquare(kSecondTown);
    SaveTown()->setLastBattlePlayerResult(kSecondTown, 10);
    SaveTown()->setLastBattleEnemyResult(kSecondTown, 9000);
    startBattle();
    playUntilLeaving(60);
    ASSERT_NE(home(), nullptr);
    ASSERT_GT(SaveTown()->getLastBattleEnemyResult(kSecondTown), SaveTown()->getLastBattlePlayerResult(kSecondTown));
    EXPECT_TRUE(SaveUser()->getTownAdviceFlag());
    EXPECT_GT(SaveTime()->getBattlePenaltyTime(), 1100u);
    // Time away counts against the penalty, and this stretch outlasts it.
    play("away 7300\nwait 1\nread\n");
    EXPECT_EQ(SaveTime()->getBattlePenaltyTime(), 0u);

    startBattle();
    playUntilLeaving(60);
    ASSERT_NE(home(), nullptr);
    ASSERT_GT(SaveTime()->getBattlePenaltyTime(), 0u);
    const unsigned cost = SaveUser()->getLastBattleSales();
    // Paying off costs as much as the last battle sold. With sales of 300 the player would have
    // 800, and paying leaves 500, whatever the battle brought in.
    SaveUser()->setMoney(cost + 500);
    SaveShop()->setFoodSet(0, {kBread, 1, 30, 0});  // the square sold out while the penalty ran
    bool started = false;
    auto* window = engine::create<CBattleWindow>();
    ASSERT_NE(window, nullptr);
    window->setup(kSecondTown);
    StatusBarOrRunningScene()->addChild(window);
    // `started` changes only when the window calls back, which the script reaches by paying first
    // and pressing mpAddedButton after.
    window->show([&started] { started = true; });
    play("wait 0.5\npress onPayMoneyButtonPushed\nwait 0.5\npress mpAddedButton\nwait 0.5\n");
    EXPECT_EQ(SaveUser()->getMoney(), 500u);
    EXPECT_EQ(home()->getCockpit()->getLayer()->mpMoneyLabel->string(), "500G") << "the status bar shows it at once";
    EXPECT_EQ(SaveTime()->getBattlePenaltyTime(), 0u);
    EXPECT_TRUE(started);
}

// The final battle at the world-tree square, late in a game with a wagon strong enough to win it, in either
// difficulty.
class FinalBattleJourney : public BattleJourney, public ::testing::WithParamInterface<bool> {};

TEST_P(FinalBattleJourney, TheFinalBattleIsFoughtToItsEnd) {
    const bool hard = GetParam();
    openSquare(kFinalTown);
    drive::tour::useProgress(drive::tour::Progress::Late);
    // Town, rank and all that follows are set after useProgress, so nothing it writes to the save
    // can replace them.
    SaveUser()->setTown(kFinalTown);
    SaveTown()->setFanRank(kFinalTown, 0);
    // The dearest dishes at their top level on every slot: the wagon's best takings.
    std::vector<CFoodData> foods = DatabaseFood()->getAllData();
    // Dearest first, by the price at each dish's own top level, so the first kSlotCount entries
    // are the ones to sell. The database must hold at least that many.
    std::ranges::sort(foods, [](const CFoodData& a, const CFoodData& b) {
        return a.getPrice(a.getMaxLevel()) > b.getPrice(b.getMaxLevel());
    });
    SaveShop()->setDishMax(CSavedataShop::kSlotCount);
    SaveUser()->setHappy(kMostHappiness);
    // Raised before the loop, which reads it back with getStockMax() to fill each slot.
    SaveShop()->setStockMax(kLargeStock);
    for (unsigned slot = 0; slot < CSavedataShop::kSlotCount; ++slot) {
        SaveFood()->setLevel(foods[slot].getID(), foods[slot].getMaxLevel());
        SaveShop()->setFoodSet(slot, {foods[slot].getID(), 1, SaveShop()->getStockMax(), 0});
    }
    SaveTime()->setBattlePenaltyTime(0);
    SaveUser()->setTutorialFinished(kBattleTutorial, true);
    SaveConfig()->setHardModeEnable(hard);
    // Taken after the late progress is in place and before the battle, because the checks below
    // compare the difference, not the totals.
    const unsigned hardClears = SaveLog()->getHardClearCount();
    const unsigned battles = SaveLog()->getBattleCount();
    const unsigned money = SaveUser()->getMoney();
    startBattle();
    ASSERT_NE(dynamic_cast<CBattleScene*>(running()), nullptr);
    playUntilLeaving(120);
    EXPECT_EQ(SaveLog()->getBattleCount(), battles + 1);
    EXPECT_EQ(SaveUser()->getLastBattleTown(), kFinalTown);
    EXPECT_EQ(SaveTown()->getFanRank(kFinalTown), 0u) << "the final battle stays open";
    // An enemy result of 0 stands for a win here; both branches below rely on it.
    ASSERT_EQ(SaveTown()->getLastBattleEnemyResult(kFinalTown), 0u) << "won";
    if (hard) {
        EXPECT_EQ(SaveLog()->getHardClearCount(), hardClears + 1);
        EXPECT_GT(SaveTime()->getBattlePenaltyTime(), 7000u) << "two hours before the next final battle";
        EXPECT_NE(dynamic_cast<COmakeScene*>(running()), nullptr) << "the bonus picture";
        // The middle of the 640 by 1136 screen. The money is checked only after this tap, since it
        // is the home scene that pays.
        play("wait 0.5\ntap 320 568\nwait 1\n");
        EXPECT_NE(home(), nullptr) << "a tap on the bonus picture leads home, which pays the sales";
        EXPECT_EQ(SaveUser()->getMoney(), money + SaveUser()->getLastBattleSales());
    } else {
        EXPECT_NE(dynamic_cast<CStoryScene*>(running()), nullptr) << "the ending follows";
        EXPECT_EQ(SaveLog()->getHardClearCount(), hardClears);
        EXPECT_FALSE(SaveUser()->getLastBattleMoneyAddFlag()) << "the normal final battle's sales are not paid";
        EXPECT_EQ(SaveUser()->getMoney(), money);
    }
}

// Bool() gives false and true, so the battle is played once in normal and once in hard mode.
INSTANTIATE_TEST_SUITE_P(BothDifficulties, FinalBattleJourney, ::testing::Bool());

}  // namespace
