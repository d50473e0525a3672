/*
 * Feeds frame times to timers and checks the elapsed time left and the periods counted.
 */
#include "Classes/utility/CTimer.h"

#include <gtest/gtest.h>

#include <vector>

TEST(CTimerTest, OneShotClampsAndRepeatingCountsPeriods) {
    struct Case {
        float interval;
        bool repeat;
        std::vector<float> steps;
        float elapsed;
        int count;
    };
    // Two steps of 0.3 make 0.6: a one-shot stops at 0.5, a repeating timer keeps 0.1 and counts
    // 1. A step of 1.2 holds two periods and leaves 0.2.
    const Case cases[] = {
        {0.5f, false, {0.3f, 0.3f}, 0.5f, 0},
        {0.5f, false, {0.3f, 0.3f, 0.3f}, 0.5f, 0},  // a fired one-shot stays fired
        {0.5f, true, {0.3f, 0.3f}, 0.1f, 1},
        {0.5f, true, {1.2f}, 0.2f, 2},  // one long frame completes several periods
        {0.0f, true, {1.0f}, 0.0f, 0},  // interval 0 never runs
    };
    for (const Case& c : cases) {
        CTimer timer;
        timer.interval = c.interval;
        timer.repeat = c.repeat;
        for (float step : c.steps) timer.update(step);
        EXPECT_NEAR(timer.elapsed, c.elapsed, 1e-5) << c.interval << " repeat " << c.repeat;
        EXPECT_EQ(timer.count, c.count);
    }
}
