#pragma once

#include "Classes/scenes/CBaseScene.h"

// The bonus picture after the final battle won in hard mode; a tap, once taps are taken, leads home.
class COmakeScene : public CBaseScene {
public:
    static constexpr const char* kPicture = "bonus_image_640.png";
    static constexpr float kStoryPause = 1.0f;

    static COmakeScene* create();
    bool init() override;
    void onEnterTransitionDidFinish() override;

    void setFromStory(bool fromStory) { mFromStory = fromStory; }
    bool isTapEnabled() const { return mTapEnabled; }
    void skip();
    // The notice about playing again from the start; nothing opens it yet.
    void showReplayDescription();

private:
    bool mFromStory = false;
    bool mTapEnabled = false;
};
