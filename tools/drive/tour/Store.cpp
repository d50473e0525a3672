// Tour stops of the store and its tabs.
#include "Classes/scenes/CBaseScene.h"
#include "Classes/scenes/home/CPresentList.h"
#include "Classes/scenes/store/CEquipmentBuyingWindow.h"
#include "Classes/scenes/store/CStoreEquipmentLayer.h"
#include "Classes/scenes/store/CStoreScene.h"
#include "Classes/scenes/store/CStoreSpareTabs.h"
#include "Classes/scenes/store/CWagonUpgradeWindow.h"
#include "engine/scene/Director.h"
#include "tools/drive/Driver.h"
#include "tools/drive/tour/Tour.h"

namespace drive::tour {

namespace {

// Upper bound on the frames openStore spends waiting for the square to come up, so a transition
// that does not end cannot hang the tour.
constexpr int kSettleFrames = 600;
// A decoration for money with one picture, and one for golden eggs with pictures by day and by night.
constexpr unsigned kPlainDecoration = 1;
constexpr unsigned kDayNightDecoration = 52;
constexpr unsigned kWagonLevel = 2;

// Null when the running scene is of another type. The stops below call it after openStore has
// returned an empty text, when the store has replaced the square.
CStoreScene* runningStore() { return dynamic_cast<CStoreScene*>(runningScene()); }

// The store as its openers open it: from the square, on the menu or straight on a tab.
std::string openStore(Driver& driver, CStoreScene::MenuKind kind, Progress progress = Progress::MidGame) {
    // An empty text means success here as in the other helpers. This call also rewrites the save
    // data, so it has to come before the store is created from them.
    if (auto problem = openScene(driver, "home", progress); !problem.empty()) return problem;
    auto& director = engine::Director::instance();
    // Runs one frame at a time until the change to the square is over, with neither a transition
    // nor a pending change left, or until the bound is reached.
    for (int frame = 0; frame < kSettleFrames && (director.isInTransition() || director.isSceneChangePending());
         ++frame)
        driver.frames(1);
    auto* store = CStoreScene::create();
    if (!store) return "the store could not be made";
    // Set before the director gets the scene, so the kind is known when the store is entered.
    store->setInitialMenuKind(kind);
    if (!director.replaceScene(store)) return "the store did not open";
    // Callers look the store up through runningScene() as soon as this returns, so the replacement
    // gets two frames to happen first.
    driver.frames(2);
    return {};
}

void addTab(Stops& stops, const char* name, CStoreScene::MenuKind kind, Progress progress = Progress::MidGame) {
    // Both values are captured by copy, because the tour opens the stop long after addTab has
    // returned.
    stops.add(name, [kind, progress](Driver& driver) { return openStore(driver, kind, progress); });
}

// A tab that the menu does not offer, put in front as the menu's own tabs are.
template <class Tab>
void addSpareTab(Stops& stops, const char* name, const char* titleFrame) {
    stops.add(name, [titleFrame](Driver& driver) {
        if (auto problem = openStore(driver, CStoreScene::MenuKindNone); !problem.empty()) return problem;
        auto* tab = engine::create<Tab>();
        // The lambda names no return type, so each return has to be a std::string; a bare literal
        // beside `problem` would not compile.
        if (!tab) return std::string("the tab could not be made");
        runningStore()->getLayer()->showStoreLayer(tab, titleFrame, false, nullptr);
        return std::string();
    });
}

void addBuyingWindow(Stops& stops, const char* name, unsigned decoration) {
    stops.add(name, [decoration](Driver& driver) {
        if (auto problem = openStore(driver, CStoreScene::MenuKindOrnament); !problem.empty()) return problem;
        auto* window = CEquipmentBuyingWindow::create();
        // A null window skips the setup and goes on to showWindow, which turns it into the stop's
        // problem text.
        if (window) window->setup(decoration);
        return showWindow(window);
    });
}

}  // namespace

void addStoreStops(Stops& stops) {
    stops.add("store", [](Driver& driver) { return openStore(driver, CStoreScene::MenuKindNone); });
    addTab(stops, "store-upgrades", CStoreScene::MenuKindUpgrade);
    addTab(stops, "store-jobs", CStoreScene::MenuKindJob);
    addTab(stops, "store-ornaments", CStoreScene::MenuKindOrnament);
    // Late progress enables every decoration in the save data, while MidGame enables none, so the
    // two ornament stops show the same tab in both states.
    addTab(stops, "store-ornaments-complete", CStoreScene::MenuKindOrnament, Progress::Late);
    addBuyingWindow(stops, "store-ornament-buying", kPlainDecoration);
    addBuyingWindow(stops, "store-ornament-buying-eggs", kDayNightDecoration);
    addSpareTab<CStorePresentLayer>(stops, "store-presents", "store_title_present.png");
    addSpareTab<CStoreStuffLayer>(stops, "store-stuffs", "store_title_stuff.png");
    addSpareTab<CStoreWagonLayer>(stops, "store-wagons", "store_title_wagon.png");
    stops.add(
        "store-wagon-level-up",
        [](Driver& driver) {
            if (auto problem = openStore(driver, CStoreScene::MenuKindNone); !problem.empty()) return problem;
            auto* window = engine::create<CWagonUpgradeWindow>();
            if (window) window->setup(kWagonLevel);
            if (!window) return std::string("the window could not be made");
            // Goes onto the store itself instead of through showWindow, which picks the parent on
            // its own and calls show(true).
            runningStore()->addChild(window);
            window->show(nullptr);
            return std::string();
        },
        2.5f);
    stops.add("present-list", [](Driver& driver) {
        if (auto problem = openStore(driver, CStoreScene::MenuKindNone); !problem.empty()) return problem;
        auto* list = engine::create<CPresentList>();
        if (!list) return std::string("the strip could not be made");
        // One above the cockpit's order, so the strip is drawn over it.
        runningStore()->addChild(list, CBaseScene::kCockpitZOrder + 1);
        list->show();
        return std::string();
    });
}

}  // namespace drive::tour
