#pragma once

#include <functional>

#include "Classes/common/window/CWindowBase.h"

class CTutorialWindow;
namespace engine {
class Sprite;
}

class CTutorialWindowLayer : public CWindowLayerOf<CTutorialWindowLayer, CTutorialWindow> {
public:
    engine::Sprite* mpImage = nullptr;

protected:
    void bind(CLayoutBindings& layout) override;
};

// A tutorial card. It cannot be closed for its first two seconds (unless the game was restarted): then its close
// button pops in, and the button or a tap beside the card closes it and runs the callback.
class CTutorialWindow : public CWindowBase {
public:
    bool init() override;
    // The card "pop_tutorial_N.png"; a missing one leaves the card empty.
    void setup(unsigned pictureNumber);
    void show(std::function<void()> closedCallback);

    CTutorialWindowLayer* layer() const { return mLayer; }

protected:
    engine::Ref<engine::Action> openingMotion() override;
    void onWindowOpened() override;

private:
    CTutorialWindowLayer* mLayer = nullptr;
};
