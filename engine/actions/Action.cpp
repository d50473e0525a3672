/*
 * Carries the base life cycle of an action: advance starts it on demand, step turns elapsed
 * seconds into a fraction for update and hands back the time it did not use.
 */
#include "engine/actions/Action.h"

#include <algorithm>

namespace engine {

void Action::start(Node* target) {
    mTarget = target;
    mStarted = true;
    mDone = false;
    mStopped = false;
    mElapsed = 0;
}

float Action::step(float dt) {
    if (mDuration <= 0) {
        update(1);
        mDone = true;
        return dt;
    }
    mElapsed += dt;
    // The tolerance ends an action that rounding left just short; the clamp below then keeps the
    // leftover from going negative.
    if (mElapsed + kTimeTolerance >= mDuration) {
        update(1);
        mDone = true;
        return std::max(mElapsed - mDuration, 0.0f);
    }
    update(mElapsed / mDuration);
    return 0;
}

void Action::stop() { mStopped = true; }

float Action::advance(float dt) {
    if (!mStarted) {
        start(mTarget);
        dt += mPhase;
    }
    return step(dt);
}

}  // namespace engine
