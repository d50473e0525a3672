/*
 * Tints a tab's background for its button states, locks a close button while keeping it bright,
 * and places the running scene's hand at a row; the helpers share no state and do nothing when
 * their node is null.
 */
#include "Classes/scenes/development/CStuffPickerParts.h"

#include "Classes/scenes/CBaseScene.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/ui/ControlButton.h"

using namespace engine;

namespace stuffpicker {

void tintTab(ControlButton* tab, Color3B normal, Color3B highlighted, Color3B disabled) {
    if (!tab) return;
    const std::pair<ControlState, Color3B> tints[] = {
        {ControlState::Normal, normal}, {ControlState::Highlighted, highlighted}, {ControlState::Disabled, disabled}};
    for (const auto& [state, colour] : tints)
        if (auto* background = tab->backgroundSprite(state)) background->setColor(colour);
}

void holdCloseButton(Node* close) {
    auto* button = dynamic_cast<ControlButton*>(close);
    if (!button) return;
    // White leaves the picture's own colours unchanged, so the locked button still looks live.
    if (auto* background = button->backgroundSprite(ControlState::Disabled)) background->setColor(kBright);
    button->setEnabled(false);
}

void pointAt(Node* row, glm::vec2 offset) {
    CBaseScene* scene = CBaseScene::getCurrentScene();
    if (!scene || !row) return;
    // Added after the conversion, the offset counts in world units, whatever the row's scale.
    scene->showPointArrow(row->convertToWorldSpace(row->anchorPointInPoints()) + offset);
}

}  // namespace stuffpicker
