// The home square at its busiest: the shop chef's skill sends a buyer every 0.4 s, every chef has a job and
// every decoration place is filled. Reports the game's own time a frame (the step without drawing) and the draw
// calls of one drawn frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <sstream>
#include <vector>

#include "Classes/savedata/CSavedataChef.h"
#include "Classes/savedata/CSavedataShop.h"
#include "Classes/savedata/CSavedataTown.h"
#include "Classes/savedata/CSavedataUser.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/scenes/home/CHomeLayer.h"
#include "Classes/scenes/home/CHomeScene.h"
#include "Classes/scenes/home/CVisitor.h"
#include "engine/render/GLRenderer.h"
#include "engine/scene/Director.h"
#include "engine/storage/FileUtils.h"
#include "tools/drive/DriveGame.h"
#include "tools/drive/Driver.h"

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
constexpr std::uint64_t kClock = 1798761600;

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
    const auto saves = std::filesystem::temp_directory_path() / "vendra-bench-home";
    std::filesystem::remove_all(saves);
    drive::Options options;
    options.saves = saves.string();
    options.clock = kClock;
    drive::Driver driver(options, drive::makeGame());
    if (auto error = driver.start(); !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    fillTheSquare();
    std::ostringstream output;
    for (const char* line : {"wait 0.5", "debug home", "wait 1"}) {
        if (auto error = driver.execute(line, output); !error.empty()) {
            state.SkipWithError(error.c_str());
            return;
        }
    }
    driver.frames(kWarmUpFrames);

    std::vector<double> milliseconds;
    for (auto _ : state) {
        milliseconds.clear();
        for (int frame = 0; frame < kMeasuredFrames; ++frame) {
            const auto start = std::chrono::steady_clock::now();
            driver.frames(1);
            milliseconds.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
    }
    std::sort(milliseconds.begin(), milliseconds.end());
    const auto shot = (std::filesystem::temp_directory_path() / "vendra-bench-home.png").string();
    driver.shot(shot);
    auto* renderer = engine::GLRenderer::current();
    state.counters["p99_ms"] = milliseconds[std::size_t(milliseconds.size() * 0.99)];
    state.counters["median_ms"] = milliseconds[milliseconds.size() / 2];
    state.counters["draw_calls"] = renderer ? double(renderer->stats().drawCalls) : -1;
    unsigned sold = 0;
    for (unsigned slot = 0; slot < kSlots; ++slot) sold += SaveShop()->getFoodSet(slot).sold;
    state.counters["sold"] = sold;
    auto* home = dynamic_cast<CHomeScene*>(engine::Director::instance().runningScene());
    state.counters["visitors"] = home ? double(home->getLayer()->getVisitorManager()->count()) : -1;
    std::filesystem::remove_all(saves);
}

}  // namespace

BENCHMARK(HomeSquareInFever)->Iterations(1)->Unit(benchmark::kMillisecond);
