#pragma once

#include <functional>

#include "Classes/common/window/CWindowBase.h"

class CCharacter;
class CNewPartnerWindow;
namespace engine {
class Sprite;
}

// The celebration's panel, read from "CNewPartnerWindow": the partner in pixels under a cracker and three lines on
// who joined and what the partner's chef gains.
class CNewPartnerWindowLayer : public CWindowLayerOf<CNewPartnerWindowLayer, CNewPartnerWindow> {
public:
    static constexpr int kJoinedTag = 1;
    static constexpr int kLevelTag = 2;
    static constexpr int kJobsTag = 3;

    void setup(unsigned characterID);
    void showCracker();
    void showButton();

    engine::Node* mpCharacterNode = nullptr;
    engine::Sprite* mpCracker = nullptr;
    CCharacter* figure = nullptr;

protected:
    void bind(CLayoutBindings& layout) override;
    void loaded() override;
};

// Shown on the square once a chef's partner has joined. A tap beside it does nothing; its close button comes up
// after two seconds, and the closed callback runs as the window starts to close.
class CNewPartnerWindow : public CWindowBase {
public:
    static constexpr float kButtonDelay = 2.0f;
    static constexpr float kButtonSeconds = 0.2f;

    bool init() override;
    void setup(unsigned characterID);
    void show(std::function<void()> closedCallback);
    void onCloseButtonPushed() override;
    CNewPartnerWindowLayer* layer() const { return mLayer; }

protected:
    void onWindowShown() override;

private:
    CNewPartnerWindowLayer* mLayer = nullptr;
    std::function<void()> mClosedCallback;
};
