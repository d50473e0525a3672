// Tour stops of the market stall and its windows.
#include <algorithm>

#include "Classes/database/CDatabase.h"
#include "Classes/database/CFoodData.h"
#include "Classes/savedata/CSavedataSections.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/scenes/shop/CFeverWindow.h"
#include "Classes/scenes/shop/CMySetWindow.h"
#include "Classes/scenes/shop/CShopMissionWindow.h"
#include "Classes/scenes/shop/CShopScene.h"
#include "tools/drive/Driver.h"
#include "tools/drive/tour/Tour.h"

namespace drive::tour {

namespace {

// A full table of dishes the player has, whose fairs were announced before, and two sales targets half done.
void furnishStall() {
    useProgress(Progress::MidGame);
    SaveShop()->setDishMax(CSavedataShop::kSlotCount);
    const auto visible = SaveFood()->getVisibleIDs();
    for (unsigned slot = 0; slot < CSavedataShop::kSlotCount && slot < visible.size(); ++slot) {
        const auto food = DatabaseFood()->getDataWithID(visible[slot]);
        SaveShop()->setFoodSet(slot, {food.getID(), food.getPopularity(), SaveShop()->getStockMax() - slot, 0});
    }
    for (const auto& fair : DatabaseFair()->getAllData()) SaveFair()->setVisible(fair.getID(), true);
    SaveShop()->setMissionBonusGotten(false);
    SaveShop()->setMissionSet(0, {visible.front(), 20, 12});
    SaveShop()->setMissionSet(1, {visible.back(), 10, 10});
}

// The furnished stall, straight from the save data (useProgress is not written again).
std::string openStall(Driver& driver) {
    furnishStall();
    return driver.execute("debug shop", std::cout);
}

CShopScene* stall() { return dynamic_cast<CShopScene*>(runningScene()); }

// The furnished stall with its fever just started.
std::string openStallInFever(Driver& driver) {
    if (auto problem = openStall(driver); !problem.empty()) return problem;
    auto* shop = stall();
    if (!shop) return "the stall is not running";
    shop->startSkill(false);
    return "";
}

}  // namespace

void addShopStops(Stops& stops) {
    stops.add(
        "shop", [](Driver& driver) { return openScene(driver, "shop"); }, 3.0f);
    stops.add("shop-fairs", openStall, 3.0f);
    // Before the dish sets: four buttons along the foot.
    stops.add(
        "shop-before-mysets",
        [](Driver& driver) {
            furnishStall();
            for (unsigned step : {CShopScene::kTutorialMySet, CShopScene::kTutorialMySetPages})
                SaveUser()->setTutorialFinished(step, false);
            SaveShop()->setDishMax(2);
            return driver.execute("debug shop", std::cout);
        },
        2.0f);
    stops.add("shop-fever-window", [](Driver& driver) {
        if (auto problem = openStall(driver); !problem.empty()) return problem;
        auto* window = engine::create<CFeverWindow>();
        if (window) window->setup(SaveShop()->getChef(), false);
        return showWindow(window);
    });
    stops.add("shop-fever", openStallInFever, 1.4f);
    // The stall once the cut-in has gone: the gauge drains with every visitor and the coins fly wide.
    stops.add("shop-in-fever", openStallInFever, 7.0f);
    stops.add("shop-missions", [](Driver& driver) {
        if (auto problem = openStall(driver); !problem.empty()) return problem;
        auto* window = engine::create<CShopMissionWindow>();
        if (window) window->setup();
        return showWindow(window);
    });
    stops.add("shop-mysets", [](Driver& driver) {
        if (auto problem = openStall(driver); !problem.empty()) return problem;
        for (unsigned id = 1; id <= CSavedataMySet::kSetCount; ++id) SaveMySet()->resetFoods(id);
        const auto visible = SaveFood()->getVisibleIDs();
        // Two sets, so that the free row shows below them.
        const char* names[] = {"朝のパンセット", "おやつの時間"};
        for (unsigned id = 1; id <= 2; ++id) {
            std::vector<unsigned> foods;
            for (unsigned k = 0; k < id + 2 && k + id < visible.size(); ++k) foods.push_back(visible[k + id]);
            SaveMySet()->setFoods(id, foods);
            SaveMySet()->setName(id, names[id - 1]);
        }
        auto* window = engine::create<CMySetWindow>();
        if (window) window->setup();
        return showWindow(window);
    });
}

}  // namespace drive::tour
