#pragma once

#include "Classes/common/CCCBLayer.h"
#include "Classes/database/CJobData.h"
#include "Classes/scenes/CBaseScene.h"

class CDebugJobScene;
class CJobCharacter;
namespace engine {
class ControlButton;
class Label;
}  // namespace engine

// Plays every job act of the six chefs over the first town's square, with or without the partner's figure, one
// group of job lines at a time, with pausing and single frames.
class CDebugJobLayer : public CCCBLayer<CDebugJobLayer> {
public:
    static constexpr unsigned kChefs = 6;
    static constexpr unsigned kJobsPerChef = 6;
    static constexpr unsigned kNormalAct = 1;
    static constexpr unsigned kSpecialAct = 2;

    void setupJob(unsigned chef, unsigned jobNo, unsigned act, unsigned group);
    void updateButtonState();
    void changeState();

    void onButtonPushed(unsigned chef) { setupJob(chef, 1, kNormalAct, 0); }
    void onStepButtonPushed(bool forward);
    void onChangeActionButtonPushed() { setupJob(mChef, mJobNo, mAct == kNormalAct ? kSpecialAct : kNormalAct, 0); }
    void onPartnerButtonPushed();
    void onReplayButtonPushed() { setupJob(mChef, mJobNo, mAct, mGroup); }
    void onScriptButtonPushed();
    void onNextJobButtonPushed();
    void onPrevJobButtonPushed();

    CJobCharacter* figure() const { return mFigure; }
    unsigned chef() const { return mChef; }
    unsigned jobNo() const { return mJobNo; }
    unsigned act() const { return mAct; }
    unsigned group() const { return mGroup; }
    bool isPartnerView() const { return mPartnerView; }
    void setScene(CDebugJobScene* scene) { mScene = scene; }
    CDebugJobScene* getScene() const { return mScene; }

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
    static CJobData jobOf(unsigned chef, unsigned jobNo);
    // The partner's side is shown only for a solo job; a joint job has the chef's figure alone.
    bool showsPartner(const CJobData& job) const { return mPartnerView && job.getJobType() == CJobData::JobTypeSolo; }

    CDebugJobScene* mScene = nullptr;
    CJobCharacter* mFigure = nullptr;
    unsigned mChef = 1;
    unsigned mJobNo = 1;
    unsigned mAct = kNormalAct;
    unsigned mGroup = 0;
    bool mPartnerView = false;
};

// The job animation previewer. Nothing of the game leads here; the driver opens it.
class CDebugJobScene : public CBaseScene {
public:
    static CDebugJobScene* create() { return engine::create<CDebugJobScene>(); }
    bool init() override;
    void startGame();
    CDebugJobLayer* layer() const { return mLayer; }

private:
    CDebugJobLayer* mLayer = nullptr;
};
