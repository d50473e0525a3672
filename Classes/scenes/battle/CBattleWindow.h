#pragma once

#include <functional>

#include "Classes/common/window/CWindowBase.h"

class CBattleWindow;
class CHomeScene;
namespace engine {
class ControlButton;
class Label;
}  // namespace engine

class CBattleWindowLayer : public CWindowLayerOf<CBattleWindowLayer, CBattleWindow> {
public:
    engine::Label* mpNameLabel = nullptr;
    engine::Label* mpFirstBattleLabel = nullptr;
    engine::Label* mpMoneyCostLabel = nullptr;
    engine::Node* mpBattleInfoNode = nullptr;
    engine::Node* mpPenaltyNode = nullptr;
    engine::ControlButton* mpBattleButton = nullptr;
    engine::ControlButton* mpModeButton = nullptr;

    // The difficulty button's title for the saved flag.
    void setupHardButton();
    // The penalty countdown, or the battle button enabled once it has run out.
    void updateTime();
    // The difficulty button slides in from the right edge, after the ending or in hard mode.
    void showModeButton();

protected:
    void bind(CLayoutBindings& layout) override;
    void loaded() override;

private:
    glm::vec2 mModeButtonPosition{0, 0};
};

// The pop-up before a fan battle in the current town: the town's name, the last lost battle there or a line for a
// first battle, and after a loss the penalty countdown with the offer to pay the last battle's sales to fight at
// once. After the ending it also switches the difficulty. Its battle button calls the start callback unless no
// sales are forecast.
class CBattleWindow : public CWindowBase {
public:
    static constexpr const char* kTimeUpdateKey = "timeUpdate";

    bool init() override;
    void setup(unsigned townID);
    void show(std::function<void()> onStart);

    void onBattleButtonPushed();
    void onPayMoneyButtonPushed();
    void onModeButtonPushed();
    void onTownInfoButtonPushed();

    CBattleWindowLayer* layer() const { return mLayer; }
    unsigned getTownID() const { return mTownID; }
    // The home square that opened the window; its openers leave it unset.
    CHomeScene* getHomeScene() const { return mHomeScene; }
    void setHomeScene(CHomeScene* home) { mHomeScene = home; }

protected:
    void onWindowShown() override;
    void dismiss(bool animated = true) override;

private:
    CHomeScene* mHomeScene = nullptr;
    CBattleWindowLayer* mLayer = nullptr;
    std::function<void()> mOnStart;
    unsigned mTownID = 0;
};
