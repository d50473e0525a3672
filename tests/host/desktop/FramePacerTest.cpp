#include "host/desktop/FramePacer.h"

#include <gtest/gtest.h>

#include <vector>

namespace host {
namespace {

constexpr double kInterval = 1.0 / 60;

// A loop on a clock of its own: each frame takes its work, then the pacer waits; sleeping moves the clock.
struct Loop {
    double now = 100;
    std::vector<double> sleeps;
    std::vector<double> frameStarts;
    FramePacer pacer{kInterval, [this] { return now; },
                     [this](double seconds) {
                         sleeps.push_back(seconds);
                         now += seconds;
                     }};
    void frame(double work) {
        frameStarts.push_back(now);
        now += work;
        pacer.waitForNextFrame();
    }
};

TEST(FramePacerTest, QuickFramesSleepOutTheRestOfTheirInterval) {
    Loop loop;
    for (int frame = 0; frame < 62; ++frame) loop.frame(0.002);
    ASSERT_EQ(loop.sleeps.size(), 62u);
    for (double sleep : loop.sleeps) EXPECT_GT(sleep, 0.0);
    // Sixty frames a second, however little each one costs.
    EXPECT_NEAR(loop.frameStarts.back() - loop.frameStarts[1], 60 * kInterval, 1e-9);
    for (std::size_t frame = 2; frame < loop.frameStarts.size(); ++frame)
        EXPECT_NEAR(loop.frameStarts[frame] - loop.frameStarts[frame - 1], kInterval, 1e-9);
}

TEST(FramePacerTest, ALateFrameIsFollowedAtOnceWithoutHurryingTheOnesAfter) {
    Loop loop;
    loop.frame(0.002);
    loop.frame(0.002);
    const std::size_t before = loop.sleeps.size();
    loop.frame(0.050);  // three intervals late
    EXPECT_EQ(loop.sleeps.size(), before) << "no sleep after a late frame";
    const double lateEnd = loop.now;
    loop.frame(0.002);
    loop.frame(0.002);
    EXPECT_NEAR(loop.frameStarts[3], lateEnd, 1e-9);
    EXPECT_NEAR(loop.frameStarts[4] - loop.frameStarts[3], kInterval, 1e-9) << "no burst to catch up";
}

TEST(FramePacerTest, FramesThatTakeTheirIntervalAnywaySleepNoMore) {
    // Where the swap waits for the screen, a frame already takes its interval.
    Loop loop;
    for (int frame = 0; frame < 10; ++frame) loop.frame(kInterval);
    for (std::size_t sleep = 1; sleep < loop.sleeps.size(); ++sleep) EXPECT_NEAR(loop.sleeps[sleep], 0, 1e-9);
}

TEST(FramePacerTest, ATimeInTheBackgroundIsOneLateFrame) {
    Loop loop;
    loop.frame(0.002);
    loop.now += 30;
    const std::size_t before = loop.sleeps.size();
    loop.frame(0.002);
    EXPECT_EQ(loop.sleeps.size(), before);
    loop.frame(0.002);
    loop.frame(0.002);
    EXPECT_NEAR(loop.frameStarts[3] - loop.frameStarts[2], kInterval, 1e-9);
}

}  // namespace
}  // namespace host
