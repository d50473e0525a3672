/*
 * Implements the actions a node can run and the makers that build them. A leaf action usually
 * reads the node's state in start and writes it in update as a function of the fraction t.
 * Composites hand seconds to their parts through step and give back what is left over; under an
 * ease they are driven by a fraction through update instead. They start and stop their parts
 * themselves. A callback inside a part may stop the whole composite, so the stepping code checks
 * isStopped after handing over control and before touching its state again.
 */
#include "engine/actions/Actions.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace engine {

namespace {
// As a duration it makes a sequence or spawn that holds an endless repeat endless too; as a step
// length it carries a finite composite to its end.
constexpr float kForeverSeconds = std::numeric_limits<float>::infinity();
// An endless repeat never runs more rounds than this in one step, however long the step.
constexpr unsigned kMaxRoundsPerStep = 1000;

glm::vec2 lerp(glm::vec2 from, glm::vec2 to, float t) { return from + (to - from) * t; }
float lerp(float from, float to, float t) { return from + (to - from) * t; }
// Clamped because an ease may overshoot: from 0 to 255 at t = 1.1 gives about 280, which would
// wrap round in a byte and now stays 255.
std::uint8_t lerpByte(float from, float to, float t) {
    return std::uint8_t(std::clamp(std::lround(lerp(from, to, t)), 0l, 255l));
}
}  // namespace

// Instant actions

void InstantAction::start(Node* target) {
    Action::start(target);
    // Cleared on every start, so an instant action inside a repeat fires again each round, while
    // further updates within one run do nothing.
    mExecuted = false;
}

void InstantAction::update(float t) {
    if (mExecuted) return;
    mExecuted = true;
    execute();
}

bool CallAction::init(std::function<void()> function) {
    mFunction = std::move(function);
    return true;
}

void CallAction::execute() {
    if (!mFunction) return;
    auto function = mFunction;  // the call may drop this action
    function();
}

bool PlaceAction::init(glm::vec2 position) {
    mPosition = position;
    return true;
}

void PlaceAction::execute() { mTarget->setPosition(mPosition); }

bool VisibilityAction::init(bool visible) {
    mVisible = visible;
    return true;
}

void VisibilityAction::execute() { mTarget->setVisible(mVisible); }

void RemoveSelfAction::execute() { mTarget->removeFromParent(true); }

bool DelayAction::init(float seconds) {
    mDuration = seconds;
    return true;
}

// Motion

bool MoveBy::init(float seconds, glm::vec2 offset) {
    mDuration = seconds;
    mOffset = offset;
    return true;
}

void MoveBy::start(Node* target) {
    Action::start(target);
    // Both begin at the current position, so the first update finds no outside movement to take
    // over.
    mStart = mPrevious = target->position();
}

void MoveBy::update(float t) {
    // Whatever moved the node since the last step (another action) is kept.
    mStart += mTarget->position() - mPrevious;
    // Say the offset is (100, 0) from (0, 0). At t = 0.5 the node is put at 50; another action
    // pushes it to 60. At t = 0.6 the start becomes 10 and the node goes to 70, so both movements
    // count.
    mPrevious = mStart + mOffset * t;
    mTarget->setPosition(mPrevious);
}

bool MoveTo::init(float seconds, glm::vec2 end) {
    mDuration = seconds;
    mEnd = end;
    return true;
}

void MoveTo::start(Node* target) {
    MoveBy::start(target);
    // The offset is worked out once, at the start. Run alone, the move ends on mEnd; movement
    // added by another action meanwhile shifts the end by the same amount.
    mOffset = mEnd - target->position();
}

bool JumpBy::init(float seconds, glm::vec2 offset, float height, int jumps) {
    mDuration = seconds;
    mOffset = offset;
    mHeight = height;
    // With 0 jumps the hop below would stay 0 and the node would slide along without lifting.
    mJumps = std::max(jumps, 1);
    return true;
}

void JumpBy::start(Node* target) {
    Action::start(target);
    mStart = mPrevious = target->position();
}

void JumpBy::update(float t) {
    // The hop is the place within the current jump, and the parabola is 0 at both its ends and
    // mHeight in the middle. With 2 jumps and t = 0.25, hop is 0.5 and the lift is mHeight * 4 *
    // 0.25, the full height. At t = 1 the remainder is 0, so the node lands exactly on the offset.
    const float hop = std::fmod(t * float(mJumps), 1.0f);
    const float lift = mHeight * 4 * hop * (1 - hop);
    mStart += mTarget->position() - mPrevious;
    mPrevious = mStart + glm::vec2(mOffset.x * t, mOffset.y * t + lift);
    mTarget->setPosition(mPrevious);
}

