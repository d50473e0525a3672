/*
 * Shows what an egg fever costs for one shop category and spends the eggs when the player agrees.
 * setup stores the category; after that each refresh, from the timer or from the egg shop's
 * completion, goes through the window to the layer, which reads cost and eggs anew. The window
 * takes the eggs itself and leaves the fever's effect to the callback.
 */
#include "Classes/scenes/shop/CFeverWindow.h"

#include <fmt/format.h>

#include "Classes/cockpit/spshop/CSpShopWindow.h"
#include "Classes/common/CVendraSound.h"
#include "Classes/savedata/CSavedataSections.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/utility/CPlatformUtility.h"
#include "engine/text/Label.h"
#include "engine/ui/ControlButton.h"

using namespace engine;

namespace {
constexpr const char* kFont = "zunoscii8x8.fnt";
constexpr const char* kRedFont = "zunoscii8x8r.fnt";
constexpr const char* kEventCategory = "金のタマゴ使用";
constexpr const char* kEventAction = "フィーバー";
}  // namespace

// ---- layer

void CFeverWindowLayer::bind(CLayoutBindings& layout) {
    layout.member("mpCostLabel", mpCostLabel);
    layout.member("mpFeverButton", mpFeverButton);
    bindCloseButton(layout);
    // Both handlers click for themselves.
    layout.quietButtonWhileActive("onFeverButtonPushed", [this](Node&) { window()->onFeverButtonPushed(); });
    layout.quietButtonWhileActive("onBuyButtonPushed", [this](Node&) { window()->onBuyButtonPushed(); });
}

void CFeverWindowLayer::updateParameters(unsigned category) {
    const unsigned cost = Savedata()->getSkillEggCost(category);
    // Eggs equal to the cost are enough: at a cost of 5, 5 eggs give the normal font and an
    // enabled button, 4 the red font and a disabled one.
    const bool affordable = SaveUser()->getEgg() >= cost;
    if (mpFeverButton) mpFeverButton->setEnabled(affordable);
    if (mpCostLabel) {
        mpCostLabel->setString(fmt::format("-{}", cost));
        mpCostLabel->setBitmapFont(affordable ? kFont : kRedFont);
    }
}

// ---- window

bool CFeverWindow::init() {
    if (!CWindowBase::init()) return false;
    mLayer = attachLayer<CFeverWindowLayer>("CFeverWindow", Beside::Closes);
    return mLayer != nullptr;
}

void CFeverWindow::setup(unsigned category, bool autoRefresh) {
    mCategory = category;
    updateParameters();
    if (autoRefresh) schedule([this](float) { updateParameters(); }, kRefreshKey, kRefreshSeconds);
}

void CFeverWindow::updateParameters() { mLayer->updateParameters(mCategory); }

void CFeverWindow::onWindowShown() {
    if (!SaveUser()->getTutorialFinished(kTutorialFeverWindow)) Savedata()->showTutorialIfNeeded(kTutorialFeverWindow);
}

void CFeverWindow::onFeverButtonPushed() {
    PlaySe(CVendraSound::SeClick);
    // The cost is read again at the push, not taken from the label.
    const unsigned cost = Savedata()->getSkillEggCost(mCategory);
    CAnalyticsUtility::reportEvent(kEventCategory, kEventAction, "", int(cost));
    SaveUser()->subEgg(cost);
    // The callback may let go of this window; the reference holds it until dismiss has run.
    Ref<CFeverWindow> keep(this);
    if (mFeverCallback) mFeverCallback();
    dismiss(true);
}

void CFeverWindow::onBuyButtonPushed() {
    PlaySe(CVendraSound::SeClick);
    auto* shop = create<CSpShopWindow>();
    if (!shop || !parent()) return;
    // The shop is added beside this window and can outlive it, so its callback holds only a weak
    // reference.
    WeakRef<CFeverWindow> self(this);
    shop->setCompletionCallback([self] {
        if (auto* window = self.get()) window->updateParameters();
    });
    parent()->addChild(shop);
    shop->show(true);
}
