#pragma once

#include "Classes/common/CCCBLayer.h"
#include "Classes/scenes/CBaseScene.h"

class CDebugPicnicScene;
class CPicnicEventAnimation;
namespace engine {
class ControlButton;
class Label;
}  // namespace engine

// Plays the outing animations of the twelve chefs over their home square, one group of lines at a time, with
// pausing and single frames.
class CDebugPicnicLayer : public CCCBLayer<CDebugPicnicLayer> {
public:
    static constexpr unsigned kCharacters = 12;
    static constexpr unsigned kAnimations = 3;

    void setupAnimation(unsigned characterId, unsigned animationNo, unsigned dialogueNo);
    void updateButtonState();
    void changeState();

    void onButtonPushed(unsigned characterId) { setupAnimation(characterId, 1, 0); }
    void onNextAnimeButtonPushed();
    void onScriptButtonPushed();
    void onReplayButtonPushed() { setupAnimation(mCharacterId, mAnimationNo, mDialogueNo); }
    void onStepButtonPushed(bool forward);

    CPicnicEventAnimation* animation() const { return mAnimation; }
    unsigned characterId() const { return mCharacterId; }
    unsigned animationNo() const { return mAnimationNo; }
    unsigned dialogueNo() const { return mDialogueNo; }
    void setScene(CDebugPicnicScene* scene) { mScene = scene; }

    engine::Label* mpTitleLabel = nullptr;
    engine::Label* mpProgressLabel = nullptr;
    engine::Label* mpPausedLabel = nullptr;
    engine::Node* mpBgNode = nullptr;
    engine::Node* mpButtonNode = nullptr;
    engine::Node* mpControlNode = nullptr;
    engine::Node* mpCharacterNode = nullptr;
    engine::ControlButton* mpChangeStateButton = nullptr;

protected:
    void bind(CLayoutBindings& layout) override;
    void onNodeLoaded() override;

private:
    CDebugPicnicScene* mScene = nullptr;
    CPicnicEventAnimation* mAnimation = nullptr;
    unsigned mCharacterId = 0;
    unsigned mAnimationNo = 1;
    unsigned mDialogueNo = 0;
};

// The outing animation previewer. Nothing of the game leads here; the driver opens it.
class CDebugPicnicScene : public CBaseScene {
public:
    static CDebugPicnicScene* create() { return engine::create<CDebugPicnicScene>(); }
    bool init() override;
    void onEnter() override;
    void startGame();
    CDebugPicnicLayer* layer() const { return mLayer; }

private:
    CDebugPicnicLayer* mLayer = nullptr;
};
