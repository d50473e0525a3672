// Tour stops of the chef profile, the talk lists and the job windows.
#include "Classes/common/tutorial/CTutorialWindow.h"
#include "Classes/database/CDatabase.h"
#include "Classes/savedata/CSavedataSections.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/scenes/chef/CChefScene.h"
#include "Classes/scenes/chef/CTalkListWindow.h"
#include "Classes/scenes/home/window/CChefHistoryWindow.h"
#include "Classes/scenes/home/window/CChefStatusWindow.h"
#include "Classes/scenes/home/window/CJobListWindow.h"
#include "Classes/scenes/home/window/CJobSwapWindow.h"
#include "Classes/scenes/home/window/CJobWindow.h"
#include "engine/scene/Director.h"
#include "tools/drive/Driver.h"
#include "tools/drive/tour/Tour.h"

namespace drive::tour {

namespace {

// Registers stops that each prepare a saved game, open one chef, talk or job view, and return an
// error text that is empty on success. All of them pass through openHome, which enters the home
// square and then fills the save with jobs and talks; openProfile goes on from there to the
// profile scene, and addWindow to a window over the square. The save is global state shared by the
// stops, so each sets its progress again instead of relying on the stop before it.
constexpr unsigned kChef = 1;
constexpr unsigned kBusyChef = 2;
constexpr unsigned kJobsOwned = 3;
constexpr unsigned kTalksPlayed = 4;
constexpr float kSceneSettle = 2.0f;

// Middle of the game with a few tools bought, one chef away on a job and a few talks behind the player.
void useChefProgress(Progress progress) {
    // Comes first so that the jobs and talks below are written on top of whatever this sets.
    useProgress(progress);
    for (const auto& chef : DatabaseMainCharacter()->getAllData()) {
        // Starts again for each chef, so each one's shop category gets its first three jobs: owned
        // is 0, 1 and 2 for those, and from 3 on the test fails. Later jobs are left as they are,
        // not switched off.
        unsigned owned = 0;
        for (const CJobData& job : DatabaseJob()->getDataWithCategory(chef.getShopID()))
            if (owned++ < kJobsOwned) SaveJob()->setEnabled(job.getID(), true);
    }
    // The same number serves as the shop category here and as the chef in onJobSelected. A
    // category without jobs sends nobody away, as front() needs at least one entry.
    const auto busy = DatabaseJob()->getDataWithCategory(ShopCategory(kBusyChef));
    if (!busy.empty()) Savedata()->onJobSelected(kBusyChef, busy.front().getID());
    unsigned played = 0;
    for (const CTalkData& talk : DatabaseTalk()->getDataWithCharacter(kChef)) {
        SaveTalk()->setEnabled(talk.getID(), true);
        // Writes both answers, unlike the job loop: the first four talks become played and all
        // later ones unplayed, though still enabled.
        SaveTalk()->setPlayed(talk.getID(), played++ < kTalksPlayed);
    }
}

// The chef progress is written after the square has been entered, so callers make their windows
// and scenes only once this has returned.
std::string openHome(Driver& driver, Progress progress = Progress::MidGame) {
    if (auto problem = openScene(driver, "home", progress); !problem.empty()) return problem;
    useChefProgress(progress);
    return {};
}

// The chef profile of a character, entered from the home square.
std::string openProfile(Driver& driver, unsigned character, Progress progress = Progress::MidGame) {
    if (auto problem = openHome(driver, progress); !problem.empty()) return problem;
    driver.wait(0.5f);
    auto* scene = CChefScene::create();
    if (!scene) return "the chef profile could not be made";
    scene->setup(DatabaseCharacter()->getDataWithID(character));
    if (!engine::Director::instance().replaceScene(scene)) return "the chef profile could not be entered";
    // Lets the new scene run before returning, because a caller such as chef-memories puts a
    // window over it at once.
    driver.wait(0.5f);
    return {};
}

// The setup callable is captured by copy, so it stays valid after addWindow has returned. A window
// that could not be made skips its setup, and showWindow's answer to the null pointer becomes the
// stop's result.
template <class Window, class Setup>
void addWindow(Stops& stops, const char* name, Setup setup) {
    stops.add(name, [setup](Driver& driver) {
        if (auto problem = openHome(driver); !problem.empty()) return problem;
        auto* window = Window::create();
        if (window) setup(*window);
        return showWindow(window);
    });
}

}  // namespace

void addChefStops(Stops& stops) {
    stops.add(
        "chef-profile", [](Driver& driver) { return openProfile(driver, kChef); }, kSceneSettle);
    stops.add(
        "chef-profile-partner", [](Driver& driver) { return openProfile(driver, kChef + 6, Progress::Late); },
        kSceneSettle);
    // Written out instead of using addWindow, which would put the list over the home square and
    // not over the profile.
    stops.add("chef-memories", [](Driver& driver) {
        if (auto problem = openProfile(driver, kChef); !problem.empty()) return problem;
        auto* window = CTalkListWindow::create();
        if (window) window->setup(CTalkListWindow::Kind::Memory, kChef);
        return showWindow(window);
    });
    // This runs after openHome, which enables talks of character 1 only; adding those of character
    // 2 gives the list talks from two characters.
    addWindow<CTalkListWindow>(stops, "talk-list", [](CTalkListWindow& window) {
        for (const CTalkData& talk : DatabaseTalk()->getDataWithCharacter(kChef + 1))
            SaveTalk()->setEnabled(talk.getID(), true);
        window.setup(CTalkListWindow::Kind::Home, 0);
    });
    addWindow<CJobWindow>(stops, "job-window", [](CJobWindow& window) { window.setup(); });
    addWindow<CJobListWindow>(stops, "job-list",
                              [](CJobListWindow& window) { window.setup(kChef, CJobListWindow::Kind::Chooser); });
    addWindow<CJobListWindow>(stops, "job-list-profile",
                              [](CJobListWindow& window) { window.setup(kChef, CJobListWindow::Kind::ReadOnly); });
    addWindow<CJobSwapWindow>(stops, "job-swap", [](CJobSwapWindow& window) { window.setup(); });
    addWindow<CChefStatusWindow>(stops, "chef-status", [](CChefStatusWindow& window) { window.setup(kChef); });
    // The page number comes from CJobWindow, so the card shown here follows that window's constant
    // if it changes.
    stops.add("job-tutorial-card", [](Driver& driver) {
        if (auto problem = openHome(driver); !problem.empty()) return problem;
        auto* card = engine::create<CTutorialWindow>();
        if (card) card->setup(CJobWindow::kTutorialPage);
        return showWindow(card);
    });
    addWindow<CChefHistoryWindow>(stops, "chef-history", [](CChefHistoryWindow& window) { window.setup(kChef); });
}

}  // namespace drive::tour
