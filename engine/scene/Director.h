#pragma once

#include <glm/glm.hpp>

#include <functional>
#include <vector>

#include "engine/actions/ActionManager.h"
#include "engine/core/Scheduler.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Scene.h"

namespace engine {

class Transition;

// Runs the frame loop and the scene stack. Scene changes asked for during a frame or an input callback take
// effect at the start of the next frame, never inside the call; while one is pending or a transition runs,
// further changes are refused (answer false) and the refused scene is freed like any other object nobody holds.
//
// A change without a transition gives the old scene onExitTransitionDidStart and onExit, and the new one onEnter
// and onEnterTransitionDidFinish. A scene covered by a pushed one exits without clean-up, so its actions,
// schedules and listeners pause until it comes back.
//
// During a transition the running scene is the incoming one, so code in its onEnter that opens windows on the
// running scene puts them there.
class Director {
public:
    static Director& instance();

    void runWithScene(Scene* scene);
    bool replaceScene(Scene* scene);
    bool pushScene(Scene* scene);
    // Pops back to the scene below the running one; popping the last scene is refused.
    bool popScene();
    // `transition` must lead to previousScene().
    bool popScene(Transition* transition);
    Scene* runningScene() const;
    // The scene below the running one on the stack, or null.
    Scene* previousScene() const;
    std::size_t sceneCount() const { return mStack.size(); }
    bool isInTransition() const;
    bool isSceneChangePending() const { return mNextScene != nullptr; }

    // One frame: the pending scene change, the actions, updates and schedules, drawing when a renderer is set,
    // and the autorelease pool. While the loop is stopped only the pool is drained. A host that begins and ends its own
    // frames leaves the renderer unset and calls drawScene after this.
    void step(float dt);
    // The host's frame: dt from the clock, except that the first frame after a start or a restart gets one frame
    // interval instead of the time away, and no frame gets more than kMaxFrameTime.
    void mainLoop();
    void stopAnimation();
    void startAnimation();
    bool isAnimating() const { return mAnimating; }

    void setAnimationInterval(float seconds) { mAnimationInterval = seconds; }
    float animationInterval() const { return mAnimationInterval; }
    // Seconds from any fixed point; the driver and tests replace it.
    void setClock(std::function<double()> clock);
    double now() const { return mClock(); }
    // Seconds in a frame's updates; 0 while stopped.
    float frameDelta() const { return mFrameDelta; }
    std::uint64_t frameCount() const { return mFrames; }

    void setDesignSize(glm::vec2 size) { mDesignSize = size; }
    glm::vec2 designSize() const { return mDesignSize; }
    void setRenderer(Renderer* renderer) { mRenderer = renderer; }
    Renderer* renderer() const { return mRenderer; }

    Scheduler& scheduler() { return mScheduler; }
    ActionManager& actionManager() { return mActionManager; }
    EventDispatcher& eventDispatcher() { return mDispatcher; }

    // Draws the running scene (or transition) now.
    void drawScene(Renderer& renderer);
    // Exits and drops every scene and ends every schedule and action, as at shut-down; tests start from here.
    void reset();

    static constexpr float kDefaultFrame = 1.0f / 60;
    static constexpr float kMaxFrameTime = 0.25f;

private:
    friend class Transition;
    Director();
    bool requestChange(Scene* next, bool cleanupCurrent);
    void applyPendingChange();
    void finishTransition(Transition* transition, Scene* incoming);

    std::vector<Ref<Scene>> mStack;  // may hold a transition in the running scene's place
    Ref<Scene> mShown;               // what is entered and drawn now
    Ref<Scene> mNextScene;
    bool mCleanupCurrent = true;

    Scheduler mScheduler;
    ActionManager mActionManager;
    EventDispatcher mDispatcher;
    Renderer* mRenderer = nullptr;

    std::function<double()> mClock;
    double mLastTime = 0;
    bool mRestarted = true;
    bool mAnimating = true;
    float mAnimationInterval = kDefaultFrame;
    float mFrameDelta = 0;
    std::uint64_t mFrames = 0;
    glm::vec2 mDesignSize{640, 1136};
};

}  // namespace engine
