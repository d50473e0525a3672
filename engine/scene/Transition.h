#pragma once

#include "engine/scene/Scene.h"

namespace engine {

// A scene that stands in the running scene's place while it leads from the outgoing scene to `incoming`.
// At its start the outgoing scene gets onExitTransitionDidStart and the incoming one onEnter; both keep running.
// At its end the outgoing scene gets onExit (and its clean-up unless it was covered by a push) and the incoming
// one onEnterTransitionDidFinish, by then the running scene.
class Transition : public Scene {
public:
    bool init(Scene* incoming, float duration);
    Scene* incoming() const { return mIncoming; }
    Scene* outgoing() const { return mOutgoing; }
    float duration() const { return mDuration; }
    // 0 at the start, 1 at the end.
    float progress() const;

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void update(float dt) override;

protected:
    static void visitScene(Scene* scene, Renderer& renderer);
    float elapsed() const { return mElapsed; }
    void setElapsed(float elapsed) { mElapsed = elapsed; }

private:
    friend class Director;
    void setOutgoing(Scene* outgoing, bool cleanupOutgoing);
    void finish();

    Ref<Scene> mIncoming;
    Ref<Scene> mOutgoing;
    bool mCleanupOutgoing = true;
    float mDuration = 0;
    float mElapsed = 0;
};

// Fades the outgoing scene out to a colour in the first half and the incoming scene in from it in the second.
// When waitForPictures is set, the screen stays covered between the two while pictures asked for are still being
// decoded, so that the incoming scene is first drawn with its pictures in place and no frame waits for them all.
// It is off by default, so that a fade lasts a set number of steps.
class FadeTransition : public Transition {
public:
    static void waitForPictures(bool wait);

    bool init(Scene* incoming, float duration, Color3B color);
    void update(float dt) override;
    void visit(Renderer& renderer, const Transform& parentTransform) override;

private:
    Color3B mColor;
};

constexpr float kDefaultFadeSeconds = 0.2f;

FadeTransition* fade(Scene* incoming, float seconds = kDefaultFadeSeconds, Color3B color = {0, 0, 0});

}  // namespace engine
