/*
 * Announces a fair in a panel that opens by stages. CNewFairWindow::show() keeps the close
 * callback and starts the layer's play(), whose stretch ends in burstCracker(); the step run after
 * that makes the layer active and reveals the close button. Dismissal ends in onWindowDismissed(),
 * which hands control back through the callback. setup() only fills the labels and starts nothing.
 */
#include "Classes/cockpit/fair/CNewFairWindow.h"

#include "Classes/common/CAchievementManager.h"
#include "Classes/common/CCracker.h"
#include "Classes/common/CVendraSound.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "engine/actions/Actions.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"

using namespace engine;

namespace {
constexpr float kOpenSeconds = 0.3f;
constexpr float kCloseButtonSeconds = 0.2f;
constexpr unsigned kFairsFound = 9;
}  // namespace

void CNewFairWindowLayer::bind(CLayoutBindings& layout) {
    bindCloseButton(layout);
    layout.member("mpRankLabel", mpRankLabel);
    layout.member("mpNameLabel", mpNameLabel);
    layout.member("mpTextLabel", mpTextLabel);
    layout.member("mpCracker", mpCracker);
}

void CNewFairWindowLayer::loaded() {
    if (mpCracker) mpCracker->setVisible(false);
}

void CNewFairWindowLayer::setup(const CFairData& fair) {
    if (mpRankLabel) mpRankLabel->setString(std::to_string(fair.getRank()));
    if (mpNameLabel) mpNameLabel->setString(fair.getName());
    if (mpTextLabel) mpTextLabel->setString(fair.getDescription());
}

void CNewFairWindowLayer::play() {
    if (isActive() || !mpWindowLayer) return;
    setVisible(true);
    PlaySe(CVendraSound::SeCookingSuccess);
    PlaySe(CVendraSound::SeCall);
    // Only the width starts at zero, so the panel stretches sideways at its full height.
    mpWindowLayer->setScale(0, 1);
    WeakRef<CNewFairWindowLayer> self(this);
    mpWindowLayer->runAction(sequence(backOut(scaleTo(kOpenSeconds, 1.0f)), call([self] {
                                          if (auto* layer = self.get()) layer->burstCracker();
                                      })));
}

void CNewFairWindowLayer::burstCracker() {
    WeakRef<CNewFairWindowLayer> self(this);
    auto open = call([self] {
        auto* layer = self.get();
        if (!layer) return;
        layer->setActive(true);
        if (Node* close = layer->getCloseButton()) {
            close->setVisible(true);
            close->setScale(0);
            close->runAction(backOut(scaleTo(kCloseButtonSeconds, 1.0f)));
        }
    });
    // Without a cracker sprite the opening step still has to run, or the layer would never become
    // active and its close button would stay unrevealed.
    if (!mpCracker) {
        runAction(open.get());
        return;
    }
    playCracker(*mpCracker, "fair_effect_", open);
}

bool CNewFairWindow::init() {
    if (!CWindowBase::init()) return false;
    closeMotion = CloseMotion::Pop;
    mLayer = attachLayer<CNewFairWindowLayer>("CNewFairWindow", Beside::Closes);
    return mLayer != nullptr;
}

void CNewFairWindow::show(std::function<void()> closeCallback) {
    mCloseCallback = std::move(closeCallback);
    mLayer->play();
}

void CNewFairWindow::onTouchBeside() {
    // Until the story tutorial is finished, a touch beside the panel is ignored.
    if (Savedata()->isStoryTutorialFinished()) CWindowBase::onTouchBeside();
}

void CNewFairWindow::onWindowDismissed() {
    // The callback may drop the last outside reference, and the base call below still needs the
    // window. Moving the callback out first means a nested dismissal finds none to run again.
    Ref<CNewFairWindow> keep(this);
    auto callback = std::move(mCloseCallback);
    mCloseCallback = nullptr;
    if (callback) callback();
    CAchievementManager::checkAchievementClearWithType(CAchievementData::Type(kFairsFound));
    CWindowBase::onWindowDismissed();
}
