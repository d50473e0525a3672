#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "Classes/common/window/CWindowBase.h"
#include "Classes/database/CTownData.h"
#include "Classes/scenes/battle/CBattleRules.h"

class CBattleScreen;
class CBattleVisitor;
class CBattleVisitorManager;
class CBattleVisitorSelector;
namespace engine {
class ClippingRectangleNode;
class ControlButton;
class Label;
class Sprite;
}  // namespace engine

// What the battle asks of the scene that opened it: the talks before and after, and the town tree's growth.
class CBattleStage {
public:
    virtual ~CBattleStage() = default;
    virtual void onBattleStartTalk(std::function<void()> done) = 0;
    virtual void onBattleWinTalk(std::function<void()> done) = 0;
    virtual void onBattleLoseTalk(std::function<void()> done) = 0;
    virtual void showTreeGrowEffect(std::function<void()> done) = 0;
};

// A firework over the town after a win: a tinted spark ring that plays its frames at a random point and goes.
class CBattleFireworks : public engine::Node {
public:
    static void launch(engine::Node& parent);

private:
    engine::Sprite* mSprite = nullptr;
};

// The gauge over the street: the player's share as the bar's width, both sales, and the two-digit timer.
struct CBattleGauge {
    enum Tag : int { TagBar = 1, TagPlayer = 2, TagRival = 3, TagTimer = 4 };
    void setRootNode(engine::Node* root);
    // A timer digit: display face, outlined.
    static engine::Label* createLabel();
    void setVendraSales(unsigned sales);
    void setGomanSales(unsigned sales);
    void setTime(unsigned seconds);
    void startWaveAnimation();
    void stopWave();

    engine::Node* root = nullptr;
    engine::Sprite* bar = nullptr;
    engine::Label* player = nullptr;
    engine::Label* rival = nullptr;
    engine::Label* digits[2] = {nullptr, nullptr};
    float share = 0.5f;
};

class CBattleScreenLayer : public CWindowLayerOf<CBattleScreenLayer, CBattleScreen> {
public:
    static constexpr const char* kTimeKey = "time";
    static constexpr const char* kWaitKey = "waitForFinish";

    engine::Node* mpClippingLayer = nullptr;
    engine::Node* mpCarNode = nullptr;
    engine::Node* mpCarChefNode = nullptr;
    engine::Node* mpGomanNode = nullptr;
    engine::Node* mpCharacterNode = nullptr;
    engine::Node* mpGaugeNode = nullptr;
    engine::Node* mpBalloonNode = nullptr;
    engine::Node* mpVendraSkillNode = nullptr;

    void setupBattle(const CBattleBalance& balance, const CTownData& town);
    void showStartEffect();
    void startVisiting();
    void updateTime(float dt);
    void onBalloonBurst(unsigned visitors);
    void showCracker();
    void onBalloonButtonPushed();
    void onVendraSkillButtonPushed();
    void waitForFinish();
    void dismissScreen();
    // The town's panel under the rank-up board, its new star flashing; then the window closes.
    void showFanRankUpEffect();
    // The win picture with its jingle; then the window folds away, fireworks rise and the town tree grows.
    void showWinEffect();

    unsigned playerSales() const { return mPlayerSales; }
    unsigned rivalSales() const { return mRivalSales; }
    const CBattleBalance& balance() const { return mBalance; }
    const CBattleBalloon& balloon() const { return mBalloon; }
    CBattleVisitorSelector* selector() const { return mSelector; }
    CBattleVisitorManager* visitors() const { return mManager; }
    bool isPaused() const { return mClock.isPaused(); }
    unsigned calledTotal() const { return mCalledTotal; }

protected:
    void bind(CLayoutBindings& layout) override;
    void loaded() override;

private:
    void onVisitor(CBattleVisitor* visitor);
    void onPurchase(CBattleVisitor& visitor);
    void popBalloon(unsigned level);
    void pauseTimer();
    void resumeTimer();
    void onGomanSkillEvent();
    void onVendraSkillEvent();
    void playEvent(unsigned eventNo, std::function<void()> done);
    void invokeGomanSkill();
    void showVendraSkillButton();
    void invokeVendraSkill();
    void showTimeUpEffect();
    void showLoseEffect();
    void showTreeGrowEffet();
    void showFireworks();
    engine::Node* showResultPicture(const char* frameName);
    void onResultEffectFinished();
    engine::Node* dimmedFrame();

    CBattleBalance mBalance;
    CBattleClock mClock{mBalance};
    CBattleBalloon mBalloon{CBattleBalance::kBaseTopLevel};
    CBattleGauge mGauge;
    CTownData mTown;
    engine::Node* mBalloonPicture = nullptr;
    engine::ControlButton* mBalloonButton = nullptr;
    engine::Label* mBalloonText = nullptr;
    engine::ClippingRectangleNode* mVisitorClip = nullptr;
    CBattleVisitorManager* mManager = nullptr;
    CBattleVisitorSelector* mSelector = nullptr;
    unsigned mPlayerSales = 0;
    unsigned mRivalSales = 0;
    unsigned mCalledTotal = 0;
    bool mCallMessageShowing = false;
    bool mBalloonAnimating = false;
    bool mSkillPushed = false;
};

// The fan battle itself: a window over the battle scene where, for a fixed time, visitors walk to the player's
// wagon and the rival's store and buy. The player bursts a call balloon for more visitors; when the time is up and
// the street is empty the side with the higher sales wins, its effect plays, and the window reports both totals.
class CBattleScreen : public CWindowBase {
public:
    bool init() override;
    // The balance of the battle at the town, from the save data.
    void setup(unsigned townID);
    void setStage(CBattleStage* stage) { mStage = stage; }
    void show(std::function<void(unsigned player, unsigned rival)> onResult);

    void onScreenShown();
    void onScreenDismissed();
    CBattleStage* stage() const { return mStage; }
    const CTownData& town() const { return mTown; }
    CBattleScreenLayer* layer() const { return mLayer; }

protected:
    engine::Ref<engine::Action> openingMotion() override;
    void onWindowShown() override { onScreenShown(); }

private:
    CBattleScreenLayer* mLayer = nullptr;
    std::function<void(unsigned, unsigned)> mOnResult;
    CBattleStage* mStage = nullptr;
    CTownData mTown;
};
