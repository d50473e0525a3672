/*
 * Fills the chef profile view and runs its portrait. The layout binding supplies the node
 * pointers, onNodeLoaded hands the bound plate to the name plate, and setup then dresses
 * everything for one chef. A touch on the portrait is handled here and steps pictureIndex through
 * pictureNumbers as far as the friendship rank allows; the other buttons go through toScene to the
 * scene given by setScene. Bound nodes are checked for null before use, so a layout lacking one
 * just loses that piece.
 */
#include "Classes/scenes/chef/CChefLayer.h"

#include <algorithm>
#include <utility>

#include "Classes/common/CVendraSound.h"
#include "Classes/savedata/CSavedataChef.h"
#include "Classes/savedata/CSavedataUser.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/scenes/chef/CChefScene.h"
#include "Classes/scenes/home/CHomeBackground.h"
#include "engine/actions/Actions.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/ControlButton.h"

using namespace engine;

namespace {
constexpr glm::vec2 kPictureAnchor{0.5f, 0};
// The meat chef's last two pictures show more of her and stand higher.
constexpr glm::vec2 kHighPictureAnchor{0.5f, 0.3f};
// Serves twice in lastPicturePosition: as the highest low rank and as the last position that rank
// reaches. The other Last values are positions in pictureNumbers, counted from 0, while
// kMiddleRankTop is a rank.
constexpr unsigned kLowRankLast = 2;
constexpr unsigned kMiddleRankLast = 5;
constexpr unsigned kMiddleRankTop = 5;
constexpr unsigned kMainChefLast = 8;
constexpr unsigned kPartnerLast = 7;
constexpr unsigned kHighPictures[] = {8, 13};
}  // namespace

// ---- name plate

void CChefWindow::load(Node* plate) {
    mpChefWindowNode = plate;
    if (!plate) return;
    mpNameLabel = plate->childByTag<Label>(kNameTag);
    mpHeartsNode = plate->childByTag(kHeartsTag);
}

void CChefWindow::setup(const CCharacterData& chef) {
    if (mpNameLabel) mpNameLabel->setString(chef.getName());
    if (!mpHeartsNode) return;
    // Hearts are tagged from 0, so rank 3 lights tags 0, 1 and 2 and darkens 3 to 5. A rank above
    // kHearts lights all six.
    const unsigned rank = SaveCharacter()->getFriendshipRank(chef.getID());
    for (unsigned i = 0; i < kHearts; ++i) {
        Node* heart = mpHeartsNode->childByTag(int(i));
        if (!heart) continue;
        const bool lit = i < rank;
        heart->setColor(lit ? Color3B{255, 255, 255} : Color3B{0, 0, 0});
        heart->setOpacity(lit ? 255 : kUnlitOpacity);
    }
}

// ---- layer

void CChefLayer::bind(CLayoutBindings& layout) {
    layout.member("mpBgNode", mpBgNode);
    layout.member("mpCharacterImage", mpCharacterImage);
    layout.member("mpChefWindowNode", mpChefWindowNode);
    layout.member("mpRightNode", mpRightNode);
    layout.member("mpLeftNode", mpLeftNode);
    layout.member("mpHistoryButton", mpHistoryButton);
    layout.buttonWhileActive("onPictureButtonPushed", [this](Node&) { onPictureButtonPushed(); });
    // The other buttons are the scene's.
    auto forward = [this, &layout](const char* name, void (CChefScene::*action)()) {
        layout.buttonWhileActive(name, [this, action](Node&) { toScene(action); });
    };
    forward("onSkillButtonPushed", &CChefScene::onSkillButtonPushed);
    forward("onJobButtonPushed", &CChefScene::onJobButtonPushed);
    forward("onTalkButtonPushed", &CChefScene::onTalkButtonPushed);
    forward("onHistoryButtonPushed", &CChefScene::onHistoryButtonPushed);
    forward("onRightButtonPushed", &CChefScene::onRightButtonPushed);
    forward("onLeftButtonPushed", &CChefScene::onLeftButtonPushed);
    forward("onBackButtonPushed", &CChefScene::onBackButtonPushed);
}

