#include "engine/actions/Action.h"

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
    if (mElapsed >= mDuration) {
        update(1);
        mDone = true;
        return mElapsed - mDuration;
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
