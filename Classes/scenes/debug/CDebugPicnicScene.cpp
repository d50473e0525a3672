/*
 * Shows one outing animation at a time and rebuilds it on every change. The scene starts the first
 * one in onEnter(); after that the chef, next, replay and lines buttons all lead to
 * setupAnimation(), which replaces the animation, renews the backdrop if the chef changed and
 * stores the numbers the next press starts from. The pause, step and counter overrides pass the
 * base layer's requests on to the current animation.
 */
#include "Classes/scenes/debug/CDebugPicnicScene.h"

#include <fmt/format.h>

#include "Classes/database/CDatabase.h"
#include "Classes/scenes/home/CHomeBackground.h"
#include "Classes/scenes/picnic/CPicnicEventAnimation.h"
#include "engine/text/Label.h"

using namespace engine;

namespace {
constexpr glm::vec2 kAnimationPlace{320, 820};
constexpr float kFarRate = -0.5f;
}  // namespace

void CDebugPicnicLayer::bind(CLayoutBindings& layout) {
    CDebugPreviewLayer::bind(layout);
    layout.quietButtonWhileActive("onNextAnimeButtonPushed", [this](Node&) { onNextAnimeButtonPushed(); });
}

// Only the buttons are prepared here. Until the scene calls setupAnimation(), mAnimation is null
// and the base layer's controls do nothing.
void CDebugPicnicLayer::onNodeLoaded() { decorateButtons(kCharacters); }

unsigned CDebugPicnicLayer::chefNo(unsigned characterId) const {
    return DatabaseCharacter()->getDataWithID(characterId).getNo();
}

bool CDebugPicnicLayer::isPaused() const { return mAnimation->isStopped(); }

void CDebugPicnicLayer::setPaused(bool paused) {
    if (paused)
        mAnimation->pause();
    else
        mAnimation->resume();
}

void CDebugPicnicLayer::step(bool forward) {
    if (forward)
        mAnimation->nextFrame();
    else
        mAnimation->prevFrame();
}

std::string CDebugPicnicLayer::progress() const {
    return fmt::format("{} / {}", mAnimation->getCurrentFrame(), mAnimation->getLastFrame());
}

// Both numbers count from 1, but a dialogueNo of 0 plays the animation without lines and leaves
// them out of the title.
void CDebugPicnicLayer::setupAnimation(unsigned characterId, unsigned animationNo, unsigned dialogueNo) {
    // The textures go first, while the old animation still exists: removing it from its parent may
    // destroy it.
    if (mAnimation) mAnimation->releaseTextures();
    if (mpCharacterNode) mpCharacterNode->removeAllChildren();
    const CCharacterData record = DatabaseCharacter()->getDataWithID(characterId);
    mAnimation = CPicnicEventAnimation::create();
    mAnimation->setPosition(kAnimationPlace);
    if (mpCharacterNode) mpCharacterNode->addChild(mAnimation);
    mAnimation->setup(record, dialogueNo != 0, dialogueNo);
    mAnimation->preload(animationNo);
    // Nothing follows the end of the animation, so the callback is empty.
    mAnimation->play([] {});
    if (mpTitleLabel)
        mpTitleLabel->setString(dialogueNo != 0
                                    ? fmt::format("{} No.{}\nセリフ{}", record.getName(), animationNo, dialogueNo)
                                    : fmt::format("{} No.{}", record.getName(), animationNo));
    updateButtonState();
    // The backdrop is kept while the chef stays the same. This compares with the previous ID, so
    // mCharacterId may only be updated below.
    if (characterId != mCharacterId && mpBgNode) {
        mpBgNode->removeAllChildren();
        auto* far = engine::create<Node>();
        auto* background = CHomeBackground::create();
        mpBgNode->addChild(far);
        if (background) {
            // The chef's home square is the first town of the chef's own shop category.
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

// Goes round the three animations without lines: 1 % 3 + 1 = 2, and 3 % 3 + 1 = 1.
void CDebugPicnicLayer::onNextAnimeButtonPushed() { setupAnimation(mCharacterId, mAnimationNo % kAnimations + 1, 0); }

// Moves on to the next group of lines, or back to 0 when the table has none for this chef and
// animation.
void CDebugPicnicLayer::onScriptButtonPushed() {
    unsigned dialogue = mDialogueNo + 1;
    if (!DatabasePicnicEvent()->hasScriptWithParameter(mCharacterId, mAnimationNo, dialogue)) dialogue = 0;
    setupAnimation(mCharacterId, mAnimationNo, dialogue);
}

// Runs on each entry of the scene, so entering again starts over with character 1, animation 1.
void CDebugPicnicScene::onEnter() {
    CDebugSceneOf::onEnter();
    layer()->setupAnimation(1, 1, 0);
}
