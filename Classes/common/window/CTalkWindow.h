#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Classes/common/window/CWindowBase.h"
#include "Classes/utility/CTimer.h"

class CColorLabel;
class CMovableCharacter;
class CTalkWindow;
namespace engine {
class Label;
class Sprite;
}  // namespace engine

class CTalkWindowLayer : public CWindowLayerOf<CTalkWindowLayer, CTalkWindow> {
public:
    void setName(const std::string& name);
    // A fresh text label in place of the current one, so that no colouring of the last line survives.
    void recreateLabel();
    // The text and the name plate keep the left of the box for the pixel portrait and its patch of grass, or take
    // it when there is none.
    void makeRoomForPortrait(bool portrait);

    engine::Node* mpFadeLayer = nullptr;
    engine::Label* mpTextLabel = nullptr;
    engine::Label* mpNameLabel = nullptr;
    engine::Node* mpNextButton = nullptr;
    engine::Node* mpCharacterNode = nullptr;
    engine::Sprite* mpFloorImage = nullptr;
    engine::Sprite* mpArrow = nullptr;
    // The markup of the line on screen; empty before the first.
    std::string currentText;

protected:
    void bind(CLayoutBindings& layout) override;
    void loaded() override;
    Claim claim() const override { return Claim::Nothing; }

private:
    int mFontSize = 0;
    float mTextX = 0;
    float mPlateX = 0;
};

// The speech box: a speaker's name, a text typed out a character at a time, an optional pixel portrait that slides
// in, and an arrow once the line is complete. It plays its lines one per tap and closes after the last. It lets
// touches through: taps reach it through the next button that covers the box.
class CTalkWindow : public CWindowBase {
public:
    struct MessageUnit {
        std::string name;
        std::string text;                // may hold "<c>" pairs and "<username>"
        std::function<void()> callback;  // run when the line starts
    };
    enum TalkState { TalkStateIdle = 0, TalkStateMoving = 1, TalkStateTyping = 2, TalkStateWaiting = 3 };

    bool init() override;
    void setup(unsigned characterId, std::vector<MessageUnit> units, std::function<void()> finishCallback);
    void setup(unsigned characterId, MessageUnit unit, std::function<void()> finishCallback);
    // Closes unless the guard objects.
    void dismiss(bool animated = true) override;
    void setFadeVisible(bool visible);
    void onNextButtonPushed();
    void update(float dt) override;

    TalkState getState() const { return mState; }
    CTalkWindowLayer* layer() const { return mLayer; }
    CMovableCharacter* getPortrait() const { return mPortrait; }

    // Asked by dismiss; false keeps the window open (its owner sets it up with the next lines).
    std::function<bool()> closeGuard;
    bool textSkipEnabled = true;
    bool autoPlay = false;
    float autoPlayInterval = 1.0f;

protected:
    void onWindowShown() override;

private:
    void appearCharacter();
    void showNextMessage();
    CColorLabel* text() const;

    CTalkWindowLayer* mLayer = nullptr;
    std::vector<MessageUnit> mUnits;
    unsigned mUnitIndex = 0;
    TalkState mState = TalkStateIdle;
    unsigned mShownCount = 0;
    CTimer mTypeTimer;
    CMovableCharacter* mPortrait = nullptr;
    unsigned mCharacterId = 0;
};

// A talk window added to the running scene just below its touch blocker, not set up and not shown.
CTalkWindow* TalkWindowOnRunningScene();
