#include "tools/bench/SceneBench.h"

#include <algorithm>
#include <sstream>

#include "engine/render/GLRenderer.h"
#include "tools/drive/DriveGame.h"

namespace bench {

namespace {
constexpr std::int64_t kClock = 1798761600;  // 2027-01-01 00:00 UTC
}

Game::Game(const std::string& name) : mSaves(std::filesystem::temp_directory_path() / ("vendra-bench-" + name)) {
    std::filesystem::remove_all(mSaves);
    drive::Options options;
    options.saves = mSaves.string();
    options.clock = kClock;
    mDriver = std::make_unique<drive::Driver>(options, drive::makeGame());
}

Game::~Game() {
    mDriver.reset();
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
        if (auto error = mDriver->execute(line, output); !error.empty()) {
            state.SkipWithError((std::string(line) + ": " + error).c_str());
            return false;
        }
    }
    return true;
}

void reportPercentiles(benchmark::State& state, std::vector<double>& milliseconds) {
    if (milliseconds.empty()) return;
    std::sort(milliseconds.begin(), milliseconds.end());
    state.counters["p99_ms"] = milliseconds[std::min(milliseconds.size() - 1, std::size_t(milliseconds.size() * 0.99))];
    state.counters["median_ms"] = milliseconds[milliseconds.size() / 2];
}

void reportDrawCalls(benchmark::State& state, drive::Driver& driver) {
    const auto shot = (std::filesystem::temp_directory_path() / "vendra-bench-frame.png").string();
    driver.shot(shot);
    auto* renderer = engine::GLRenderer::current();
    state.counters["draw_calls"] = renderer ? double(renderer->stats().drawCalls) : -1;
    std::filesystem::remove(shot);
}

}  // namespace bench
