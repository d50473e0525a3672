#pragma once

// An interval timer advanced by its owner's per-frame update. Owners set the fields directly and read
// elapsed / interval as the progress of the period (1 or more: the period is complete).
class CTimer {
public:
    void update(float dt);

    float interval = 0;
    float elapsed = 0;
    bool repeat = false;
    // Completed periods of a repeating timer.
    int count = 0;
};
