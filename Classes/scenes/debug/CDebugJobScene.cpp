/*
 * Rebuilds a job preview whenever the chef, job, act, side or group of lines changes. The button
 * handlers work out the next combination and pass it to setupJob(), which replaces the figures,
 * starts them, attaches the lines, writes the title and stores the new numbers. mPartnerView is
 * not a parameter of setupJob(), so a handler that changes sides sets it before the call. The
 * pause, step and counter overrides act on mFigure, the figure under inspection.
 */
#include "Classes/scenes/debug/CDebugJobScene.h"

#include <fmt/format.h>

#include "Classes/database/CCharacterData.h"
#include "Classes/database/CDatabase.h"
#include "Classes/scenes/home/CHomeBackground.h"
#include "Classes/scenes/home/CJobCharacter.h"
#include "engine/text/Label.h"

using namespace engine;

namespace {
constexpr unsigned kFirstTown = 1;
constexpr float kBackgroundRise = 200;
constexpr glm::vec2 kFigurePlace{320, 420};
constexpr float kFarRate = -0.5f;
// Tells the job event table whose lines to look up: the chef's or the partner's.
constexpr unsigned kMainSide = 1;
constexpr unsigned kPartnerSide = 2;
}  // namespace

void CDebugJobLayer::bind(CLayoutBindings& layout) {
    CDebugPreviewLayer::bind(layout);
    layout.quietButtonWhileActive("onNextJobButtonPushed", [this](Node&) { onNextJobButtonPushed(); });
    layout.quietButtonWhileActive("onPrevJobButtonPushed", [this](Node&) { onPrevJobButtonPushed(); });
    layout.quietButtonWhileActive("onChangeActionButtonPushed", [this](Node&) { onChangeActionButtonPushed(); });
    layout.quietButtonWhileActive("onPartnerButtonPushed", [this](Node&) { onPartnerButtonPushed(); });
}

// Builds the backdrop only if the layout supplied mpBgNode, then shows chef 1, job 1, so that
// mFigure is set before a control is used.
void CDebugJobLayer::onNodeLoaded() {
    if (mpBgNode) {
        // The far scenery hangs on its own node, which must exist before setup() receives it.
        // Background and far node are siblings, so neither moves the other and each is raised by
        // the same 200.
        auto* far = engine::create<Node>();
        mpBgNode->addChild(far, -1);
        if (auto* background = CHomeBackground::create()) {
            background->setup(kFirstTown, CHomeBackground::TimeDay, CHomeBackground::TypeNormal, nullptr, far);
            mpBgNode->addChild(background, -1);
            background->setPosition(0, 0);
            background->scrollFarNode(kFarRate, 0);
            background->setPositionY(kBackgroundRise);
        }
        far->setPositionY(kBackgroundRise);
    }
    decorateButtons(kChefs);
    setupJob(1, 1, kNormalAct, 0);
}

// This and the three overrides below use mFigure unchecked. They rely on the base layer asking
// hasAnimation() before it calls them.
bool CDebugJobLayer::isPaused() const { return mFigure->isPaused(); }

void CDebugJobLayer::setPaused(bool paused) {
    if (paused)
        mFigure->pauseAnimation();
    else
        mFigure->resumeAnimation();
}

void CDebugJobLayer::step(bool forward) {
    if (forward)
        mFigure->nextFrame();
    else
        mFigure->prevFrame();
}

std::string CDebugJobLayer::progress() const {
    return fmt::format("{} / {}", mFigure->getCurrentFrame(), mFigure->getFrameCount());
}

// Job IDs run in blocks of six per chef, and both arguments count from 1: chef 2, job 3 gives (2 -
// 1) * 6 + 3 = 9.
CJobData CDebugJobLayer::jobOf(unsigned chef, unsigned jobNo) {
    return DatabaseJob()->getDataWithID((chef - 1) * kJobsPerChef + jobNo);
}

