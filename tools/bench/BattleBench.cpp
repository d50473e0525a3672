// The final battle at the world-tree square, twice as long as the others, with the dearest dishes on the wagon:
// the street at its fullest. Reports what a frame costs (bench::FrameCosts).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "Classes/database/CDatabase.h"
#include "Classes/savedata/CSavedataSections.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/scenes/battle/CBattleScene.h"
#include "engine/scene/Director.h"
#include "tools/bench/SceneBench.h"

namespace {

constexpr unsigned kFinalTown = 7;
constexpr int kMeasuredFrames = 1200;

void standAtTheSquare() {
    SaveUser()->setTown(kFinalTown);
    SaveTown()->setArrivedFlag(kFinalTown, true);
    for (unsigned tutorial = 1; tutorial <= CSavedataUser::kTutorialCount; ++tutorial)
        SaveUser()->setTutorialFinished(tutorial, true);
    SaveUser()->setNotifyConfirmed(true);
    // A lost attempt before: no talk opens the battle.
    SaveTown()->setLastBattlePlayerResult(kFinalTown, 1);
    SaveTown()->setLastBattleEnemyResult(kFinalTown, 1);
    std::vector<CFoodData> foods = DatabaseFood()->getAllData();
    std::ranges::sort(foods, [](const CFoodData& a, const CFoodData& b) {
        return a.getPrice(a.getMaxLevel()) > b.getPrice(b.getMaxLevel());
    });
    SaveShop()->setDishMax(CSavedataShop::kSlotCount);
    for (unsigned slot = 0; slot < CSavedataShop::kSlotCount; ++slot) {
        SaveFood()->setState(foods[slot].getID(), CSavedataFood::Unit::Developed);
        SaveFood()->setLevel(foods[slot].getID(), foods[slot].getMaxLevel());
        SaveShop()->setFoodSet(slot, {foods[slot].getID(), 1, SaveShop()->getStockMax(), 0});
    }
}

void FinalBattle(benchmark::State& state) {
    bench::Game game("battle");
    if (!game.start(state)) return;
    standAtTheSquare();
    if (!game.play(state, {"wait 0.5", "debug home", "wait 1"})) return;
    if (!engine::Director::instance().replaceScene(CBattleScene::create())) {
        state.SkipWithError("the battle did not open");
        return;
    }
    // The opening and the start banner, into the first half of the battle where both sides' visitors walk.
    if (!game.play(state, {"wait 12"})) return;
    auto& driver = game.driver();

    bench::FrameCosts costs(driver);
    for (auto _ : state) costs.run(kMeasuredFrames);
    costs.report(state, "final-battle");
    state.counters["battle"] = dynamic_cast<CBattleScene*>(engine::Director::instance().runningScene()) ? 1 : 0;
}

}  // namespace

BENCHMARK(FinalBattle)->Iterations(1)->Unit(benchmark::kMillisecond);
