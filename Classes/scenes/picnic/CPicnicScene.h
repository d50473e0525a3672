#pragma once

#include <functional>

#include "Classes/common/CCCBLayer.h"
#include "Classes/database/CCharacterData.h"
#include "Classes/scenes/CBaseScene.h"
#include "Classes/scenes/picnic/CPicnicRules.h"

class CHomeBackground;
class CMovableCharacter;
class CPicnicEventAnimation;
class CPicnicScene;
namespace engine {
class ControlButton;
}

// The heroine and the partner walking side by side; each walk's callback runs when one of them arrives.
class CPairWalkManager : public engine::Node {
public:
    static constexpr float kSpeed = 0.7f;
    static constexpr int kTalkTag = 100;

    static CPairWalkManager* create(const CCharacterData& partner);
    bool init(const CCharacterData& partner);
    // Leftwards across the screen, chatting; the callback when the heroine arrives.
    void talkingWalk(std::function<void()> done);
    void showTalkingWalkMessage();
    // Up the screen to face each other; the callback half a second after the partner arrives.
    void eventTalkWalk(std::function<void()> done);
    // In from the right to the treasure; both turn up when the partner arrives.
    void treasureWalk(std::function<void()> done);
    void showHeartEffect(const std::function<void()>& done);

    CMovableCharacter* heroine() const { return mHeroine; }
    CMovableCharacter* partner() const { return mPartnerFigure; }

private:
    CMovableCharacter* mHeroine = nullptr;
    CMovableCharacter* mPartnerFigure = nullptr;
    CCharacterData mPartner;
};

// The steps of an outing: the chatting walk, one or two animations, the hint talk when one is left, the treasure,
// the closing talk and the friendship. SKIP ends a walk or an animation; late ends of skipped ones are ignored.
class CPicnicLayer : public CCCBLayer<CPicnicLayer> {
public:
    enum PicnicStep {
        StepIdle = 0,
        StepTalkingWalk = 1,
        StepFirstAnimation = 2,
        StepSecondAnimation = 3,
        StepHintTalk = 4,
        StepTreasure = 5
    };
    using TreasureUnit = PicnicRules::TreasureUnit;

    void setup(const CCharacterData& partner);
    void start();
    void scrollBackground(float rate);
    void fadeOutIn(std::function<void()> middle);
    void onTalkingWalkFinished();
    void onPicnicAnimationFinished();
    void onAllAnimationFinished();
    bool startFairTalkIfNeeded();
    void getFairHint(unsigned town);
    void popLotCharacters();
    engine::Node* createTreasureNode(unsigned k);
    void onTreasureButtonPushed(engine::Node& sender);
    void popTreasure(const TreasureUnit& treasure, glm::vec2 point);
    void dismissLotCharacter(engine::Node* button);
    void getTreasure(const TreasureUnit& treasure);
    void finishTalk();
    void finishAction();
    void onSkipButtonPushed();

    void setScene(CPicnicScene* scene) { mScene = scene; }
    PicnicStep step() const { return mStep; }
    bool hasSecondAnimation() const { return mHasSecondAnimation; }
    CPairWalkManager* walker() const { return mWalker; }

    engine::Node* mpBgNode = nullptr;
    engine::Node* mpBgImageNode = nullptr;
    engine::Node* mpCharacterNode = nullptr;
    engine::Node* mpTreasureNode = nullptr;

protected:
    void bind(CLayoutBindings& layout) override;
    void onNodeLoaded() override;

private:
    void playTalk(unsigned eventNo, std::function<void()> done);

    CPicnicScene* mScene = nullptr;
    engine::ControlButton* mSkipButton = nullptr;
    CPairWalkManager* mWalker = nullptr;
    CPicnicEventAnimation* mFirstAnimation = nullptr;
    CPicnicEventAnimation* mSecondAnimation = nullptr;
    CHomeBackground* mBackground = nullptr;
    engine::Node* mFarNode = nullptr;
    CCharacterData mPartner;
    bool mHasSecondAnimation = false;
    bool mPicked = false;
    PicnicStep mStep = StepIdle;
};

// An outing with one partner, from the home square and back to it.
class CPicnicScene : public CBaseScene {
public:
    static CPicnicScene* create() { return engine::create<CPicnicScene>(); }
    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void setup(const CCharacterData& partner);
    void onPicnicFinished();
    CPicnicLayer* layer() const { return mLayer; }

private:
    void goHome();

    CPicnicLayer* mLayer = nullptr;
    CCharacterData mPartner;
    bool mStarted = false;
};
