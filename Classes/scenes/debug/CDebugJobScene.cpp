#include "Classes/scenes/debug/CDebugJobScene.h"

#include <fmt/format.h>

#include "Classes/character/CCharacter.h"
#include "Classes/database/CCharacterData.h"
#include "Classes/database/CDatabase.h"
#include "Classes/scenes/home/CHomeBackground.h"
#include "Classes/scenes/home/CJobCharacter.h"
#include "Classes/scenes/title/CTitleScene.h"
#include "engine/text/Label.h"
#include "engine/ui/ControlButton.h"

using namespace engine;

namespace {
constexpr unsigned kFirstTown = 1;
constexpr float kBackgroundRise = 200;
constexpr glm::vec2 kFigurePlace{320, 420};
constexpr float kFigureRise = 10;
constexpr float kFigureScale = 0.5f;
constexpr float kFarRate = -0.5f;
constexpr float kProgressSeconds = 0.05f;
constexpr int kPrevTag = 1;
constexpr int kNextTag = 2;
constexpr unsigned kMainSide = 1;
constexpr unsigned kPartnerSide = 2;
}  // namespace

void CDebugJobLayer::bind(CLayoutBindings& layout) {
    layout.member("mpTitleLabel", mpTitleLabel);
    layout.member("mpProgressLabel", mpProgressLabel);
    layout.member("mpPausedLabel", mpPausedLabel);
    layout.member("mpBgNode", mpBgNode);
    layout.member("mpButtonNode", mpButtonNode);
    layout.member("mpControlNode", mpControlNode);
    layout.member("mpCharacterNode", mpCharacterNode);
    layout.member("mpChangeStateButton", mpChangeStateButton);
    layout.buttonWhileActive("onBackButtonPushed", [this](Node&) {
        if (mScene) mScene->startGame();
    });
    layout.buttonWhileActive("onButtonPushed", [this](Node& sender) { onButtonPushed(unsigned(sender.tag())); });
    layout.buttonWhileActive("onPrevButtonPushed", [this](Node&) { onStepButtonPushed(false); });
    layout.buttonWhileActive("onNextButtonPushed", [this](Node&) { onStepButtonPushed(true); });
    layout.buttonWhileActive("onChangeStateButtonPushed", [this](Node&) { changeState(); });
    layout.buttonWhileActive("onNextJobButtonPushed", [this](Node&) { onNextJobButtonPushed(); });
    layout.buttonWhileActive("onPrevJobButtonPushed", [this](Node&) { onPrevJobButtonPushed(); });
    layout.buttonWhileActive("onChangeActionButtonPushed", [this](Node&) { onChangeActionButtonPushed(); });
    layout.buttonWhileActive("onScriptButtonPushed", [this](Node&) { onScriptButtonPushed(); });
    layout.buttonWhileActive("onPartnerButtonPushed", [this](Node&) { onPartnerButtonPushed(); });
    layout.buttonWhileActive("onReplayButtonPushed", [this](Node&) { onReplayButtonPushed(); });
}

