/*
 * Drives the store with play scripts made of press, tap, wait, read and state commands, then
 * checks the savedata and the output they leave. SetUp marks the tutorials as finished, a test
 * that buys sets the money, and openStore puts the scene on screen, in that order. From there a
 * test enters a tab, buys something, and compares money, lists and flags with their earlier
 * values. Scripts whose output is searched end with state, because the checks read lastOutput.
 */
#include <string>

#include "Classes/database/CDatabase.h"
#include "Classes/savedata/CSavedataProgress.h"
#include "Classes/savedata/CSavedataShop.h"
#include "Classes/savedata/CSavedataUnused.h"
#include "Classes/savedata/CSavedataUser.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/scenes/store/CEquipmentBuyingWindow.h"
#include "Classes/scenes/store/CStoreEquipmentLayer.h"
#include "Classes/scenes/store/CStoreJobLayer.h"
#include "Classes/scenes/store/CStoreScene.h"
#include "Classes/scenes/title/CSplashScene.h"
#include "engine/scene/Director.h"
#include "journeys/JourneyFixture.h"

namespace {

constexpr unsigned kStoryTutorial = CSavedataUtility::TutorialStory;
// The y of a list's top edge. Taps count y upwards, so rows further down have smaller values, and
// the decoration list starts lower than the other two.
constexpr float kListTop = 796;
constexpr float kOrnamentListTop = 656;
constexpr int kSettleFrames = 600;

// The store opened straight away on a player past the story tutorial and the store's own tutorials.
class StoreJourney : public Journey {
protected:
    void SetUp() override {
        Journey::SetUp();
        // The casts give the braced list one element type, which its deduction requires. The
        // numbers must be marked after Journey::SetUp and before a store opens.
        for (unsigned tutorial : {1u, kStoryTutorial, unsigned(CStoreScene::TutorialUpgrade),
                                  unsigned(CStoreScene::TutorialJob), unsigned(CStoreScene::TutorialOrnament)})
            SaveUser()->setTutorialFinished(tutorial, true);
    }

    // Null when no scene runs or another one does, so a test can tell from it whether the store is
    // still up.
    static CStoreScene* store() { return dynamic_cast<CStoreScene*>(engine::Director::instance().runningScene()); }

    // The pictures the splash loads, then the store on the menu or on a tab.
    void openStore(CStoreScene::MenuKind kind = CStoreScene::MenuKindNone) {
        // The pictures have to be loaded before CStoreScene is created further down.
        CSplashScene::setupResources();
        // As a developer scene opens: after the launch, once its own scene change has ended.
        play("wait 0.5\n");
        auto& director = engine::Director::instance();
        // Steps frame by frame until the director has no transition running and no change pending.
        // The limit keeps a change that never ends from hanging the test; the loop then simply
        // stops, and the replaceScene check below decides.
        for (int frame = 0; frame < kSettleFrames && (director.isInTransition() || director.isSceneChangePending());
             ++frame)
            driver->frames(1);
        auto* scene = CStoreScene::create();
        ASSERT_NE(scene, nullptr);
        // The tab is chosen before the scene is handed to the director, so the store already knows
        // it when it starts running.
        scene->setInitialMenuKind(kind);
        ASSERT_TRUE(director.replaceScene(scene));
        play("wait 1\n");
        // A failed ASSERT leaves only openStore, not the test that called it, so the test goes on
        // to its next line.
        ASSERT_NE(store(), nullptr);
    }

