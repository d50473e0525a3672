#pragma once

#include <functional>

#include "Classes/common/window/CWindowBase.h"

class CMissionClearEffect;
namespace engine {
class Sprite;
}

// The banner's drawing, read from "CMissionClearEffect": the panel, its title, two sets of three flags and the
// gold cracker. Taps on the banner itself do nothing.
class CMissionClearEffectLayer : public CWindowLayerOf<CMissionClearEffectLayer, CMissionClearEffect> {
public:
    void play();
    void close();
    bool isClosable() const { return mClosable; }

    engine::Sprite* mpTextImage = nullptr;
    engine::Node* mpLeftFlagNode = nullptr;
    engine::Node* mpRightFlagNode = nullptr;
    engine::Sprite* mpCracker = nullptr;

protected:
    void bind(CLayoutBindings& layout) override;
    void loaded() override;

private:
    void raiseFlags();
    void burstCracker();

    bool mClosable = false;
};

// The celebration of a cleared time-limited mission: the banner stretches open, its title drops in, flags rise
// with a gong and a gold cracker bursts; from 2.1 s on a tap beside it closes it (once the story tutorial is
// over), and it closes by itself at 4.1 s.
class CMissionClearEffect : public CWindowBase {
public:
    bool init() override;
    void show(std::function<void()> completion);
    void dismiss(bool animated = true) override;
    void onCloseButtonPushed() override;
    CMissionClearEffectLayer* layer() const { return mLayer; }

protected:
    void onTouchBeside() override;
    void onWindowDismissed() override;

private:
    friend class CMissionClearEffectLayer;
    CMissionClearEffectLayer* mLayer = nullptr;
    std::function<void()> mCompletion;
};
