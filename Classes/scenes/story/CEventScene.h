#pragma once

#include <functional>

#include "Classes/common/event/CEventScreen.h"
#include "Classes/database/CFoodData.h"
#include "Classes/scenes/CBaseScene.h"

namespace engine {
class ControlButton;
}

// A scene whose only content is one event script, with a LOG button for the lines read so far and, for events that
// allow it, a SKIP button. What follows the event is the subclass's onFinish(), run once.
class CEventScene : public CBaseScene {
public:
    static constexpr float kSkipButtonRight = 100;
    static constexpr float kLogButtonRight = 16;
    static constexpr float kButtonTop = 64;
    static constexpr float kButtonFontSize = 24;

    void setup(unsigned eventNo, unsigned lineFilter, std::function<void()> onFinished);
    void onEnterTransitionDidFinish() override;

    virtual void onFinish() {}
    virtual bool isSkipEnabled() const { return false; }
    virtual bool isTextSkipEnabled() const { return true; }

    void onSkipButtonPushed();
    void onLogButtonPushed();
    // Ends the event once: a second arrival (the script's own ending after a skip) does nothing.
    void endEvent();

    CEventScreen* getScreen() const { return mScreen.get(); }
    engine::ControlButton* getSkipButton() const { return mSkipButton; }
    engine::ControlButton* getLogButton() const { return mLogButton; }
    bool isFinished() const { return mFinished; }

protected:
    void play();
    std::function<void()> mOnFinished;
    unsigned mLineFilter = 0;
    unsigned mEventNo = 0;

private:
    engine::ControlButton* makeButton(const char* title, float right, std::function<void()> action);

    // Kept for the scene's lifetime: the LOG button reads its log even after the screen has removed itself.
    engine::Ref<CEventScreen> mScreen;
    engine::ControlButton* mSkipButton = nullptr;
    engine::ControlButton* mLogButton = nullptr;
    bool mFinished = false;
};

// A character talk: always skippable; without a completion it returns to the scene below with the kingdom music.
class CTalkScene : public CEventScene {
public:
    void setup(unsigned eventNo, const std::string& title, std::function<void()> onFinished);
    void onFinish() override;
    bool isSkipEnabled() const override { return true; }
};

// The development talk of a dish, followed at once by the cooking of that dish from its own ingredients. Nothing
// in the game opens it yet.
class CCookingTalkScene : public CEventScene {
public:
    static constexpr unsigned kTalkEventOffset = 100;

    void setup(const CFoodData& food);
    void onFinish() override;
    bool isSkipEnabled() const override { return true; }

    const CFoodData& getFood() const { return mFood; }

private:
    CFoodData mFood;
};
