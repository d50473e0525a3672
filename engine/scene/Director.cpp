/*
 * Each running frame applies the pending scene change, updates the scheduler, draws and drains the
 * pool. The request methods edit mStack at once but only note the new scene in mNextScene; mShown,
 * which is what gets drawn, catches up in applyPendingChange at the start of the next running
 * step. A Transition stands in for a scene in both mStack and mShown until finishTransition swaps
 * the incoming scene into its place.
 */
#include "engine/scene/Director.h"

#include <algorithm>
#include <chrono>

#include "engine/scene/Transition.h"

namespace engine {

namespace {
double steadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// The action manager steps before every per-frame update, so updates see this frame's motion.
constexpr int kActionPriority = INT_MIN;
}  // namespace

Director& Director::instance() {
    // Never destroyed: nodes freed during shut-down still reach the scheduler.
    static Director* director = new Director();
    return *director;
}

Director::Director() : mClock(steadySeconds) {
    mScheduler.scheduleUpdate(&mActionManager, kActionPriority, [this](float dt) { mActionManager.update(dt); });
}

void Director::setClock(std::function<double()> clock) {
    mClock = clock ? std::move(clock) : steadySeconds;
    // Readings of two different clocks cannot be subtracted, so the next frame takes the fixed
    // interval instead.
    mRestarted = true;
}

// Scene stack

bool Director::requestChange(Scene* next, bool cleanupCurrent) {
    mNextScene = next;
    mCleanupCurrent = cleanupCurrent;
    return true;
}

void Director::runWithScene(Scene* scene) {
    if (!mStack.empty()) {
        replaceScene(scene);
        return;
    }
    if (!scene) return;
    mStack.emplace_back(scene);
    requestChange(scene, true);
}

bool Director::replaceScene(Scene* scene) {
    if (!scene || isSceneChangePending() || isInTransition()) return false;
    // Only the stack lets go here; mShown still holds the old scene and draws it until the change
    // is applied.
    if (mStack.empty())
        mStack.emplace_back(scene);
    else
        mStack.back() = scene;
    return requestChange(scene, true);
}

bool Director::pushScene(Scene* scene) {
    if (!scene || isSceneChangePending() || isInTransition() || mStack.empty()) return false;
    mStack.emplace_back(scene);
    return requestChange(scene, false);
}

bool Director::popScene() {
    if (mStack.size() < 2 || isSceneChangePending() || isInTransition()) return false;
    mStack.pop_back();
    return requestChange(mStack.back(), true);
}

bool Director::popScene(Transition* transition) {
    if (!transition || mStack.size() < 2 || isSceneChangePending() || isInTransition()) return false;
    if (transition->incoming() != previousScene()) return false;
    // With A below B and a transition T to A, the stack goes from A, B to A and then to T;
    // finishTransition later puts A back.
    mStack.pop_back();
    mStack.back() = transition;
    return requestChange(transition, true);
}

Scene* Director::runningScene() const {
    if (auto* transition = dynamic_cast<Transition*>(mShown.get())) return transition->incoming();
    return mShown;
}

Scene* Director::previousScene() const { return mStack.size() >= 2 ? mStack[mStack.size() - 2].get() : nullptr; }

bool Director::isInTransition() const { return dynamic_cast<Transition*>(mShown.get()) != nullptr; }

void Director::applyPendingChange() {
    if (!mNextScene) return;
    Ref<Scene> next = std::move(mNextScene);
    // Emptied before any hook runs, so the onEnter of a plain scene may ask for a further change,
    // which then waits for the next frame.
    mNextScene.reset();
    Ref<Scene> previous = mShown;
    mDispatcher.cancelAllTouches();
    if (auto* transition = dynamic_cast<Transition*>(next.get())) {
        // No exit hooks run here: the transition is handed the old scene together with the
        // clean-up flag.
        transition->setOutgoing(previous, mCleanupCurrent);
        mShown = next;
        transition->onEnter();
        return;
    }
    if (previous) {
        previous->onExitTransitionDidStart();
        previous->onExit();
        if (mCleanupCurrent) previous->cleanup();
    }
    mShown = next;
    next->onEnter();
    next->onEnterTransitionDidFinish();
}

void Director::finishTransition(Transition* transition, Scene* incoming) {
    for (auto& scene : mStack)
        if (scene == transition) scene = incoming;
    if (mShown == transition) mShown = incoming;
}

// Frames

void Director::step(float dt) {
    if (!mAnimating) {
        // A change asked for while the loop is stopped stays pending until it runs again.
        AutoreleasePool::drain();
        return;
    }
    mFrameDelta = dt;
    ++mFrames;
    applyPendingChange();
    mScheduler.update(dt);
    if (mRenderer) drawScene(*mRenderer);
    AutoreleasePool::drain();
}

void Director::mainLoop() {
    if (!mAnimating) return;
    const double time = now();
    float dt = mAnimationInterval;
    // After a stall of 3 seconds dt is 0.25, and a clock that went backwards gives 0.
    if (!mRestarted) dt = std::clamp(float(time - mLastTime), 0.0f, kMaxFrameTime);
    mRestarted = false;
    mLastTime = time;
    step(dt);
}

void Director::stopAnimation() {
    mAnimating = false;
    mFrameDelta = 0;
}

void Director::startAnimation() {
    mAnimating = true;
    mRestarted = true;
}

void Director::drawScene(Renderer& renderer) {
    if (mShown) mShown->visit(renderer, Transform(1));
}

void Director::reset() {
    mDispatcher.cancelAllTouches();
    Ref<Scene> shown = std::move(mShown);
    mShown.reset();
    if (shown) {
        shown->onExitTransitionDidStart();
        shown->onExit();
        shown->cleanup();
    }
    // These scenes are not entered now, so they need clean-up but no exit hooks.
    for (auto& scene : mStack)
        if (scene != shown) scene->cleanup();
    mStack.clear();
    mNextScene.reset();
    shown.reset();
    AutoreleasePool::drain();
    mScheduler.clear();
    mActionManager.clear();
    mDispatcher.clear();
    // Clearing the scheduler also dropped the entry made in the constructor, without which no
    // action would advance.
    mScheduler.scheduleUpdate(&mActionManager, kActionPriority, [this](float dt) { mActionManager.update(dt); });
    mAnimating = true;
    mRestarted = true;
    mFrameDelta = 0;
    mFrames = 0;
}

}  // namespace engine
