/*
 * Shows one picture card whose close is held back for a while. The caller picks the picture with
 * setup and then calls show, which keeps the callback for the base window to run on dismissal.
 * Once the opening motion is over, onWindowOpened pops in the close button and only then makes the
 * layer active.
 */
#include "Classes/common/tutorial/CTutorialWindow.h"

#include <fmt/format.h>

#include "Classes/savedata/CSavedataUser.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "engine/actions/Actions.h"
#include "engine/render/Sprite.h"

using namespace engine;

namespace {
constexpr float kOpeningSeconds = 0.3f;
constexpr float kCloseButtonDelay = 2.0f;
constexpr float kCloseButtonPopSeconds = 0.2f;
}  // namespace

void CTutorialWindowLayer::bind(CLayoutBindings& layout) {
    layout.member("mpImage", mpImage);
    bindCloseButton(layout);
}

bool CTutorialWindow::init() {
    if (!CWindowBase::init()) return false;
    closeMotion = CloseMotion::Pop;
    mLayer = attachLayer<CTutorialWindowLayer>("CTutorialWindow", Beside::Closes);
    return mLayer != nullptr;
}

void CTutorialWindow::setup(unsigned pictureNumber) {
    if (mLayer->mpImage) mLayer->mpImage->setTexture(fmt::format("pop_tutorial_{}.png", pictureNumber));
}

void CTutorialWindow::show(std::function<void()> closedCallback) {
    // A second show on an active window is ignored, and its callback is dropped without being run.
    if (isActive()) return;
    setDismissedCallback(std::move(closedCallback));
    CWindowBase::show(true);
}

Ref<Action> CTutorialWindow::openingMotion() { return backOut(scaleTo(kOpeningSeconds, 1.0f)); }

// The close button pops in after a pause; only then does the window take its close.
void CTutorialWindow::onWindowOpened() {
    Node* button = mLayer->getCloseButton();
    // Without a button there is nothing to wait for, so the layer becomes active at once.
    if (!button) {
        mLayer->setActive(true);
        return;
    }
    // Normally the layer becomes active 2.0 + 0.2 = 2.2 s after opening; after a restart it takes
    // just the 0.2 s pop.
    const float pause = SaveUser()->getGameRestarted() ? 0.0f : kCloseButtonDelay;
    button->setVisible(true);
    button->setScale(0);
    button->runAction(sequence(delay(pause), backOut(scaleTo(kCloseButtonPopSeconds, 1.0f)),
                               call([this] { mLayer->setActive(true); })));
}
