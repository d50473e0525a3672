// The food picker with every dish developed: the game's own time from the tap that opens it to its first frame,
// once its pictures are in the caches (a first opening loads them and is not counted), as "open_p99_ms" and
// "open_median_ms"; then what a frame costs (bench::FrameCosts) with the picker open and its list scrolled.
#include <benchmark/benchmark.h>

#include <vector>

#include "Classes/cockpit/CCockpit.h"
#include "Classes/cockpit/food/CCookMenu.h"
#include "Classes/scenes/CBaseScene.h"
#include "engine/scene/Director.h"
#include "tools/bench/SceneBench.h"

namespace {

constexpr int kOpenings = 30;
constexpr int kFramesPerGesture = 150;

CCookMenu* openPicker() {
    auto* scene = CBaseScene::getCurrentScene();
    auto* windows = scene && scene->getCockpit() ? scene->getCockpit()->getWindowNode() : nullptr;
    auto* picker = engine::create<CCookMenu>();
    if (!windows || !picker) return nullptr;
    picker->setParentScene(scene);
    picker->setup(CCookMenu::Kind::Book);
    windows->addChild(picker);
    picker->show(false);
    return picker;
}

void PickerWithEveryDish(benchmark::State& state) {
    bench::Game game("picker");
    if (!game.start(state)) return;
    if (!game.play(state, {"wait 3", "progress late", "debug shop", "wait 1"})) return;
    auto& driver = game.driver();
    if (auto* first = openPicker()) {
        driver.frames(1);
        first->removeFromParent();
    }

    std::vector<double> milliseconds;
    for (auto _ : state) {
        for (int opening = 0; opening < kOpenings; ++opening) {
            CCookMenu* picker = nullptr;
            milliseconds.push_back(bench::millisecondsOf([&] {
                picker = openPicker();
                driver.frames(1);
            }));
            if (!picker) {
                state.SkipWithError("the picker did not open");
                return;
            }
            picker->removeFromParent();
            driver.frames(1);
        }
    }
    bench::reportPercentiles(state, milliseconds, "open_");

    if (!openPicker()) return;
    bench::FrameCosts costs(driver);
    for (const char* gesture : {"wait 1", "drag 320 300 320 900", "drag 320 900 320 300"}) {
        if (!game.play(state, {gesture})) return;
        costs.run(kFramesPerGesture);
    }
    costs.report(state, "full-picker");
}

}  // namespace

BENCHMARK(PickerWithEveryDish)->Iterations(1)->Unit(benchmark::kMillisecond);
