/*
 * Runs the window where the player picks a partner for an outing and can trade golden eggs for an
 * extra one. Opening it fills the list with unlocked partners and works out the outings ready from
 * the saved picnic time; once it is shown, a one-second timer keeps that count current until it is
 * dismissed. Taps on rows and on the egg button go from the layer to the window, which asks for
 * confirmation before acting. Spending eggs adds to the same saved time, so the labels, the egg
 * button and the list all follow from that one value.
 */
#include "Classes/scenes/picnic/CPicnicWindow.h"

#include <fmt/format.h>

#include "Classes/character/CCharacter.h"
#include "Classes/cockpit/CCockpit.h"
#include "Classes/common/CVendraSound.h"
#include "Classes/common/window/CMessageWindow.h"
#include "Classes/database/CDatabase.h"
#include "Classes/savedata/CSavedataSections.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/scenes/CBaseScene.h"
#include "Classes/scenes/picnic/CPicnicRules.h"
#include "Classes/utility/CTextHelpers.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/TableView.h"

using namespace engine;

namespace {
// Tags of the label and the icon inside each hint base; they have to match the tags used in the
// layout.
constexpr int kHintLabelTag = 1;
constexpr int kHintIconTag = 2;
constexpr Color3B kHeartOn{255, 255, 255};
constexpr Color3B kHeartOff{0, 0, 0};
constexpr std::uint8_t kHeartOffOpacity = 200;
constexpr const char* kUnknownBase = "????";
}  // namespace

// A null scene, cockpit or window node falls through to the last line.
engine::Node* PicnicWindowParent() {
    if (auto* scene = CBaseScene::getCurrentScene())
        if (auto* cockpit = scene->getCockpit())
            if (auto* node = cockpit->getWindowNode()) return node;
    return StatusBarOrRunningScene();
}

// ---- row

void CPicnicNode::bind(CLayoutBindings& layout) {
    layout.member("mpBackground", mpBackground);
    layout.member("mpNameLabel", mpNameLabel);
    layout.member("mpCover", mpCover);
    layout.member("mpCharacterNode", mpCharacterNode);
    layout.member("mpHintNode", mpHintNode);
    layout.member("mpFriendshipNode", mpFriendshipNode);
}

void CPicnicNode::setup(const CCharacterData& partner) {
    mPartner = partner;
    const unsigned category = unsigned(partner.getShopID());
    if (mpBackground) mpBackground->setSpriteFrame(fmt::format("button_picnic_{}.png", category));
    if (mpNameLabel) mpNameLabel->setString(partner.getName());
    if (mpCharacterNode) {
        // Clearing first keeps a repeated setup from stacking a second figure on the row.
        mpCharacterNode->removeAllChildren();
        if (auto* figure = CCharacter::createWithID(partner.getNo(), false)) {
            figure->turn(CCharacter::DirectionDown, true);
            figure->getShadow()->setVisible(false);
            mpCharacterNode->addChild(figure);
        }
    }
    if (mpHintNode) {
        // The loop number serves twice: as the tag of the base node and as the town's number
        // within the partner's category.
        for (unsigned number = 1; number <= kHintBases; ++number) {
            auto* base = mpHintNode->childByTag(int(number));
            if (!base) continue;
            auto* label = base->childByTag<Label>(kHintLabelTag);
            auto* icon = base->childByTag(kHintIconTag);
            const CTownData town = DatabaseTown()->getDataWithCategoryNo(partner.getShopID(), number);
            // An ID of 0 counts as no town, so that base shows the unknown text and no icon.
            const bool visible = town.getID() != 0 && Savedata()->isTownVisible(town.getID());
            // A hint icon needs the town to be visible first; main and other partners then read
            // separate hint flags.
            const bool open = visible && (partner.isMain() ? SaveTown()->getHintOpenFlagMain(town.getID())
                                                           : SaveTown()->getHintOpenFlagSub(town.getID()));
            if (label) label->setString(visible ? town.getShortName() : kUnknownBase);
            if (icon) icon->setVisible(open);
        }
    }
    if (mpFriendshipNode) {
        const unsigned rank = SaveCharacter()->getFriendshipRank(partner.getID());
        const unsigned most = Savedata()->getMaxFriendshipRank(partner.getID());
        // The current rank colours the hearts and the maximum rank limits how many show. With rank
        // 2 and maximum 4, hearts 1 and 2 are bright, 3 and 4 are dark, and 5 and 6 are hidden.
        for (unsigned heart = 1; heart <= kHearts; ++heart) {
            auto* sprite = mpFriendshipNode->childByTag(int(heart));
            if (!sprite) continue;
            const bool earned = heart <= rank;
            sprite->setColor(earned ? kHeartOn : kHeartOff);
            sprite->setOpacity(earned ? 255 : kHeartOffOpacity);
            sprite->setVisible(heart <= most);
        }
    }
}

// Changes only the flag and the cover; taps are held back by the list's own mListEnabled check.
void CPicnicNode::setEnabled(bool enabled) {
    mEnabled = enabled;
    if (mpCover) mpCover->setVisible(!enabled);
}

// ---- layer

CPicnicWindowLayer::CPicnicWindowLayer()
    : mList("CPicnicCell", [this](CPicnicNode& row, const CCharacterData& partner, std::size_t) {
          row.setup(partner);
          row.setEnabled(mListEnabled);
      }) {}

void CPicnicWindowLayer::bind(CLayoutBindings& layout) {
    bindCloseButton(layout);
    layout.member("mpNextLabel", mpNextLabel);
    layout.member("mpTimeLabel", mpTimeLabel);
    layout.member("mpCountLabel", mpCountLabel);
    layout.member("mpEggCostLabel", mpEggCostLabel);
    layout.member("mpEggButtonNode", mpEggButtonNode);
    layout.member("mpTableView", mpTableView);
    layout.quietButtonWhileActive("onEggButtonPushed", [this](Node&) { window()->onEggButtonPushed(); });
}

