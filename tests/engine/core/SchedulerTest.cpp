/*
 * Pins down when the scheduler calls back, first on a scheduler of its own stepped by hand, then
 * through the director with real scenes. Schedules belong to a target, identified by its address,
 * and come in two kinds: keyed ones with interval, repeat and delay, and one per-frame update with
 * a priority. Most tests log the dt of each call and compare the count after a fixed number of
 * frames, so no real time passes. The cases on callbacks that reschedule themselves guard changes
 * made while the scheduler is walking its lists.
 */
#include "engine/core/Scheduler.h"

#include <gtest/gtest.h>

#include "engine/actions/Actions.h"

#include "engine/support/SceneTesting.h"

namespace engine {
namespace {

// The frame counts in these tests take about sixty of these to a second.
constexpr float kFrame = testing::kFrame;

class SchedulerTest : public ::testing::Test {
protected:
    Scheduler scheduler;
    int target = 0;  // any address serves as a target
    std::vector<float> calls;

    // Keeps a pointer to the fixture, so the callback is valid for as long as the test runs.
    Scheduler::Callback record() {
        return [this](float dt) { calls.push_back(dt); };
    }
    void frames(int count, float dt = kFrame) {
        for (int frame = 0; frame < count; ++frame) scheduler.update(dt);
    }
};

// The repeat count is the number of extra runs: repeat 2 gives three calls however many frames
// follow.
TEST_F(SchedulerTest, KeyedScheduleRunsRepeatPlusOneTimesAfterItsDelay) {
    struct Case {
        const char* what;
        float interval;
        unsigned repeat;
        float delay;
        int frames;
        std::size_t expectedCalls;
    };
    // The frame counts sit just before or after a due time. 29 frames fall short of a 0.5 second
    // delay, while 46 reach past 0.25 + 0.5 = 0.75 seconds, when the second and last call is due.
    const Case cases[] = {
        {"interval 0 runs every frame", 0, Scheduler::kForever, 0, 5, 5},
        {"repeat 2 runs three times", 0, 2, 0, 10, 3},
        {"repeat 0 is a one-shot", 0.1f, 0, 0, 60, 1},
        {"a one-shot waits for its delay", 0, 0, 0.5f, 29, 0},
        {"every 0.25 s over a second", 0.25f, Scheduler::kForever, 0, 61, 4},
        {"delay first, then the interval", 0.5f, 1, 0.25f, 46, 2},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        calls.clear();
        // Without this, a schedule that runs forever would carry over, and the next case would
        // merely change its interval under the same key.
        scheduler.clear();
        scheduler.schedule(&target, "key", record(), each.interval, each.repeat, each.delay);
        frames(each.frames);
        EXPECT_EQ(calls.size(), each.expectedCalls);
    }
}

// The callback receives the interval itself, not the frame time added up since the last call, so
// the values compare exactly equal to 1.
TEST_F(SchedulerTest, ACallbackGetsItsIntervalAsDtSoASecondClockSkipsNothing) {
    scheduler.schedule(&target, "time", record(), 1.0f);
    // Thirty seconds of frames plus one, so the last call is not lost to rounding in the sum of
    // frame times.
    frames(60 * 30 + 1);
    ASSERT_EQ(calls.size(), 30u);
    for (float dt : calls) EXPECT_EQ(dt, 1.0f);
}

// The second call's callback and repeat count are both ignored. The first schedule's repeat of 1
// still stands, so the key is gone after two runs, now half a second apart.
TEST_F(SchedulerTest, SchedulingARunningKeyOnlyChangesItsInterval) {
    scheduler.schedule(&target, "key", record(), 0, 1);
    scheduler.schedule(
        &target, "key", [](float) { FAIL() << "the first callback must stay"; }, 0.5f, 10);
    frames(30);
    EXPECT_EQ(calls.size(), 1u);  // every 0.5 s now, and still two runs in all
    frames(30);
    EXPECT_EQ(calls.size(), 2u);
    EXPECT_FALSE(scheduler.isScheduled(&target, "key"));
}

// The callback removes its own entry while it runs, so the scheduler must keep that function alive
// until it returns. The new entry takes the key because the old one was already removed; otherwise
// only the interval would change.
TEST_F(SchedulerTest, ACallbackCanRemoveOrReplaceItselfUnderTheSameKey) {
    int runs = 0;
    scheduler.schedule(
        &target, "gauge",
        [&](float) {
            ++runs;
            scheduler.unschedule(&target, "gauge");
            scheduler.schedule(
                &target, "gauge", [&](float) { runs += 100; }, 0.5f);
        },
        0);
    frames(1);
    EXPECT_EQ(runs, 1);  // the replacement does not run in the frame that made it
    EXPECT_TRUE(scheduler.isScheduled(&target, "gauge"));
    // The half second counts from the frame after the replacement was made: 29 frames are too few,
    // the 30th fires it and adds 100.
    frames(29);
    EXPECT_EQ(runs, 1);
    frames(1);
    EXPECT_EQ(runs, 101);
}

// The function captures itself by reference, so the variable has to outlive the frames run below.
// An update that also ran in the frame that re-added it would push the count past 3.
TEST_F(SchedulerTest, AnUpdateRescheduledFromInsideItselfStaysOnceAndRunsOncePerFrame) {
    int runs = 0;
    std::function<void(float)> update = [&](float) {
        ++runs;
        scheduler.unscheduleUpdate(&target);
        scheduler.scheduleUpdate(&target, 0, update);
    };
    scheduler.scheduleUpdate(&target, 0, update);
    frames(3);
    EXPECT_EQ(runs, 3);
    EXPECT_TRUE(scheduler.isUpdateScheduled(&target));
}

// The keyed schedule is added first yet runs last. Lower priorities go first, and the two updates
// of priority 5 keep the order in which they were added.
TEST_F(SchedulerTest, UpdatesRunByPriorityThenKeyedSchedules) {
    std::vector<std::string> order;
    int other = 0, third = 0;
    scheduler.schedule(
        &target, "keyed", [&](float) { order.push_back("keyed"); }, 0);
    scheduler.scheduleUpdate(&target, 5, [&](float) { order.push_back("late"); });
    scheduler.scheduleUpdate(&other, -1, [&](float) { order.push_back("early"); });
    scheduler.scheduleUpdate(&third, 5, [&](float) { order.push_back("late, added later"); });
    frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"early", "late", "late, added later", "keyed"}));
}

