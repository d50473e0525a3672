/*
 * Builds the rewarded-video window and links its buttons to a CVideoAdOffer, which decides when
 * the window may close. Presses pass from the layer to the window and on to the offer, and the
 * offer answers through two callbacks: one runs the opener's function, the other dismisses the
 * window. The offer exists only once init has succeeded.
 */
#include "Classes/common/window/CVideoAdWindow.h"

#include "Classes/character/CCharacter.h"
#include "engine/actions/Actions.h"
#include "engine/text/Label.h"

using namespace engine;

namespace {
constexpr float kPulsePause = 0.8f;
constexpr float kPulseSeconds = 0.15f;
constexpr float kPulseScale = 1.1f;
}  // namespace

void CVideoAdWindowLayer::bind(CLayoutBindings& layout) {
    layout.member("mpTitleLabel", mpTitleLabel);
    layout.member("mpCharacterNode", mpCharacterNode);
    layout.member("mpCloseButton", mpCloseButton);
    // The offer decides whether a press is taken now, and clicks when it is.
    layout.quietButtonWhileActive("onCloseButtonPushed", [this](Node&) { window()->onCloseButtonPushed(); });
    layout.quietButtonWhileActive("onPlayButtonPushed", [this](Node&) { window()->onPlayButtonPushed(); });
}

// The figure becomes a sibling of the placeholder at the same z order, so it needs the placeholder
// to have a parent.
void CVideoAdWindowLayer::loaded() {
    if (mpCharacterNode && mpCharacterNode->parent()) {
        character = CCharacter::createWithID(CVideoAdWindow::kCharacterId, false);
        character->getShadow()->setVisible(false);
        // The placeholder gives the place and the size the figure stands at.
        character->setPosition(mpCharacterNode->position());
        character->setScale(mpCharacterNode->scaleX(), mpCharacterNode->scaleY());
        mpCharacterNode->parent()->addChild(character, mpCharacterNode->zOrder());
        mpCharacterNode->setVisible(false);
    }
    // One round lasts 0.8 + 0.15 + 0.15 = 1.1 s.
    if (mpTitleLabel)
        mpTitleLabel->runAction(repeatForever(
            sequence(delay(kPulsePause), scaleTo(kPulseSeconds, kPulseScale), scaleTo(kPulseSeconds, 1.0f))));
}

bool CVideoAdWindow::init() {
    if (!CWindowBase::init()) return false;
    mLayer = attachLayer<CVideoAdWindowLayer>("CVideoAdWindow", Beside::Closes);
    if (!mLayer) return false;
    mOffer = std::make_unique<CVideoAdOffer>(
        [this] {
            if (mVideoPlayed) mVideoPlayed();
        },
        [this] { dismiss(true); });
    return true;
}

void CVideoAdWindow::dismiss(bool animated) {
    // Checked here as well as in the base, so that a second call during the closing motion does
    // not reach the offer.
    if (!isActive()) return;
    mOffer->dismissed();
    CWindowBase::dismiss(animated);
}
