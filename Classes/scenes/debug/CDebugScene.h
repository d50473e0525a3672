#pragma once

#include "Classes/scenes/CBaseScene.h"

// A developer's scene: one layer read from its layout file, and the way back to the title. Nothing of the game
// leads to one; the driver opens them.
class CDebugScene : public CBaseScene {
public:
    void startGame();
};

// The scene of one developer's layer, which finds the scene through setScene().
template <class Layer>
class CDebugSceneOf : public CDebugScene {
public:
    bool init() override {
        if (!CBaseScene::init()) return false;
        mLayer = addSceneLayer<Layer>(*this, Layer::kLayoutName);
        return mLayer != nullptr;
    }
    Layer* layer() const { return mLayer; }

private:
    Layer* mLayer = nullptr;
};
