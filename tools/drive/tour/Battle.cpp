// Tour stops of the fan battles.
#include "Classes/savedata/CSavedataSections.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/scenes/battle/CBattleScene.h"
#include "Classes/scenes/battle/CBattleWindow.h"
#include "engine/scene/Director.h"
#include "tools/drive/Driver.h"
#include "tools/drive/tour/Tour.h"

namespace drive::tour {

namespace {
constexpr unsigned kTown = 2;
constexpr unsigned kLastPlayerSales = 41200;
constexpr unsigned kLastRivalSales = 96300;
constexpr unsigned kPenaltySeconds = 1500;

CBattleScreen* runningScreen() {
    auto* scene = runningScene();
    if (!scene) return nullptr;
    for (const auto& child : scene->children())
        if (auto* screen = dynamic_cast<CBattleScreen*>(child.get())) return screen;
    return nullptr;
}

// A second attempt at the second town, so that no talk comes first.
std::string openBattle(Driver& driver) {
    if (auto error = openScene(driver, "home"); !error.empty()) return error;
    SaveUser()->setTown(kTown);
    SaveTown()->setFanRank(kTown, 1);
    SaveTown()->setLastBattlePlayerResult(kTown, kLastPlayerSales);
    SaveTown()->setLastBattleEnemyResult(kTown, kLastRivalSales);
    auto* battle = CBattleScene::create();
    if (!battle || !engine::Director::instance().replaceScene(battle)) return "the battle could not open";
    return {};
}
}  // namespace

void addBattleStops(Stops& stops) {
    stops.add("battle-window", [](Driver& driver) {
        if (auto error = openScene(driver, "home"); !error.empty()) return error;
        SaveTown()->setLastBattlePlayerResult(kTown, kLastPlayerSales);
        SaveTown()->setLastBattleEnemyResult(kTown, kLastRivalSales);
        SaveUser()->setLastBattleSales(kLastPlayerSales);
        SaveTime()->setBattlePenaltyTime(kPenaltySeconds);
        auto* window = engine::create<CBattleWindow>();
        if (window) window->setup(kTown);
        return showWindow(window);
    });
    stops.add("battle", openBattle, 12.0f);
    stops.add(
        "battle-rank-board",
        [](Driver&) {
            CBattleScreen* screen = runningScreen();
            if (!screen) return std::string("no battle runs");
            screen->layer()->showFanRankUpEffect();
            return std::string();
        },
        1.5f);
}

}  // namespace drive::tour
