// The home square at its busiest: the shop chef's skill sends a buyer every 0.4 s, every chef has a job and
// every decoration place is filled. Reports the game's own time a frame (the step without drawing) and the draw
// calls of one drawn frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "Classes/savedata/CSavedataChef.h"
#include "Classes/savedata/CSavedataShop.h"
#include "Classes/savedata/CSavedataTown.h"
#include "Classes/savedata/CSavedataUser.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/scenes/home/CHomeLayer.h"
#include "Classes/scenes/home/CHomeScene.h"
#include "Classes/scenes/home/CVisitor.h"
#include "engine/scene/Director.h"
#include "tools/bench/SceneBench.h"

namespace {

constexpr unsigned kChefs = 6;
constexpr unsigned kJobsPerChef = 6;
constexpr unsigned kSlots = 6;
constexpr unsigned kFirstBread = 101;
constexpr unsigned kStock = 9999;
// The opening tutorials and the ones the square itself shows, so that no window covers it.
constexpr unsigned kTutorialsDone[] = {1, 15, 16, 17, 41};
constexpr int kWarmUpFrames = 600;
constexpr int kMeasuredFrames = 1200;

void fillTheSquare() {
    SaveTown()->setArrivedFlag(true);
    for (unsigned tutorial : kTutorialsDone) SaveUser()->setTutorialFinished(tutorial, true);
    SaveUser()->setNotifyConfirmed(true);
    for (unsigned slot = 0; slot < kSlots; ++slot) SaveShop()->setFoodSet(slot, {kFirstBread + slot, 1, kStock, 0});
    SaveShop()->addDishMax(kSlots);
    for (unsigned chef = 1; chef <= kChefs; ++chef) {
        SaveChef()->setCurrentJob(chef, (chef - 1) * kJobsPerChef + 1);
        SaveChef()->setJobTime(chef, 99999);
    }
    SaveChef()->setSkillEffecting(SaveShop()->getChef(), true);
    SaveChef()->setSkillEffectCount(SaveShop()->getChef(), 0);
    for (unsigned slot = 1; slot <= kSlots; ++slot) SaveTown()->setEquipment(slot, slot);
}

void HomeSquareInFever(benchmark::State& state) {
    bench::Game game("home");
    if (!game.start(state)) return;
    fillTheSquare();
    if (!game.play(state, {"wait 0.5", "debug home", "wait 1"})) return;
    auto& driver = game.driver();
    driver.frames(kWarmUpFrames);

    std::vector<double> milliseconds;
    for (auto _ : state) {
        milliseconds.clear();
        for (int frame = 0; frame < kMeasuredFrames; ++frame)
            milliseconds.push_back(bench::millisecondsOf([&] { driver.frames(1); }));
    }
    bench::reportPercentiles(state, milliseconds);
    bench::reportDrawCalls(state, driver);
    unsigned sold = 0;
    for (unsigned slot = 0; slot < kSlots; ++slot) sold += SaveShop()->getFoodSet(slot).sold;
    state.counters["sold"] = sold;
    auto* home = dynamic_cast<CHomeScene*>(engine::Director::instance().runningScene());
    state.counters["visitors"] = home ? double(home->getLayer()->getVisitorManager()->count()) : -1;
}

}  // namespace

BENCHMARK(HomeSquareInFever)->Iterations(1)->Unit(benchmark::kMillisecond);