bool JumpTo::init(float seconds, glm::vec2 end, float height, int jumps) {
    mEnd = end;
    // The zero offset is a filler: start replaces it once the node's position is known.
    return JumpBy::init(seconds, {0, 0}, height, jumps);
}

void JumpTo::start(Node* target) {
    JumpBy::start(target);
    mOffset = mEnd - target->position();
}

bool BezierBy::init(float seconds, glm::vec2 control1, glm::vec2 control2, glm::vec2 end) {
    mDuration = seconds;
    mControl1 = control1;
    mControl2 = control2;
    mEnd = end;
    return true;
}

void BezierBy::start(Node* target) {
    Action::start(target);
    mStart = mPrevious = target->position();
}

void BezierBy::update(float t) {
    const float u = 1 - t;
    // The curve's first point is the origin, so its term drops out and the result is relative to
    // the start position. At t = 0.5 the two controls weigh 0.375 each and the end 0.125.
    const glm::vec2 point = 3 * u * u * t * mControl1 + 3 * u * t * t * mControl2 + t * t * t * mEnd;
    mStart += mTarget->position() - mPrevious;
    mPrevious = mStart + point;
    mTarget->setPosition(mPrevious);
}

bool BezierTo::init(float seconds, glm::vec2 control1, glm::vec2 control2, glm::vec2 end) {
    // The absolute points are kept apart because start derives the relative ones from them on
    // every run; converting in place would shift the curve again when the action is repeated.
    mAbsolute1 = control1;
    mAbsolute2 = control2;
    mAbsoluteEnd = end;
    return BezierBy::init(seconds, control1, control2, end);
}

void BezierTo::start(Node* target) {
    BezierBy::start(target);
    mControl1 = mAbsolute1 - mStart;
    mControl2 = mAbsolute2 - mStart;
    mEnd = mAbsoluteEnd - mStart;
}

bool RotateBy::init(float seconds, float degrees) {
    mDuration = seconds;
    mAngle = degrees;
    return true;
}

void RotateBy::start(Node* target) {
    Action::start(target);
    mFrom = target->rotation();
}

// Sets the angle outright from the rotation at the start, so unlike the moves it overwrites turns
// made by other actions meanwhile.
void RotateBy::update(float t) { mTarget->setRotation(mFrom + mAngle * t); }

bool RotateTo::init(float seconds, float degrees) {
    mDuration = seconds;
    mEnd = degrees;
    return true;
}

void RotateTo::start(Node* target) {
    RotateBy::start(target);
    constexpr float kTurn = 360, kHalfTurn = 180;
    // The remainder drops whole turns but keeps the sign, leaving something between -360 and 360;
    // the two corrections bring it within half a turn. From 350 to 10 the difference is -340,
    // which becomes 20, so the node turns from -10 up to 10. Exactly half a turn keeps its
    // direction.
    float difference = std::fmod(mEnd - mFrom, kTurn);
    if (difference > kHalfTurn) difference -= kTurn;
    if (difference < -kHalfTurn) difference += kTurn;
    // Counted back from the end, so that the turn ends exactly on the angle asked for.
    mAngle = difference;
    mFrom = mEnd - difference;
}

bool ScaleTo::init(float seconds, float scaleX, float scaleY) {
    mDuration = seconds;
    mEnd = {scaleX, scaleY};
    return true;
}

void ScaleTo::start(Node* target) {
    Action::start(target);
    mFrom = {target->scaleX(), target->scaleY()};
}

void ScaleTo::update(float t) {
    const glm::vec2 scale = lerp(mFrom, mEnd, t);
    mTarget->setScale(scale.x, scale.y);
}

bool ScaleBy::init(float seconds, float factorX, float factorY) {
    mDuration = seconds;
    mFactor = {factorX, factorY};
    return true;
}

void ScaleBy::start(Node* target) {
    // The base start must come first, as it reads the current scale that the goal is a multiple
    // of. Each round of a repeat therefore scales further: factor 2 goes from 1 to 2, then from 2
    // to 4.
    ScaleTo::start(target);
    mEnd = mFrom * mFactor;
}

