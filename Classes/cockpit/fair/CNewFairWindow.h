#pragma once

#include <functional>

#include "Classes/common/window/CWindowBase.h"
#include "Classes/database/CTownData.h"

class CNewFairWindow;
namespace engine {
class Label;
class Sprite;
}  // namespace engine

// The announcement's panel, read from "CNewFairWindow": the fair's rank, name and description under a cracker.
class CNewFairWindowLayer : public CWindowLayerOf<CNewFairWindowLayer, CNewFairWindow> {
public:
    void setup(const CFairData& fair);
    void play();

    engine::Label* mpRankLabel = nullptr;
    engine::Label* mpNameLabel = nullptr;
    engine::Label* mpTextLabel = nullptr;
    engine::Sprite* mpCracker = nullptr;

protected:
    void bind(CLayoutBindings& layout) override;
    void loaded() override;

private:
    void burstCracker();
};

// Shown once for each fair held for the first time: the panel stretches open, a cracker bursts, and only then
// may the player close it.
class CNewFairWindow : public CWindowBase {
public:
    bool init() override;
    void setup(const CFairData& fair) { mLayer->setup(fair); }
    void show(std::function<void()> closeCallback);
    CNewFairWindowLayer* layer() const { return mLayer; }

protected:
    void onTouchBeside() override;
    void onWindowDismissed() override;

private:
    friend class CNewFairWindowLayer;
    CNewFairWindowLayer* mLayer = nullptr;
    std::function<void()> mCloseCallback;
};
