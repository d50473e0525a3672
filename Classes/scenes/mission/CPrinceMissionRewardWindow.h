#pragma once

#include <functional>

#include "Classes/common/window/CWindowBase.h"

class CHomeScene;
class CPrinceMissionRewardWindow;
namespace engine {
class Label;
}

// The reward's panel, read from "CPrinceMissionRewardWindow": the EXP to give and one panel for each chef, tagged
// with the chef's id, showing the chef's skill level and EXP bar.
class CPrinceMissionRewardWindowLayer
    : public CWindowLayerOf<CPrinceMissionRewardWindowLayer, CPrinceMissionRewardWindow> {
public:
    static constexpr int kIconTag = 1, kLevelTag = 2, kBarTag = 3, kExpTag = 4;

    void setup();

    engine::Label* mpExpLabel = nullptr;
    engine::Node* mpChefNode = nullptr;

protected:
    void bind(CLayoutBindings& layout) override;

private:
    void fillChef(engine::Node& panel, unsigned chefID);
};

// The reward of a cleared time-limited set: the player picks the chef who gets its skill EXP. The choice closes the
// mission window and opens the experience window, which reopens the mission window with the next set; closing
// without a choice keeps the reward for later.
class CPrinceMissionRewardWindow : public CWindowBase {
public:
    bool init() override;
    void setup() { mLayer->setup(); }
    void onGetButtonPushed(unsigned chefID);
    // Run once a chef has been chosen.
    void setCompletion(std::function<void()> completion) { mCompletion = std::move(completion); }

    CHomeScene* getHomeScene() const { return mHomeScene; }
    void setHomeScene(CHomeScene* scene) { mHomeScene = scene; }
    CPrinceMissionRewardWindowLayer* layer() const { return mLayer; }

private:
    CPrinceMissionRewardWindowLayer* mLayer = nullptr;
    CHomeScene* mHomeScene = nullptr;
    std::function<void()> mCompletion;
};