bool FadeTo::init(float seconds, std::uint8_t opacity) {
    mDuration = seconds;
    mEnd = opacity;
    return true;
}

void FadeTo::start(Node* target) {
    Action::start(target);
    mFrom = target->opacity();
}

void FadeTo::update(float t) { mTarget->setOpacity(lerpByte(mFrom, mEnd, t)); }

bool TintTo::init(float seconds, Color3B color) {
    mDuration = seconds;
    mEnd = color;
    return true;
}

void TintTo::start(Node* target) {
    Action::start(target);
    mFrom = target->color();
}

void TintTo::update(float t) {
    mTarget->setColor({lerpByte(mFrom.r, mEnd.r, t), lerpByte(mFrom.g, mEnd.g, t), lerpByte(mFrom.b, mEnd.b, t)});
}

bool Blink::init(float seconds, int times) {
    mDuration = seconds;
    mTimes = std::max(times, 1);
    return true;
}

void Blink::start(Node* target) {
    Action::start(target);
    mWasVisible = target->isVisible();
}

void Blink::update(float t) {
    // The end is handled apart because a full fraction falls on the start of a new slice, where
    // the node would be hidden.
    if (t >= 1) {
        mTarget->setVisible(mWasVisible);
        return;
    }
    const float slice = 1.0f / float(mTimes);
    // Each slice is hidden in its first half and shown in its second. With 2 blinks a slice is
    // 0.5, so t = 0.1 hides the node and t = 0.3 shows it.
    mTarget->setVisible(std::fmod(t, slice) > slice / 2);
}

void Blink::stop() {
    // An early stop may come while the node is hidden, so its visibility is put back here too. The
    // target is null for a blink that was never given a node, and a second stop leaves the node
    // alone.
    if (mTarget && !isStopped()) mTarget->setVisible(mWasVisible);
    Action::stop();
}

bool Animation::init(std::vector<Ref<SpriteFrame>> frames, float secondsPerFrame, unsigned loops) {
    mFrames = std::move(frames);
    mSecondsPerFrame = secondsPerFrame;
    // At least one loop, so that Animate can count on a total above 0 whenever there are frames.
    mLoops = std::max(loops, 1u);
    return true;
}

bool Animate::init(Animation* animation) {
    if (!animation) return false;
    mAnimation = animation;
    mDuration = animation->duration();
    return true;
}

void Animate::start(Node* target) {
    Action::start(target);
    // No frame has this index, so the first update sets a frame even when it is frame 0.
    mShown = -1;
}

void Animate::update(float t) {
    const auto& frames = mAnimation->frames();
    if (frames.empty()) return;
    const long total = long(frames.size() * mAnimation->loops());
    // Counts frames over all loops. With 4 frames and 2 loops the total is 8: t = 0.6 gives 4,
    // which is frame 0 of the second loop. The clamp holds the last frame at t = 1, where the
    // product equals the total, and the first one if an ease dips below 0.
    const long index = std::clamp(long(t * float(total)), 0l, total - 1);
    if (index == mShown) return;
    mShown = index;
    mTarget->setDisplayFrame(frames[std::size_t(index) % frames.size()]);
}

// Composites

bool Sequence::init(std::vector<Ref<Action>> actions) {
    // Null entries are dropped here, so the loops over the actions can use each one unchecked.
    std::erase(actions, nullptr);
    mActions = std::move(actions);
    mDuration = 0;
    for (auto& action : mActions) mDuration += action->duration();
    return true;
}

void Sequence::start(Node* target) {
    Action::start(target);
    mIndex = 0;
    mCurrentStarted = false;
}

float Sequence::step(float dt) {
    while (mIndex < mActions.size()) {
        Action& current = *mActions[mIndex];
        if (!mCurrentStarted) {
            // A part starts only when its turn comes, so it reads the node as the part before left
            // it.
            current.start(mTarget);
            mCurrentStarted = true;
        }
        // With parts of 0.3 and 0.5 seconds and a step of 0.4, the first gives back 0.1 and the
        // second begins 0.1 in. A part without duration gives back all of dt, so several can fire
        // within one step.
        dt = current.step(dt);
        if (isStopped() || !current.isDone()) return 0;  // still running, or a callback stopped this sequence
        current.stop();
        ++mIndex;
        mCurrentStarted = false;
    }
    // An empty sequence comes here at once and passes the whole of dt on.
    mDone = true;
    return dt;
}

