/*
 * Runs the home square: it builds the scrolling ground, the player, the chefs, the shop wagon and
 * the decorations, and turns taps and purchases into save data changes or calls on the scene. bind
 * fills the node pointers and has to come before onNodeLoaded, which creates the background, the
 * scroll view and the managers that the later setups use. A visitor comes from the selector, joins
 * the character node and the visitor manager, and reports its purchases back through callbacks
 * that update the wagon. Many layout nodes are optional, hence the null checks throughout.
 */
#include "Classes/scenes/home/CHomeLayer.h"

#include "Classes/character/CCharacter.h"
#include "Classes/common/CVendraSound.h"
#include "Classes/common/CVideoAdManager.h"
#include "Classes/common/window/CInstantMessageWindow.h"
#include "Classes/database/CCharacterData.h"
#include "Classes/database/CDatabase.h"
#include "Classes/database/CFoodData.h"
#include "Classes/savedata/CSavedataChef.h"
#include "Classes/savedata/CSavedataProgress.h"
#include "Classes/savedata/CSavedataShop.h"
#include "Classes/savedata/CSavedataTime.h"
#include "Classes/savedata/CSavedataTown.h"
#include "Classes/savedata/CSavedataUser.h"
#include "Classes/scenes/home/CHomeBackground.h"
#include "Classes/scenes/home/CHomeChef.h"
#include "Classes/scenes/home/CHomeScene.h"
#include "Classes/scenes/home/CVisitor.h"
#include "Classes/scenes/store/CStoreScene.h"
#include "engine/actions/Actions.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/ui/ControlButton.h"

using namespace engine;

