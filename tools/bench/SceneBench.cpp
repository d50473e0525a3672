/*
 * Runs the game through a driver on a fresh save folder and turns timed frames into benchmark
 * counters. A Game has to be started before lines are played or a FrameCosts is made, since the
 * latter builds its reference frame in the GL context then current. Samples gather over any number
 * of runs and are reduced to medians and percentiles only when reported.
 */
#include "tools/bench/SceneBench.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "engine/render/GLRenderer.h"
#include "engine/storage/FileWriter.h"
#include "tools/drive/DriveGame.h"

namespace bench {

namespace {
constexpr std::int64_t kClock = 1798761600;  // 2027-01-01 00:00 UTC

constexpr int kWholeFrameEvery = 10;

// Works on a copy, so the caller's order stays as it is. An even count gives the upper of the
// middle two: {1, 2, 3, 4} gives 3. The samples must not be empty.
double median(std::vector<double> samples) {
    std::nth_element(samples.begin(), samples.begin() + std::ptrdiff_t(samples.size() / 2), samples.end());
    return samples[samples.size() / 2];
}

std::size_t drawCalls() {
    auto* renderer = engine::GLRenderer::current();
    return renderer ? renderer->stats().drawCalls : 0;
}
}  // namespace

Game::Game(const std::string& name) : mSaves(std::filesystem::temp_directory_path() / ("vendra-bench-" + name)) {
    // Clears what an earlier run may have left, before the driver is made with this folder.
    std::filesystem::remove_all(mSaves);
    drive::Options options;
    options.saves = mSaves.string();
    options.clock = kClock;
    mDriver = std::make_unique<drive::Driver>(options, drive::makeGame());
}

Game::~Game() {
    // The order matters: the game goes first, then the file writer finishes its pending work, and
    // only then is the folder removed, so that no late write lands in it.
    mDriver.reset();
    engine::FileWriter::instance().finish();
    std::filesystem::remove_all(mSaves);
}

bool Game::start(benchmark::State& state) {
    if (auto error = mDriver->start(); !error.empty()) {
        state.SkipWithError(error.c_str());
        return false;
    }
    return true;
}

bool Game::play(benchmark::State& state, std::initializer_list<const char*> lines) {
    std::ostringstream output;
    for (const char* line : lines) {
        // Stops at the first line that fails and names it in the reason; the text the lines print
        // is dropped.
        if (auto error = mDriver->execute(line, output); !error.empty()) {
            state.SkipWithError((std::string(line) + ": " + error).c_str());
            return false;
        }
    }
    return true;
}

void reportPercentiles(benchmark::State& state, std::vector<double>& milliseconds, const std::string& prefix) {
    if (milliseconds.empty()) return;
    std::sort(milliseconds.begin(), milliseconds.end());
    // With 30 samples the index is 29.7 cut to 29, the largest sample.
    state.counters[prefix + "p99_ms"] =
        milliseconds[std::min(milliseconds.size() - 1, std::size_t(milliseconds.size() * 0.99))];
    state.counters[prefix + "median_ms"] = median(milliseconds);
}

void reportDrawCalls(benchmark::State& state, drive::Driver& driver, const std::string& name) {
    const char* folder = std::getenv("VENDRA_BENCH_SHOTS");
    const auto shot = folder ? (std::filesystem::path(folder) / (name + ".png")).string()
                             : (std::filesystem::temp_directory_path() / "vendra-bench-frame.png").string();
    // Taking the shot is what draws the frame, so it is taken even without a folder and the
    // picture then deleted below.
    if (auto error = driver.shot(shot); !error.empty()) state.SkipWithError(error.c_str());
    state.counters["draw_calls"] = double(drawCalls());
    if (!folder) std::filesystem::remove(shot);
}

FrameCosts::FrameCosts(drive::Driver& driver) : mDriver(driver), mReference(std::make_unique<ReferenceFrame>()) {}

FrameCosts::~FrameCosts() = default;

void FrameCosts::gameFrame() {
    mGame.push_back(millisecondsOf([&] { mDriver.frames(1); }));
}

void FrameCosts::wholeFrame() {
    mWhole.push_back(millisecondsOf([&] {
        mDriver.drawnFrames(1);
        // Inside the timed part, so that the drawing is paid for here and does not run on into the
        // reference frame.
        glFinish();
    }));
    mMostDrawCalls = std::max(mMostDrawCalls, drawCalls());
    mBare.push_back(millisecondsOf([&] { mReference->drawBare(); }));
}

void FrameCosts::run(int count) {
    for (int frame = 0; frame < count; ++frame) {
        gameFrame();
        // The count carries over between runs: two runs of 5 give one whole frame. A whole frame
        // steps the game again, so run(150) advances it by 165 frames.
        if (++mFrames % kWholeFrameEvery == 0) wholeFrame();
    }
}

void FrameCosts::report(benchmark::State& state, const std::string& name) {
    if (const char* folder = std::getenv("VENDRA_BENCH_SHOTS"))
        mDriver.shot((std::filesystem::path(folder) / (name + ".png")).string());
    reportPercentiles(state, mGame, "game_");
    state.counters["draw_calls"] = double(mMostDrawCalls);
    // Fewer than ten frames in all leave no whole frame, and median cannot take an empty list.
    if (mWhole.empty()) return;
    const double whole = median(mWhole), bare = median(mBare);
    state.counters["frame_median_ms"] = whole;
    state.counters["reference_median_ms"] = bare;
    // A whole frame of 6 ms against a reference of 4 ms gives 1.5.
    state.counters["frame_over_reference"] = whole / bare;
}

}  // namespace bench