// Turns a fraction into forward steps: mElapsed holds the seconds already handed out, and only the
// growth is stepped. With a duration of 2, t = 0.25 and then 0.75 step by 0.5 and then 1. A curve
// that moves backwards steps nothing, since a part that has fired cannot be undone. At the end an
// infinite step finishes a finite composite whatever rounding left over.
void SteppedAction::update(float t) {
    if (t >= 1) {
        step(kForeverSeconds);
        return;
    }
    const float delta = t * mDuration - mElapsed;
    if (delta <= 0) return;
    mElapsed += delta;
    step(delta);
}

void Sequence::stop() {
    // Only the part in progress needs ending: earlier ones were stopped as they finished and later
    // ones have not started.
    if (!isStopped() && mCurrentStarted && mIndex < mActions.size()) mActions[mIndex]->stop();
    Action::stop();
}

bool Spawn::init(std::vector<Ref<Action>> actions) {
    std::erase(actions, nullptr);
    mActions = std::move(actions);
    mDuration = 0;
    for (auto& action : mActions) mDuration = std::max(mDuration, action->duration());
    return true;
}

void Spawn::start(Node* target) {
    Action::start(target);
    // Refilled on each start, so a spawn inside a repeat runs all its parts again.
    mFinished.assign(mActions.size(), false);
    for (auto& action : mActions) action->start(target);
}

float Spawn::step(float dt) {
    mElapsed += dt;
    bool allDone = true;
    for (std::size_t index = 0; index < mActions.size(); ++index) {
        if (mFinished[index]) continue;
        mActions[index]->step(dt);
        // If a callback stopped the spawn, stop has already ended the unfinished parts, so nothing
        // more may be stepped or stopped here.
        if (isStopped()) return 0;
        if (mActions[index]->isDone()) {
            mActions[index]->stop();
            mFinished[index] = true;
        } else {
            allDone = false;
        }
    }
    if (!allDone) return 0;
    mDone = true;
    // What the parts give back is ignored; the leftover counts from the longest one. Parts of 0.3
    // and 0.5 seconds with a single step of 0.6 leave 0.1.
    return std::max(mElapsed - mDuration, 0.0f);
}

void Spawn::update(float t) {
    for (std::size_t index = 0; index < mActions.size(); ++index) {
        if (mFinished[index]) continue;
        Action& action = *mActions[index];
        if (action.duration() <= 0) {
            // A part without duration has no fraction of its own, so it is stepped by 0, which
            // completes it on the first update.
            action.step(0);
        } else {
            // Stretches the common fraction to that of a shorter part. In a spawn of 2 seconds, a
            // part of 0.5 is at 0.8 when t = 0.2 and finishes at t = 0.25. The longest part takes
            // t as it is, which also avoids dividing infinity by infinity when it is endless.
            const float local = action.duration() >= mDuration ? t : std::min(t * mDuration / action.duration(), 1.0f);
            action.update(local);
            if (local < 1) continue;
        }
        if (isStopped()) return;
        action.stop();
        mFinished[index] = true;
    }
}

void Spawn::stop() {
    if (!isStopped())
        for (std::size_t index = 0; index < mActions.size(); ++index)
            if (!mFinished[index]) mActions[index]->stop();
    Action::stop();
}

bool Repeat::init(Action* action, unsigned times) {
    if (!action) return false;
    mAction = action;
    mTimes = times;
    mDuration = times == kRepeatForever ? kForeverSeconds : action->duration() * float(times);
    return true;
}

void Repeat::start(Node* target) {
    Action::start(target);
    mRounds = 0;
    mAction->start(target);
}

float Repeat::step(float dt) {
    const bool forever = mTimes == kRepeatForever;
    for (unsigned round = 0;; ++round) {
        // Time left over by one round goes into the next: an action of 0.3 seconds stepped by 1
        // completes three rounds and is 0.1 into the fourth.
        dt = mAction->step(dt);
        if (isStopped() || !mAction->isDone()) return 0;
        mAction->stop();
        if (!forever && ++mRounds >= mTimes) {
            mDone = true;
            return dt;
        }
        mAction->start(mTarget);
        const bool takesNoTime = mAction->duration() <= 0;
        // Gives up the rest of dt. An action without duration hands dt back undiminished, so an
        // endless repeat of it would never leave this loop, and the round limit bounds very long
        // steps. The action has been restarted by now, ready for the next step.
        if (forever && (takesNoTime || round + 1 >= kMaxRoundsPerStep)) return 0;
    }
}