namespace {

constexpr float kBadgeRest = 1.5f;
constexpr float kBadgePeak = 1.75f;
constexpr float kSaleRest = 1.0f;
constexpr float kSalePeak = 1.2f;
constexpr float kBadgeWait = 0.4f;
constexpr float kBadgeSwell = 0.2f;
constexpr float kBobDrop = 4;
constexpr float kBobSeconds = 0.25f;
constexpr unsigned kBonusVisitors = 20;
// A tapped visitor is passed on with a count of 3, an untapped one with 1.
constexpr unsigned kTapCountsAs = 3;
constexpr float kRewardFanRate = 0.05f;
constexpr unsigned kTutorialFirstStep = 1;
constexpr unsigned kTutorialMapStep = 20;

constexpr auto NewFlagJob = CSavedataConfig::Job;
// The badge on the menu button follows the gallery flag.
constexpr auto NewFlagMenu = CSavedataConfig::Gallery;
constexpr auto NewFlagPicnic = CSavedataConfig::Picnic;

void pulse(Node* badge, float rest, float peak) {
    if (!badge) return;
    // Starting from the rest scale keeps the first swell like the later ones. A round takes 0.4 +
    // 0.2 + 0.2 = 0.8 seconds.
    badge->setScale(rest);
    badge->runAction(
        repeatForever(sequence(delay(kBadgeWait), scaleTo(kBadgeSwell, peak), scaleTo(kBadgeSwell, rest))));
}

void bob(Node* node) {
    if (!node) return;
    // Both positions are read once, while the action is built. A node at y 100 jumps between 96
    // and 100 every quarter second, and moving it later has no lasting effect because the next
    // step puts it back. Call this only when the node is at its final place.
    node->runAction(repeatForever(sequence(place(node->position() - glm::vec2{0, kBobDrop}), delay(kBobSeconds),
                                           place(node->position()), delay(kBobSeconds))));
}

void showIf(Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

}  // namespace

// The names have to match those in the layout, for the members as well as for the button handlers.
void CHomeLayer::bind(CLayoutBindings& layout) {
    layout.member("mpFarBgNode", mpFarBgNode);
    layout.member("mpTreeBgNode", mpTreeBgNode);
    layout.member("mpBgNode", mpBgNode);
    layout.member("mpBgImageNode", mpBgImageNode);
    layout.member("mpTreeNode", mpTreeNode);
    layout.member("mpUINode", mpUINode);
    layout.member("mpEffectNode", mpEffectNode);
    layout.member("mpTalkNode", mpTalkNode);
    layout.member("mpPresentListNode", mpPresentListNode);
    layout.member("mpCarNode", mpCarNode);
    layout.member("mpCarChefNode", mpCarChefNode);
    layout.member("mpEquipmentNode", mpEquipmentNode);
    layout.member("mpCharacterNode", mpCharacterNode);
    layout.member("mpMenuNew", mpMenuNew);
    layout.member("mpJobNew", mpJobNew);
    layout.member("mpStoreNew", mpStoreNew);
    layout.member("mpStoreSale", mpStoreSale);
    layout.member("mpPicnicNew", mpPicnicNew);
    layout.member("mpPicnicCover", mpPicnicCover);
    layout.member("mpMapCover", mpMapCover);
    layout.member("mpBonusNode", mpBonusNode);
    layout.member("mpMenuButton", mpMenuButton);
    layout.member("mpJobButton", mpJobButton);
    layout.member("mpMapButton", mpMapButton);
    layout.member("mpStoreButton", mpStoreButton);
    layout.member("mpPicnicButton", mpPicnicButton);
    layout.member("mpPlayerButton", mpPlayerButton);
    layout.member("mpBonusButton", mpBonusButton);
    layout.member("mpShopButton", mpShopButton);
    // The scene's operations click for themselves, and only when they act; the tree makes no sound and the bonus
    // character its own.
    layout.quietButtonWhileActive("onShopButtonPushed", [this](Node&) { onShopButtonPushed(); });
    layout.quietButtonWhileActive("onPlayerButtonPushed", [this](Node&) { onPlayerButtonPushed(); });
    layout.quietButtonWhileActive("onTreeButtonPushed", [this](Node&) { onTreeButtonPushed(); });
    // This handler alone passes its button on, because the place number is found on the button's
    // parent.
    layout.quietButtonWhileActive("onEquipmentButtonPushed", [this](Node& button) { onEquipmentButtonPushed(button); });
    layout.quietButtonWhileActive("onMenuButtonPushed", [this](Node&) { onMenuButtonPushed(); });
    layout.quietButtonWhileActive("onJobButtonPushed", [this](Node&) { onJobButtonPushed(); });
    layout.quietButtonWhileActive("onStoreButtonPushed", [this](Node&) { onStoreButtonPushed(); });
    layout.quietButtonWhileActive("onPicnicButtonPushed", [this](Node&) { onPicnicButtonPushed(); });
    layout.quietButtonWhileActive("onMapButtonPushed", [this](Node&) { onMapButtonPushed(); });
    layout.quietButtonWhileActive("onBonusCharacterButtonPushed", [this](Node&) { onBonusCharacterButtonPushed(); });
    layout.quietButtonWhileActive("onBonusButtonPushed", [this](Node&) { onBonusButtonPushed(); });
}

void CHomeLayer::onNodeLoaded() {
    // Without these two nodes nothing below is built, and the scroll view, background and managers
    // stay null for the checks in the other methods.
    if (!mpBgNode || !mpCharacterNode) return;

    // The ground strip goes into the scroll view's container, with its middle screen at the container's middle.
    Ref<Node> ground(mpBgNode);
    // The reference taken above keeps the strip alive while it has no parent.
    mpBgNode->removeFromParent(false);
    mpBgNode->setPosition({2 * kScreenWidth, 0});
    auto* container = engine::create<Node>();
    container->setContentSize({kScreens * kScreenWidth, kScreenHeight});
    container->addChild(mpBgNode);
    // Both picture nodes are emptied before the background is set up, so what it puts there is not
    // cleared again.
    if (mpBgImageNode) mpBgImageNode->removeAllChildren();
    if (mpFarBgNode) mpFarBgNode->removeAllChildren();

    mBackground = CHomeBackground::create();
    mBackground->setup(SaveUser()->getTown(), CHomeBackground::TypeNormal, mpTreeNode, mpFarBgNode);
    mBackground->updateTreeState();
    if (mpBgImageNode) mpBgImageNode->addChild(mBackground);

    mScrollView = engine::create<ScrollView>();
    mScrollView->init({kScreenWidth, kScreenHeight}, container);
    mScrollView->setDirection(ScrollDirection::Horizontal);
    mScrollView->setBounceable(false);
    mScrollView->setContainerSize({kScreens * kScreenWidth, kScreenHeight});
    // The view opens two screens in. Offsets are negative: the container moves left to show what
    // lies further right.
    mScrollView->setContentOffset({-2 * kScreenWidth, 0});
    mScrollView->setDelegate(this);
    // Below the buttons, above the far view and the tree.
    addChild(mScrollView, mpUINode ? mpUINode->zOrder() - 1 : 0);

    mPlayer = standOn(mpPlayerButton, kPlayerCharacter);
    if (mPlayer && SaveUser()->getFlowerNo() != 0)
        mPlayer->setAttachment(CCharacter::AttachmentCentre,
                               "chara" + std::to_string(SaveUser()->getFlowerNo()) + "_picnic2_flower.png");

    mVisitorManager = engine::create<CVisitorManager>();
    mVisitorManager->beginUpdate();
    addChild(mVisitorManager);
    mChefManager = engine::create<CHomeChefManager>();
    mChefManager->beginUpdate();
    addChild(mChefManager);

    // This has to come before setupNew, which shows the job badge only on an enabled button.
    if (mpJobButton) mpJobButton->setEnabled(Savedata()->isJobEnabled());
    showIf(mpPicnicCover, !Savedata()->isPicnicEnabled());
    showIf(mpMapCover, !Savedata()->isMapEnabled());

    setupNew();
    // Hidden badges get their pulse too, so setupNew and the button handlers only need to switch
    // visibility.
    for (auto* badge : {mpMenuNew, mpJobNew, mpStoreNew, mpPicnicNew}) pulse(badge, kBadgeRest, kBadgePeak);
    pulse(mpStoreSale, kSaleRest, kSalePeak);

    // The timer grants permission for one speech at a time. It is a flag and not a count, so
    // permissions left unused don't pile up.
    schedule([this](float) { mSpeechToken = true; }, "talk", kTalkInterval);
    listenToSquare();
    bob(mpTalkNode);
    if (mpBonusNode) bob(mpBonusNode->childByTag(1));

    mBonus = standOn(mpBonusButton, kBonusCharacter);
    showIf(mpCarChefNode, SaveUser()->getTutorialFinished(1));
    // The markers are hidden but stay in the tree, as setupShopCar and setupChefs still look them
    // up there.
    for (int tag : {kVisitorMarkersTag, kChefGroupTag}) showIf(mpCharacterNode->childByTag(tag), false);
    // The delegate was attached after the starting offset was set, so the far view and the tree
    // are put in place by this direct call.
    scrollViewDidScroll(*mScrollView);
}

CCharacter* CHomeLayer::standOn(ControlButton* button, unsigned character) {
    if (!button) return nullptr;
    auto* figure = CCharacter::createWithID(character, false);
    if (!figure) return nullptr;
    const glm::vec2 size = button->contentSize();
    figure->setImageAnchor({0.5f, 0});
    // The figure is anchored at its feet, so it is set kFigureDrop below the button's middle to
    // stand in the right place. A button 100 by 120 puts it at x 50 and y 60 less the drop.
    figure->setPosition({size.x / 2, size.y / 2 - kFigureDrop});
    button->addChild(figure, 0, kFigureTag);
    // The button turns transparent but stays as the touch area for the figure standing on it.
    button->setOpacity(0);
    return figure;
}

void CHomeLayer::listenToSquare() {
    auto* listener = engine::create<TouchListener>();
    listener->began = [this](const Touch& touch) {
        // The visitors get the touch first, even while the buttons are hidden. A touch that hits a
        // visitor is not claimed here, so it doesn't also count as a tap on a chef behind.
        const bool visitorHit = mVisitorManager && mVisitorManager->onTouched(touch.location);
        return mpUINode && mpUINode->isVisible() && !visitorHit;
    };
    listener->ended = [this](const Touch& touch) {
        const glm::vec2 moved = touch.location - touch.startLocation;
        // A touch that travelled is a scroll and not a tap. The squared length is compared, which
        // saves the root: a move of (3, 4) counts as 25.
        if (glm::dot(moved, moved) >= kTapMoveSquared || !mChefManager || !mScene) return;
        if (unsigned chef = mChefManager->hitTest(touch.location, kChefTapRadius)) mScene->onChefTapped(chef);
    };
    mpCharacterNode->addListener(listener);
}

float CHomeLayer::parallaxRate() const {
    if (!mScrollView) return CHomeBackground::kCentreRate;
    const float span = mScrollView->containerSize().x - mScrollView->viewSize().x;
    // The offset runs from 0 down to -span, so the rate runs from 0 to -1. With a container of
    // five screens of 640 the span is 3200 - 640 = 2560, and the starting offset of -1280 gives
    // -0.5, the centre rate. A container no wider than the view gives 0 instead of a division by
    // zero.
    return span > 0 ? mScrollView->contentOffset().x / span : 0;
}

void CHomeLayer::scrollViewDidScroll(ScrollView& view) {
    // The scene's frame follows the same offset, so it keeps step with the ground.
    if (mScene) mScene->moveFrame(view.contentOffset().x, 0);
    if (!mBackground) return;
    const float rate = parallaxRate();
    mBackground->scrollFarNode(rate);
    mBackground->scrollTreeNode(rate);
}

void CHomeLayer::refreshParallax() {
    if (mScrollView) scrollViewDidScroll(*mScrollView);
}

void CHomeLayer::setupShopCar() {
    mShopCar.setup(mpCarNode);
    // The old selector is taken out first, so a second call leaves one selector sending visitors
    // and not two.
    if (mVisitorSelector) mVisitorSelector->removeFromParent();
    mVisitorSelector = CVisitorSelector::create();
    mVisitorSelector->setup(Savedata()->getCurrentAreaCategory(),
                            mpCharacterNode ? mpCharacterNode->childByTag(kVisitorMarkersTag) : nullptr,
                            mpEquipmentNode);
    mVisitorSelector->visitorCallback = [this](CVisitor* visitor) { onVisitorArrived(visitor); };
    addChild(mVisitorSelector);
    mShopCar.updateParameters();
}

void CHomeLayer::setupChefs() {
    if (!mpCharacterNode || !mChefManager) return;
    // A new entering of the same scene builds the chefs again.
    for (unsigned chef = 1; chef <= Savedata()->getUsableChefCount(); ++chef) {
        // A chef that became usable since the last entering has no old figure, so get returns null
        // and the loop passes on.
        if (auto* old = mChefManager->get(chef)) {
            // The fans of a fan service stand beside the chef, in the chef's parent.
            if (auto* fans = old->getFanGirls()) fans->removeFans();
            // The manager still holds a reference here, so the figure outlives its removal from
            // the parent and is let go by the remove below.
            old->removeFromParent();
            mChefManager->remove(old);
        }
    }
    auto* group = mpCharacterNode->childByTag(kChefGroupTag);
    auto* markers = group ? group->childByTag(kChefMarkersTag) : nullptr;
    for (unsigned chef = 1; chef <= Savedata()->getUsableChefCount(); ++chef) {
        auto* figure = engine::create<CHomeChef>();
        figure->setup(DatabaseMainCharacter()->getDataWithID(chef), markers);
        // Every figure starts on the character node, the shop chef too; setupPositions then moves
        // that one to the wagon.
        mpCharacterNode->addChild(figure);
        mChefManager->add(figure);
    }
    // The manager needs both nodes before setupPositions, which otherwise would leave the shop
    // chef on the character node.
    mChefManager->setup(mpCharacterNode, mpCarChefNode);
    mChefManager->setupPositions(false);
}

void CHomeLayer::setupNew() {
    // Until the story tutorial is finished all the new badges stay hidden, whatever their flags
    // say.
    const bool open = Savedata()->isStoryTutorialFinished();
    auto* config = SaveConfig();
    showIf(mpMenuNew, open && config->getNewFlag(NewFlagMenu));
    showIf(mpJobNew, open && mpJobButton && mpJobButton->isEnabled() && config->getNewFlag(NewFlagJob));
    showIf(mpStoreNew, open && CStoreScene::hasNew());
    showIf(mpPicnicNew, open && config->getNewFlag(NewFlagPicnic));
    showIf(mpStoreSale, false);
    refreshTalkBadge();
}

void CHomeLayer::refreshTalkBadge() { showIf(mpTalkNode, Savedata()->isTalkPlayable()); }

void CHomeLayer::setupRewardButton() {
    if (!mpBonusNode) return;
    const unsigned chef = SaveShop()->getChef();
    auto& videos = *CVideoAdManager::getInstance();
    // Every condition has to hold. The limits are strict: a fan rate of exactly 0.05 is not
    // enough, and a chef whose skill points have reached 1 gets no offer.
    const bool due = Savedata()->isStoryTutorialFinished() && Savedata()->getTotalFanRate() > kRewardFanRate &&
                     SaveConfig()->getRewardAdEnable() && !SaveChef()->isSkillEffecting(chef) &&
                     !SaveChef()->isSkillExpWaiting(chef) && Savedata()->getSkillPointRate(chef) < 1 &&
                     SaveTime()->getVideoAdTime() == 0;
    // A call that finds the ad manager not yet set up only starts it and hides the bonus, so
    // showing the bonus takes a later call.
    if (!videos.isSetup()) {
        videos.setup();
        mpBonusNode->setVisible(false);
        return;
    }
    mpBonusNode->setVisible(due && videos.canShowAds());
}

void CHomeLayer::setupFirstArrival() {
    if (mBackground) mBackground->dismissTree();
    // The casts give the list a single element type, which a braced list in a range loop needs.
    for (Node* node : {mpUINode, mpEquipmentNode, mpCarNode, mpCharacterNode, static_cast<Node*>(mPlayer), mpTalkNode,
                       static_cast<Node*>(mpBonusButton), mpBonusNode})
        showIf(node, false);
    if (mScrollView) {
        // One screen to the left of the opening position, and with touch off the player can't
        // scroll away from it.
        mScrollView->setContentOffset({-kScreenWidth, 0});
        mScrollView->setTouchEnabled(false);
    }
}

void CHomeLayer::onVisitorArrived(CVisitor* visitor) {
    if (!mpCharacterNode || !mVisitorManager) return;
    // The visitor gets its parent and its place in the manager first, and its callbacks next, so
    // that all of it is ready when visitShop begins the visit.
    mpCharacterNode->addChild(visitor);
    mVisitorManager->add(visitor);
    visitor->buyCallback = [this](VisitorCategory category, int slot, bool hurried, bool tapped) {
        return onVisitorBought(category, slot, hurried, tapped);
    };
    visitor->exitCallback = [this](CVisitor* gone) {
        // The next two calls may drop the last references to the visitor while its own callback is
        // still running; this one keeps it alive until the end.
        Ref<CVisitor> keep(gone);
        if (mVisitorManager) mVisitorManager->remove(gone);
        gone->removeFromParent();
    };
    visitor->maySpeak = [this] {
        // All visitors share one permission, so at most one speaks in each interval. The sold-out
        // test returns before the permission is taken, so a silent visitor doesn't use it up.
        if (mShopCar.isSoldOut() || !mSpeechToken) return false;
        mSpeechToken = false;
        return true;
    };
    visitor->visitShop();
}

VisitorResult CHomeLayer::onVisitorBought(VisitorCategory category, int slot, bool hurried, bool tapped) {
    const unsigned chef = SaveShop()->getChef();
    const bool skill = SaveChef()->isSkillEffecting(chef);
    // A hurried visitor buys only while the chef's skill is working. If the skill has ended, or
    // the layer is being left, the visit is answered as counted without touching stock or money.
    if (mLeaving || (hurried && !skill)) return VisitorResultCounted;
    // Food and price are read before the visit is booked below, so the amount passed to the wagon
    // is that of the slot as the visitor found it. A negative slot or an empty one gives food 0
    // and price 0.
    const unsigned food = slot >= 0 ? SaveShop()->getFoodSet(unsigned(slot)).foodID : 0;
    const unsigned price = food ? DatabaseFood()->getDataWithID(food).getCurrentPrice() : 0;
    VisitorResult result = VisitorResultNoStock;
    // A visitor of no particular category books nothing and gets the no-stock answer.
    if (category != VisitorCategoryAny) {
        result = Savedata()->onVisitorArrived(category, slot, tapped ? kTapCountsAs : 1, skill, false);
        if (result == VisitorResultSold) {
            PlaySe(CVendraSound::SeRegister);
            mShopCar.onSell(price);
        }
        // A visit that sold or counted during the skill is reported to the skill as well. The
        // music is chosen again afterwards, since that report may have changed the skill's state.
        if (skill && (result == VisitorResultSold || result == VisitorResultCounted)) {
            Savedata()->onEffectSkill(chef);
            CBaseScene::playHomeBgm();
        }
    }
    mShopCar.updateParameters();
    return result;
}

void CHomeLayer::onShopButtonPushed() {
    if (mpUINode && !mpUINode->isVisible()) return;
    if (mScene) mScene->onShopButtonPushed();
}

void CHomeLayer::onPlayerButtonPushed() {
    if (mpUINode && !mpUINode->isVisible()) return;
    if (mScene) mScene->onPlayerButtonPushed();
}

void CHomeLayer::onTreeButtonPushed() {
    if (mpUINode && !mpUINode->isVisible()) return;
    const unsigned town = SaveUser()->getTown();
    const unsigned charge = SaveTown()->getChargedHappy(town);
    // Nothing waits on the tree, so neither the save data nor the scene is touched. This also
    // stops a second tap from collecting twice.
    if (charge == 0) return;
    SaveUser()->addHappy(charge);
    // The charge is cleared before the tree is refreshed, so the tree shows the emptied state. The
    // scene gets the amount saved above: for a charge of 30 the user gains 30 and the scene is
    // told 30.
    SaveTown()->setChargedHappy(town, 0);
    if (mScene) mScene->onTreeCollected(charge);
    if (mBackground) mBackground->updateTreeState();
}

void CHomeLayer::onEquipmentButtonPushed(Node& button) {
    if (mpUINode && !mpUINode->isVisible()) return;
    // The place is the button's parent, tagged with its number.
    if (mScene && button.parent()) mScene->onEquipmentButtonPushed(unsigned(button.parent()->tag()));
}

void CHomeLayer::onMenuButtonPushed() {
    if (mScene) mScene->onMenuButtonPushed();
    // Only the badge is hidden; the flag stays as it is, so setupNew shows the badge again for as
    // long as the flag is set.
    showIf(mpMenuNew, false);
}

void CHomeLayer::onJobButtonPushed() {
    if (mScene) mScene->onJobButtonPushed();
    showIf(mpJobNew, false);
    // The stored flag is cleared too, so the badge stays away at the next setupNew.
    SaveConfig()->setNewFlag(NewFlagJob, false);
}

void CHomeLayer::onStoreButtonPushed() {
    if (mScene) mScene->onStoreButtonPushed();
    showIf(mpStoreNew, false);
}

void CHomeLayer::onPicnicButtonPushed() {
    if (mScene) mScene->onPicnicButtonPushed();
    showIf(mpPicnicNew, false);
    SaveConfig()->setNewFlag(NewFlagPicnic, false);
}

void CHomeLayer::onMapButtonPushed() {
    if (mScene) mScene->onMapButtonPushed();
}

void CHomeLayer::onBonusCharacterButtonPushed() {
    // The enabled check also covers the tutorial, which disables this button.
    if (!mBonus || !mpBonusButton || !mpBonusButton->isEnabled()) return;
    PlaySe(CVendraSound::SeKira);
    ShowInstantMessage("お客さんが たくさんやってきた！", 0, 2);
    // Disabled before the visitors come, so one appearance of the bonus character brings its 20
    // visitors only once.
    mpBonusButton->setEnabled(false);
    SaveLog()->addBonusCharacterTapCount(1);
    if (mVisitorSelector) mVisitorSelector->popVisitors(kBonusVisitors);
}

void CHomeLayer::onBonusButtonPushed() {
    if (mScene) mScene->onBonusButtonPushed();
}

void CHomeLayer::setupEquipments() { mEquipmentManager.setup(mpEquipmentNode, Savedata()->isDayTime()); }

void CHomeLayer::updateEquipments() {
    const bool day = Savedata()->isDayTime();
    // Slots count from 1 and match the tags of the decoration places; a slot with no place in the
    // layout is skipped by the manager. Day or night is read once, so all the places agree.
    for (unsigned slot = 1; slot <= CSavedataTown::kEquipmentSlotCount; ++slot)
        mEquipmentManager.updateEquipmentState(slot, day);
    Savedata()->resetEquipmentSets();
}

void CHomeLayer::playSpecialAnimation(unsigned slot) {
    mEquipmentManager.playSpacialAnimation(slot, Savedata()->isDayTime());
}

// Everything is disabled first and the step then enables what it needs, so a tutorial number with
// no branch below leaves these buttons off.
void CHomeLayer::tutorialControl(unsigned tutorial) {
    for (auto* button : {mpMenuButton, mpJobButton, mpMapButton, mpStoreButton, mpPicnicButton}) {
        if (!button) continue;
        // Disabled, these keep their normal look: the tutorial is not a refusal.
        if (auto* background = button->backgroundSprite(ControlState::Disabled)) background->setColor({255, 255, 255});
        button->setEnabled(false);
    }
    for (auto* button : {mpPlayerButton, mpBonusButton})
        if (button) button->setEnabled(false);
    if (tutorial == kTutorialFirstStep) {
        if (mScrollView) mScrollView->setTouchEnabled(false);
        showIf(mpCarChefNode, false);
        // The arrow point comes from the shop wagon, so setupShopCar has to run before this step
        // for the arrow to appear.
        if (mScene && mShopCar.getArrowPoint())
            mScene->showPointArrow(mShopCar.getArrowPoint()->convertToWorldSpace({0, 0}));
    } else if (tutorial == kTutorialMapStep) {
        if (mScrollView) mScrollView->setTouchEnabled(false);
        // The map button becomes the one to press: its cover goes, the shop button is turned off,
        // and the arrow points at the button's middle, half its size from its corner.
        if (mpMapButton) mpMapButton->setEnabled(true);
        if (mpShopButton) mpShopButton->setEnabled(false);
        showIf(mpMapCover, false);
        if (mScene && mpMapButton)
            mScene->showPointArrow(mpMapButton->convertToWorldSpace(mpMapButton->contentSize() * 0.5f));
    }
}

void CHomeLayer::showPicnicUnlocked() {
    showIf(mpPicnicCover, false);
    showIf(mpPicnicNew, true);
}
