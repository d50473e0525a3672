/*
 * Runs the status bar: its counters, buttons and badges. CCockpit is the node callers use; it
 * reads the save data and hands the values to its CCockpitLayer, which holds the parts bound from
 * the layout and counts the numbers up or down. Gains take two steps: a pop effect plays first,
 * and its callback then raises the counter, capped by the saved amount. Asking for the window node
 * locks the main buttons until that node is empty again. The layer and its parts may be missing,
 * so their pointers are checked before most uses.
 */
#include "Classes/cockpit/CCockpit.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Classes/cockpit/effect/CPopEffect.h"
#include "Classes/cockpit/spshop/CSpShopWindow.h"
#include "Classes/common/CVendraSound.h"
#include "Classes/savedata/CSavedataSections.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/utility/CPlatformUtility.h"
#include "Classes/utility/CSpriteHelpers.h"
#include "Classes/utility/CTextHelpers.h"
#include "engine/actions/Actions.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/scene/Director.h"
#include "engine/text/Label.h"
#include "engine/ui/ControlButton.h"

using namespace engine;

namespace {

constexpr unsigned kHappyUnitLimit = 99999;
// Sales per hour are shown in whole steps of this size.
constexpr unsigned kSalesStep = 100;
constexpr float kViewTapDistance = 10;
constexpr const char* kFont = "zunoscii8x8.fnt";
constexpr const char* kRedFont = "zunoscii8x8r.fnt";
constexpr float kChangeFadeSeconds = 0.1f;
constexpr float kChangeShownSeconds = 3.0f;
constexpr float kBadgeRest = 1.5f;
constexpr float kBadgePulse = 1.75f;
constexpr float kBadgeWait = 0.4f;
constexpr float kBadgeStep = 0.2f;
constexpr const char* kShareText = "ほかほかヴェンドラ開催中！\nhttps://vendra.example/app\n#ほかほかヴェンドラ3\n";

// The most a counter may show. Visitors and sales have no saved amount behind them, so they get
// the largest unsigned value, which caps nothing.
unsigned savedAmount(CCockpitLayer::Counter counter) {
    switch (counter) {
        case CCockpitLayer::Money:
            return SaveUser()->getMoney();
        case CCockpitLayer::Happy:
            return SaveUser()->getHappy();
        default:
            return ~0u;
    }
}

// The three helpers below accept null, so a layout may leave out a part without each caller
// checking for it.
void showNode(Node* node, bool visible) {
    if (node) node->setVisible(visible);
}
void enableButton(ControlButton* button, bool enabled) {
    if (button) button->setEnabled(enabled);
}
void setNodeOpacity(Node* node, std::uint8_t opacity) {
    if (node) node->setOpacity(opacity);
}

}  // namespace

// ---- layer

void CCockpitLayer::bind(CLayoutBindings& layout) {
    // The strings are the names used in the layout and have to match it exactly; the pointers they
    // fill are tested for null where they are used.
    layout.member("mpStatusBarNode", mpStatusBarNode);
    layout.member("mpCpEffectNode", mpCpEffectNode);
    layout.member("mpEffectNode", mpEffectNode);
    layout.member("mpWindowNode", mpWindowNode);
    layout.member("mpPrinceButton", mpPrinceButton);
    layout.member("mpEggButton", mpEggButton);
    layout.member("mpBattleButton", mpBattleButton);
    layout.member("mpViewButton", mpViewButton);
    layout.member("mpTwitterButton", mpTwitterButton);
    layout.member("mpVisitorLabel", mpVisitorLabel);
    layout.member("mpVisitorChangeLabel", mpVisitorChangeLabel);
    layout.member("mpSalesLabel", mpSalesLabel);
    layout.member("mpSalesChangeLabel", mpSalesChangeLabel);
    layout.member("mpMoneyLabel", mpMoneyLabel);
    layout.member("mpHappyLabel", mpHappyLabel);
    layout.member("mpEggLabel", mpEggLabel);
    layout.member("mpPrinceNewNode", mpPrinceNewNode);
    layout.member("mpBattleNewNode", mpBattleNewNode);
    layout.buttonWhileActive("onPrinceButtonPushed", [this](Node&) { onPrinceButtonPushed(); });
    layout.buttonWhileActive("onEggButtonPushed", [this](Node&) { onEggButtonPushed(); });
    layout.buttonWhileActive("onBattleButtonPushed", [this](Node&) { onBattleButtonPushed(); });
    // The handler plays its own click, and only on the way into view mode; it is also called
    // directly by the tap that leaves that mode.
    layout.quietButtonWhileActive("onViewButtonPushed", [this](Node&) { onViewButtonPushed(); });
    layout.buttonWhileActive("onTwitterButtonPushed", [this](Node&) { onTwitterButtonPushed(); });
}