    // A tap on row `index` of a list whose top edge lies at `top`.
    static std::string tapRow(std::size_t index, float height, float top = kListTop) {
        // Aims at the middle of the row: row 0 of height 140 gives 796 - 70 = 726, row 1 gives 796
        // - 210 = 586. The list is not scrolled, so the row must be in view.
        return "tap 320 " + std::to_string(int(top - height * (float(index) + 0.5f))) + "\n";
    }
};

TEST_F(StoreJourney, AnUpgradeIsBoughtAndTheNextOneIsRefusedForLackOfMoney) {
    SaveUser()->setMoney(20000);
    openStore();
    // 20,000 G pays for the first step, which costs 10,000 and raises the dish limit to 3.
    play("press upgradeEntry\nwait 0.5\n" + tapRow(0, 140) + "wait 0.3\npress onAddedButtonPushed\nwait 0.5\n");
    EXPECT_EQ(SaveShop()->getDishMax(), 3u);
    EXPECT_EQ(SaveUser()->getMoney(), 10000u);

    // 50,000 G for the next step: the shortage message, and nothing changes.
    play(tapRow(0, 140) + "wait 0.3\nstate\n");
    EXPECT_NE(lastOutput.find("お金が足りません！"), std::string::npos) << lastOutput;
    // The message is read away before the values are checked again, so closing it must not
    // complete the purchase either.
    play("read\nwait 0.3\n");
    EXPECT_EQ(SaveShop()->getDishMax(), 3u);
    EXPECT_EQ(SaveUser()->getMoney(), 10000u);

    // Back on the menu the upgrade entry has lost its badge.
    play("press onBackButtonPushed\nwait 0.5\n");
    EXPECT_FALSE(SaveUpgrade()->getNew());
    EXPECT_EQ(store()->getLayer()->getCurrentTab(), nullptr);
}

TEST_F(StoreJourney, AJobIsBoughtWithMoneyAndLeavesTheList) {
    SaveUser()->setMoney(99999999);
    openStore();
    play("press jobEntry\nwait 0.5\n");
    auto* tab = dynamic_cast<CStoreJobLayer*>(store()->getLayer()->getCurrentTab());
    ASSERT_NE(tab, nullptr);
    // A copy taken before the purchase. It supplies the row number for the tap and the old length
    // for the last check.
    const auto jobs = tab->getJobs();
    ASSERT_FALSE(jobs.empty());
    // Skips special jobs and those not opened yet. The index found is also the row tapped, so the
    // list must show its jobs in the order of getJobs. With rows 130 high, row 5 is tapped at 796
    // - 715 = 81, while row 6 would fall at -49, off the screen.
    std::size_t row = 0;
    while (row < jobs.size() && (jobs[row].isSpecial() || !jobs[row].isOpenedInStore())) ++row;
    ASSERT_LT(row, jobs.size()) << "no job for money is open";
    const CJobData job = jobs[row];
    play(tapRow(row, 130) + "wait 0.3\npress onAddedButtonPushed\nwait 0.5\nstate\n");
    EXPECT_NE(lastOutput.find("を行えるようになった！"), std::string::npos) << lastOutput;
    play("read\nwait 0.3\n");
    EXPECT_TRUE(SaveJob()->isEnabled(job.getID()));
    EXPECT_FALSE(SaveJob()->isNew(job.getID()));
    EXPECT_EQ(SaveUser()->getMoney(), 99999999u - job.getPrice());
    EXPECT_EQ(tab->getJobs().size(), jobs.size() - 1);
}

TEST_F(StoreJourney, ADecorationIsBoughtInItsWindowAndTheListForgetsIt) {
    SaveUser()->setMoney(99999999);
    openStore();
    play("press ornamentEntry\nwait 0.5\n");
    auto* tab = dynamic_cast<CStoreEquipmentLayer*>(store()->getLayer()->getCurrentTab());
    ASSERT_NE(tab, nullptr);
    const auto listed = tab->getEquipments();
    ASSERT_FALSE(listed.empty());
    const CEquipmentData first = listed.front();
    // The checks below expect a price paid in money, so the first entry must not be a special one.
    ASSERT_FALSE(first.isSpecial());
    // Read before buying, as the expected gain is the difference that the decoration's getSpeed
    // makes.
    const unsigned happy = Savedata()->getEquipmentHappyPerHour();

    play(tapRow(0, 124, kOrnamentListTop) + "wait 0.5\npress onBuyButtonPushed\nwait 0.5\n");
    EXPECT_TRUE(SaveEquipment()->getEnabled(first.getID()));
    EXPECT_EQ(SaveUser()->getMoney(), 99999999u - first.getPrice());
    EXPECT_EQ(Savedata()->getEquipmentHappyPerHour(), happy + first.getSpeed());
    // Bought: the button has gone, so a second purchase cannot happen; the list changes once the window closes.
    play("state\n");
    EXPECT_EQ(lastOutput.find("onBuyButtonPushed"), std::string::npos) << lastOutput;
    // With the window still open the list keeps its old length; it loses the entry after
    // onCloseButtonPushed.
    EXPECT_EQ(tab->getEquipments().size(), listed.size());
    play("press onCloseButtonPushed\nwait 0.5\n");
    EXPECT_EQ(tab->getEquipments().size(), listed.size() - 1);
    EXPECT_EQ(SaveUser()->getMoney(), 99999999u - first.getPrice());
}

TEST_F(StoreJourney, OpenedOnTheJobTabTheBackButtonGoesHome) {
    openStore(CStoreScene::MenuKindJob);
    ASSERT_NE(dynamic_cast<CStoreJobLayer*>(store()->getLayer()->getCurrentTab()), nullptr);
    // The store was opened directly on a tab, so one press leaves the scene instead of returning
    // to the menu. The longer wait covers the change of scene.
    play("press onBackButtonPushed\nwait 1.5\nstate\n");
    EXPECT_NE(lastOutput.find("\"scene\":\"CHomeScene\""), std::string::npos) << lastOutput;
}

TEST_F(StoreJourney, EachTabsFirstVisitShowsItsTutorialAndTheTabStaysUsable) {
    // Takes back what SetUp marked for the three tabs. It must happen before openStore, so that
    // their first visits count as new.
    for (unsigned tutorial : {CStoreScene::TutorialUpgrade, CStoreScene::TutorialJob, CStoreScene::TutorialOrnament})
        SaveUser()->setTutorialFinished(tutorial, false);
    SaveUser()->setMoney(20000);
    openStore();
    // One script visits all three tabs. The upgrade is bought right after its tutorial, to prove
    // that the list still takes touches, and the decoration tab needs three reads with pauses
    // between them.
    play("press upgradeEntry\nwait 0.5\nread\nwait 0.5\n" + tapRow(0, 140) +
         "wait 0.3\npress onAddedButtonPushed\nwait 0.5\npress onBackButtonPushed\nwait 0.5\n"
         "press jobEntry\nwait 0.5\nread\nwait 0.5\npress onBackButtonPushed\nwait 0.5\n"
         "press ornamentEntry\nwait 0.5\nread\nwait 3\nread\nwait 3\nread\nwait 0.5\nstate\n");
    for (unsigned tutorial : {CStoreScene::TutorialUpgrade, CStoreScene::TutorialJob, CStoreScene::TutorialOrnament})
        EXPECT_TRUE(SaveUser()->getTutorialFinished(tutorial)) << tutorial;
    EXPECT_EQ(SaveShop()->getDishMax(), 3u);
    EXPECT_NE(lastOutput.find("\"windows\":[]"), std::string::npos) << lastOutput;
    ASSERT_NE(dynamic_cast<CStoreEquipmentLayer*>(store()->getLayer()->getCurrentTab()), nullptr);
}

}  // namespace
