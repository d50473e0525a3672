#pragma once

#include <functional>

#include "Classes/common/window/CWindowBase.h"

class CCharacter;
class CHomeScene;
class CWagonUpgradeWindow;
namespace engine {
class Label;
class Sprite;
}  // namespace engine

class CWagonUpgradeWindowLayer : public CWindowLayerOf<CWagonUpgradeWindowLayer, CWagonUpgradeWindow> {
public:
    engine::Label* mpLevelUpLabel = nullptr;
    engine::Sprite* mpWagonNode = nullptr;
    engine::Node* mpCharacterNode = nullptr;

protected:
    void bind(CLayoutBindings& layout) override;
};

// A wagon reaching a new level: the player walks in, the wagon grows out of a puff of smoke into its new look and
// the level-up letters hop one by one; then the window closes by itself. Nothing in the game opens it yet.
class CWagonUpgradeWindow : public CWindowBase {
public:
    static constexpr unsigned kPlayer = 7;

    bool init() override;
    void setup(unsigned level);
    void show(std::function<void()> closed);

    CHomeScene* getHomeScene() const { return mHomeScene; }
    void setHomeScene(CHomeScene* scene) { mHomeScene = scene; }
    CWagonUpgradeWindowLayer* layer() const { return mLayer; }
    CCharacter* getCharacter() const { return mCharacter; }

protected:
    void onWindowShown() override { startAnimation(); }

private:
    void startAnimation();
    void popLetters();

    CWagonUpgradeWindowLayer* mLayer = nullptr;
    CCharacter* mCharacter = nullptr;
    unsigned mLevel = 1;
    float mWagonScale = 1;
    CHomeScene* mHomeScene = nullptr;
};
