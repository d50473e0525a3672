#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "tools/bench/ReferenceFrame.h"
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

// The median and 99th percentile of the samples as counters `prefix` "median_ms" and `prefix` "p99_ms" (the samples
// are sorted).
void reportPercentiles(benchmark::State& state, std::vector<double>& milliseconds, const std::string& prefix = {});

// Draws one frame and reports its draw calls as the counter "draw_calls"; with VENDRA_BENCH_SHOTS set to a folder
// the frame is kept there as `name`.png.
void reportDrawCalls(benchmark::State& state, drive::Driver& driver, const std::string& name);

// What a frame of a scene costs: the game's own time (the step without drawing), and the whole frame (the step and
// its drawing, finished) in turns with the bare reference frame in the same context, so that load from elsewhere
// falls on both alike.
class FrameCosts {
public:
    explicit FrameCosts(drive::Driver& driver);
    ~FrameCosts();
    // One frame, not drawn.
    void gameFrame();
    // One drawn frame, then one reference frame; the most draw calls of a drawn frame is kept.
    void wholeFrame();
    // `count` frames, every one timed as game time and every tenth of all, besides, as a whole frame.
    void run(int count);
    // "game_p99_ms", "game_median_ms", "draw_calls" (the most of any whole frame), "frame_median_ms",
    // "reference_median_ms" and "frame_over_reference" (of the medians). With VENDRA_BENCH_SHOTS set to a folder,
    // the next frame is kept there as `name`.png.
    void report(benchmark::State& state, const std::string& name);

private:
    drive::Driver& mDriver;
    std::unique_ptr<ReferenceFrame> mReference;
    std::vector<double> mGame, mWhole, mBare;
    std::size_t mMostDrawCalls = 0;
    int mFrames = 0;
};

}  // namespace bench
