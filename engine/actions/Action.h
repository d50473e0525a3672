#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Scheduler.h"
#include "engine/scene/Node.h"

namespace engine {

// Something a node does over time. The action manager starts it on its first step (so start values are taken
// then, not when it was run), steps it every frame and ends it when done. An action is run on one node at a time.
//
// Time is handed down exactly: step answers the part of dt left over after the action finished, so a sequence
// passes it on to its next action and instant actions inside fire exactly once even when one frame spans them.
class Action : public Object {
public:
    bool init() { return true; }

    float duration() const { return mDuration; }
    Action* setTag(int tag) {
        mTag = tag;
        return this;
    }
    int tag() const { return mTag; }
    Node* target() const { return mTarget; }
    bool isDone() const { return mDone; }
    bool isStarted() const { return mStarted; }

    // Starts as if `seconds` had already passed at the first step (a repeating motion at another phase).
    Action* setPhase(float seconds) {
        mPhase = seconds;
        return this;
    }

    virtual void start(Node* target);
    // Advances by dt and answers the time left over once done (0 while still running).
    virtual float step(float dt);
    // Ends the action early or after it is done; the manager calls it once either way.
    virtual void stop();
    // Shows the state at fraction t of the duration; eases bend t, composites pass it on.
    virtual void update(float t) {}

    // Used by the manager: starts on demand, then steps.
    float advance(float dt);
    bool isStopped() const { return mStopped; }

protected:
    friend class ActionManager;
    float mDuration = 0;
    float mElapsed = 0;
    float mPhase = 0;
    int mTag = kNoTag;
    Node* mTarget = nullptr;
    bool mStarted = false;
    bool mDone = false;
    bool mStopped = false;
};

}  // namespace engine