void CCockpitLayer::onNodeLoaded() {
    auto* listener = engine::create<TouchListener>();
    listener->swallowTouches = true;
    // Claims touches that land on the visible bar, so they don't reach what lies behind it. While
    // the bar is hidden the touch is declined and passes on.
    listener->began = [this](const Touch& touch) {
        if (!mpStatusBarNode || !mpStatusBarNode->isVisible()) return false;
        const glm::vec2 point = mpStatusBarNode->convertToNodeSpace(touch.location);
        const glm::vec2 size = mpStatusBarNode->contentSize();
        // The upper bounds are exclusive: on a bar 640 wide, x = 0 belongs to it and x = 640
        // doesn't.
        return point.x >= 0 && point.y >= 0 && point.x < size.x && point.y < size.y;
    };
    addListener(listener);

    // These buttons stay hidden until CCockpit's enable methods offer them. The battle button is
    // disabled as well, because the return from view mode decides by its enabled state whether to
    // show it.
    showNode(mpViewButton, false);
    showNode(mpTwitterButton, false);
    showNode(mpBattleButton, false);
    enableButton(mpBattleButton, false);
    showNode(mpVisitorChangeLabel, false);
    showNode(mpSalesChangeLabel, false);
    for (Node* badge : {mpPrinceNewNode, mpBattleNewNode}) {
        if (!badge) continue;
        badge->setScale(kBadgeRest);
        // One pulse takes 0.4 + 0.2 + 0.2 = 0.8 seconds. The badge starts hidden with its pulse
        // already set up, so showing it later is only a matter of visibility.
        badge->runAction(repeatForever(
            sequence(delay(kBadgeWait), scaleTo(kBadgeStep, kBadgePulse), scaleTo(kBadgeStep, kBadgeRest))));
        badge->setVisible(false);
    }
}

void CCockpitLayer::showCounter(Counter counter, unsigned value) {
    switch (counter) {
        case Money:
            if (mpMoneyLabel) mpMoneyLabel->setString(commaSeparatedStringWithValue(value) + "G");
            break;
        case Happy:
            // The unit is dropped once the number has six digits: 99999 shows as "99999P", 100000
            // as "100000".
            if (mpHappyLabel) mpHappyLabel->setString(std::to_string(value) + (value <= kHappyUnitLimit ? "P" : ""));
            break;
        case Visitor:
            if (mpVisitorLabel) mpVisitorLabel->setString(std::to_string(value));
            break;
        case Sales:
            if (mpSalesLabel) mpSalesLabel->setString(commaSeparatedStringWithValue(value));
            break;
        default:
            break;
    }
}

// Shows a value without counting, never more than the save holds. A tween in progress isn't
// stopped, but with start and target equal it goes on showing this same number until its time is
// up.
void CCockpitLayer::setCounterAtOnce(Counter counter, unsigned value) {
    const unsigned shown = std::min(value, savedAmount(counter));
    mTweens[counter].start = mTweens[counter].target = shown;
    showCounter(counter, shown);
}

void CCockpitLayer::setEggAtOnce(unsigned value) {
    mShownEgg = std::min(value, SaveUser()->getEgg());
    if (mpEggLabel) mpEggLabel->setString(std::to_string(mShownEgg));
}

