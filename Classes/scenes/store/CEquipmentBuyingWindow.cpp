/*
 * Sells one decoration. setup() loads its data and has the layer show the name, the gain in speed,
 * the price and an animated preview, so it belongs before show(). A press on the buy button first
 * compares the player's eggs or money with the price; only then does onEquipmentBought() charge,
 * unlock the decoration and switch the layer to its bought state. The window stays open
 * afterwards.
 */
#include "Classes/scenes/store/CEquipmentBuyingWindow.h"

#include "Classes/common/CAchievementManager.h"
#include "Classes/common/CVendraSound.h"
#include "Classes/common/window/CInstantMessageWindow.h"
#include "Classes/database/CDatabase.h"
#include "Classes/savedata/CSavedataProgress.h"
#include "Classes/savedata/CSavedataUser.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/scenes/store/CStoreBaseLayer.h"
#include "Classes/scenes/store/CStoreCarLayer.h"
#include "Classes/scenes/store/CStoreScene.h"
#include "Classes/utility/CTextHelpers.h"
#include "engine/actions/Actions.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/text/Label.h"
#include "engine/ui/ControlButton.h"

using namespace engine;

namespace {

constexpr float kFrameSeconds = 0.2f;
constexpr float kShadowScale = 3.0f;
constexpr const char* kShadowFrame = "dec_h_3_0_shadow.png";
constexpr float kNoticeSeconds = 2.0f;
constexpr float kPopScale = 1.25f;
constexpr float kPopSeconds = 0.1f;
constexpr auto kNewsNotice = CInstantMessageWindow::KindNews;

std::string perHour(unsigned happy) { return commaSeparatedStringWithValue(happy) + "P/H"; }

// The decoration's frames by day or by night, every 0.2 s, then its pause, for ever.
Ref<Action> decorationAnimation(const CEquipmentData& decoration, bool day) {
    std::vector<Ref<SpriteFrame>> frames;
    // Frames are probed from 0 until one is missing, so their numbers must run without a gap. With
    // 0, 1 and 2 present, the animation lasts 0.6 s before its pause; a lone frame 4 would never
    // be reached.
    for (unsigned frame = 0;; ++frame) {
        auto* found = SpriteFrameCache::instance().frame(day ? decoration.getDayImageName(frame)
                                                             : decoration.getNightImageName(frame));
        if (!found) break;
        frames.emplace_back(found);
    }
    if (frames.empty()) return nullptr;
    return repeatForever(sequence(animate(std::move(frames), kFrameSeconds), delay(decoration.getAnimationDelay())));
}

void play(Node* slot, const CEquipmentData& decoration, bool day) {
    auto* sprite = dynamic_cast<Sprite*>(slot);
    if (!sprite) return;
    // Stopping the old actions keeps a second setup from running two loops on one sprite. The
    // first frame is set directly, so a picture is there even when no animation can be built.
    sprite->stopAllActions();
    sprite->setSpriteFrame(day ? decoration.getDayImageName(0) : decoration.getNightImageName(0));
    if (auto action = decorationAnimation(decoration, day)) sprite->runAction(action.get());
}

// Ends at scale 1, whatever scale the node had before.
void pop(Node* node) {
    if (node) node->runAction(sequence(scaleTo(kPopSeconds, kPopScale), scaleTo(kPopSeconds, 1.0f)));
}

}  // namespace

// ---- layer

void CEquipmentBuyingWindowLayer::bind(CLayoutBindings& layout) {
    bindCloseButton(layout);
    layout.member("mpNameLabel", mpNameLabel);
    layout.member("mpHappyLabel", mpHappyLabel);
    layout.member("mpGetLabel", mpGetLabel);
    layout.member("mpPriceNode", mpPriceNode);
    layout.member("mpImageNode", mpImageNode);
    layout.member("mpBuyButton", mpBuyButton);
    layout.buttonWhileActive("onBuyButtonPushed", [this](Node&) { window()->onBuyButtonPushed(); });
}

// The state before buying; onBought() turns all three round.
void CEquipmentBuyingWindowLayer::loaded() {
    if (mpGetLabel) mpGetLabel->setVisible(false);
    if (mpPriceNode) mpPriceNode->setVisible(true);
    if (mpBuyButton) mpBuyButton->setVisible(true);
}

// Null when the image node or the tagged child is absent, which the callers have to allow for.
Node* CEquipmentBuyingWindowLayer::slot(int tag) const { return mpImageNode ? mpImageNode->childByTag(tag) : nullptr; }

void CEquipmentBuyingWindowLayer::setup(const CEquipmentData& decoration) {
    if (mpNameLabel) mpNameLabel->setString(decoration.getName());
    const unsigned happy = Savedata()->getEquipmentHappyPerHour();
    // Shows the rate now and the rate with this decoration: at 120 and a speed of 30, 120P/H →
    // 150P/H.
    if (mpHappyLabel) mpHappyLabel->setString(perHour(happy) + " → " + perHour(happy + decoration.getSpeed()));
    auto* eggs = mpPriceNode ? mpPriceNode->childByTag(kEggPriceTag) : nullptr;
    auto* money = mpPriceNode ? mpPriceNode->childByTag(kMoneyPriceTag) : nullptr;
    // Special decorations cost eggs, the others money. The layout holds a price node for each, and
    // just the matching one is shown and filled.
    const bool special = decoration.isSpecial();
    if (eggs) eggs->setVisible(special);
    if (money) money->setVisible(!special);
    auto* shown = special ? eggs : money;
    if (auto* label = shown ? shown->childByTag<Label>(kPriceLabelTag) : nullptr) {
        label->setString(special ? std::to_string(decoration.getEggPrice())
                                 : commaSeparatedStringWithValue(decoration.getPrice()) + "G");
    }
    setupAnimation(decoration);
}

