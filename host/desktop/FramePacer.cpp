/*
 * Sleeps out the rest of each interval against an absolute due time, so that the time a frame took
 * to draw comes off the sleep.
 */
#include "host/desktop/FramePacer.h"

#include <chrono>
#include <thread>

namespace host {

namespace {
double steadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void sleepFor(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }
}  // namespace

FramePacer::FramePacer(double interval, Clock clock, Sleep sleep)
    : mInterval(interval),
      mClock(clock ? std::move(clock) : steadySeconds),
      mSleep(sleep ? std::move(sleep) : sleepFor) {}

void FramePacer::waitForNextFrame() {
    const double now = mClock();
    if (!mStarted) {
        mStarted = true;
        mDue = now;
    }
    mDue += mInterval;
    if (now >= mDue) {
        // Late: the next frame now, and the interval counted from it.
        mDue = now;
        return;
    }
    // With an interval of 0.016 and a call 0.010 after the last due time, this sleeps 0.006.
    mSleep(mDue - now);
}

}  // namespace host
