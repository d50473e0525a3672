/*
 * Runs the store screen: the scene chooses and creates a tab, while the layer animates the menu,
 * the title board and that tab. A pushed entry goes from the layer to the scene, which builds the
 * tab and hands it back to showStoreLayer. The layer's mCurrentTab ties this together: while it is
 * set no second tab opens, and back closes the tab instead of leaving, unless the scene was opened
 * straight on a tab. init has to create the layer before onEnter can fill the menu and then either
 * open the initial tab or drop the board.
 */
#include "Classes/scenes/store/CStoreScene.h"

#include <fmt/format.h>

#include "Classes/cockpit/CCockpit.h"
#include "Classes/cockpit/spshop/CSpShopWindow.h"
#include "Classes/common/CVendraSound.h"
#include "Classes/common/tutorial/CTutorialWindow.h"
#include "Classes/savedata/CSavedataProgress.h"
#include "Classes/savedata/CSavedataUnused.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/scenes/home/CHomeScene.h"
#include "Classes/scenes/store/CStoreCarLayer.h"
#include "Classes/scenes/store/CStoreEquipmentLayer.h"
#include "Classes/scenes/store/CStoreJobLayer.h"
#include "Classes/utility/CScreen.h"
#include "engine/actions/Actions.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"

using namespace engine;

