#pragma once

#include <functional>

namespace host {

// Holds a loop to one frame an interval whether or not the swap of buffers waits for the screen: after each
// frame it sleeps out what is left of the interval. A frame that ran late is followed at once, and the frames
// after it keep the interval from then on rather than hurrying to catch up.
class FramePacer {
public:
    using Clock = std::function<double()>;      // seconds from any fixed point
    using Sleep = std::function<void(double)>;  // sleeps for that many seconds

    explicit FramePacer(double interval, Clock clock = nullptr, Sleep sleep = nullptr);

    // Waits until the next frame is due. A time in the background, when no frames are drawn, counts as one late
    // frame.
    void waitForNextFrame();

private:
    double mInterval;
    Clock mClock;
    Sleep mSleep;
    double mDue = 0;
    bool mStarted = false;
};

}  // namespace host
