#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "tools/drive/Driver.h"

namespace bench {

// The real game under the driver, with a save folder of its own that goes with it.
class Game {
public:
    explicit Game(const std::string& name);
    ~Game();
    // False (and the benchmark skipped with the reason) when the game does not start or a line fails.
    bool start(benchmark::State& state);
    bool play(benchmark::State& state, std::initializer_list<const char*> lines);
    drive::Driver& driver() { return *mDriver; }

private:
    std::filesystem::path mSaves;
    std::unique_ptr<drive::Driver> mDriver;
};

// Milliseconds of `work`, once.
template <class Work>
double millisecondsOf(Work&& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The median and 99th percentile of the samples as counters "median_ms" and "p99_ms" (the samples are sorted).
void reportPercentiles(benchmark::State& state, std::vector<double>& milliseconds);

// Draws one frame and reports its draw calls as the counter "draw_calls".
void reportDrawCalls(benchmark::State& state, drive::Driver& driver);

}  // namespace bench