void CEquipmentBuyingWindowLayer::setupAnimation(const CEquipmentData& decoration) {
    // A decoration with two looks shows day and night in their own slots. Any other uses the day
    // slots alone, moved to x 0, with the night slots hidden.
    if (decoration.isDayNight()) {
        play(slot(SlotDay), decoration, true);
        play(slot(SlotNight), decoration, false);
    } else {
        for (int tag : {int(SlotDay), int(SlotDayCompanion)}) {
            if (auto* node = slot(tag)) node->setPositionX(0);
        }
        for (int tag : {int(SlotNight), int(SlotNightCompanion)}) {
            if (auto* node = slot(tag)) node->setVisible(false);
        }
        play(slot(SlotDay), decoration, true);
    }
    // Has to come after the slots are placed and hidden, because addShadow() copies each slot's
    // position and visibility as they are at that moment.
    if (decoration.getID() == CEquipmentBuyingWindow::kShadowedDecoration) {
        addShadow(slot(SlotDay));
        addShadow(slot(SlotNight));
    }
}

void CEquipmentBuyingWindowLayer::addShadow(Node* node) {
    if (!node || !node->parent()) return;
    auto* shadow = Sprite::createWithFrameName(kShadowFrame);
    if (!shadow) return;
    shadow->setScale(kShadowScale);
    shadow->setAnchorPoint({0.5f, 0});
    shadow->setPosition(node->position());
    shadow->setVisible(node->isVisible());
    // A sibling at z -1, so it draws behind the decoration and doesn't take part in its animation.
    node->parent()->addChild(shadow, -1);
}

void CEquipmentBuyingWindowLayer::onBought() {
    // Reads the rate from the save data, so the purchase must already be recorded and the speed
    // reset.
    if (mpHappyLabel) mpHappyLabel->setString(perHour(Savedata()->getEquipmentHappyPerHour()));
    if (mpPriceNode) mpPriceNode->setVisible(false);
    if (mpBuyButton) mpBuyButton->setVisible(false);
    if (mpGetLabel) mpGetLabel->setVisible(true);
    ShowInstantMessageKind(kNewsNotice, "まんぞくスピードUP！", 0, kNoticeSeconds);
    pop(mpGetLabel);
    pop(mpHappyLabel);
}

// ---- window

bool CEquipmentBuyingWindow::init() {
    if (!CWindowBase::init()) return false;
    mLayer = attachLayer<CEquipmentBuyingWindowLayer>("CEquipmentBuyingWindow", Beside::Closes);
    // Failing here lets the other methods use mLayer without a check.
    return mLayer != nullptr;
}

void CEquipmentBuyingWindow::setup(unsigned id) {
    mEquipment = DatabaseEquipment()->getDataWithID(id);
    mLayer->setup(mEquipment);
}

void CEquipmentBuyingWindow::show(std::function<void()> closed) {
    setDismissedCallback(std::move(closed));
    CWindowBase::show(true);
}

void CEquipmentBuyingWindow::onBuyButtonPushed() {
    if (mEquipment.isSpecial()) {
        // Exactly the price is enough: 10 eggs buy a decoration that costs 10. Too few eggs bring
        // the offer to open the egg shop, too little money only a message.
        if (SaveUser()->getEgg() < mEquipment.getEggPrice()) {
            onShortEgg();
            return;
        }
    } else if (SaveUser()->getMoney() < mEquipment.getPrice()) {
        CStoreCarLayer::showMoneyShortMessage();
        return;
    }
    onEquipmentBought();
}

void CEquipmentBuyingWindow::onEquipmentBought() {
    const unsigned id = mEquipment.getID();
    // An owned decoration is never charged again, for instance when the button is pressed twice.
    if (SaveEquipment()->getEnabled(id)) return;
    PlaySe(CVendraSound::SeRegister);
    if (mEquipment.isSpecial()) {
        SaveUser()->subEgg(mEquipment.getEggPrice());
        CStoreBaseLayer::refreshEgg();
    } else {
        SaveUser()->subMoney(mEquipment.getPrice());
        CStoreBaseLayer::refreshMoney();
    }
    // Ownership is recorded before the speed is reset, the achievements are checked and the layer
    // is refreshed, since these are meant to take in the new decoration.
    SaveEquipment()->setEnabled(id, true);
    SaveEquipment()->setNew(id, false);
    Savedata()->resetHappySpeed();
    CAchievementManager::checkAchievementClearWithType(CAchievementData::TypeEquipmentCount);
    mLayer->onBought();
}

void CEquipmentBuyingWindow::onShortEgg() {
    CStoreBaseLayer::confirm("金のタマゴが足りません。今すぐ購入しますか？", "購入する",
                             [] { CStoreScene::openEggShop(); });
}

void CEquipmentBuyingWindow::onWindowDismissed() {
    // Checked again on closing, whether or not anything was bought, and before the base class
    // handles the dismissal.
    CAchievementManager::checkAchievementClearWithType(CAchievementData::TypeEquipmentCount);
    CWindowBase::onWindowDismissed();
}
