// Tour stops of the fan battles.
#include <vector>

#include "Classes/savedata/CSavedataSections.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/scenes/battle/CBattleScene.h"
#include "Classes/scenes/battle/CBattleWindow.h"
#include "Classes/scenes/battle/CSkillCutIn.h"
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

// A cut-in still closing from the stop before would show through the next picture.
void removeCutIns(CBattleScreen& screen) {
    std::vector<engine::Node*> cutIns;
    for (const auto& child : screen.layer()->children())
        if (dynamic_cast<CSkillCutIn*>(child.get())) cutIns.push_back(child.get());
    for (engine::Node* cutIn : cutIns) cutIn->removeFromParent();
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
    // The two cut-ins of the final battle, over the running battle: the rival's with its whole line out, the
    // player's half-way through its scroll.
    auto cutIn = [](CSkillCutIn* effect) {
        CBattleScreen* screen = runningScreen();
        if (!screen) return std::string("no battle runs");
        removeCutIns(*screen);
        screen->layer()->addChild(effect, 2);
        effect->show(nullptr);
        return std::string();
    };
    stops.add(
        "battle-rival-cut-in", [cutIn](Driver&) { return cutIn(engine::create<CGomanSkillEffect>()); }, 2.8f);
    stops.add(
        "battle-special-cut-in", [cutIn](Driver&) { return cutIn(engine::create<CVendraSkillEffect>()); }, 2.0f);
    // A won battle a second and a half into the tree's growth: the window has folded away and fireworks rise.
    stops.add(
        "battle-tree-grow",
        [](Driver&) {
            CBattleScreen* screen = runningScreen();
            if (!screen) return std::string("no battle runs");
            removeCutIns(*screen);
            screen->layer()->showWinEffect();
            return std::string();
        },
        4.8f);
    stops.add(
        "battle-rank-board",
        [](Driver&) {
            CBattleScreen* screen = runningScreen();
            if (!screen) return std::string("no battle runs");
            // After the win effect of the stop before: its own hand-over to the board is not waited for.
            screen->layer()->stopAllActions();
            screen->layer()->showFanRankUpEffect();
            return std::string();
        },
        1.5f);
}

}  // namespace drive::tour
