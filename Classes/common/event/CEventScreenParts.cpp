// The calls of the event screen that reach up: the running scene that it shakes, and the confetti of the home
// square.
#include "Classes/common/event/CEventScreen.h"
#include "Classes/scenes/CBaseScene.h"
#include "Classes/scenes/home/CHomeBackground.h"

void CEventScreen::shake() {
    if (auto* scene = CBaseScene::getCurrentScene()) scene->shake(kShakeAmplitude);
}

void CEventScreen::startConfetti() {
    auto* confetti = engine::create<CHomeConfettiEffect>();
    if (!confetti) return;
    addChild(confetti, kTalkZOrder + 1, kConfettiTag);
    confetti->play(CHomeConfettiEffect::KindColourful);
}

void CEventScreen::stopConfetti() {
    if (auto* confetti = childByTag<CHomeConfettiEffect>(kConfettiTag)) confetti->stop();
}