void CPicnicWindowLayer::loaded() {
    mList.attach(mpTableView, activeGate());
    // Rows act only while the window is fully open and an outing is ready.
    mList.setTouched([this](const CCharacterData& partner, std::size_t) {
        if (mListEnabled) window()->onPicnicSelected(partner);
    });
    if (mpEggCostLabel) mpEggCostLabel->setString(fmt::format("{}コ使って今すぐ1回復する", PicnicRules::kRestoreEggs));
    if (mpEggButtonNode) mpEggButtonNode->setZOrder(2);
}

// Partners keep the order of the database, and the list is empty when none is unlocked.
void CPicnicWindowLayer::reloadData() {
    std::vector<CCharacterData> partners;
    for (const CCharacterData& character : DatabaseCharacter()->getUsableData())
        if (Savedata()->isCharacterUnlocked(character.getID())) partners.push_back(character);
    mList.setItems(std::move(partners));
}

void CPicnicWindowLayer::updateTime() {
    // Picnic time is a running total of seconds. If an outing took 100, a total of 230 would give
    // 2 ready and 70 seconds to the next.
    const unsigned time = SaveTime()->getPicnicTime();
    const unsigned ready = time / PicnicRules::kOutingSeconds;
    if (mpCountLabel) mpCountLabel->setString(fmt::format("おでかけ回数 {}/{}回", ready, PicnicRules::kOutingsMax));
    if (mpEggButtonNode) mpEggButtonNode->setVisible(ready == 0);
    // The flag is set before the items because the row filler reads it. Testing it also keeps the
    // timer from rebuilding the list every second.
    if (ready >= 1 && !mListEnabled) {
        mListEnabled = true;
        mList.setItems(mList.items(), true);
    }
    const bool full = ready >= PicnicRules::kOutingsMax;
    if (mpTimeLabel)
        mpTimeLabel->setString(
            full ? "" : timeStringWithSecond(PicnicRules::kOutingSeconds - time % PicnicRules::kOutingSeconds));
    if (mpNextLabel) mpNextLabel->setVisible(!full);
}

// ---- window

bool CPicnicWindow::init() {
    if (!CWindowBase::init()) return false;
    mLayer = attachLayer<CPicnicWindowLayer>("CPicnicWindow", Beside::Closes);
    // Failing here when the layer is missing lets the other methods use mLayer without a null
    // check.
    return mLayer != nullptr;
}

void CPicnicWindow::show(Picked onPicked) {
    mPicked = std::move(onPicked);
    show(true);
}

// The partners go in before updateTime(), which may set the same items again to uncover them. Both
// run before opening because the timer's first tick comes only later.
void CPicnicWindow::show(bool animated) {
    mLayer->reloadData();
    mLayer->updateTime();
    CWindowBase::show(animated);
}

void CPicnicWindow::onWindowShown() {
    mLayer->schedule([this](float) { mLayer->updateTime(); }, CPicnicWindowLayer::kTimeUpdateKey, 1.0f);
}

void CPicnicWindow::dismiss(bool animated) {
    // A repeated dismiss, or one on a window that is not active, does nothing.
    if (!isActive()) return;
    mLayer->unschedule(CPicnicWindowLayer::kTimeUpdateKey);
    CWindowBase::dismiss(animated);
}

void CPicnicWindow::onPicnicSelected(const CCharacterData& partner) {
    PlaySe(CVendraSound::SeClick);
    // The confirmation may outlive this window, so its callback holds a weak reference and does
    // nothing once the window is gone.
    WeakRef<CPicnicWindow> self(this);
    confirm(partner, [self, partner] {
        auto window = self.lock();
        if (!window) return;
        // The partner is handed on before the window closes; an empty callback is skipped and the
        // window still closes.
        if (window->mPicked) window->mPicked(partner);
        window->dismiss(true);
    });
}

void CPicnicWindow::onEggButtonPushed() {
    PlaySe(CVendraSound::SeClick);
    auto* message = MessageWindowOnRunningScene();
    if (!message) return;
    WeakRef<CPicnicWindow> self(this);
    // Holding exactly the price is enough to restore; with fewer eggs the dialog offers the shop
    // instead.
    if (SaveUser()->getEgg() < PicnicRules::kRestoreEggs) {
        message->setup("確認", "金のタマゴが足りません。今すぐ購入しますか？", "やめとく", nullptr);
        message->addButton("購入する", [self] {
            if (auto window = self.lock()) window->openEggShop();
        });
    } else {
        message->setup("確認",
                       fmt::format("<c>金のタマゴ{}コ<c>で\nおでかけ回数を回復しますか？",
                                   commaSeparatedStringWithValue(PicnicRules::kRestoreEggs)),
                       "やめとく", nullptr);
        message->addButton("回復する", [self] {
            if (auto window = self.lock()) window->restore();
        });
    }
    message->show(true);
}

void CPicnicWindow::restore() {
    PlaySe(CVendraSound::SeHeart);
    SaveUser()->subEgg(PicnicRules::kRestoreEggs);
    if (auto* scene = CBaseScene::getCurrentScene())
        if (auto* cockpit = scene->getCockpit()) cockpit->updateEgg();
    // Adds one whole outing, so progress towards the next is kept: with 100 seconds per outing, 30
    // becomes 130, which is 1 ready and still 70 to go.
    SaveTime()->addPicnicTime(PicnicRules::kOutingSeconds);
    // Refreshing at once hides the egg button and uncovers the rows without waiting for the next
    // tick.
    mLayer->updateTime();
}
