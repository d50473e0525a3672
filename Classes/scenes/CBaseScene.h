#pragma once

#include <glm/glm.hpp>

#include <functional>
#include <string_view>

#include "engine/scene/Scene.h"
#include "engine/scene/Transition.h"

class CCockpit;
class CTutorialArrow;

namespace engine {
class Scale9Sprite;
}

// The base of every scene of the game: leaving for another scene with a fade (refused while the scene is
// still entering or already leaving), the status bar and game time while the scene is on screen, the
// decorative frame, a timed touch block, the tutorial hand, a vertical shake and the home music.
//
// A scene sets its flags in its own init() after the base one; everything else happens on entering.
class CBaseScene : public engine::Scene {
public:
    enum FrameType { FrameTypeNone = 0, FrameTypeScreen = 1, FrameTypeWide = 2 };
    static constexpr float kDefaultFade = engine::kDefaultFadeSeconds;
    static constexpr int kCockpitZOrder = 1;
    static constexpr int kFrameZOrder = 255;
    static constexpr int kTopZOrder = 2147483647;
    static constexpr int kShakeTag = 101;
    static constexpr float kShakeStep = 0.05f;
    static constexpr float kCockpitInterval = 1.0f;
    static constexpr const char* kCockpitUpdateKey = "cockpit_update";
    static constexpr const char* kFrameName = "frame_bg.png";
    // The centre of the frame picture: the top part holds the beam and, below the status band, the heads of
    // the posts, so only the posts' straight runs, the beam and the sill stretch.
    static constexpr engine::Rect kFrameInsets{48, 232, 64, 24};
    static constexpr int kWideFrameScreens = 5;

    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void onExitTransitionDidStart() override;

    // The application tells the running scene when the game leaves the screen and comes back.
    virtual void onEnterBackground() {}
    virtual void onResumeFromBackground() {}
    // Whether going to the background may write the save data while this scene runs; the story scene
    // answers false.
    virtual bool savesInBackground() const { return true; }
    // A window whose opaque panel hides all of the scene but the strip under the status bar has opened (true) or
    // begun to close (false): the scene may leave what lies under it out of drawing.
    virtual void setCoveredByWindow(bool) {}
    // Where the status bar goes; none puts it on the scene itself.
    virtual engine::Node* getCockpitParentNode() { return nullptr; }

    void changeScene(engine::Scene* scene, float seconds = kDefaultFade, engine::Color3B color = {0, 0, 0});
    void changeSceneImmediately(engine::Scene* scene) { changeScene(scene, 0); }
    void pushScene(engine::Scene* scene, float seconds = kDefaultFade, engine::Color3B color = {0, 0, 0});
    void popScene();
    void popScene(float seconds, engine::Color3B color = {0, 0, 0});

    // The running scene when it is one of the game's.
    static CBaseScene* getCurrentScene();
    // Shows a message on the running scene, or, while scenes change, on the next one once it has come in, so that
    // it is not lost with a scene on its way out.
    static void showMessageOnSettledScene(const std::string& title, const std::string& text);

    void setCockpitEnable(bool enable) { mCockpitEnable = enable; }
    void setTimeEnable(bool enable) { mTimeEnable = enable; }
    void setFrameType(FrameType type) { mFrameType = type; }
    bool isEntered() const { return mEntered; }

    // Swallows every touch for that long, then runs `then`.
    void blockTouch(float seconds, std::function<void()> then);
    void showPointArrow(glm::vec2 point);
    void dismissArrow();
    void moveFrame(float x, float y);
    void shake(float amplitude);
    static void playHomeBgm();
    // Leaves for the developer's menu; nothing of the game calls it.
    void showDebugMenu(engine::Node* sender);

    CCockpit* getCockpit() const { return mCockpit; }
    engine::Scale9Sprite* getFrame() const { return mFrame; }

protected:
    // Hands the back key (Escape on the desktop) to the host; a scene that answers it calls this in init().
    void listenForBackKey();

private:
    // The status bar and the tutorial hand are built elsewhere; these reach them (CBaseSceneParts.cpp).
    CCockpit* createCockpit();
    engine::Node* cockpitNode() const;
    void fillCockpit();
    void refreshCockpit();
    void tickCockpit();
    engine::Node* createTutorialArrow();
    void pointTutorialArrow(glm::vec2 point);
    void dismissTutorialArrow();

    void createFrame();

    bool mCockpitEnable = false;
    bool mTimeEnable = false;
    bool mEntered = false;
    bool mPushed = false;
    FrameType mFrameType = FrameTypeNone;
    CCockpit* mCockpit = nullptr;
    engine::Node* mTutorialArrow = nullptr;
    engine::Scale9Sprite* mFrame = nullptr;
};

// Reads a scene's layer from its layout file, gives it the scene and adds it to the scene; null when the file is
// missing or its root is another class.
template <class Layer, class SceneClass>
Layer* addSceneLayer(SceneClass& scene, std::string_view layoutName) {
    Layer* layer = Layer::createFromCCB(layoutName);
    if (!layer) return nullptr;
    layer->setScene(&scene);
    scene.addChild(layer);
    return layer;
}