// Starts the given job from a clean stage. A group of 0 means no lines, and the title then leaves
// the group out.
void CDebugJobLayer::setupJob(unsigned chef, unsigned jobNo, unsigned act, unsigned group) {
    const CJobData job = jobOf(chef, jobNo);
    const bool solo = job.getJobType() == CJobData::JobTypeSolo;
    const bool partner = showsPartner(job);
    if (mpCharacterNode) mpCharacterNode->removeAllChildren();
    auto* main = CJobCharacter::create();
    main->setPosition(kFigurePlace);
    if (mpCharacterNode) mpCharacterNode->addChild(main);
    main->setup(job.getID(), CJobCharacter::CharacterMain);
    // In the partner view the chef's own figure keeps to its normal act, on a joint job as on a solo one.
    main->play(mPartnerView ? kNormalAct : act, false);
    // mFigure starts as the chef's figure and moves to the partner's only in the partner view of a
    // solo job. Pausing, stepping and the lines follow it; the other figure just plays on.
    mFigure = main;
    // A solo job puts both figures on stage in either view. The side not being viewed keeps to its
    // normal act.
    if (solo) {
        auto* second = CJobCharacter::create();
        second->setPosition(kFigurePlace);
        if (mpCharacterNode) mpCharacterNode->addChild(second);
        second->setup(job.getID(), CJobCharacter::CharacterSub);
        second->play(partner ? act : kNormalAct, false);
        if (partner) mFigure = second;
    }
    // This has to wait until mFigure is settled, or the partner's lines would go to the chef's
    // figure.
    if (group != 0)
        mFigure->attachScript(
            DatabaseJobEvent()->getScriptWithParameter(chef, jobNo, partner ? kPartnerSide : kMainSide, act, group));
    if (mpTitleLabel) {
        std::string title = fmt::format("No.{} {}", job.getNo(), job.getName());
        if (solo) {
            // The chef's number doubles as the shop category here; the partner is found through
            // the number in the chef's record.
            const CMainCharacterData record = DatabaseMainCharacter()->getDataWithCategory(ShopCategory(chef));
            const std::string name =
                partner ? DatabaseCharacter()->getDataWithNo(record.getPartnerNo()).getName() : record.getName();
            title += fmt::format(" ({})", name);
        }
        title += fmt::format("\nアニメ{}", act);
        if (group != 0) title += fmt::format("\nグループ{}", group);
        mpTitleLabel->setString(title);
    }
    updateButtonState();
    // Stored for the replay, next and previous handlers, which start from the combination last
    // shown.
    mChef = chef;
    mJobNo = jobNo;
    mAct = act;
    mGroup = group;
}

// Swaps sides on the same job and act. The group returns to 0 because the lines belong to one
// side.
void CDebugJobLayer::onPartnerButtonPushed() {
    mPartnerView = !mPartnerView;
    setupJob(mChef, mJobNo, mAct, 0);
}

// Steps through the groups until the table has no next one, then goes back to none: with two
// groups the order is 0, 1, 2, 0.
void CDebugJobLayer::onScriptButtonPushed() {
    unsigned group = mGroup + 1;
    const unsigned side = mPartnerView ? kPartnerSide : kMainSide;
    if (!DatabaseJobEvent()->hasScriptWithParameter(mChef, mJobNo, side, mAct, group)) group = 0;
    setupJob(mChef, mJobNo, mAct, group);
}

// Jobs 1 and 2 are solo: each shows both acts of the chef's side and then both of the partner's.
void CDebugJobLayer::onNextJobButtonPushed() {
    if (mAct == kNormalAct) return setupJob(mChef, mJobNo, kSpecialAct, 0);
    if (mJobNo <= 2 && !mPartnerView) {
        mPartnerView = true;
        return setupJob(mChef, mJobNo, kNormalAct, 0);
    }
    // Past job 2 there is no partner's turn, so the view returns to the chef. The job number
    // wraps: 5 % 6 + 1 = 6, and 6 % 6 + 1 = 1.
    mPartnerView = false;
    setupJob(mChef, mJobNo % kJobsPerChef + 1, kNormalAct, 0);
}

// Walks the order of onNextJobButtonPushed() backwards, so each step into an earlier side or job
// lands on its special act.
void CDebugJobLayer::onPrevJobButtonPushed() {
    if (mAct == kSpecialAct) return setupJob(mChef, mJobNo, kNormalAct, 0);
    if (mJobNo <= 2 && mPartnerView) {
        mPartnerView = false;
        return setupJob(mChef, mJobNo, kSpecialAct, 0);
    }
    // The job before 2 or 3 is a solo one, whose last stop is the partner's special act. From job
    // 3 on the normal act this goes to job 2, partner's side, special act.
    if (mJobNo == 2 || mJobNo == 3) {
        mPartnerView = true;
        return setupJob(mChef, mJobNo - 1, kSpecialAct, 0);
    }
    mPartnerView = false;
    // Job 1 wraps back to job 6; its chef's side is the start of the round.
    setupJob(mChef, mJobNo == 1 ? kJobsPerChef : mJobNo - 1, kSpecialAct, 0);
}
