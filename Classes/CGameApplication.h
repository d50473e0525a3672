#pragma once

#include <functional>

namespace engine {
class Scene;
}

// The one object through which the host hands the game its process events: the launch, the move to the
// background and the return, and each frame. It runs the same with or without a window, so that a driver
// can step it at a fixed rate on its own clock.
class CGameApplication {
public:
    // The surface the game draws on.
    struct SurfaceAttributes {
        int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8;
    };
    using SceneFactory = std::function<engine::Scene*()>;
    static constexpr float kDesignWidth = 640;
    static constexpr float kDesignHeight = 1136;
    static constexpr float kFrameInterval = 1.0f / 60;

    static CGameApplication& instance();

    static SurfaceAttributes initGLContextAttrs() { return {}; }

    // The first scene of the game; the splash scene installs itself here.
    static void setFirstSceneFactory(SceneFactory factory);
    static bool hasFirstSceneFactory();

    bool applicationDidFinishLaunching();
    void applicationDidEnterBackground();
    void applicationWillEnterForeground();

    // One frame on the director's clock, as a window's loop runs it.
    void frame();
    // One frame of exactly dt seconds, as a driver runs it.
    void step(float dt);

    bool hasEnteredBackground() const { return mEnteredBackground; }

private:
    void deliverServices();

    bool mEnteredBackground = false;
};
