// The world map late in a game, every base visible: a base's panel open, a fling across the map, and the map
// zoomed out and in by the wheel. Reports what a frame costs (bench::FrameCosts).
#include <benchmark/benchmark.h>

#include <algorithm>

#include "Classes/database/CDatabase.h"
#include "Classes/savedata/CSavedataSections.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/scenes/map/CWorldMapLayer.h"
#include "Classes/scenes/map/CWorldMapScene.h"
#include "engine/scene/Director.h"
#include "tools/bench/SceneBench.h"

namespace {

constexpr unsigned kHomeTown = 1;
constexpr unsigned kTopRank = 5;
constexpr int kFramesPerGesture = 150;

// Has to run before the map scene is created, so that the map opens on these flags and ranks. The
// rank is capped by the town's own maximum: a town that allows 3 gets min(5, 3) = 3.
void reachEveryBase() {
    for (const CTownData& town : DatabaseTown()->getAllData()) {
        SaveTown()->setFanRank(town.getID(), std::min(kTopRank, town.getFanRankMax()));
        SaveTown()->setArrivedFlag(town.getID(), true);
        SaveTown()->setOpenedFlag(town.getID(), true);
    }
    // Tutorials count from 1 and the last number is included.
    for (unsigned tutorial = 1; tutorial <= CSavedataUser::kTutorialCount; ++tutorial)
        SaveUser()->setTutorialFinished(tutorial, true);
    SaveUser()->setNotifyConfirmed(true);
    SaveUser()->setTown(kHomeTown);
}

void WorldMap(benchmark::State& state) {
    bench::Game game("map");
    if (!game.start(state)) return;
    reachEveryBase();
    if (!game.play(state, {"wait 0.5", "debug home", "wait 1"})) return;
    auto* map = CWorldMapScene::create();
    // A refused change ends the benchmark here, before the scene's layer is used.
    if (!map || !engine::Director::instance().replaceScene(map)) {
        state.SkipWithError("the map did not open");
        return;
    }
    if (!game.play(state, {"wait 1"})) return;
    map->layer()->showInformation(kHomeTown);
    auto& driver = game.driver();

    bench::FrameCosts costs(driver);
    // Each gesture has its reverse two places later, so one pass holds both directions of the drag
    // and of the wheel.
    const char* gestures[] = {"drag 500 300 100 900", "wheel 320 568 -6", "drag 100 900 500 300", "wheel 320 568 6"};
    for (auto _ : state) {
        for (const char* gesture : gestures) {
            // Frames stepped by the gesture line itself are not sampled; only the 150 that follow
            // it are, 15 of them also as whole frames.
            if (!game.play(state, {gesture})) return;
            costs.run(kFramesPerGesture);
        }
    }
    costs.report(state, "world-map");
}

}  // namespace

BENCHMARK(WorldMap)->Iterations(1)->Unit(benchmark::kMillisecond);
