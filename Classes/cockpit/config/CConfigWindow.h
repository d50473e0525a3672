#pragma once

#include "Classes/common/window/CWindowBase.h"

class CConfigWindow;
namespace engine {
class ControlButton;
class Slider;
}  // namespace engine

// The settings panel, read from "CConfigWindow": two volume sliders and three on/off switches. Every change is
// saved at once and the volumes reach the sound player while the thumb moves.
class CConfigWindowLayer : public CWindowLayerOf<CConfigWindowLayer, CConfigWindow> {
public:
    void setupButtons();
    void onBgmValueChanged(float value);
    void onSeValueChanged(float value);
    void onSellButtonPushed();
    void onJobButtonPushed();
    void onRewardAdButtonPushed();

    engine::Node* mpBgmNode = nullptr;
    engine::Node* mpSeNode = nullptr;
    engine::ControlButton* mpSellButton = nullptr;
    engine::ControlButton* mpJobButton = nullptr;
    engine::ControlButton* mpRewardAdButton = nullptr;
    engine::Slider* mpBgmSlider = nullptr;
    engine::Slider* mpSeSlider = nullptr;

protected:
    void bind(CLayoutBindings& layout) override;
    void loaded() override;

private:
    engine::Slider* placeSlider(engine::Node* mark, float value, void (CConfigWindowLayer::*changed)(float));
};

// The settings window of the main menu. Its controls act at once, whether or not the window has fully opened.
class CConfigWindow : public CWindowBase {
public:
    bool init() override;
    // Asks the platform for leave to post notifications, on every push of either notification switch.
    void onNotificationButtonPushed();
    CConfigWindowLayer* layer() const { return mLayer; }

private:
    CConfigWindowLayer* mLayer = nullptr;
};