void CDebugJobLayer::onNodeLoaded() {
    if (mpBgNode) {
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
    if (mpButtonNode) {
        for (unsigned chef = 1; chef <= kChefs; ++chef) {
            auto* button = mpButtonNode->childByTag(int(chef));
            if (!button) continue;
            auto* figure = CCharacter::createWithID(chef, false);
            if (!figure) continue;
            figure->getShadow()->setVisible(false);
            figure->setScale(kFigureScale);
            figure->setPosition(button->contentSize() * 0.5f + glm::vec2(0, kFigureRise));
            button->addChild(figure);
        }
    }
    setupJob(1, 1, kNormalAct, 0);
    schedule(
        [this](float) {
            if (mFigure && mpProgressLabel)
                mpProgressLabel->setString(
                    fmt::format("{} / {}", mFigure->getCurrentFrame(), mFigure->getFrameCount()));
        },
        "updateFrame", kProgressSeconds);
}

CJobData CDebugJobLayer::jobOf(unsigned chef, unsigned jobNo) {
    return DatabaseJob()->getDataWithID((chef - 1) * kJobsPerChef + jobNo);
}

void CDebugJobLayer::setupJob(unsigned chef, unsigned jobNo, unsigned act, unsigned group) {
    const CJobData job = jobOf(chef, jobNo);
    const bool solo = job.getJobType() == CJobData::JobTypeSolo;
    const bool partner = showsPartner(job);
    if (mpCharacterNode) mpCharacterNode->removeAllChildren();
    auto* main = CJobCharacter::create();
    main->setPosition(kFigurePlace);
    if (mpCharacterNode) mpCharacterNode->addChild(main);
    main->setup(job.getID(), CJobCharacter::CharacterMain);
    main->play(partner ? kNormalAct : act, false);
    mFigure = main;
    if (solo) {
        auto* second = CJobCharacter::create();
        second->setPosition(kFigurePlace);
        if (mpCharacterNode) mpCharacterNode->addChild(second);
        second->setup(job.getID(), CJobCharacter::CharacterSub);
        second->play(partner ? act : kNormalAct, false);
        if (partner) mFigure = second;
    }
    if (group != 0)
        mFigure->attachScript(
            DatabaseJobEvent()->getScriptWithParameter(chef, jobNo, partner ? kPartnerSide : kMainSide, act, group));
    if (mpTitleLabel) {
        std::string title = fmt::format("No.{} {}", job.getNo(), job.getName());
        if (solo) {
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
    mChef = chef;
    mJobNo = jobNo;
    mAct = act;
    mGroup = group;
}

void CDebugJobLayer::updateButtonState() {
    if (!mFigure) return;
    const bool paused = mFigure->isPaused();
    if (mpChangeStateButton) mpChangeStateButton->setTitle(paused ? "▷" : "| |");
    if (mpControlNode)
        for (int tag : {kPrevTag, kNextTag})
            if (auto* step = mpControlNode->childByTag<ControlButton>(tag)) step->setEnabled(paused);
    if (mpPausedLabel) mpPausedLabel->setVisible(paused);
}

void CDebugJobLayer::changeState() {
    if (!mFigure) return;
    if (mFigure->isPaused())
        mFigure->resumeAnimation();
    else
        mFigure->pauseAnimation();
    updateButtonState();
}

void CDebugJobLayer::onStepButtonPushed(bool forward) {
    if (!mFigure) return;
    if (!mFigure->isPaused()) changeState();
    if (forward)
        mFigure->nextFrame();
    else
        mFigure->prevFrame();
}

void CDebugJobLayer::onPartnerButtonPushed() {
    mPartnerView = !mPartnerView;
    setupJob(mChef, mJobNo, mAct, 0);
}

void CDebugJobLayer::onScriptButtonPushed() {
    unsigned group = mGroup + 1;
    const unsigned side = showsPartner(jobOf(mChef, mJobNo)) ? kPartnerSide : kMainSide;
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
    mPartnerView = false;
    setupJob(mChef, mJobNo % kJobsPerChef + 1, kNormalAct, 0);
}

void CDebugJobLayer::onPrevJobButtonPushed() {
    if (mAct == kSpecialAct) return setupJob(mChef, mJobNo, kNormalAct, 0);
    if (mJobNo <= 2 && mPartnerView) {
        mPartnerView = false;
        return setupJob(mChef, mJobNo, kSpecialAct, 0);
    }
    if (mJobNo == 2 || mJobNo == 3) {
        mPartnerView = true;
        return setupJob(mChef, mJobNo - 1, kSpecialAct, 0);
    }
    mPartnerView = false;
    setupJob(mChef, mJobNo == 1 ? kJobsPerChef : mJobNo - 1, kSpecialAct, 0);
}

bool CDebugJobScene::init() {
    if (!CBaseScene::init()) return false;
    mLayer = CDebugJobLayer::createFromCCB("CDebugJobLayer");
    if (!mLayer) return false;
    mLayer->setScene(this);
    addChild(mLayer);
    return true;
}

void CDebugJobScene::startGame() {
    if (auto* title = engine::create<CTitleScene>()) changeScene(title);
}