// Counts from the previous target, not from the number on screen. If a second gain arrives halfway
// through the first, the display jumps to the first target and goes on from there, so no amount is
// lost.
void CCockpitLayer::startTween(Counter counter, unsigned target) {
    Tween& tween = mTweens[counter];
    tween.start = tween.target;
    tween.target = target;
    tween.elapsed = 0;
    tween.running = true;
    keepTweening();
}

void CCockpitLayer::keepTweening() {
    // Several counters share one update, so it is scheduled just once, until update finds nothing
    // left to count.
    if (mUpdating) return;
    mUpdating = true;
    scheduleUpdate();
}

void CCockpitLayer::update(float seconds) {
    bool anyRunning = false;
    for (int index = 0; index < CounterCount; ++index) {
        Tween& tween = mTweens[index];
        if (!tween.running) continue;
        const auto counter = Counter(index);
        tween.elapsed += seconds;
        if (tween.elapsed < kTweenSeconds) {
            // The unsigned subtraction wraps, and reading it as signed gives the true direction:
            // from 1000 to 400 it is -600. After 0.25 seconds -150 is added, again with wrapping,
            // and 850 is shown.
            const auto difference = float(std::int32_t(tween.target - tween.start));
            showCounter(counter, tween.start + unsigned(std::int32_t(std::trunc(difference * tween.elapsed))));
            anyRunning = true;
            continue;
        }
        tween.running = false;
        // Money and happy may have been spent during the count, so their final value is capped
        // once more by what is saved now. The hourly counters have no such amount and show their
        // target as it is.
        if (counter == Money || counter == Happy) {
            setCounterAtOnce(counter, tween.target);
        } else {
            showCounter(counter, tween.target);
        }
    }
    if (anyRunning) return;
    unscheduleUpdate();
    mUpdating = false;
}

// Used for the visitor and sales counters. Without animation it replaces the whole tween, which
// also ends a count in progress.
void CCockpitLayer::setPerHour(Counter counter, unsigned value, bool animate) {
    Tween& tween = mTweens[counter];
    if (!animate) {
        tween = {value, value, 0, false};
        showCounter(counter, value);
        return;
    }
    // Has to be taken before startTween overwrites the target. A fall from 500 to 300 gives -200.
    const auto difference = std::int64_t(std::int32_t(value - tween.target));
    startTween(counter, value);
    // An unchanged value pops no label, so popChangeLabel never gets a zero from here.
    if (difference != 0)
        popChangeLabel(counter == Sales ? mpSalesChangeLabel : mpVisitorChangeLabel, difference, counter == Sales);
}

void CCockpitLayer::popChangeLabel(Label* label, std::int64_t difference, bool grouped) {
    if (!label) return;
    // The red font marks a fall; a rise of 1 or more uses the normal one.
    label->setBitmapFont(difference < 1 ? kRedFont : kFont);
    label->setVisible(true);
    std::string text;
    if (grouped) {
        // The grouping helper is given the size without its sign, so the sign is put in front by
        // hand. In the other branch to_string writes the minus itself and only the plus is added.
        text = (difference > 0 ? "+" : "-") + commaSeparatedStringWithValue(std::uint64_t(std::llabs(difference)));
    } else {
        text = (difference > 0 ? "+" : "") + std::to_string(difference);
    }
    label->setString(text);
    label->setOpacity(0);
    // Removes the motion of an earlier change; otherwise its fade and final hide would cut the new
    // text short.
    label->stopActionByTag(kChangeLabelTag);
    auto motion =
        sequence(fadeTo(kChangeFadeSeconds, 255), delay(kChangeShownSeconds), fadeTo(kChangeFadeSeconds, 0), hide());
    motion->setTag(kChangeLabelTag);
    label->runAction(motion.get());
}

// Adds an amount that a pop effect delivers. The save has to be credited before the effect
// arrives, since the counter can't be set beyond the saved money.
void CCockpitLayer::onMoneyArrived(unsigned value) {
    const unsigned from = mTweens[Money].target;
    // The inner min keeps the sum from wrapping: with 4294967290 shown and 10 arriving, only 5 are
    // added, which gives the largest unsigned value. The outer min then applies the saved amount.
    startTween(Money, std::min(from + std::min(value, ~0u - from), SaveUser()->getMoney()));
}

