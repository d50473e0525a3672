#pragma once

#include "Classes/scenes/CBaseScene.h"
#include "Classes/utility/CTimer.h"

// The first scene of every run: shows the launch picture while it loads what the rest of the game takes for
// granted (atlases, master data, save data, sounds, the game's layout loaders, the server login and the remote
// parameters), then hands over to the title with a white fade.
class CSplashScene : public CBaseScene {
public:
    static constexpr const char* kLaunchPicture = "Default-568@2x.png";
    static constexpr float kAndroidInterval = 1.0f;
    static constexpr float kDesktopInterval = 0.001f;
    static constexpr float kTitleFade = 1.0f;

    // Makes the splash the application's first scene.
    static void install();

    bool init() override;
    void onEnterTransitionDidFinish() override;
    void update(float dt) override;

    void setup();
    static void setupResources();
    static void setupGameData();
    bool isSetUp() const { return mSetUp; }

private:
    CTimer mTimer;
    bool mSetUp = false;
};