namespace {

// Scales and seconds of the pulses. A beat lasts 0.4 + 0.2 + 0.2 = 0.8 seconds, in which a badge
// goes from 1.5 to 1.75 and back.
constexpr float kBadgeRest = 1.5f;
constexpr float kBadgePeak = 1.75f;
constexpr float kSaleRest = 1.0f;
constexpr float kSalePeak = 1.2f;
constexpr float kPulseWait = 0.4f;
constexpr float kPulseSwell = 0.2f;

constexpr float kDropHeight = 50;
constexpr float kDropDelay = 0.1f;
constexpr float kDropStep = 0.15f;
constexpr float kDropBounce = 10;
constexpr float kSwingDegrees = 3;
constexpr float kSwingFirst = 0.1f;
constexpr float kSwingNext = 0.2f;

// Frames are numbered 0 to 14; with all of them present a round takes 15 * 0.04 = 0.6 seconds.
constexpr const char* kSparkleFrames = "button_spshop_effect_{}.png";
constexpr unsigned kSparkleFrameCount = 15;
constexpr float kSparkleFrameSeconds = 0.04f;

// The scale is set to rest first, and the sequence ends there too, so the loop repeats without a
// jump.
void pulse(Node* node, float rest, float peak) {
    if (!node) return;
    node->setScale(rest);
    node->runAction(repeatForever(sequence(delay(kPulseWait), scaleTo(kPulseSwell, peak), scaleTo(kPulseSwell, rest))));
}

void showIf(Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

// The glitter that runs over the egg shop button for ever.
Sprite* sparkle() {
    std::vector<Ref<SpriteFrame>> frames;
    for (unsigned frame = 0; frame < kSparkleFrameCount; ++frame) {
        // A frame the cache lacks is skipped, which shortens the round instead of breaking it.
        if (auto* found = SpriteFrameCache::instance().frame(fmt::format(kSparkleFrames, frame)))
            frames.emplace_back(found);
    }
    auto* sprite = Sprite::createWithFrameName(fmt::format(kSparkleFrames, 0));
    if (!sprite) return nullptr;
    sprite->setAnchorPoint({0, 0});
    if (!frames.empty()) sprite->runAction(repeatForever(animate(std::move(frames), kSparkleFrameSeconds)));
    return sprite;
}

// Whether each entry's tab holds something new.
bool entryHasNew(int kind) {
    // A kind without a case counts as having nothing new.
    switch (kind) {
        case CStoreScene::MenuKindUpgrade:
            return SaveUpgrade()->getNew();
        case CStoreScene::MenuKindJob:
            return SaveJob()->hasNew();
        case CStoreScene::MenuKindOrnament:
            return SaveEquipment()->hasNew();
        default:
            return false;
    }
}

constexpr int kEntryKinds[] = {CStoreScene::MenuKindUpgrade, CStoreScene::MenuKindJob, CStoreScene::MenuKindOrnament};

}  // namespace

// ---- layer

void CStoreLayer::bind(CLayoutBindings& layout) {
    layout.member("mpBackground", mpBackground);
    layout.member("mpTitleBoard", mpTitleBoard);
    layout.member("mpTitle", mpTitle);
    layout.member("mpFrame", mpFrame);
    layout.member("mpMenuNode", mpMenuNode);
    layout.member("mpSaleIcon", mpSaleIcon);
    layout.member("mpEggButton", mpEggButton);
    // The entry's kind is the tag of the node that holds its button.
    layout.quietButtonWhileActive("onMenuButtonPushed", [this](Node& sender) {
        // A sender without a parent has no tag to read, so its push is dropped.
        if (sender.parent()) onMenuButtonPushed(sender.parent()->tag());
    });
    layout.quietButtonWhileActive("onEggButtonPushed", [this](Node&) { onEggButtonPushed(); });
    layout.quietButtonWhileActive("onBackButtonPushed", [this](Node&) { onBackButtonPushed(); });
}

// The endless actions start here, once. setupMenu only switches visibility, so it can run again on
// each return to the menu without stacking pulses.
void CStoreLayer::onNodeLoaded() {
    showIf(mpTitle, false);
    for (int kind : kEntryKinds) {
        auto* badge = entry(kind, kEntryBadgeTag);
        pulse(badge, kBadgeRest, kBadgePeak);
        showIf(badge, false);
    }
    pulse(mpSaleIcon, kSaleRest, kSalePeak);
    showIf(mpSaleIcon, false);
    if (mpEggButton) {
        if (auto* glitter = sparkle()) mpEggButton->addChild(glitter);
    }
}

// Looks up two levels of tags: the kind picks the holder in the menu, the part picks the child in
// it. entry(2, 1) is the job entry's badge. A missing level gives null, which showIf and pulse
// accept.
Node* CStoreLayer::entry(int kind, int part) const {
    auto* holder = mpMenuNode ? mpMenuNode->childByTag(kind) : nullptr;
    return holder ? holder->childByTag(part) : nullptr;
}

void CStoreLayer::setupMenu() {
    for (int kind : kEntryKinds) {
        // The kind doubles as the number the save data knows the entry by. For a closed entry only
        // the button is hidden here; its badge is left as it was.
        if (!Savedata()->isStoreMenuOpened(unsigned(kind))) {
            showIf(entry(kind, kEntryButtonTag), false);
            continue;
        }
        showIf(entry(kind, kEntryButtonTag), true);
        showIf(entry(kind, kEntryBadgeTag), entryHasNew(kind));
    }
    showIf(mpSaleIcon, SaveJob()->hasSale());
}

void CStoreLayer::dropBoard() {
    if (!mpTitleBoard) return;
    // The resting place is read from the board itself, so the board must be at rest when this is
    // called. It starts 50 above, falls to its place, rises 10 over it and settles.
    const glm::vec2 place = mpTitleBoard->position();
    mpTitleBoard->setPosition(place + glm::vec2{0, kDropHeight});
    mpTitleBoard->runAction(sequence(delay(kDropDelay), sineIn(moveTo(kDropStep, place)),
                                     sineOut(moveTo(kDropStep, place + glm::vec2{0, kDropBounce})),
                                     sineIn(moveTo(kDropStep, place))));
}

void CStoreLayer::swingBoard(bool back) {
    if (!mpTitleBoard) return;
    // The sign only decides the side of the first sway: 3, -3, 0 when a tab opens and -3, 3, 0 on
    // the way back.
    const float first = back ? -kSwingDegrees : kSwingDegrees;
    mpTitleBoard->setRotation(0);
    mpTitleBoard->runAction(sequence(sineOut(rotateTo(kSwingFirst, first)), sineInOut(rotateTo(kSwingNext, -first)),
                                     sineInOut(rotateTo(kSwingNext, 0))));
}

void CStoreLayer::showStoreLayer(CStoreBaseLayer* tab, const std::string& titleFrame, bool animated,
                                 std::function<void()> then) {
    // A tab that is still sliding out counts as current, so a new one is refused until its
    // dismissal has finished. `then` is not run for a refused tab.
    if (!tab || mCurrentTab) return;
    if (mpTitle) {
        mpTitle->setVisible(true);
        mpTitle->setSpriteFrame(titleFrame);
    }
    if (mpBackground) mpBackground->addChild(tab);
    mCurrentTab = tab;
    const float seconds = animated ? kSlideSeconds : 0;
    tab->show(seconds);
    if (mpMenuNode) {
        auto* menu = mpMenuNode;
        // Both branches end alike, with the menu one screen width to the left and hidden. The way
        // back relies on that offset.
        if (animated) {
            menu->runAction(sequence(sineOut(moveBy(seconds, {-ScreenWidth(), 0})), hide()));
        } else {
            menu->setPosition(menu->position() - glm::vec2{ScreenWidth(), 0});
            menu->setVisible(false);
        }
    }
    // A tab opened without animation stops here: no touch block, no sway and no `then`, so its
    // tutorial is not asked for either.
    if (!animated) return;
    if (mScene) mScene->blockTouch(kSlideSeconds, std::move(then));
    swingBoard(false);
}

void CStoreLayer::onMenuButtonPushed(int kind) {
    if (mScene) mScene->onMenuButtonPushed(CStoreScene::MenuKind(kind));
}

void CStoreLayer::onEggButtonPushed() {
    if (mScene) mScene->onEggButtonPushed();
}

void CStoreLayer::onBackButtonPushed() {
    // With no tab open, back leaves the store. A store opened straight on a tab leaves too,
    // without passing through the menu.
    if (!mCurrentTab || !mScene || mScene->getInitialMenuKind() != CStoreScene::MenuKindNone) {
        if (mScene) mScene->onBackButtonPushed();
        return;
    }
    PlaySe(CVendraSound::SeClick);
    mCurrentTab->onDismiss();
    // The tab stays current until it has slid out: nothing else opens meanwhile.
    mCurrentTab->dismiss(kSlideSeconds, [this] { mCurrentTab = nullptr; });
    // Runs after the tab's onDismiss, so the badges are read once the tab has done its closing
    // work.
    setupMenu();
    swingBoard(true);
    showIf(mpTitle, false);
    if (mpMenuNode) {
        // A slide still running on the menu ends in hide(), which would take the menu away again
        // after it is shown.
        mpMenuNode->stopAllActions();
        mpMenuNode->setVisible(true);
        // Undoes the shift made on opening: a menu at x went to x - width and now returns to x.
        mpMenuNode->runAction(sineOut(moveBy(kSlideSeconds, {ScreenWidth(), 0})));
    }
    mScene->blockTouch(kSlideSeconds, nullptr);
}

// ---- scene

bool CStoreScene::init() {
    if (!CBaseScene::init()) return false;
    setCockpitEnable(true);
    setTimeEnable(true);
    setFrameType(FrameTypeScreen);
    mLayer = addSceneLayer<CStoreLayer>(*this, "CStoreLayer");
    listenForBackKey();
    return true;
}

// The menu is filled even when a tab covers it at once. That first tab appears in place, without a
// slide.
void CStoreScene::onEnter() {
    CBaseScene::onEnter();
    if (!mLayer) return;
    mLayer->setupMenu();
    if (mInitialMenuKind != MenuKindNone) {
        changeStoreMenu(mInitialMenuKind, false);
    } else {
        mLayer->dropBoard();
    }
}

// Builds a fresh tab for each call. MenuKindNone and unknown kinds change nothing.
void CStoreScene::changeStoreMenu(MenuKind kind, bool animated) {
    if (!mLayer) return;
    switch (kind) {
        case MenuKindUpgrade:
            mLayer->showStoreLayer(engine::create<CStoreCarLayer>(), "store_title_upgrade.png", animated,
                                   [] { Savedata()->showTutorialIfNeeded(TutorialUpgrade); });
            break;
        case MenuKindJob:
            mLayer->showStoreLayer(engine::create<CStoreJobLayer>(), "store_title_job.png", animated,
                                   [] { Savedata()->showTutorialIfNeeded(TutorialJob); });
            break;
        case MenuKindOrnament:
            mLayer->showStoreLayer(engine::create<CStoreEquipmentLayer>(), "store_title_ornament.png", animated,
                                   [this] {
                                       // The tutorial may close after the store is gone; the weak
                                       // reference then yields null and no cards follow.
                                       WeakRef<CStoreScene> store(this);
                                       Savedata()->showTutorialIfNeeded(TutorialOrnament, [store] {
                                           if (auto* open = store.get()) open->showOrnamentCards(0);
                                       });
                                   });
            break;
        default:
            break;
    }
}

// Each card's callback asks for the next index, so the cards chain themselves: index 0 shows card
// 7, index 1 shows card 5, and index 2 is past the end and stops.
void CStoreScene::showOrnamentCards(std::size_t index) {
    if (index >= std::size(kOrnamentCards)) return;
    auto* card = engine::create<CTutorialWindow>();
    if (!card) return;
    card->setup(kOrnamentCards[index]);
    addChild(card, kTopZOrder);
    WeakRef<CStoreScene> store(this);
    card->show([store, index] {
        if (auto* open = store.get()) open->showOrnamentCards(index + 1);
    });
}

void CStoreScene::onMenuButtonPushed(MenuKind kind) {
    PlaySe(CVendraSound::SeClick);
    changeStoreMenu(kind, true);
}

void CStoreScene::onEggButtonPushed() {
    PlaySe(CVendraSound::SeClick);
    openEggShop();
}

void CStoreScene::onBackButtonPushed() {
    PlaySe(CVendraSound::SeClick);
    changeScene(CHomeScene::create());
}

// Works from the running scene rather than a store instance, so it needs no open store. If the
// scene, its cockpit or the window node is missing, nothing opens.
void CStoreScene::openEggShop() {
    auto* scene = CBaseScene::getCurrentScene();
    auto* cockpit = scene ? scene->getCockpit() : nullptr;
    auto* node = cockpit ? cockpit->getWindowNode() : nullptr;
    if (!node) return;
    auto* shop = engine::create<CSpShopWindow>();
    if (!shop) return;
    node->addChild(shop);
    shop->show(true);
}

// Nothing counts as new before the story tutorial is finished; after that one of the three sources
// is enough.
bool CStoreScene::hasNew() {
    return Savedata()->isStoryTutorialFinished() &&
           (SaveJob()->hasNew() || SaveUpgrade()->getNew() || SaveEquipment()->hasNew());
}
