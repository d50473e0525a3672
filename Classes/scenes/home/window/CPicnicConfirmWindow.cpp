/*
 * Shows the chosen character with a question and runs the opener's callback when the player
 * agrees. Call setup() before show(): it creates the figure that onWindowShown() animates and
 * writes the name into the question. show() stores the callback, which onOKButtonPushed() runs
 * before dismissing the window.
 */
#include "Classes/scenes/home/window/CPicnicConfirmWindow.h"

#include "Classes/character/CCharacter.h"
#include "Classes/database/CCharacterData.h"
#include "Classes/database/CDatabase.h"
#include "engine/text/Label.h"

using namespace engine;

void CPicnicConfirmWindowLayer::bind(CLayoutBindings& layout) {
    layout.member("mpCharacterNode", mpCharacterNode);
    layout.member("mpTextLabel", mpTextLabel);
    layout.buttonWhileActive("onOKButtonPushed", [this](Node&) { window()->onOKButtonPushed(); });
    bindCloseButton(layout);
}

void CPicnicConfirmWindowLayer::setup(unsigned characterID) {
    const CCharacterData character = DatabaseCharacter()->getDataWithID(characterID);
    // The figure replaces the marker node at the same position under the same parent.
    if (mpCharacterNode && mpCharacterNode->parent()) {
        figure = CCharacter::createWithID(character.getNo(), false);
        if (figure) {
            figure->setPosition(mpCharacterNode->position());
            mpCharacterNode->parent()->addChild(figure);
            figure->turn(CCharacter::DirectionDown, false);
        }
        mpCharacterNode->setVisible(false);
    }
    if (mpTextLabel) mpTextLabel->setString(character.getName() + "と一緒に\nおでかけしますか？");
}

bool CPicnicConfirmWindow::init() {
    if (!CWindowBase::init()) return false;
    mLayer = attachLayer<CPicnicConfirmWindowLayer>("CPicnicConfirmWindow", Beside::Closes);
    return mLayer != nullptr;
}

void CPicnicConfirmWindow::setup(unsigned characterID) {
    if (mLayer) mLayer->setup(characterID);
}

void CPicnicConfirmWindow::show(std::function<void()> callback) {
    // A call while the window is active is ignored, so the stored callback is not replaced.
    if (isActive()) return;
    okCallback = std::move(callback);
    CWindowBase::show(true);
}

void CPicnicConfirmWindow::onWindowShown() {
    if (mLayer->figure) mLayer->figure->action(0, 1, 1.0f, nullptr);
}

void CPicnicConfirmWindow::onOKButtonPushed() {
    if (!isActive()) return;
    Ref<CPicnicConfirmWindow> keep(this);
    // The member is emptied before the call, so a nested push finds nothing to run, and keep holds
    // the window through dismiss().
    if (auto callback = std::move(okCallback)) {
        okCallback = nullptr;
        callback();
    }
    dismiss(true);
}
