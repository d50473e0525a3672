/*
 * Plays the missions, the status scene and the gallery through driver scripts, then checks the
 * save sections and the windows' own state. SetUp() prepares a save in which no story interrupts
 * the square. Mission cases open their window by its button in the square, while the status and
 * gallery cases go through openMenu(), which builds the main menu directly. Windows are looked up
 * in the scene tree with find(), and centreOf() takes a button's place from the driver's printed
 * state.
 */
#include <regex>

#include "Classes/cockpit/CCockpit.h"
#include "Classes/cockpit/CMainMenuWindow.h"
#include "Classes/database/CDatabase.h"
#include "Classes/savedata/CSavedataSections.h"
#include "Classes/savedata/CSavedataShop.h"
#include "Classes/savedata/CSavedataTown.h"
#include "Classes/savedata/CSavedataUser.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/scenes/gallery/CStillListButton.h"
#include "Classes/scenes/gallery/CStillListWindow.h"
#include "Classes/scenes/mission/CPrinceMissionWindow.h"
#include "Classes/scenes/status/CStatusScene.h"
#include "engine/scene/Director.h"
#include "journeys/JourneyFixture.h"

namespace {

// The missions, the statistics and the gallery, reached by touches from an arrived square past its tutorials.
class MissionJourney : public Journey {
protected:
    void SetUp() override {
        // Set on the class and not on a window, so that each journey starts from the same kind,
        // whatever an earlier one chose.
        CPrinceMissionWindowLayer::setLastKind(CPrinceMissionWindowLayer::Normal);
        // Has to come before the save calls below, because it initializes the save data they write
        // to.
        Journey::SetUp();
        SaveTown()->setArrivedFlag(true);
        for (unsigned tutorial = 1; tutorial < CSavedataUser::kTutorialCount; ++tutorial)
            SaveUser()->setTutorialFinished(tutorial, true);
        SaveUser()->setNotifyConfirmed(true);
        // No story is due, which the square would show at once.
        for (const auto& story : DatabaseStory()->getAllData()) SaveStory()->setPlayed(story.getID(), true);
    }
    static engine::Node* scene() { return engine::Director::instance().runningScene(); }
    // The square's main menu, as its menu button opens it, then the script.
    void openMenu(const std::string& script) {
        play("wait 0.5\ndebug home\nwait 1\n");
        auto* bar = find<CCockpit>(*scene());
        ASSERT_NE(bar, nullptr);
        auto* menu = engine::create<CMainMenuWindow>();
        ASSERT_NE(menu, nullptr);
        // The menu is put under the cockpit's window node first, so that it is part of the running
        // scene when it is shown and the script can press its buttons.
        bar->getWindowNode()->addChild(menu);
        menu->show(true);
        play("wait 0.5\n" + script);
    }
    // Searches depth first, the node itself before its children, and returns the first match,
    // derived types included. Null means there is none in the tree, which the cases also use to
    // check that a window has gone.
    template <class T>
    static T* find(engine::Node& node) {
        if (auto* found = dynamic_cast<T*>(&node)) return found;
        for (const auto& child : node.children())
            if (auto* found = find<T>(*child)) return found;
        return nullptr;
    }
    // The centre of the first visible button with that handler in the driver's last `state`.
    glm::vec2 centreOf(const std::string& handler) {
        // Replaces lastOutput, so anything needed from an earlier script must be read before this
        // call.
        play("state\n");
        // The four captured numbers are x, y, width and height. The part that skips to the handler
        // cannot cross a closing brace, which keeps the box and the handler within one object. The
        // handler is pasted in as a pattern, so it should be a plain name.
        const std::regex box("\\{\"box\":\\[([-0-9.]+),([-0-9.]+),([-0-9.]+),([-0-9.]+)\\],[^}]*\"handler\":\"" +
                             handler + "\"");
        std::smatch found;
        // An ASSERT cannot be used in a function that returns a value, so a missing button is
        // recorded as a failure here and the next line returns a harmless point.
        EXPECT_TRUE(std::regex_search(lastOutput, found, box)) << handler;
        if (found.empty()) return {0, 0};
        // A box of 100, 200, 80, 40 gives the centre (140, 220).
        return {std::stof(found[1]) + std::stof(found[3]) / 2, std::stof(found[2]) + std::stof(found[4]) / 2};
    }
    void clearAllUnits() {
        for (unsigned unit = 1; unit <= CSavedataPrinceMission::kUnitCount; ++unit) {
            // Progress goes up to the unit's second value, and the cleared flag is set as well.
            // Only the save changes here; the open window picks it up during the caller's next
            // wait.
            SavePrinceMission()->setProgress(unit, SavePrinceMission()->getValue2(unit));
            SavePrinceMission()->setCleared(unit, true);
        }
    }
};

TEST_F(MissionJourney, AGoalIsClaimedExactlyOnce) {
    // Meets a goal before the window is opened, so that there is a bonus button to press.
    SaveChef()->setLevel(2, 50);
    const unsigned eggs = SaveUser()->getEgg();
    play("wait 0.5\ndebug home\nwait 1\npress onPrinceButtonPushed\nwait 0.5\n");
    // Taken before the claim, since the button may no longer be listed after it.
    const glm::vec2 claim = centreOf("onBonusButtonPushed");
    play("press onBonusButtonPushed\nwait 0.1\n");
    const std::string again = "tap " + std::to_string(claim.x) + " " + std::to_string(claim.y) + "\n";
    // Taps by position, unlike a press by handler, can be sent whether or not the button is still
    // there. Both land while the claim may still be playing, and neither may add an egg.
    play(again + again + "wait 2.5\n");
    EXPECT_EQ(SaveUser()->getEgg(), eggs + 1);
    // Closed and opened again, the claimed goal has left the list.
    play("press onCloseButtonPushed\nwait 0.5\npress onPrinceButtonPushed\nwait 0.5\n");
    auto* window = find<CPrinceMissionWindow>(*scene());
    ASSERT_NE(window, nullptr);
    for (const CMissionData& shown : window->layer()->missions())
        EXPECT_FALSE(SaveMission()->getCleared(shown.getID()));
    EXPECT_EQ(SaveUser()->getEgg(), eggs + 1);
}

TEST_F(MissionJourney, ATimeLimitedSetClearedFailedAndGivenUp) {
    play(
        "wait 0.5\ndebug home\nwait 1\npress onPrinceButtonPushed\nwait 0.5\npress onTimeButtonPushed\n"
        "press onTimeActionButtonPushed\nwait 0.5\n");
    ASSERT_TRUE(SavePrinceMission()->getStarted());

    // Cleared: the stamps land, the banner plays, and the reward goes to a chef.
    clearAllUnits();
    // Read before the reward is taken, so the check does not depend on how many sets were cleared
    // earlier.
    const unsigned sets = SavePrinceMission()->getClearCount();
    // The button that started the set now takes the reward for it.
    play("wait 7\npress onTimeActionButtonPushed\nwait 0.5\npress onGetButtonPushed\nwait 6\n");
    EXPECT_EQ(SavePrinceMission()->getClearCount(), sets + 1);
    EXPECT_FALSE(SavePrinceMission()->getStarted());
    auto* window = find<CPrinceMissionWindow>(*scene());
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->layer()->mpTimeMissionNode->isVisible());

