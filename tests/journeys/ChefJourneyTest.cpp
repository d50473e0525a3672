/*
 * Plays scripted journeys through giving chefs jobs and viewing their profiles. Each test first
 * puts the save in a known state and enters the home square, then opens windows by tap, press or
 * direct call, and checks the save, the running scene or the labels on screen. Script text goes
 * through play(), and the waits in it give windows and scene changes the frames they need before
 * the next lookup. Pointers to windows and scenes are therefore looked up again after steps that
 * may change them.
 */
#include <sstream>
#include <string>
#include <vector>

#include "Classes/cockpit/CMainMenuWindow.h"
#include "Classes/database/CDatabase.h"
#include "Classes/database/CStoryData.h"
#include "Classes/savedata/CSavedataSections.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/scenes/chef/CChefScene.h"
#include "Classes/scenes/chef/CTalkListWindow.h"
#include "Classes/scenes/home/CHomeScene.h"
#include "Classes/scenes/home/window/CChefStatusWindow.h"
#include "Classes/scenes/home/window/CJobChefButton.h"
#include "Classes/scenes/home/window/CJobListWindow.h"
#include "Classes/scenes/home/window/CJobSwapWindow.h"
#include "Classes/scenes/home/window/CJobWindow.h"
#include "Classes/scenes/store/CStoreScene.h"
#include "Classes/scenes/story/CEventScene.h"
#include "engine/scene/Director.h"
#include "journeys/JourneyFixture.h"

namespace {

// IDs as the game's database numbers them. The swap test needs kBreadChef to be minding the shop
// car at the start, and asserts it.
constexpr unsigned kBreadChef = 1;
constexpr unsigned kSweetsChef = 2;
constexpr unsigned kRiceChef = 5;
constexpr unsigned kBread = 101;
// The first job of every category is solo, open from the start and four hours long.
constexpr unsigned kFirstJobSeconds = 4 * 3600;

class ChefJourney : public Journey {
protected:
    // Takes a point in world space and does not wait, so callers add their own wait before
    // checking the result.
    void tapAt(glm::vec2 at) { play("tap " + std::to_string(at.x) + " " + std::to_string(at.y)); }

    // The square after the story tutorial, with the first job of every chef bought.
    void openSquare() {
        SaveTown()->setArrivedFlag(true);
        // Tutorials are numbered from 1, so the last one is kTutorialCount itself.
        for (unsigned tutorial = 1; tutorial <= CSavedataUser::kTutorialCount; ++tutorial)
            SaveUser()->setTutorialFinished(tutorial, true);
        SaveUser()->setNotifyConfirmed(true);
        // No story of the town is due, which the square would show at once.
        for (const auto& story : DatabaseStory()->getDataWithTown(SaveUser()->getTown()))
            SaveStory()->setPlayed(story.getID(), true);
        SaveShop()->setFoodSet(0, {kBread, 1, 10, 0});
        // A chef's shop ID doubles as the job category. Only the front job is enabled, which
        // leaves the second one without its tool for the store test; front() needs every such
        // category to hold at least one job.
        for (const auto& chef : DatabaseMainCharacter()->getAllData())
            SaveJob()->setEnabled(DatabaseJob()->getDataWithCategory(chef.getShopID()).front().getID(), true);
        // The save has to be complete by here, because the square is built from it.
        play("wait 0.5\ndebug home\nwait 1");
        // ASSERT macros return without a value, so a helper that uses them must stay void.
        ASSERT_NE(home(), nullptr);
    }
    // The job window as the square's job button opens it.
    CJobWindow* openJobs() {
        auto* window = CJobWindow::create();
        StatusBarOrRunningScene()->addChild(window);
        window->setup();
        // Stands in for the square's own handling of a choice. The job is passed on first, so that
        // updateParameters() redraws the cards from the new state.
        window->jobSelectedCallback = [this, window](unsigned chef, unsigned job) {
            home()->onJobChanged(chef, job);
            window->updateParameters();
        };
        window->show();
        // Lets the window finish opening before a test taps it.
        play("wait 0.5");
        return window;
    }
    void tapChef(CJobWindow& window, unsigned chef) {
        // The card's middle in its own coordinates becomes a world point: a card of 200 by 100 is
        // tapped at its local (100, 50).
        auto* card = window.layer()->button(chef)->node()->mpBackground;
        tapAt(card->convertToWorldSpace(card->contentSize() * 0.5f));
        play("wait 0.5");
    }
    // An open window of that class anywhere on the running scene.
    template <class Window>
    static Window* openWindow(engine::Node* node = nullptr) {
        // The search starts at the running scene when no node is given; with no scene either, the
        // cast and the empty vector below lead to a null result.
        if (!node) node = running();
        // An inactive window is not returned, though its children are still searched. A null
        // result thus means that no active window of the class was found, not that none exists.
        if (auto* window = dynamic_cast<Window*>(node); window && window->isActive()) return window;
        for (const auto& child : node ? node->children() : std::vector<engine::Ref<engine::Node>>{})
            if (auto* window = openWindow<Window>(child.get())) return window;
        return nullptr;
    }
    void tapRow(CJobListWindow& list, std::size_t index) {
        auto* row = list.layer()->rowAt(index);
        // Stops before a missing row is dereferenced.
        ASSERT_NE(row, nullptr);
        tapAt(row->convertToWorldSpace(row->contentSize() * 0.5f));
        play("wait 0.5");
    }
    // Null whenever another kind of scene is running, so tests also use it to check that the
    // square is back.
    static CHomeScene* home() { return dynamic_cast<CHomeScene*>(engine::Director::instance().runningScene()); }
    static engine::Scene* running() { return engine::Director::instance().runningScene(); }
};

TEST_F(ChefJourney, AJobIsGivenToAChefAndFinishesWhileThePlayerIsAway) {
    openSquare();
    auto* jobs = openJobs();
    tapChef(*jobs, kSweetsChef);
    auto* list = openWindow<CJobListWindow>();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->getChef(), kSweetsChef);
    // Row 0 minds the shop car; row 1 is the job bought.
    const unsigned job = list->layer()->jobs()[1].getID();
    tapRow(*list, 1);
    EXPECT_EQ(SaveChef()->getCurrentJob(kSweetsChef), job);
    EXPECT_EQ(SaveChef()->getJobTime(kSweetsChef), kFirstJobSeconds);
    EXPECT_EQ(openWindow<CJobListWindow>(), nullptr);
    EXPECT_EQ(jobs->layer()->button(kSweetsChef)->node()->mpStatusLabel->string(),
              DatabaseJob()->getDataWithID(job).getName());