void Repeat::stop() {
    if (!isStopped()) mAction->stop();
    Action::stop();
}

bool Speed::init(Action* action, float speed) {
    if (!action) return false;
    mAction = action;
    mSpeed = speed;
    mDuration = action->duration();
    return true;
}

void Speed::start(Node* target) {
    Action::start(target);
    mAction->start(target);
}

float Speed::step(float dt) {
    // The inner action lives in scaled time, and its leftover is scaled back for the caller. At
    // speed 2 a dt of 0.5 becomes 1; if the inner action needed 0.8 of it, 0.2 is left, which is
    // 0.1 outside. Speed 0 holds a timed action still, and the check below avoids dividing by it.
    const float left = mAction->step(dt * mSpeed);
    if (isStopped() || !mAction->isDone()) return 0;
    mDone = true;
    return mSpeed > 0 ? left / mSpeed : 0;
}

void Speed::stop() {
    if (!isStopped()) mAction->stop();
    Action::stop();
}

bool EaseAction::init(Action* action, Curve curve) {
    if (!action || !curve) return false;
    mAction = action;
    mCurve = curve;
    mDuration = action->duration();
    return true;
}

void EaseAction::start(Node* target) {
    Action::start(target);
    mAction->start(target);
}

// Driven by the inherited step, so the inner action only sees update, not step. The end is passed
// as exactly 1, because a curve may land just short of it through rounding and a composite inside
// would then not finish.
void EaseAction::update(float t) { mAction->update(t >= 1 ? 1 : mCurve(t)); }

void EaseAction::stop() {
    if (!isStopped()) mAction->stop();
    Action::stop();
}

namespace easing {

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBackOvershoot = 1.70158f;
}  // namespace

// A quarter of a cosine wave, slow at first: t = 0.5 gives about 0.29.
float sineIn(float t) { return 1 - std::cos(t * kPi / 2); }
float sineOut(float t) { return std::sin(t * kPi / 2); }
float sineInOut(float t) { return -0.5f * (std::cos(kPi * t) - 1); }
// Goes below 0 before rising: t = 0.5 gives about -0.09, so a move first backs away from its goal.
float backIn(float t) { return t * t * ((kBackOvershoot + 1) * t - kBackOvershoot); }
float backOut(float t) {
    // Shifted to run from -1 to 0, which mirrors backIn: t = 0.5 gives about 1.09, past the goal,
    // before settling on 1.
    t -= 1;
    return t * t * ((kBackOvershoot + 1) * t + kBackOvershoot) + 1;
}

float bounceOut(float t) {
    // Four arcs of a ball dropped on the floor, each lower than the last.
    constexpr float kScale = 7.5625f, kSpan = 2.75f;
    if (t < 1 / kSpan) return kScale * t * t;
    // Each later arc is centred by the shift and raised so that it meets its neighbours at 1. At t
    // = 2 / 2.75 the shift leaves 0.5 / 2.75, whose square times 7.5625 is 0.25, and adding 0.75
    // gives 1. Changing one constant alone would make the motion jump.
    if (t < 2 / kSpan) {
        t -= 1.5f / kSpan;
        return kScale * t * t + 0.75f;
    }
    if (t < 2.5f / kSpan) {
        t -= 2.25f / kSpan;
        return kScale * t * t + 0.9375f;
    }
    t -= 2.625f / kSpan;
    return kScale * t * t + 0.984375f;
}
float bounceIn(float t) { return 1 - bounceOut(1 - t); }
// Each half runs a whole curve at double speed and half height, and the two meet at 0.5. For t =
// 0.25, bounceIn(0.5) is about 0.234, which gives about 0.117.
float bounceInOut(float t) { return t < 0.5f ? bounceIn(t * 2) * 0.5f : bounceOut(t * 2 - 1) * 0.5f + 0.5f; }

}  // namespace easing

// Makers

Ref<CallAction> call(std::function<void()> function) { return create<CallAction>(std::move(function)); }
Ref<PlaceAction> place(glm::vec2 position) { return create<PlaceAction>(position); }
Ref<VisibilityAction> show() { return create<VisibilityAction>(true); }
Ref<VisibilityAction> hide() { return create<VisibilityAction>(false); }
Ref<RemoveSelfAction> removeSelf() { return create<RemoveSelfAction>(); }
Ref<DelayAction> delay(float seconds) { return create<DelayAction>(seconds); }

