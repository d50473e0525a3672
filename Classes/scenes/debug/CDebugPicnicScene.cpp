#include "Classes/scenes/debug/CDebugPicnicScene.h"

#include <fmt/format.h>

#include "Classes/character/CCharacter.h"
#include "Classes/database/CDatabase.h"
#include "Classes/scenes/home/CHomeBackground.h"
#include "Classes/scenes/picnic/CPicnicEventAnimation.h"
#include "Classes/scenes/title/CTitleScene.h"
#include "engine/text/Label.h"
#include "engine/ui/ControlButton.h"

using namespace engine;

namespace {
constexpr glm::vec2 kAnimationPlace{320, 820};
constexpr float kFigureRise = 10;
constexpr float kFigureScale = 0.5f;
constexpr float kFarRate = -0.5f;
constexpr float kProgressSeconds = 0.05f;
constexpr int kPrevTag = 1;
constexpr int kNextTag = 2;
}  // namespace

void CDebugPicnicLayer::bind(CLayoutBindings& layout) {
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
    layout.buttonWhileActive("onReplayButtonPushed", [this](Node&) { onReplayButtonPushed(); });
    layout.buttonWhileActive("onNextAnimeButtonPushed", [this](Node&) { onNextAnimeButtonPushed(); });
    layout.buttonWhileActive("onScriptButtonPushed", [this](Node&) { onScriptButtonPushed(); });
}

void CDebugPicnicLayer::onNodeLoaded() {
    if (mpButtonNode) {
        for (unsigned id = 1; id <= kCharacters; ++id) {
            auto* button = mpButtonNode->childByTag(int(id));
            if (!button) continue;
            auto* figure = CCharacter::createWithID(DatabaseCharacter()->getDataWithID(id).getNo(), false);
            if (!figure) continue;
            figure->getShadow()->setVisible(false);
            figure->setScale(kFigureScale);
            figure->setPosition(button->contentSize() * 0.5f + glm::vec2(0, kFigureRise));
            button->addChild(figure);
        }
    }
    schedule(
        [this](float) {
            if (mAnimation && mpProgressLabel)
                mpProgressLabel->setString(
                    fmt::format("{} / {}", mAnimation->getCurrentFrame(), mAnimation->getLastFrame()));
        },
        "updateFrame", kProgressSeconds);
}

void CDebugPicnicLayer::setupAnimation(unsigned characterId, unsigned animationNo, unsigned dialogueNo) {
    if (mAnimation) mAnimation->releaseTextures();
    if (mpCharacterNode) mpCharacterNode->removeAllChildren();
    const CCharacterData record = DatabaseCharacter()->getDataWithID(characterId);
    mAnimation = CPicnicEventAnimation::create();
    mAnimation->setPosition(kAnimationPlace);
    if (mpCharacterNode) mpCharacterNode->addChild(mAnimation);
    mAnimation->setup(record, dialogueNo != 0, dialogueNo);
    mAnimation->preload(animationNo);
    mAnimation->play([] {});
    if (mpTitleLabel)
        mpTitleLabel->setString(dialogueNo != 0
                                    ? fmt::format("{} No.{}\nセリフ{}", record.getName(), animationNo, dialogueNo)
                                    : fmt::format("{} No.{}", record.getName(), animationNo));
    updateButtonState();
    if (characterId != mCharacterId && mpBgNode) {
        mpBgNode->removeAllChildren();
        auto* far = engine::create<Node>();
        auto* background = CHomeBackground::create();
        mpBgNode->addChild(far);
        if (background) {
            const CTownData town = DatabaseTown()->getDataWithCategoryNo(record.getShopID(), 1);
            background->setup(town.getID(), CHomeBackground::TimeDay, CHomeBackground::TypeNormal, nullptr, far);
            background->setPosition(0, 0);
            background->scrollFarNode(kFarRate, 0);
            mpBgNode->addChild(background);
        }
    }
    mCharacterId = characterId;
    mAnimationNo = animationNo;
    mDialogueNo = dialogueNo;
}

void CDebugPicnicLayer::updateButtonState() {
    if (!mAnimation) return;
    const bool paused = mAnimation->isStopped();
    if (mpChangeStateButton) mpChangeStateButton->setTitle(paused ? "▷" : "| |");
    if (mpControlNode)
        for (int tag : {kPrevTag, kNextTag})
            if (auto* step = mpControlNode->childByTag<ControlButton>(tag)) step->setEnabled(paused);
    if (mpPausedLabel) mpPausedLabel->setVisible(paused);
}

void CDebugPicnicLayer::changeState() {
    if (!mAnimation) return;
    if (mAnimation->isStopped())
        mAnimation->resume();
    else
        mAnimation->pause();
    updateButtonState();
}

void CDebugPicnicLayer::onStepButtonPushed(bool forward) {
    if (!mAnimation) return;
    if (!mAnimation->isStopped()) changeState();
    if (forward)
        mAnimation->nextFrame();
    else
        mAnimation->prevFrame();
}

void CDebugPicnicLayer::onNextAnimeButtonPushed() { setupAnimation(mCharacterId, mAnimationNo % kAnimations + 1, 0); }

void CDebugPicnicLayer::onScriptButtonPushed() {
    unsigned dialogue = mDialogueNo + 1;
    if (!DatabasePicnicEvent()->hasScriptWithParameter(mCharacterId, mAnimationNo, dialogue)) dialogue = 0;
    setupAnimation(mCharacterId, mAnimationNo, dialogue);
}

bool CDebugPicnicScene::init() {
    if (!CBaseScene::init()) return false;
    mLayer = CDebugPicnicLayer::createFromCCB("CDebugPicnicLayer");
    if (!mLayer) return false;
    mLayer->setScene(this);
    addChild(mLayer);
    return true;
}

void CDebugPicnicScene::onEnter() {
    CBaseScene::onEnter();
    mLayer->setupAnimation(1, 1, 0);
}

void CDebugPicnicScene::startGame() {
    if (auto* title = engine::create<CTitleScene>()) changeScene(title);
}
