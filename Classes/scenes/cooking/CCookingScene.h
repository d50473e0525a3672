#pragma once

#include <functional>
#include <vector>

#include "Classes/common/CCCBLayer.h"
#include "Classes/database/CCharacterData.h"
#include "Classes/database/CFoodData.h"
#include "Classes/scenes/CBaseScene.h"
#include "Classes/scenes/cooking/CCookingResultScene.h"
#include "Classes/scenes/development/CComboUnit.h"

class CCookingLayer;

// The short show between "make" and the verdict: the base dish and the special ingredients rise from the foot of
// the screen, spiralling in about each other, and fly off the top. It decides nothing: the result scene is built,
// and judges the combination, when this scene is set up; the end of the show or a tap hands over to it.
class CCookingScene : public CBaseScene {
public:
    static constexpr float kResultFade = 1.0f;
    static constexpr float kTapMusicFade = 1.0f;
    static constexpr float kSoundDelay = 0.3f;

    static CCookingScene* create() { return engine::create<CCookingScene>(); }
    bool init() override;
    void onEnterTransitionDidFinish() override;

    void setup(const CFoodData& target, const CComboUnit& combo);
    void nextScene();

    const CMainCharacterData& getChef() const { return chef; }
    const CComboUnit& getComboUnit() const { return comboUnit; }
    CCookingResultScene* getResultScene() const { return mpResultScene.get(); }
    CCookingLayer* getLayer() const { return mpLayer; }

private:
    CCookingLayer* mpLayer = nullptr;
    CMainCharacterData chef;
    CFoodData targetFood;
    CComboUnit comboUnit;
    // Held until the scene change takes it over; released with this scene if it never moves on.
    engine::Ref<CCookingResultScene> mpResultScene;
    bool movedOn = false;
};

// The show itself, read from "CCookingLayer" (which binds nothing): one node per ingredient on a shrinking, tilting
// ring, each trailing sparks.
class CCookingLayer : public CCCBLayer<CCookingLayer> {
public:
    static constexpr float kShowSeconds = 2.2f;
    static constexpr float kStuffScale = 4.0f;
    static constexpr float kStartY = -300;
    static constexpr float kFullTurn = 6.283184f;
    static constexpr float kTurns = 18.849552f;
    static constexpr float kStartRadius = 300;
    static constexpr float kRadiusShrink = 0.9f;
    static constexpr float kScaleShrink = 0.25f;

    void setScene(CCookingScene* scene) { mpScene = scene; }
    CCookingScene* getScene() const { return mpScene; }
    void showStuffs(const CComboUnit& combo, std::function<void()> onFinished);
    void update(float dt) override;
    const std::vector<engine::Node*>& getStuffNodes() const { return stuffNodes; }

protected:
    void onNodeLoaded() override;

private:
    CCookingScene* mpScene = nullptr;
    engine::Node* mpStuffsNode = nullptr;
    std::vector<engine::Node*> stuffNodes;
    float angleStep = 0;
    float elapsedTime = 0;
    std::function<void()> finishCallback;
};
