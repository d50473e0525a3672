// Tour stops of the mission windows, the rewards, the status scene and the still gallery.
#include "Classes/database/CDatabase.h"
#include "Classes/savedata/CSavedataSections.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/scenes/CBaseScene.h"
#include "Classes/scenes/gallery/CStillListWindow.h"
#include "Classes/scenes/mission/CPrinceMissionRewardWindow.h"
#include "Classes/scenes/mission/CPrinceMissionWindow.h"
#include "Classes/scenes/mission/CRankRewardWindows.h"
#include "Classes/scenes/status/CStatusScene.h"
#include "tools/drive/Driver.h"
#include "tools/drive/tour/Tour.h"

namespace drive::tour {

namespace {

// A running set with two of its three tasks done and their stamps down.
void setWithTwoDone() {
    // The update comes before the writes below, so they are laid over the set it leaves and it
    // cannot change them afterwards.
    Savedata()->updatePrinceMission();
    CSavedataPrinceMission* missions = SavePrinceMission();
    missions->setStarted(true);
    // Half of the longest time: a limit of 7200 leaves 3600 on the clock.
    missions->setTime(missions->getTimeMax() / 2);
    // Tasks count from 1. Each of the first two gets its full target as progress and is marked
    // both cleared and already seen as cleared.
    for (unsigned unit = 1; unit <= 2; ++unit) {
        missions->setProgress(unit, missions->getValue2(unit));
        missions->setCleared(unit, true);
        missions->setClearSeen(unit, true);
    }
    // The third task stays a third of the way: a target of 9 gives a progress of 3.
    missions->setProgress(3, missions->getValue2(3) / 3);
}

// Opens the mission window on the page of `kind`. Only the time-limited page needs a prepared set;
// the normal one shows the save as it is.
std::string missionWindow(Driver& driver, int kind) {
    if (auto problem = openScene(driver, "home"); !problem.empty()) return problem;
    if (kind == CPrinceMissionWindowLayer::TimeLimited) setWithTwoDone();
    // The window's setup takes no kind, so the page is chosen through this static value, which has
    // to be set before the window is made. It stays set afterwards, which is why each call writes
    // it anew.
    CPrinceMissionWindowLayer::setLastKind(kind);
    auto* window = engine::create<CPrinceMissionWindow>();
    if (window) window->setup();
    return showWindow(window);
}

// The first three dishes, the second of them developed.
std::vector<unsigned> threeRecipes() {
    std::vector<unsigned> ids;
    for (const CFoodData& food : DatabaseFood()->getAllData()) {
        // The state is written before the ID is stored, so the size is the number of dishes
        // already taken: 0, 1 and 2 give available, developed, available.
        SaveFood()->setState(food.getID(),
                             ids.size() == 1 ? CSavedataFood::Unit::Developed : CSavedataFood::Unit::RecipeAvailable);
        ids.push_back(food.getID());
        // Stops at three; a shorter table simply gives a shorter list.
        if (ids.size() == 3) break;
    }
    return ids;
}

// Every still seen, so that the gallery shows them all.
std::string galleryOfEverything(Driver& driver, CStillListWindow*& gallery) {
    // Nothing is marked and `gallery` is left untouched when the square fails to open.
    if (auto problem = openScene(driver, "home", Progress::Late); !problem.empty()) return problem;
    // A still counts as seen through the talk that belongs to it, so it is the talk that is marked
    // as played. This comes before the window is made.
    for (const CMemorialData& still : DatabaseMemorial()->getAllData())
        SaveTalk()->setPlayed(still.getKeyTalkID(), true);
    // Handed back through the reference so that a caller can act on the open window; use it only
    // after an empty result.
    gallery = engine::create<CStillListWindow>();
    return showWindow(gallery);
}

}  // namespace

// Each stop opens the square afresh, so a window left by the stop before it does not have to be
// closed here.
void addMissionStops(Stops& stops) {
    stops.add("missions-normal",
              [](Driver& driver) { return missionWindow(driver, CPrinceMissionWindowLayer::Normal); });
    stops.add("missions-time-limited",
              [](Driver& driver) { return missionWindow(driver, CPrinceMissionWindowLayer::TimeLimited); });
    stops.add("mission-reward", [](Driver& driver) {
        if (auto problem = openScene(driver, "home"); !problem.empty()) return problem;
        auto* window = engine::create<CPrinceMissionRewardWindow>();
        if (window) window->setup();
        return showWindow(window);
    });
    stops.add(
        "recipe-get",
        [](Driver& driver) {
            if (auto problem = openScene(driver, "home"); !problem.empty()) return problem;
            auto* window = engine::create<CRecipeGetWindow>();
            // The dishes get their states while the argument is worked out, before setup itself
            // runs.
            if (window) window->setup(threeRecipes(), nullptr);
            return showWindow(window);
        },
        2.0f);
    stops.add("stuff-get", [](Driver& driver) {
        if (auto problem = openScene(driver, "home"); !problem.empty()) return problem;
        auto* window = engine::create<CStuffGetWindow>();
        // The first row stands for any stuff, so the table needs at least one.
        if (window) window->setup(DatabaseNeoStuff()->getAllData().front().getID(), nullptr);
        return showWindow(window);
    });
    stops.add(
        "status",
        [](Driver& driver) {
            if (auto problem = openScene(driver, "home", Progress::Late); !problem.empty()) return problem;
            // The change is asked of the current scene instead of the director, so there must be
            // one to ask.
            auto* scene = CBaseScene::getCurrentScene();
            if (!scene) return std::string("no scene to leave for the status scene");
            scene->changeScene(CStatusScene::create());
            return std::string();
        },
        1.5f);
    stops.add("still-gallery", [](Driver& driver) {
        // The helper needs somewhere to put the window; this stop has no further use for it.
        CStillListWindow* gallery = nullptr;
        return galleryOfEverything(driver, gallery);
    });
    stops.add("still-open", [](Driver& driver) {
        CStillListWindow* gallery = nullptr;
        if (auto problem = galleryOfEverything(driver, gallery); !problem.empty()) return problem;
        // Selects the first still by its ID, as the gallery is known to be open once the result
        // above is empty.
        gallery->onStillSelected(DatabaseMemorial()->getAllData().front().getID());
        return std::string();
    });
}

}  // namespace drive::tour