// The two calls after resuming are one from the key and one from the update. The three paused
// frames are not made up for, which would have given more.
TEST_F(SchedulerTest, APausedTargetKeepsItsSchedulesAndUnscheduleAllIncludesTheUpdate) {
    scheduler.schedule(&target, "key", record(), 0);
    scheduler.scheduleUpdate(&target, 0, record());
    scheduler.pauseTarget(&target);
    frames(3);
    EXPECT_TRUE(calls.empty());
    scheduler.resumeTarget(&target);
    frames(1);
    EXPECT_EQ(calls.size(), 2u);
    scheduler.unscheduleAll(&target);
    EXPECT_FALSE(scheduler.isScheduled(&target, "key"));
    EXPECT_FALSE(scheduler.isUpdateScheduled(&target));
}

// Through the director: targets that are not nodes outlive scene changes; a node's one-shot can be cancelled.
class DirectorSchedulesTest : public testing::EngineTest {};

TEST_F(DirectorSchedulesTest, NonNodeTargetsKeepRunningAcrossSceneChanges) {
    runScene();
    // Static, so the address used as the target stays valid beyond this test's body.
    static int service = 0;
    int runs = 0;
    director.scheduler().scheduleUpdate(&service, 0, [&](float) { ++runs; });
    director.scheduler().schedule(
        &service, "delay", [&](float) { runs += 100; }, 0, 0, 0.1f);
    director.replaceScene(create<Scene>());
    // Ten per-frame updates plus 100 from the one-shot, whose 0.1 second delay ends within these
    // frames, make 110.
    frames(10);
    EXPECT_EQ(runs, 110);
}

TEST_F(DirectorSchedulesTest, ANodesOneShotCanBeCancelledBeforeItFires) {
    auto* scene = runScene();
    int fired = 0;
    scene->scheduleOnce([&](float) { ++fired; }, "long", 0.5f);
    EXPECT_TRUE(scene->isScheduled("long"));
    // Ten frames are about a sixth of a second, short of the 0.5 second delay; the sixty that
    // follow would pass it if the cancelling had failed.
    frames(10);
    scene->unschedule("long");
    frames(60);
    EXPECT_EQ(fired, 0);
    EXPECT_FALSE(scene->isScheduled("long"));
}

// Actions have to run before per-frame updates. With the order reversed the node would see 0 and 5
// rather than 5 and 10.
TEST_F(DirectorSchedulesTest, PerFrameUpdatesSeeTheMotionOfTheSameFrame) {
    auto* scene = runScene();
    struct Clamped : Node {
        std::vector<float> seen;
        void update(float) override { seen.push_back(x()); }
    };
    Ref<Clamped> map = create<Clamped>();
    scene->addChild(map);
    map->scheduleUpdate();
    // Spread over two frames, the move of 10 covers 5 in each.
    map->runAction(moveBy(2 * testing::kFrame, {10, 0}));
    frames(2);
    EXPECT_EQ(map->seen, (std::vector<float>{5, 10}));
}

}  // namespace
}  // namespace engine
