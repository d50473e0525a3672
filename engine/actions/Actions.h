#pragma once

#include <glm/glm.hpp>

#include <functional>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/scene/SpriteFrame.h"

// The actions a node can run, made by the functions at the end of this file:
//   node->runAction(sequence(backOut(scaleTo(0.1f, 1.0f)), call([this] { onWindowShown(); })));
namespace engine {

// Takes no time; does its work once per start, on the step that reaches it.
class InstantAction : public Action {
public:
    void start(Node* target) override;
    void update(float t) override;

protected:
    virtual void execute() = 0;

private:
    bool mExecuted = false;
};

class CallAction : public InstantAction {
public:
    bool init(std::function<void()> function);

protected:
    void execute() override;

private:
    std::function<void()> mFunction;
};

class PlaceAction : public InstantAction {
public:
    bool init(glm::vec2 position);

protected:
    void execute() override;

private:
    glm::vec2 mPosition;
};

class VisibilityAction : public InstantAction {
public:
    bool init(bool visible);

protected:
    void execute() override;

private:
    bool mVisible = true;
};

// Removes the node with clean-up, which ends all its actions: whatever follows in the same sequence never runs.
class RemoveSelfAction : public InstantAction {
protected:
    void execute() override;
};

class DelayAction : public Action {
public:
    bool init(float seconds);
};

// Moves by an offset. Moves running together on one node add up: each one takes over what the others did.
class MoveBy : public Action {
public:
    bool init(float seconds, glm::vec2 offset);
    void start(Node* target) override;
    void update(float t) override;

protected:
    glm::vec2 mOffset{0, 0};
    glm::vec2 mStart{0, 0};
    glm::vec2 mPrevious{0, 0};
};

class MoveTo : public MoveBy {
public:
    bool init(float seconds, glm::vec2 end);
    void start(Node* target) override;

private:
    glm::vec2 mEnd{0, 0};
};

// Parabolic hops along an offset.
class JumpBy : public Action {
public:
    bool init(float seconds, glm::vec2 offset, float height, int jumps);
    void start(Node* target) override;
    void update(float t) override;

protected:
    glm::vec2 mOffset{0, 0};
    float mHeight = 0;
    int mJumps = 1;
    glm::vec2 mStart{0, 0};
    glm::vec2 mPrevious{0, 0};
};

class JumpTo : public JumpBy {
public:
    bool init(float seconds, glm::vec2 end, float height, int jumps);
    void start(Node* target) override;

private:
    glm::vec2 mEnd{0, 0};
};

// A cubic Bezier curve from the start position; `By` takes points relative to it, `To` absolute ones.
class BezierBy : public Action {
public:
    bool init(float seconds, glm::vec2 control1, glm::vec2 control2, glm::vec2 end);
    void start(Node* target) override;
    void update(float t) override;

protected:
    glm::vec2 mControl1{0, 0}, mControl2{0, 0}, mEnd{0, 0};
    glm::vec2 mStart{0, 0};
    glm::vec2 mPrevious{0, 0};
};

class BezierTo : public BezierBy {
public:
    bool init(float seconds, glm::vec2 control1, glm::vec2 control2, glm::vec2 end);
    void start(Node* target) override;

private:
    glm::vec2 mAbsolute1{0, 0}, mAbsolute2{0, 0}, mAbsoluteEnd{0, 0};
};

class RotateBy : public Action {
public:
    bool init(float seconds, float degrees);
    void start(Node* target) override;
    void update(float t) override;

protected:
    float mAngle = 0;
    float mFrom = 0;
};

// Turns the short way round to the angle.
class RotateTo : public RotateBy {
public:
    bool init(float seconds, float degrees);
    void start(Node* target) override;

private:
    float mEnd = 0;
};

class ScaleTo : public Action {
public:
    bool init(float seconds, float scaleX, float scaleY);
    void start(Node* target) override;
    void update(float t) override;

protected:
    glm::vec2 mEnd{1, 1};
    glm::vec2 mFrom{1, 1};
};

class ScaleBy : public ScaleTo {
public:
    bool init(float seconds, float factorX, float factorY);
    void start(Node* target) override;

private:
    glm::vec2 mFactor{1, 1};
};

class FadeTo : public Action {
public:
    bool init(float seconds, std::uint8_t opacity);
    void start(Node* target) override;
    void update(float t) override;

private:
    float mEnd = 255;
    float mFrom = 255;
};

class TintTo : public Action {
public:
    bool init(float seconds, Color3B color);
    void start(Node* target) override;
    void update(float t) override;

private:
    Color3B mEnd;
    Color3B mFrom;
};

// Shows and hides the node `times` times, and leaves its visibility as it found it.
class Blink : public Action {
public:
    bool init(float seconds, int times);
    void start(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    int mTimes = 1;
    bool mWasVisible = true;
};

// Frames shown one after another for the same time each; the last one stays.
class Animation : public Object {
public:
    bool init(std::vector<Ref<SpriteFrame>> frames, float secondsPerFrame, unsigned loops = 1);
    const std::vector<Ref<SpriteFrame>>& frames() const { return mFrames; }
    float secondsPerFrame() const { return mSecondsPerFrame; }
    unsigned loops() const { return mLoops; }
    float duration() const { return float(mFrames.size()) * mSecondsPerFrame * float(mLoops); }

private:
    std::vector<Ref<SpriteFrame>> mFrames;
    float mSecondsPerFrame = 0;
    unsigned mLoops = 1;
};

class Animate : public Action {
public:
    bool init(Animation* animation);
    void start(Node* target) override;
    void update(float t) override;

private:
    Ref<Animation> mAnimation;
    long mShown = -1;
};

// A composite whose parts run one after another by steps. Under an ease it goes forward to the eased time, so
// that the instant steps inside still fire exactly once.
class SteppedAction : public Action {
public:
    void update(float t) override;
};

// One action after another; time left over by one goes to the next.
class Sequence : public SteppedAction {
public:
    bool init(std::vector<Ref<Action>> actions);
    void start(Node* target) override;
    float step(float dt) override;
    void stop() override;

private:
    std::vector<Ref<Action>> mActions;
    std::size_t mIndex = 0;
    bool mCurrentStarted = false;
};

// Actions at the same time; done when the longest is.
class Spawn : public Action {
public:
    bool init(std::vector<Ref<Action>> actions);
    void start(Node* target) override;
    float step(float dt) override;
    void update(float t) override;
    void stop() override;

private:
    std::vector<Ref<Action>> mActions;
    std::vector<bool> mFinished;
};

// Runs an action `times` times, or for ever when `times` is kRepeatForever. An endless repeat of something that
// takes no time runs one round per frame.
class Repeat : public SteppedAction {
public:
    bool init(Action* action, unsigned times);
    void start(Node* target) override;
    float step(float dt) override;
    void stop() override;

private:
    Ref<Action> mAction;
    unsigned mTimes = 1;
    unsigned mRounds = 0;
};

// Runs an action faster or slower; the speed can change while it runs.
class Speed : public Action {
public:
    bool init(Action* action, float speed);
    void setSpeed(float speed) { mSpeed = speed; }
    float speed() const { return mSpeed; }
    Action* inner() const { return mAction; }
    void start(Node* target) override;
    float step(float dt) override;
    void stop() override;

private:
    Ref<Action> mAction;
    float mSpeed = 1;
};

// Bends the time of an action with an easing curve (0 maps to 0 and 1 to 1).
class EaseAction : public Action {
public:
    using Curve = float (*)(float);
    bool init(Action* action, Curve curve);
    void start(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    Ref<Action> mAction;
    Curve mCurve = nullptr;
};

namespace easing {
float sineIn(float t);
float sineOut(float t);
float sineInOut(float t);
float backIn(float t);
float backOut(float t);
float bounceIn(float t);
float bounceOut(float t);
float bounceInOut(float t);
}  // namespace easing

// Makers

Ref<CallAction> call(std::function<void()> function);
Ref<PlaceAction> place(glm::vec2 position);
Ref<VisibilityAction> show();
Ref<VisibilityAction> hide();
Ref<RemoveSelfAction> removeSelf();
Ref<DelayAction> delay(float seconds);

Ref<MoveBy> moveBy(float seconds, glm::vec2 offset);
Ref<MoveTo> moveTo(float seconds, glm::vec2 position);
Ref<JumpBy> jumpBy(float seconds, glm::vec2 offset, float height, int jumps);
Ref<JumpTo> jumpTo(float seconds, glm::vec2 position, float height, int jumps);
Ref<BezierBy> bezierBy(float seconds, glm::vec2 control1, glm::vec2 control2, glm::vec2 end);
Ref<BezierTo> bezierTo(float seconds, glm::vec2 control1, glm::vec2 control2, glm::vec2 end);
Ref<RotateBy> rotateBy(float seconds, float degrees);
Ref<RotateTo> rotateTo(float seconds, float degrees);
Ref<ScaleTo> scaleTo(float seconds, float scale);
Ref<ScaleTo> scaleTo(float seconds, float scaleX, float scaleY);
Ref<ScaleBy> scaleBy(float seconds, float factor);
Ref<ScaleBy> scaleBy(float seconds, float factorX, float factorY);
Ref<FadeTo> fadeTo(float seconds, std::uint8_t opacity);
Ref<FadeTo> fadeIn(float seconds);
Ref<FadeTo> fadeOut(float seconds);
Ref<TintTo> tintTo(float seconds, Color3B color);
Ref<Blink> blink(float seconds, int times);
Ref<Animate> animate(Animation* animation);
Ref<Animate> animate(std::vector<Ref<SpriteFrame>> frames, float secondsPerFrame);

Ref<Sequence> sequence(std::vector<Ref<Action>> actions);
template <class... Actions>
Ref<Sequence> sequence(Actions&&... actions) {
    return sequence(std::vector<Ref<Action>>{Ref<Action>(std::forward<Actions>(actions))...});
}
Ref<Spawn> spawn(std::vector<Ref<Action>> actions);
template <class... Actions>
Ref<Spawn> spawn(Actions&&... actions) {
    return spawn(std::vector<Ref<Action>>{Ref<Action>(std::forward<Actions>(actions))...});
}
Ref<Repeat> repeat(Action* action, unsigned times);
Ref<Repeat> repeatForever(Action* action);
Ref<Speed> speed(Action* action, float speed);

Ref<EaseAction> ease(Action* action, EaseAction::Curve curve);
Ref<EaseAction> sineIn(Action* action);
Ref<EaseAction> sineOut(Action* action);
Ref<EaseAction> sineInOut(Action* action);
Ref<EaseAction> backIn(Action* action);
Ref<EaseAction> backOut(Action* action);
Ref<EaseAction> bounceIn(Action* action);
Ref<EaseAction> bounceOut(Action* action);
Ref<EaseAction> bounceInOut(Action* action);

}  // namespace engine