    // Failed: the clock runs out while the game is away; the set is replaced, unstarted.
    play("press onTimeActionButtonPushed\nwait 0.5\n");
    ASSERT_TRUE(SavePrinceMission()->getStarted());
    // A minute more than the whole limit, so the set runs out however much of its time was left: a
    // limit of 3600 would give 3660 seconds away.
    play("away " + std::to_string(SavePrinceMission()->getTimeMax() + 60) + "\nwait 1.5\n");
    EXPECT_FALSE(SavePrinceMission()->getStarted());
    EXPECT_EQ(SavePrinceMission()->getTime(), SavePrinceMission()->getTimeMax());

    // Given up at once: the same three missions wait again.
    play("press onTimeActionButtonPushed\nwait 0.5\n");
    // Remembered while the set runs, to tell the same set put back from a newly drawn one.
    const unsigned first = SavePrinceMission()->getValue1(1);
    // The second press confirms the question that giving up asks first.
    play("press onGiveUpButtonPushed\nwait 0.5\npress onAddedButtonPushed\nwait 0.5\n");
    EXPECT_FALSE(SavePrinceMission()->getStarted());
    EXPECT_EQ(SavePrinceMission()->getValue1(1), first);
    EXPECT_EQ(SavePrinceMission()->getTime(), SavePrinceMission()->getTimeMax());
}

TEST_F(MissionJourney, TheStatusSceneShowsTheRealTotalsAndLeadsBack) {
    // Both totals are written before the scene opens. The sales figure has seven digits, so the
    // label has to show two separators.
    SaveShop()->setTotalSales(1234567);
    SaveLog()->setBattleCount(3);
    openMenu("press onButtonPushed 1\nwait 1.5\n");
    auto* status = dynamic_cast<CStatusScene*>(scene());
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->getLayer()->mpSalesLabel->string(), "1,234,567G");
    EXPECT_EQ(status->getLayer()->mpBattleLabel->string(), "3回");
    // The one town is the one SetUp() marked as arrived.
    EXPECT_EQ(status->getLayer()->mpTownLabel->string(), "1ヶ所");
    play("press onBackButtonPushed\nwait 1.5\n");
    EXPECT_EQ(dynamic_cast<CStatusScene*>(scene()), nullptr);
}

TEST_F(MissionJourney, AStillOpensFromTheGalleryAndATapClosesIt) {
    // Unlocks the first still by marking the talk it depends on as played.
    SaveTalk()->setPlayed(DatabaseMemorial()->getAllData().front().getKeyTalkID(), true);
    openMenu("press onButtonPushed 4\nwait 0.5\n");
    auto* gallery = find<CStillListWindow>(*scene());
    ASSERT_NE(gallery, nullptr);
    // The button's own origin in screen coordinates, which is what the driver's tap expects.
    const glm::vec2 first = gallery->layer()->buttonAt(0)->convertToWorldSpace({0, 0});
    play("tap " + std::to_string(first.x) + " " + std::to_string(first.y) + "\nwait 0.2\n");
    auto* viewer = find<CStillViewer>(*scene());
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isShown());
    play("tap 600 100\nwait 0.2\n");
    // The viewer must be gone from the tree, not merely hidden, while the list beneath it stays
    // open.
    EXPECT_EQ(find<CStillViewer>(*scene()), nullptr);
    EXPECT_NE(find<CStillListWindow>(*scene()), nullptr);
}

}  // namespace