    // Away for 14400 + 60 = 14460 seconds, a minute longer than the job takes; the wait then gives
    // the game time to settle it.
    play("away " + std::to_string(kFirstJobSeconds + 60) + "\nwait 1.5");
    // 0 stands for no job.
    EXPECT_EQ(SaveChef()->getCurrentJob(kSweetsChef), 0u);
    EXPECT_EQ(SaveChef()->getJobCount(kSweetsChef), 1u);
    // The job is credited with its own 14400 seconds, not the 14460 spent away.
    EXPECT_EQ(SaveJob()->getUseTime(job), kFirstJobSeconds);
    // The window, still open, follows.
    EXPECT_EQ(jobs->layer()->button(kSweetsChef)->node()->mpStatusLabel->string(), "待機中");
}

TEST_F(ChefJourney, TheShopChefLeavesForAJobOnlyOnceSomeoneTakesOverTheCar) {
    openSquare();
    ASSERT_EQ(SaveShop()->getChef(), kBreadChef);
    auto* jobs = openJobs();
    tapChef(*jobs, kBreadChef);
    auto* list = openWindow<CJobListWindow>();
    ASSERT_NE(list, nullptr);
    const unsigned job = list->layer()->jobs()[1].getID();
    tapRow(*list, 1);
    // Choosing the job changes nothing yet, since this chef still minds the car; the swap window
    // asks for a replacement first.
    EXPECT_EQ(SaveChef()->getCurrentJob(kBreadChef), 0u);
    ASSERT_NE(openWindow<CJobSwapWindow>(), nullptr);
    // Calls the button's handler with the chef's ID instead of tapping a card. This one answer
    // both hands over the car and starts the job chosen earlier.
    play("press onChefButtonPushed " + std::to_string(kRiceChef) + "\nwait 0.5");
    EXPECT_EQ(SaveShop()->getChef(), kRiceChef);
    EXPECT_EQ(SaveChef()->getCurrentJob(kBreadChef), job);
    EXPECT_EQ(openWindow<CJobSwapWindow>(), nullptr);
    EXPECT_EQ(openWindow<CJobListWindow>(), nullptr);
    EXPECT_EQ(jobs->layer()->button(kRiceChef)->node()->mpStatusLabel->string(), "店番");
}

