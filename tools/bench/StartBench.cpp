// From a standing start to the title: the window and renderer made, the splash's loading done, the title entered
// and its fade ended, every frame drawn. The fade is a fixed second of the game clock, so "to_fade_ms" (until the
// fade to the title begins) is the start less its fades; "to_title_ms" adds the drawing of the fade's frames, as
// fast as they can be made.
#include <benchmark/benchmark.h>

#include <chrono>

#include "Classes/scenes/title/CTitleScene.h"
#include "engine/scene/Director.h"
#include "tools/bench/SceneBench.h"

namespace {

constexpr int kMostFrames = 60 * 30;

void StartToTitle(benchmark::State& state) {
    for (auto _ : state) {
        bench::Game game("start");
        int frames = 0;
        double toFade = 0;
        const auto start = std::chrono::steady_clock::now();
        const double milliseconds = bench::millisecondsOf([&] {
            if (!game.start(state)) return;
            auto& director = engine::Director::instance();
            while (frames < kMostFrames && !(dynamic_cast<CTitleScene*>(director.runningScene()) &&
                                             !director.isInTransition() && !director.isSceneChangePending())) {
                if (toFade == 0 && (director.isInTransition() || director.isSceneChangePending()))
                    toFade =
                        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
                game.driver().drawnFrames(1);
                ++frames;
            }
        });
        if (frames >= kMostFrames) {
            state.SkipWithError("the title never came");
            return;
        }
        state.counters["to_fade_ms"] = toFade;
        state.counters["to_title_ms"] = milliseconds;
        state.counters["frames"] = frames;
        state.counters["game_seconds"] = frames * drive::Driver::kStep;
    }
}

}  // namespace

BENCHMARK(StartToTitle)->Iterations(1)->Unit(benchmark::kMillisecond);
