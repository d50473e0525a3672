// Tour stops of the world map and its panels.
#include <functional>

#include "Classes/database/CDatabase.h"
#include "Classes/savedata/CSavedataSections.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/scenes/map/CTownFairWindow.h"
#include "Classes/scenes/map/CWorldInfoListWindow.h"
#include "Classes/scenes/map/CWorldMapLayer.h"
#include "Classes/scenes/map/CWorldMapScene.h"
#include "engine/scene/Director.h"
#include "engine/ui/ControlButton.h"
#include "tools/drive/Driver.h"
#include "tools/drive/tour/Tour.h"

namespace drive::tour {

namespace {
// Opens the world map over a prepared save and shows its bases, its travel step and its panels.
// openMap() loads the home square, writes the town flags, lets the stop adjust them and only then
// creates the map scene. showBase() and the travel stop act on whatever map is running, found by
// runningMap(), and report an error when there is none. Errors travel back as strings, empty for
// success.
constexpr unsigned kHomeTown = 1;
constexpr unsigned kVillage = 8;
constexpr unsigned kFarTown = 4;
constexpr unsigned kAdviceTutorial = 23;
constexpr unsigned kFourHours = 14400;

// The map over the mid-game square, every visible base already announced.
// `arrange` changes the save data before the map reads them.
std::string openMap(Driver& driver, const std::function<void()>& arrange = nullptr) {
    if (auto error = openScene(driver, "home"); !error.empty()) return error;
    // Only visible towns are marked as opened; the flags of hidden ones stay as they were.
    for (const CTownData& town : DatabaseTown()->getAllData())
        if (Savedata()->isTownVisible(town.getID())) SaveTown()->setOpenedFlag(town.getID(), true);
    SaveUser()->setTown(kHomeTown);
    // Runs after the loop so that a stop can take back what it set: the new-base stop clears the
    // village's flag here, and earlier the loop could have set it again.
    if (arrange) arrange();
    auto* map = CWorldMapScene::create();
    if (!map || !engine::Director::instance().replaceScene(map)) return "the map could not open";
    return {};
}

// Null when no scene runs or when the running scene is not the map.
CWorldMapScene* runningMap() { return dynamic_cast<CWorldMapScene*>(runningScene()); }

// As a tap on the base where the map opened.
std::string showBase(unsigned town) {
    CWorldMapScene* map = runningMap();
    if (!map || !map->layer()) return "no map runs";
    map->selectTown(town);
    return {};
}
}  // namespace

// The order matters: "map-village" and "map-travel" open no map of their own and use the one
// "map-town" leaves running.
void addMapStops(Stops& stops) {
    stops.add(
        "map", [](Driver& driver) { return openMap(driver); }, 2.0f);
    stops.add(
        "map-new-base",
        [](Driver& driver) { return openMap(driver, [] { SaveTown()->setOpenedFlag(kVillage, false); }); }, 3.5f);
    stops.add(
        "map-advice",
        [](Driver& driver) {
            // These writes go in as `arrange`, so they are in the save data before the map is
            // created.
            return openMap(driver, [] {
                SaveUser()->setTutorialFinished(kAdviceTutorial, true);
                SaveUser()->setTownAdviceFlag(true);
                SaveUser()->setLastBattleTown(kHomeTown);
                SaveTime()->setBattleLoseTime(kFourHours);
            });
        },
        3.0f);
    stops.add("map-town", [](Driver& driver) {
        if (auto error = openMap(driver); !error.empty()) return error;
        // Gives the new map a second to run before a base is selected on it.
        if (auto error = driver.execute("wait 1", std::cout); !error.empty()) return error;
        return showBase(kHomeTown);
    });
    stops.add("map-village", [](Driver&) { return showBase(kVillage); });
    stops.add(
        "map-travel",
        [](Driver&) {
            CWorldMapScene* map = runningMap();
            if (!map) return std::string("no map runs");
            // Calls the button's handler with the town's ID, so the base need not be selected
            // first.
            map->onTownButtonPushed(kFarTown);
            return std::string();
        },
        2.5f);
    stops.add("map-zoomed-out", [](Driver& driver) {
        if (auto error = openMap(driver); !error.empty()) return error;
        if (auto error = driver.execute("wait 1", std::cout); !error.empty()) return error;
        return driver.execute("wheel 320 568 -10", std::cout);
    });
    stops.add("map-fair-hints", [](Driver& driver) {
        if (auto error = openScene(driver, "home"); !error.empty()) return error;
        auto* window = engine::create<CTownFairWindow>();
        // Set up for a battle fair in the home town; the window stands over the square, not the
        // map.
        if (window) window->setup(DatabaseTown()->getDataWithID(kHomeTown), CTownFairWindow::TownFairKindBattle);
        return showWindow(window);
    });
    stops.add("map-world-list", [](Driver&) {
        auto* window = engine::create<CWorldInfoListWindow>();
        if (window) window->setup();
        return showWindow(window);
    });
}

}  // namespace drive::tour
