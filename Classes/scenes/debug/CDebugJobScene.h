#pragma once

#include "Classes/database/CJobData.h"
#include "Classes/scenes/debug/CDebugPreviewLayer.h"
#include "Classes/scenes/debug/CDebugScene.h"

class CJobCharacter;

// Plays every job act of the six chefs over the first town's square, with or without the partner's figure, one
// group of job lines at a time, with pausing and single frames.
class CDebugJobLayer : public CCCBLayer<CDebugJobLayer, CDebugPreviewLayer> {
public:
    static constexpr const char* kLayoutName = "CDebugJobLayer";
    static constexpr unsigned kChefs = 6;
    static constexpr unsigned kJobsPerChef = 6;
    static constexpr unsigned kNormalAct = 1;
    static constexpr unsigned kSpecialAct = 2;

    void setupJob(unsigned chef, unsigned jobNo, unsigned act, unsigned group);

    void onButtonPushed(unsigned chef) override { setupJob(chef, 1, kNormalAct, 0); }
    void onChangeActionButtonPushed() { setupJob(mChef, mJobNo, mAct == kNormalAct ? kSpecialAct : kNormalAct, 0); }
    void onPartnerButtonPushed();
    void onReplayButtonPushed() override { setupJob(mChef, mJobNo, mAct, mGroup); }
    void onScriptButtonPushed() override;
    void onNextJobButtonPushed();
    void onPrevJobButtonPushed();

    CJobCharacter* figure() const { return mFigure; }
    unsigned chef() const { return mChef; }
    unsigned jobNo() const { return mJobNo; }
    unsigned act() const { return mAct; }
    unsigned group() const { return mGroup; }
    bool isPartnerView() const { return mPartnerView; }

protected:
    void bind(CLayoutBindings& layout) override;
    void onNodeLoaded() override;
    bool hasAnimation() const override { return mFigure != nullptr; }
    bool isPaused() const override;
    void setPaused(bool paused) override;
    void step(bool forward) override;
    std::string progress() const override;

private:
    static CJobData jobOf(unsigned chef, unsigned jobNo);
    // The partner's side is shown only for a solo job; a joint job has the chef's figure alone.
    bool showsPartner(const CJobData& job) const { return mPartnerView && job.getJobType() == CJobData::JobTypeSolo; }

    CJobCharacter* mFigure = nullptr;
    unsigned mChef = 1;
    unsigned mJobNo = 1;
    unsigned mAct = kNormalAct;
    unsigned mGroup = 0;
    bool mPartnerView = false;
};

// The job animation previewer.
class CDebugJobScene : public CDebugSceneOf<CDebugJobLayer> {
public:
    static CDebugJobScene* create() { return engine::create<CDebugJobScene>(); }
};