void CChefLayer::toScene(void (CChefScene::*action)()) {
    // Until a scene is set, a press does nothing.
    if (mpScene) (mpScene->*action)();
}

void CChefLayer::onNodeLoaded() { chefWindow.load(mpChefWindowNode); }

void CChefLayer::setup(const CCharacterData& shown) {
    if (mpBgNode) {
        auto* background = CHomeBackground::create();
        auto* farNode = engine::create<Node>();
        mpBgNode->addChild(farNode);
        background->setup(SaveUser()->getTown(), CHomeBackground::TimeDay, CHomeBackground::TypeNormal, nullptr,
                          farNode);
        mpBgNode->addChild(background);
    }
    // Must come before showPicture and the history button, which read the stored chef and not the
    // argument.
    chef = shown;
    pictureIndex = 0;
    showPicture(pictureNumbers[0]);
    chefWindow.setup(chef);
    const bool paging = Savedata()->getUsableChefCount() > 1;
    for (Node* arrow : {mpRightNode, mpLeftNode}) {
        if (!arrow) continue;
        arrow->setVisible(paging);
        // Lets the fade that startArrow runs on the arrow node reach the children under it.
        arrow->setCascadeOpacityEnabled(true);
    }
    if (paging) {
        startArrow(mpRightNode, 1);
        startArrow(mpLeftNode, -1);
    }
    if (mpHistoryButton) mpHistoryButton->setEnabled(chef.isMain());
}

void CChefLayer::startArrow(Node* arrow, float direction) {
    if (!arrow) return;
    // Keeps a second call from stacking another loop on the arrow.
    arrow->stopAllActions();
    const glm::vec2 travel{direction * kArrowTravel, 0};
    // The arrow drifts 20 units in 0.8 seconds while fading out, then two zero-time steps put it
    // back and make it opaque. The return must be the exact opposite of the travel, since both
    // moves are relative and a difference would add up with each round.
    arrow->runAction(repeatForever(
        sequence(spawn(moveBy(kArrowSeconds, travel), fadeTo(kArrowSeconds, 0)), moveBy(0, -travel), fadeTo(0, 255))));
}

// Rank 2 gives position 2, so pictures 1 to 3; rank 5 gives position 5, so pictures 1 to 6. From
// rank 6 a main chef reaches position 8, which is picture 13, and a partner stops at position 7,
// picture 8.
unsigned CChefLayer::lastPicturePosition(unsigned rank, bool mainChef) {
    if (rank <= kLowRankLast) return kLowRankLast;
    if (rank <= kMiddleRankTop) return kMiddleRankLast;
    return mainChef ? kMainChefLast : kPartnerLast;
}

void CChefLayer::onPictureButtonPushed() {
    const unsigned last = lastPicturePosition(SaveCharacter()->getFriendshipRank(chef.getID()), chef.isMain());
    // Wraps to the first picture after the last one allowed: with last at 2 the positions run 0,
    // 1, 2, 0. The rank is read anew on each touch.
    pictureIndex = pictureIndex + 1 > last ? 0 : pictureIndex + 1;
    showPicture(pictureNumbers[pictureIndex]);
}

void CChefLayer::showPicture(unsigned number) {
    if (!mpCharacterImage) return;
    mpCharacterImage->setTexture(chef.getPictureImageName(number));
    // Compares picture numbers, not list positions. The anchor is set on every change because the
    // same sprite shows both kinds of picture.
    const bool high = chef.getShopID() == ShopCategoryMeat &&
                      std::find(std::begin(kHighPictures), std::end(kHighPictures), number) != std::end(kHighPictures);
    mpCharacterImage->setAnchorPoint(high ? kHighPictureAnchor : kPictureAnchor);
    mpCharacterImage->setScale(kPictureScale);
}