void CCockpitLayer::onHappyArrived(unsigned value) {
    const unsigned from = mTweens[Happy].target;
    startTween(Happy, std::min(from + std::min(value, ~0u - from), SaveUser()->getHappy()));
}

// Eggs jump to the new count instead of being counted up; the sum is guarded against overflow as
// for money.
void CCockpitLayer::onEggArrived(unsigned count) { setEggAtOnce(mShownEgg + std::min(count, ~0u - mShownEgg)); }

void CCockpitLayer::onPrinceButtonPushed() { openPrinceMissionWindow(); }

void CCockpitLayer::onEggButtonPushed() { openSpShopWindow(); }

void CCockpitLayer::openSpShopWindow() {
    // On the layer, not the window node: the shop the bar opens itself locks nothing.
    auto* shop = engine::create<CSpShopWindow>();
    if (!shop) return;
    addChild(shop);
    shop->show(true);
}

void CCockpitLayer::onBattleButtonPushed() {
    if (auto* host = CCockpit::runningHost()) host->onBattleButtonPushed();
    // Hides the badge only. The saved flag isn't changed here, and updateBattleNew shows the badge
    // again if that flag is still set.
    showNode(mpBattleNewNode, false);
}

// Switches view mode on or off, with the visibility of the view button as the state. Entering
// hides the bar and buttons and waits for a tap; that tap calls this method again, which finds the
// button hidden and restores them. The host is told both times.
void CCockpitLayer::onViewButtonPushed() {
    if (mpViewButton && mpViewButton->isVisible()) {
        PlaySe(CVendraSound::SeClick);
        mpViewButton->setVisible(false);
        showNode(mpBattleButton, false);
        auto* listener = engine::create<TouchListener>();
        listener->began = [](const Touch&) { return true; };
        listener->ended = [this](const Touch& touch) {
            // A touch that ends more than 10 units from where it began is a drag, so view mode
            // stays on.
            if (glm::distance(touch.location, touch.startLocation) > kViewTapDistance) return;
            // Keeps the layer alive to the end of the handler, as the host is called from within
            // it and might let go of the layer.
            Ref<CCockpitLayer> keep(this);
            if (mViewListener) {
                Director::instance().eventDispatcher().removeListener(mViewListener);
                mViewListener = nullptr;
            }
            onViewButtonPushed();
        };
        mViewListener = listener;
        addListener(listener);
    } else {
        showNode(mpViewButton, true);
        // Enabled stands for offered here, so a battle button that was never enabled stays hidden.
        showNode(mpBattleButton, mpBattleButton && mpBattleButton->isEnabled());
    }
    // Flips instead of setting a value, so both branches share it. It relies on the bar being
    // visible when the view button is.
    if (mpStatusBarNode) mpStatusBarNode->setVisible(!mpStatusBarNode->isVisible());
    if (auto* host = CCockpit::runningHost()) host->onViewButtonPushed();
}

void CCockpitLayer::onTwitterButtonPushed() {
    showNode(mpTwitterButton, false);
    // Remembered before hiding, so that the view button comes back only if it was there. Both
    // buttons are hidden to keep them out of the picture.
    const bool viewShown = mpViewButton && mpViewButton->isVisible();
    showNode(mpViewButton, false);
    // The layer may be gone by the time the screenshot is ready. The picture is still shared then,
    // and only the buttons are left alone.
    WeakRef<CCockpitLayer> self(this);
    saveScreenShot([self, viewShown](bool succeeded, const std::string& path) {
        if (succeeded) CPlatformUtility::shareMessageSimple(kShareText, path);
        auto layer = self.lock();
        if (!layer) return;
        // Restored whether or not the screenshot succeeded, so a failure doesn't cost the player
        // the button.
        showNode(layer->mpTwitterButton, true);
        showNode(layer->mpViewButton, viewShown);
    });
}

