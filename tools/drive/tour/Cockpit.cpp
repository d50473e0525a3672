// Tour stops of the status bar's windows, each over the home square.
#include <iostream>
#include <optional>

#include "Classes/cockpit/CCockpit.h"
#include "Classes/cockpit/CMainMenuWindow.h"
#include "Classes/cockpit/achievement/CAchievementWindow.h"
#include "Classes/cockpit/book/CBookWindow.h"
#include "Classes/cockpit/config/CConfigWindow.h"
#include "Classes/cockpit/fair/CFairMenu.h"
#include "Classes/cockpit/fair/CNewFairWindow.h"
#include "Classes/cockpit/food/CCookMenu.h"
#include "Classes/cockpit/food/CFoodButton.h"
#include "Classes/cockpit/food/CFoodDetailWindow.h"
#include "Classes/cockpit/information/CInformationWindow.h"
#include "Classes/cockpit/spshop/CSpShopWindow.h"
#include "Classes/database/CDatabase.h"
#include "Classes/savedata/CSavedataSections.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/scenes/shop/CShopScene.h"
#include "tools/drive/Driver.h"
#include "tools/drive/tour/Tour.h"

namespace drive::tour {

namespace {

// A window of the status bar over the home square, set up by `setup` when given.
template <class Window>
void addWindow(Stops& stops, const char* name, void (*setup)(Window&) = nullptr) {
    stops.add(name, [setup](Driver& driver) {
        if (auto problem = openScene(driver, "home"); !problem.empty()) return problem;
        auto* window = engine::create<Window>();
        if (window && setup) setup(*window);
        return showWindow(window);
    });
}

// Where the stall's first dish slot stands, and the first fair row of the fair menu.
constexpr glm::vec2 kFirstSlot{150, 370};
constexpr glm::vec2 kFirstFairRow{320, 780};
constexpr float kPickerSettle = 0.6f;
constexpr float kHoldSeconds = 0.7f;
constexpr unsigned kFirstFair = 1;
// The window has opened and the cracker is in the middle of its burst.
constexpr float kCrackerBurst = 1.0f;

// The mid-game stall with its first slot free, the first fair's dishes developed and every fair announced before.
std::string openStallWithRoom(Driver& driver) {
    useProgress(Progress::MidGame);
    SaveShop()->setDishMax(CSavedataShop::kSlotCount);
    const CFairData fair = DatabaseFair()->getDataWithID(kFirstFair);
    for (unsigned id : fair.getFoodIDs()) SaveFood()->setState(id, CSavedataFood::Unit::Developed);
    const auto visible = SaveFood()->getVisibleIDs();
    for (unsigned slot = 0; slot < CSavedataShop::kSlotCount; ++slot) {
        if (slot == 0 || slot >= visible.size()) {
            SaveShop()->setFoodSet(slot, {});
            continue;
        }
        const auto food = DatabaseFood()->getDataWithID(visible[slot]);
        SaveShop()->setFoodSet(slot, {food.getID(), food.getPopularity(), SaveShop()->getStockMax(), 0});
    }
    for (const auto& fair : DatabaseFair()->getAllData()) SaveFair()->setVisible(fair.getID(), true);
    if (auto problem = driver.execute("debug shop", std::cout); !problem.empty()) return problem;
    driver.wait(1.5f);
    return std::string();
}

CCookMenu* openPicker() {
    auto* scene = dynamic_cast<CBaseScene*>(runningScene());
    auto* bar = scene ? scene->getCockpit() : nullptr;
    if (!bar) return nullptr;
    for (const auto& child : bar->getWindowNode()->children())
        if (auto* picker = dynamic_cast<CCookMenu*>(child.get())) return picker;
    return nullptr;
}

// The picker on the free slot, as a tap on it opens it.
std::string openSlotPicker(Driver& driver) {
    if (auto problem = openStallWithRoom(driver); !problem.empty()) return problem;
    driver.tap(kFirstSlot);
    driver.wait(kPickerSettle);
    return openPicker() ? std::string() : std::string("no food picker on the free slot");
}

// The fair menu, from the stall's fair button.
std::string openFairMenu(Driver& driver) {
    if (auto problem = openStallWithRoom(driver); !problem.empty()) return problem;
    return driver.press("onFairButtonPushed", std::nullopt);
}

}  // namespace

void addCockpitStops(Stops& stops) {
    addWindow<CMainMenuWindow>(stops, "main-menu");
    addWindow<CConfigWindow>(stops, "settings");
    addWindow<CAchievementWindow>(stops, "achievements", [](CAchievementWindow& window) { window.setup(); });
    addWindow<CBookWindow>(stops, "book", [](CBookWindow& window) { window.setup(); });
    addWindow<CInformationWindow>(stops, "information");
    addWindow<CRightsWindow>(stops, "rights");
    addWindow<CSpShopWindow>(stops, "egg-shop");
    stops.add("food-picker", openSlotPicker);
    // A long press on the first tile opens the dish's details.
    stops.add("food-detail", [](Driver& driver) {
        if (auto problem = openSlotPicker(driver); !problem.empty()) return problem;
        auto* tile = openPicker()->layer()->tile(0);
        if (!tile) return std::string("the picker has no tiles");
        driver.hold(tile->convertToWorldSpace({0, 0}), kHoldSeconds);
        return std::string();
    });
    stops.add("food-detail-targets", [](Driver& driver) {
        if (auto problem = openSlotPicker(driver); !problem.empty()) return problem;
        auto* tile = openPicker()->layer()->tile(0);
        if (!tile) return std::string("the picker has no tiles");
        driver.hold(tile->convertToWorldSpace({0, 0}), kHoldSeconds);
        driver.wait(kPickerSettle);
        return driver.press("onPageButtonPushed", CFoodDetailWindowLayer::PageTarget);
    });
    // A window over another: the one beneath is shaded.
    stops.add("settings-over-menu", [](Driver& driver) {
        if (auto problem = openScene(driver, "home"); !problem.empty()) return problem;
        driver.wait(kPickerSettle);
        // Opened by its button, as a player does, so that the menu stands in the status bar's window node.
        if (auto problem = driver.press("onMenuButtonPushed", std::nullopt); !problem.empty()) return problem;
        driver.wait(kPickerSettle);
        if (auto problem = driver.press("onButtonPushed", CMainMenuWindow::Settings); !problem.empty()) return problem;
        // The settings window opens over the menu.
        driver.wait(kPickerSettle);
        return std::string();
    });
    stops.add("fair-menu", openFairMenu);
    stops.add("fair-picker", [](Driver& driver) {
        if (auto problem = openFairMenu(driver); !problem.empty()) return problem;
        driver.wait(kPickerSettle);
        driver.tap(kFirstFairRow);
        return std::string();
    });
    stops.add(
        "new-fair",
        [](Driver& driver) {
            if (auto problem = openStallWithRoom(driver); !problem.empty()) return problem;
            auto* window = engine::create<CNewFairWindow>();
            auto* scene = dynamic_cast<CBaseScene*>(runningScene());
            if (!window || !scene || !scene->getCockpit()) return std::string("no new-fair window");
            scene->getCockpit()->getWindowNode()->addChild(window);
            window->setup(DatabaseFair()->getDataWithID(kFirstFair));
            window->show({});
            return std::string();
        },
        kCrackerBurst);
}

}  // namespace drive::tour
