#pragma once

#include <functional>

#include "Classes/common/window/CWindowBase.h"
#include "Classes/database/CCharacterData.h"
#include "Classes/utility/CTimer.h"

class CAddExpWindow;
class CHomeScene;
class CCharacter;
namespace engine {
class Label;
}

class CAddExpWindowLayer : public CWindowLayerOf<CAddExpWindowLayer, CAddExpWindow> {
public:
    // A chef's skill experience at some point of the gain.
    struct ExpData {
        unsigned exp = 0;
        unsigned need = 0;  // 0 at the level cap
        unsigned level = 0;
    };
    static constexpr unsigned kLevelCap = 50;
    static constexpr int kIconTag = 1;
    static constexpr int kLevelTag = 2;
    static constexpr int kBarTag = 3;
    static constexpr int kExpTag = 4;

    void setup(unsigned characterID, unsigned exp);
    ExpData calcAddedExpData(unsigned added) const;
    void updateGauge(const ExpData& data);
    void updateSkillEffectLabel(unsigned level);
    void showExpValue();
    void startGaugeAnimation();
    void updateAnimation(float dt);
    unsigned getLevelUps() const { return mLevelUps; }

    engine::Label* mpLevelUpLabel = nullptr;
    engine::Label* mpSkillEffectLabel = nullptr;
    engine::Node* mpGaugeNode = nullptr;
    engine::Node* mpCharacterNode = nullptr;

protected:
    void bind(CLayoutBindings& layout) override;
    void loaded() override;

private:
    void popLevelUp();

    CCharacter* mFigure = nullptr;
    unsigned mStartExp = 0;
    unsigned mStartNeed = 0;
    unsigned mStartLevel = 0;
    unsigned mShownLevel = 0;
    unsigned mGain = 0;
    unsigned mLevelUps = 0;
    CCharacterData mChef;
    CTimer mGaugeTimer;
};

// Gives skill experience to one chef and shows it going in: the gain pops up, the bar fills over 2.7 s with a cheer
// at every level, and the window closes by itself. The experience is saved the moment the window is set up, so
// closing it early loses nothing.
class CAddExpWindow : public CWindowBase {
public:
    static constexpr float kGaugeSeconds = 2.7f;
    static constexpr float kHoldSeconds = 1.5f;
    static constexpr unsigned kAchievementSkillLevel = 4;

    static CAddExpWindow* create() { return engine::create<CAddExpWindow>(); }
    bool init() override;
    void setup(unsigned characterID, unsigned exp);
    void show(std::function<void()> callback);
    // Closes without the click, as the window does by itself once the gauge has filled.
    void close() { dismiss(true); }
    CAddExpWindowLayer* layer() const { return mLayer; }
    // Kept for the opener on the square; the window itself never uses it.
    virtual CHomeScene* getHomeScene() const { return mHomeScene; }
    virtual void setHomeScene(CHomeScene* scene) { mHomeScene = scene; }

protected:
    void onWindowShown() override;
    void onWindowDismissed() override;

private:
    CHomeScene* mHomeScene = nullptr;
    CAddExpWindowLayer* mLayer = nullptr;
    std::function<void()> mCloseCallback;
};
