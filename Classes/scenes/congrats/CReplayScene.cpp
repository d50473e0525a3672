/*
 * Fills the replay screen with character figures and leads on to the title. The layout holds only
 * marks for where they stand; once it is loaded, onNodeLoaded swaps each mark it finds for a
 * figure through standOn.
 */
#include "Classes/scenes/congrats/CReplayScene.h"

#include "Classes/character/CCharacter.h"
#include "Classes/common/CVendraSound.h"
#include "Classes/scenes/title/CTitleScene.h"
#include "Classes/utility/CPlatformUtility.h"

using namespace engine;

namespace {
// Puts character `id` where `mark` stands, in `parent`, and hides the mark.
void standOn(Node* mark, Node* parent, unsigned id) {
    if (!mark || !parent) return;
    if (CCharacter* figure = CCharacter::createWithID(id, false)) {
        // The mark's position is relative to its own parent, so `parent` must be that same node.
        // The figure can't go under the mark, which is hidden below.
        figure->setPosition(mark->position());
        parent->addChild(figure);
    }
    mark->setVisible(false);
}
}  // namespace

void CReplayLayer::bind(CLayoutBindings& layout) {
    layout.member("mpCharacterNode1", mpCharacterNode1);
    layout.member("mpCharacterNode2", mpCharacterNode2);
    layout.member("mpChefNode", mpChefNode);
    layout.quietButtonWhileActive("onNextButtonPushed", [this](Node&) {
        if (mScene) mScene->onNextButtonPushed();
    });
}

void CReplayLayer::onNodeLoaded() {
    // The two guest nodes are marks themselves, so their figures join the parent.
    if (mpCharacterNode1) standOn(mpCharacterNode1, mpCharacterNode1->parent(), kFirstGuest);
    if (mpCharacterNode2) standOn(mpCharacterNode2, mpCharacterNode2->parent(), kSecondGuest);
    if (!mpChefNode) return;
    // The number is both the mark's tag and the character's ID: tag 1 gets character 1. A tag that
    // is absent gives null, and standOn skips it.
    for (unsigned chef = 1; chef <= kChefCount; ++chef) standOn(mpChefNode->childByTag(int(chef)), mpChefNode, chef);
}

CReplayScene* CReplayScene::create() { return engine::create<CReplayScene>(); }

bool CReplayScene::init() {
    if (!CBaseScene::init()) return false;
    setTimeEnable(true);
    mLayer = addSceneLayer<CReplayLayer>(*this, "CReplayLayer");
    CAnalyticsUtility::reportScreen("リプレイ画面");
    return true;
}

void CReplayScene::onNextButtonPushed() {
    PlaySe(CVendraSound::SeClick, 1.0f);
    if (auto* title = engine::create<CTitleScene>()) changeScene(title);
}
