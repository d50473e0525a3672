// Frames a second and processor time of the desktop program in its real window: the title, then the home square,
// each measured for a while once it has settled. Run it on an X display (a virtual one does) with the saves of a
// game under way in $XDG_DATA_HOME/vendra3, so that the title's start leads to the square; tools/bench/window.sh
// sets both up.
//
//     vendra-bench-window [SECONDS]        (20 by default)
//
// One line for each scene: frames a second and the processor cores the program kept busy (its processor time, all
// threads, over the wall time). Exits non-zero when a scene is not reached.
#include <SDL.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Classes/scenes/home/CHomeScene.h"
#include "Classes/scenes/title/CTitleScene.h"
#include "engine/scene/Director.h"
#include "host/desktop/DesktopGame.h"
#include "tools/drive/Scan.h"

namespace {

constexpr double kSettleSeconds = 3;
constexpr double kGiveUpSeconds = 120;
constexpr const char* kStartButton = "mpStartButton";

double wallSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

double processorSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& time) { return double(time.tv_sec) + double(time.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Walks the title and the square, one frame at a time.
class Measurement {
public:
    explicit Measurement(double seconds) : mSeconds(seconds), mStarted(wallSeconds()) {}

    // False once both scenes are measured, or when one is not reached in time.
    bool afterFrame() {
        const double now = wallSeconds();
        auto& director = engine::Director::instance();
        engine::Scene* scene = director.runningScene();
        const bool settled = scene && !director.isInTransition();
        switch (mPhase) {
            case Phase::Title:
                if (settled && dynamic_cast<CTitleScene*>(scene) &&
                    drive::findButton(*scene, kStartButton, std::nullopt).button)
                    return settle(now, Phase::MeasuringTitle);
                break;
            case Phase::MeasuringTitle:
                if (measured(now, "title")) mPhase = Phase::Home;
                return true;
            case Phase::Home:
                if (settled && dynamic_cast<CHomeScene*>(scene)) return settle(now, Phase::MeasuringHome);
                if (settled && dynamic_cast<CTitleScene*>(scene)) tapStart(*scene);
                break;
            case Phase::MeasuringHome:
                return !measured(now, "home square");
            case Phase::Settling:
                if (now >= mSettledAt) begin(now);
                return true;
        }
        if (now - mStarted > kGiveUpSeconds) {
            std::fprintf(stderr, "vendra-bench-window: the %s did not come\n",
                         mPhase == Phase::Title ? "title" : "home square");
            failed = true;
            return false;
        }
        return true;
    }

    bool failed = false;

private:
    enum class Phase { Title, MeasuringTitle, Home, MeasuringHome, Settling };

    bool settle(double now, Phase next) {
        mNext = next;
        mSettledAt = now + kSettleSeconds;
        mPhase = Phase::Settling;
        return true;
    }
    void begin(double now) {
        mPhase = mNext;
        mFrom = now;
        mProcessorFrom = processorSeconds();
        mFrames = 0;
    }
    // Counts the frame; reports and answers true once the time is up.
    bool measured(double now, const char* name) {
        ++mFrames;
        const double wall = now - mFrom;
        if (wall < mSeconds) return false;
        const double processor = processorSeconds() - mProcessorFrom;
        std::printf("%s: %.1f frames a second, %.2f cores (%.1f s of processor time over %.1f s), swap interval %d\n",
                    name, mFrames / wall, processor / wall, processor, wall, SDL_GL_GetSwapInterval());
        std::fflush(stdout);
        mStarted = now;
        return true;
    }
    // The title's start, touched as a finger would, once a second until the square comes.
    void tapStart(engine::Scene& scene) {
        const double now = wallSeconds();
        if (now < mNextTap) return;
        const auto start = drive::findButton(scene, kStartButton, std::nullopt);
        if (!start.button) return;
        auto& input = engine::Director::instance().eventDispatcher();
        input.touchBegan(0, start.centre);
        input.touchEnded(0, start.centre);
        mNextTap = now + 1;
    }

    double mSeconds;
    double mStarted;
    Phase mPhase = Phase::Title;
    Phase mNext = Phase::Title;
    double mSettledAt = 0;
    double mFrom = 0;
    double mProcessorFrom = 0;
    double mNextTap = 0;
    unsigned mFrames = 0;
};

}  // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 20;
    if (seconds <= 0) {
        std::fprintf(stderr, "usage: vendra-bench-window [SECONDS]\n");
        return 2;
    }
    Measurement measurement(seconds);
    const int status = host::runDesktopGame([&] { return measurement.afterFrame(); });
    return status != 0 || measurement.failed ? 1 : 0;
}
