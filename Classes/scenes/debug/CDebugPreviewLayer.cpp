/*
 * Runs the controls the previewers have in common. bind() connects the layout's buttons to shared
 * handlers or to the previewer's overrides, and decorateButtons() adds the figures and starts the
 * counter. Pausing and stepping go through the virtual methods, and updateButtonState() then makes
 * the controls match the animation. A previewer calls it too after putting up a new animation.
 */
#include "Classes/scenes/debug/CDebugPreviewLayer.h"

#include "Classes/character/CCharacter.h"
#include "Classes/scenes/debug/CDebugScene.h"
#include "engine/text/Label.h"
#include "engine/ui/ControlButton.h"

using namespace engine;

namespace {
constexpr float kFigureRise = 10;
constexpr float kFigureScale = 0.5f;
constexpr float kProgressSeconds = 0.05f;
constexpr int kPrevTag = 1;
constexpr int kNextTag = 2;
}  // namespace

void CDebugPreviewLayer::bind(CLayoutBindings& layout) {
    layout.member("mpTitleLabel", mpTitleLabel);
    layout.member("mpProgressLabel", mpProgressLabel);
    layout.member("mpPausedLabel", mpPausedLabel);
    layout.member("mpBgNode", mpBgNode);
    layout.member("mpButtonNode", mpButtonNode);
    layout.member("mpControlNode", mpControlNode);
    layout.member("mpCharacterNode", mpCharacterNode);
    layout.member("mpChangeStateButton", mpChangeStateButton);
    // The developers' buttons make no sound.
    layout.quietButtonWhileActive("onBackButtonPushed", [this](Node&) {
        if (mScene) mScene->startGame();
    });
    // The button's tag says which subject was chosen; its meaning is left to the previewer.
    layout.quietButtonWhileActive("onButtonPushed", [this](Node& sender) { onButtonPushed(unsigned(sender.tag())); });
    layout.quietButtonWhileActive("onPrevButtonPushed", [this](Node&) { onStepButtonPushed(false); });
    layout.quietButtonWhileActive("onNextButtonPushed", [this](Node&) { onStepButtonPushed(true); });
    layout.quietButtonWhileActive("onChangeStateButtonPushed", [this](Node&) { changeState(); });
    layout.quietButtonWhileActive("onReplayButtonPushed", [this](Node&) { onReplayButtonPushed(); });
    layout.quietButtonWhileActive("onScriptButtonPushed", [this](Node&) { onScriptButtonPushed(); });
}

void CDebugPreviewLayer::decorateButtons(unsigned buttons) {
    if (mpButtonNode) {
        for (unsigned tag = 1; tag <= buttons; ++tag) {
            auto* button = mpButtonNode->childByTag(int(tag));
            // A layout may lack some of the tags, and a figure may fail to load; either is skipped
            // and the rest still get theirs.
            if (!button) continue;
            auto* figure = CCharacter::createWithID(chefNo(tag), false);
            if (!figure) continue;
            figure->getShadow()->setVisible(false);
            figure->setScale(kFigureScale);
            // Centred on the button and 10 higher: a button of 100 by 80 puts the figure at (50,
            // 50).
            figure->setPosition(button->contentSize() * 0.5f + glm::vec2(0, kFigureRise));
            button->addChild(figure);
        }
    }
    // Refreshes the counter 20 times a second. It checks for an animation on each run, as it may
    // start before there is one.
    schedule(
        [this](float) {
            if (hasAnimation() && mpProgressLabel) mpProgressLabel->setString(progress());
        },
        "updateFrame", kProgressSeconds);
}

// Reads the state from the animation itself, so it is right after a fresh start as well as after a
// press. The step buttons work only while paused.
void CDebugPreviewLayer::updateButtonState() {
    if (!hasAnimation()) return;
    const bool paused = isPaused();
    if (mpChangeStateButton) mpChangeStateButton->setTitle(paused ? "▷" : "| |");
    if (mpControlNode)
        for (int tag : {kPrevTag, kNextTag})
            if (auto* button = mpControlNode->childByTag<ControlButton>(tag)) button->setEnabled(paused);
    if (mpPausedLabel) mpPausedLabel->setVisible(paused);
}

void CDebugPreviewLayer::changeState() {
    if (!hasAnimation()) return;
    setPaused(!isPaused());
    updateButtonState();
}

// A step pauses a running animation first, or playback would carry on past the chosen frame.
void CDebugPreviewLayer::onStepButtonPushed(bool forward) {
    if (!hasAnimation()) return;
    if (!isPaused()) changeState();
    step(forward);
}