// ---- node

bool CCockpit::init() {
    if (!Node::init()) return false;
    mLayer = CCockpitLayer::createFromCCB("CCockpitLayer");
    // A layout that can't be loaded doesn't make init fail; the node then exists without a layer,
    // and the public methods do nothing or return null.
    if (mLayer) {
        mLayer->setCockpit(this);
        addChild(mLayer);
    }
    return true;
}

void CCockpit::updateAll() {
    updateMoney();
    updateHappy();
    updateEgg();
    updateVisitor(false);
    updateSales(false);
    updatePrinceNew();
    updateBattleNew();
}

void CCockpit::updateMoney() {
    if (mLayer) mLayer->setCounterAtOnce(CCockpitLayer::Money, SaveUser()->getMoney());
}

void CCockpit::updateHappy() {
    if (mLayer) mLayer->setCounterAtOnce(CCockpitLayer::Happy, SaveUser()->getHappy());
}

void CCockpit::updateEgg() {
    if (mLayer) mLayer->setEggAtOnce(SaveUser()->getEgg());
}

void CCockpit::updateVisitor(bool animate) {
    if (mLayer) mLayer->setPerHour(CCockpitLayer::Visitor, Savedata()->getVisitorNumberPerHour(), animate);
}

void CCockpit::updateSales(bool animate) {
    // Integer division rounds down to full hundreds: 1234 becomes 12 and is shown as 1200, and
    // anything below 100 shows as 0.
    if (mLayer)
        mLayer->setPerHour(CCockpitLayer::Sales, Savedata()->getSalesPerHour() / kSalesStep * kSalesStep, animate);
}

void CCockpit::updatePrinceNew() {
    if (!mLayer) return;
    const bool fresh =
        Savedata()->isClearableMissionExists() || (Savedata()->isTimeMissionEnabled() && SavePrinceMission()->isNew());
    showNode(mLayer->mpPrinceNewNode, fresh);
}

// Depends on the battle button being visible and enabled at this moment, so it has to be called
// again after enableBattleButton for the badge to appear.
void CCockpit::updateBattleNew() {
    if (!mLayer) return;
    auto* battle = mLayer->mpBattleButton;
    showNode(mLayer->mpBattleNewNode,
             SaveConfig()->getNewFlag(CSavedataConfig::Battle) && battle && battle->isVisible() && battle->isEnabled());
}

// Starts the effect that brings money to the counter. The amount shown changes only as the effect
// reports its values; without an effect node nothing is started and the counter stays as it is.
void CCockpit::popMoneyIcon(unsigned amount, glm::vec2 worldPoint, float spread) {
    if (!mLayer || !mLayer->mpEffectNode) return;
    auto* effect = create<CMoneyPopEffect>();
    mLayer->mpEffectNode->addChild(effect);
    effect->setup(amount, worldPoint, spread);
    // A weak reference, since the effect may report after the layer is gone; the value is then
    // ignored.
    WeakRef<CCockpitLayer> layer(mLayer);
    effect->show([layer](unsigned value) {
        if (auto* alive = layer.get()) alive->onMoneyArrived(value);
    });
}

void CCockpit::popHappyIcon(unsigned amount, glm::vec2 worldPoint) {
    if (!mLayer || !mLayer->mpEffectNode) return;
    auto* effect = create<CHappyPopEffect>();
    mLayer->mpEffectNode->addChild(effect);
    effect->setup(amount, worldPoint);
    WeakRef<CCockpitLayer> layer(mLayer);
    effect->show([layer](unsigned value) {
        if (auto* alive = layer.get()) alive->onHappyArrived(value);
    });
}

void CCockpit::popEggIcon(unsigned count, glm::vec2 worldPoint, bool onTop) {
    if (!mLayer) return;
    // On top means directly on the layer at order 1, above its children of order 0; otherwise the
    // effect node holds it with the other pop effects.
    Node* parent = onTop ? static_cast<Node*>(mLayer) : mLayer->mpEffectNode;
    if (!parent) return;
    auto* effect = create<CEggPopEffect>();
    parent->addChild(effect, onTop ? 1 : 0);
    effect->setup(count, worldPoint);
    WeakRef<CCockpitLayer> layer(mLayer);
    effect->show([layer](unsigned count) {
        if (auto* alive = layer.get()) alive->onEggArrived(count);
    });
}