TEST_F(ChefJourney, ATalkIsReplayedFromTheChefProfileAndTheProfileComesBack) {
    const auto talks = DatabaseTalk()->getDataWithCharacter(kBreadChef);
    ASSERT_FALSE(talks.empty());
    // One talk is unlocked before the square opens, and the list below is expected to hold just
    // that one.
    SaveTalk()->setEnabled(talks[0].getID(), true);
    SaveTalk()->setPlayed(talks[0].getID(), true);
    openSquare();
    // The main menu's chef entry opens the profile of the first chef.
    auto* menu = engine::create<CMainMenuWindow>();
    // The menu is built by hand here, so it has to be told which scene it belongs to.
    menu->setParentScene(home());
    StatusBarOrRunningScene()->addChild(menu);
    menu->show();
    play("wait 0.5\npress onButtonPushed " + std::to_string(CMainMenuWindow::Chefs) + "\nwait 1");
    auto* profile = dynamic_cast<CChefScene*>(running());
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(profile->getChef().getID(), kBreadChef);

    play("press onTalkButtonPushed\nwait 0.5");
    auto* memories = openWindow<CTalkListWindow>();
    ASSERT_NE(memories, nullptr);
    ASSERT_EQ(memories->layer()->talks().size(), 1u);
    auto* row = memories->layer()->rowAt(0);
    tapAt(row->convertToWorldSpace(row->contentSize() * 0.5f));
    play("wait 1.5");
    ASSERT_NE(dynamic_cast<CTalkScene*>(running()), nullptr);
    play("read\nwait 1.5");
    // Compares pointers: the same profile scene must return, not a new one for the same chef.
    EXPECT_EQ(running(), profile);
    EXPECT_TRUE(SaveTalk()->getPlayed(talks[0].getID()));

    // Paging keeps to the unlocked characters and comes back round.
    play("press onLeftButtonPushed\nwait 0.5");
    // Fetched afresh because paging may change the running scene.
    auto* previous = dynamic_cast<CChefScene*>(running());
    ASSERT_NE(previous, nullptr);
    EXPECT_EQ(previous->getChef().getID(), Savedata()->getPreviousCharacterID(kBreadChef));
    play("press onRightButtonPushed\nwait 0.5");
    auto* back = dynamic_cast<CChefScene*>(running());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getChef().getID(), kBreadChef);
    play("press onBackButtonPushed\nwait 1");
    EXPECT_NE(home(), nullptr);
}

TEST_F(ChefJourney, APartnersProfileShowsTheMainChefsStatusAndJobsButNoHistory) {
    constexpr unsigned kBreadPartner = 7;
    constexpr unsigned kBreadPartnerStory = 3;
    SaveStory()->setPlayed(kBreadPartnerStory, true);
    openSquare();
    auto* profile = CChefScene::create();
    // The chef is set before the scene starts running.
    profile->setup(DatabaseCharacter()->getDataWithID(kBreadPartner));
    ASSERT_TRUE(engine::Director::instance().replaceScene(profile));
    play("wait 1");
    ASSERT_EQ(running(), profile);

    play("press onSkillButtonPushed\nwait 0.5");
    auto* status = openWindow<CChefStatusWindow>();
    ASSERT_NE(status, nullptr);
    // The main chef's name comes first, then the partner's, joined by "と".
    EXPECT_EQ(status->layer()->mpNameLabel->string(), DatabaseCharacter()->getDataWithID(kBreadChef).getName() + "と" +
                                                          DatabaseCharacter()->getDataWithID(kBreadPartner).getName());
    play("press onCloseButtonPushed\nwait 0.5");
    EXPECT_EQ(openWindow<CChefStatusWindow>(), nullptr);

    play("press onJobButtonPushed\nwait 0.5");
    auto* list = openWindow<CJobListWindow>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getKind(), CJobListWindow::Kind::ReadOnly);
    EXPECT_EQ(list->getChef(), kBreadChef);
    ASSERT_FALSE(list->layer()->jobs().empty());
    // A read-only list leaves out the row for minding the car, so row 0 is already a real job.
    EXPECT_NE(list->layer()->jobs()[0].getID(), CJobListWindow::kShopJob);
    // Its rows do not react.
    tapRow(*list, 0);
    EXPECT_EQ(SaveChef()->getCurrentJob(kBreadChef), 0u);
    EXPECT_NE(openWindow<CJobListWindow>(), nullptr);
    play("press onCloseButtonPushed\nwait 0.5");

    std::ostringstream output;
    // Goes to the driver directly because this press is meant to fail: a non-empty return is the
    // error expected for a partner, who has no history button.
    EXPECT_NE(driver->execute("press onHistoryButtonPushed", output), "");
}

TEST_F(ChefJourney, AJobWithoutItsToolLeadsToTheStoresJobTab) {
    openSquare();
    // The second job of the category opens with the first fans; it is listed but its tool not bought.
    const auto second = DatabaseJob()->getDataWithCategory(ShopCategory(kSweetsChef))[1];
    auto* list = CJobListWindow::create();
    list->setup(kSweetsChef, CJobListWindow::Kind::Chooser);
    StatusBarOrRunningScene()->addChild(list);
    list->show();
    play("wait 0.5");
    // Calls the handler itself, so the test does not depend on where the row lies in the list.
    list->onJobSelected(second.getID());
    play("wait 0.5\npress onAddedButtonPushed\nwait 1");
    auto* store = dynamic_cast<CStoreScene*>(running());
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->getInitialMenuKind(), CStoreScene::MenuKindJob);
    // Being led to the store must not start the job.
    EXPECT_EQ(SaveChef()->getCurrentJob(kSweetsChef), 0u);
}

}  // namespace
