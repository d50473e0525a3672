#pragma once

#include <functional>

#include "Classes/common/window/CWindowBase.h"

class CReplayWindow;
class CNextMissionWindow;
namespace engine {
class Label;
}

class CReplayWindowLayer : public CWindowLayerOf<CReplayWindowLayer, CReplayWindow> {
protected:
    void bind(CLayoutBindings& layout) override;
};

// Asks whether to play again from the start, keeping part of the progress; a second confirmation starts it.
class CReplayWindow : public CWindowBase {
public:
    bool init() override;
    void setCompletion(std::function<void()> completion) { mCompletion = std::move(completion); }
    void onReplayButtonPushed();
    CReplayWindowLayer* layer() const { return mLayer; }

private:
    CReplayWindowLayer* mLayer = nullptr;
    std::function<void()> mCompletion;
};

class CNextMissionWindowLayer : public CWindowLayerOf<CNextMissionWindowLayer, CNextMissionWindow> {
public:
    engine::Label* mpTitleLabel = nullptr;
    engine::Label* mpMoneyLabel = nullptr;
    engine::Label* mpHappyLabel = nullptr;

protected:
    void bind(CLayoutBindings& layout) override;
};

// What the next player rank needs: the sales and the happiness still to gather.
class CNextMissionWindow : public CWindowBase {
public:
    bool init() override;
    void setup(unsigned rank);
    void show(std::function<void()> onClosed);
    CNextMissionWindowLayer* layer() const { return mLayer; }

protected:
    // A tap beside the panel closes only once the story tutorial is over.
    void onTouchBeside() override;

private:
    using CWindowBase::show;
    CNextMissionWindowLayer* mLayer = nullptr;
};