// More than a getter: it locks the prince, egg and battle buttons and starts the watch that
// unlocks them. The caller should add its window right away, because the watch takes an empty node
// to mean that the window has closed.
Node* CCockpit::getWindowNode() {
    if (!mLayer) return nullptr;
    enableButton(mLayer->mpPrinceButton, false);
    enableButton(mLayer->mpEggButton, false);
    enableButton(mLayer->mpBattleButton, false);
    // The badges are hidden by opacity, not visibility, so the update methods can still change
    // whether they are shown while a window is open.
    setNodeOpacity(mLayer->mpPrinceNewNode, 0);
    setNodeOpacity(mLayer->mpBattleNewNode, 0);
    // A second window opened during the lock joins the watch already running.
    if (!isScheduled(CCockpitLayer::kUnlockKey)) {
        schedule([this](float) { unlockWhenEmpty(); }, CCockpitLayer::kUnlockKey);
    }
    return mLayer->mpWindowNode;
}

// Called from the schedule that getWindowNode starts, which happens only with a layer present. It
// waits until the last window has left the node, undoes the lock and then ends its own schedule.
void CCockpit::unlockWhenEmpty() {
    if (mLayer->mpWindowNode && !mLayer->mpWindowNode->children().empty()) return;
    enableButton(mLayer->mpPrinceButton, true);
    enableButton(mLayer->mpEggButton, true);
    // Only a battle on offer is enabled again: leaving view mode shows the button by its enabled state, so an
    // enabled button that was never offered would show a battle during the story or at the town's top rank.
    enableButton(mLayer->mpBattleButton, mBattleOffered);
    setNodeOpacity(mLayer->mpPrinceNewNode, 255);
    setNodeOpacity(mLayer->mpBattleNewNode, 255);
    unschedule(CCockpitLayer::kUnlockKey);
}

Node* CCockpit::getCpEffectNode() const { return mLayer ? mLayer->mpEffectNode : nullptr; }

void CCockpit::enableViewButton() {
    if (mLayer) showNode(mLayer->mpViewButton, true);
}

void CCockpit::enableTwitterButton() {
    if (mLayer) showNode(mLayer->mpTwitterButton, true);
}

void CCockpit::enableBattleButton() {
    // Recorded even without a layer. unlockWhenEmpty reads it to decide whether the battle button
    // comes back after a window closes.
    mBattleOffered = true;
    if (!mLayer) return;
    showNode(mLayer->mpBattleButton, true);
    enableButton(mLayer->mpBattleButton, true);
}

void CCockpit::showPrinceMissionWindow() {
    // Calls the handler directly, so the window opens even while the button itself is disabled.
    if (mLayer) mLayer->onPrinceButtonPushed();
}

void CCockpit::disableAllButtons() {
    if (!mLayer) return;
    for (ControlButton* button :
         {mLayer->mpEggButton, mLayer->mpPrinceButton, mLayer->mpViewButton, mLayer->mpTwitterButton}) {
        if (!button) continue;
        // White is the neutral tint, so these four buttons keep their normal colours when
        // disabled. The battle button isn't in this list and keeps the disabled look it has.
        if (auto* disabled = button->backgroundSprite(ControlState::Disabled)) disabled->setColor({255, 255, 255});
    }
    for (ControlButton* button : {mLayer->mpEggButton, mLayer->mpPrinceButton, mLayer->mpViewButton,
                                  mLayer->mpTwitterButton, mLayer->mpBattleButton})
        enableButton(button, false);
    // The pulses go on unseen; only the opacity is taken away, and the visibility set by the
    // update methods stays.
    setNodeOpacity(mLayer->mpPrinceNewNode, 0);
    setNodeOpacity(mLayer->mpBattleNewNode, 0);
}
