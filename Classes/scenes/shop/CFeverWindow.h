#pragma once

#include <functional>

#include "Classes/common/window/CWindowBase.h"

class CFeverWindow;
namespace engine {
class Label;
class ControlButton;
}  // namespace engine

// The egg fever's panel, read from "CFeverWindow": what the fever does, its price in golden eggs (red when the
// player has too few), the fever button and the way to the egg shop.
class CFeverWindowLayer : public CWindowLayerOf<CFeverWindowLayer, CFeverWindow> {
public:
    void updateParameters(unsigned category);

    engine::Label* mpCostLabel = nullptr;
    engine::ControlButton* mpFeverButton = nullptr;

protected:
    void bind(CLayoutBindings& layout) override;
};

// Opened by the skill button before the gauge is full: golden eggs buy an egg fever, which refills every dish and
// sells all of it at once. The price follows the eggs the player holds, also while the egg shop is bought from.
class CFeverWindow : public CWindowBase {
public:
    static constexpr float kRefreshSeconds = 1.0f;
    static constexpr const char* kRefreshKey = "update";
    static constexpr unsigned kTutorialFeverWindow = 48;

    bool init() override;
    // With autoRefresh the price and the button are checked again every second.
    void setup(unsigned category, bool autoRefresh);
    void setFeverCallback(std::function<void()> callback) { mFeverCallback = std::move(callback); }
    void updateParameters();
    void onFeverButtonPushed();
    void onBuyButtonPushed();
    CFeverWindowLayer* layer() const { return mLayer; }

protected:
    void onWindowShown() override;

private:
    CFeverWindowLayer* mLayer = nullptr;
    unsigned mCategory = 0;
    std::function<void()> mFeverCallback;
};
