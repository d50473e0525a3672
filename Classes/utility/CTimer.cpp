#include "Classes/utility/CTimer.h"

void CTimer::update(float dt) {
    // A fired one-shot timer stays fired, and a timer of interval 0 never runs.
    if (elapsed >= interval) return;
    elapsed += dt;
    if (elapsed < interval) return;
    if (!repeat) {
        elapsed = interval;
        return;
    }
    while (elapsed >= interval) {
        elapsed -= interval;
        ++count;
    }
}