Ref<MoveBy> moveBy(float seconds, glm::vec2 offset) { return create<MoveBy>(seconds, offset); }
Ref<MoveTo> moveTo(float seconds, glm::vec2 position) { return create<MoveTo>(seconds, position); }
Ref<JumpBy> jumpBy(float seconds, glm::vec2 offset, float height, int jumps) {
    return create<JumpBy>(seconds, offset, height, jumps);
}
Ref<JumpTo> jumpTo(float seconds, glm::vec2 position, float height, int jumps) {
    return create<JumpTo>(seconds, position, height, jumps);
}
Ref<BezierBy> bezierBy(float seconds, glm::vec2 control1, glm::vec2 control2, glm::vec2 end) {
    return create<BezierBy>(seconds, control1, control2, end);
}
Ref<BezierTo> bezierTo(float seconds, glm::vec2 control1, glm::vec2 control2, glm::vec2 end) {
    return create<BezierTo>(seconds, control1, control2, end);
}
Ref<RotateBy> rotateBy(float seconds, float degrees) { return create<RotateBy>(seconds, degrees); }
Ref<RotateTo> rotateTo(float seconds, float degrees) { return create<RotateTo>(seconds, degrees); }
Ref<ScaleTo> scaleTo(float seconds, float scale) { return create<ScaleTo>(seconds, scale, scale); }
Ref<ScaleTo> scaleTo(float seconds, float scaleX, float scaleY) { return create<ScaleTo>(seconds, scaleX, scaleY); }
Ref<ScaleBy> scaleBy(float seconds, float factor) { return create<ScaleBy>(seconds, factor, factor); }
Ref<ScaleBy> scaleBy(float seconds, float factorX, float factorY) { return create<ScaleBy>(seconds, factorX, factorY); }
Ref<FadeTo> fadeTo(float seconds, std::uint8_t opacity) { return create<FadeTo>(seconds, opacity); }
// Fades from whatever opacity the node has when the action starts, so a node already at 255 shows
// no change.
Ref<FadeTo> fadeIn(float seconds) { return fadeTo(seconds, 255); }
Ref<FadeTo> fadeOut(float seconds) { return fadeTo(seconds, 0); }
Ref<TintTo> tintTo(float seconds, Color3B color) { return create<TintTo>(seconds, color); }
Ref<Blink> blink(float seconds, int times) { return create<Blink>(seconds, times); }
Ref<Animate> animate(Animation* animation) { return create<Animate>(animation); }
Ref<Animate> animate(std::vector<Ref<SpriteFrame>> frames, float secondsPerFrame) {
    // The temporary reference keeps the new animation alive until the action has stored its own.
    return animate(create<Animation>(std::move(frames), secondsPerFrame));
}

Ref<Sequence> sequence(std::vector<Ref<Action>> actions) { return create<Sequence>(std::move(actions)); }
Ref<Spawn> spawn(std::vector<Ref<Action>> actions) { return create<Spawn>(std::move(actions)); }
Ref<Repeat> repeat(Action* action, unsigned times) { return create<Repeat>(action, times); }
Ref<Repeat> repeatForever(Action* action) { return create<Repeat>(action, kRepeatForever); }
Ref<Speed> speed(Action* action, float speed) { return create<Speed>(action, speed); }

Ref<EaseAction> ease(Action* action, EaseAction::Curve curve) { return create<EaseAction>(action, curve); }
// The easing prefix picks the curve; without it the name means the maker, which takes an action.
Ref<EaseAction> sineIn(Action* action) { return ease(action, easing::sineIn); }
Ref<EaseAction> sineOut(Action* action) { return ease(action, easing::sineOut); }
Ref<EaseAction> sineInOut(Action* action) { return ease(action, easing::sineInOut); }
Ref<EaseAction> backIn(Action* action) { return ease(action, easing::backIn); }
Ref<EaseAction> backOut(Action* action) { return ease(action, easing::backOut); }
Ref<EaseAction> bounceIn(Action* action) { return ease(action, easing::bounceIn); }
Ref<EaseAction> bounceOut(Action* action) { return ease(action, easing::bounceOut); }
Ref<EaseAction> bounceInOut(Action* action) { return ease(action, easing::bounceInOut); }

}  // namespace engine
