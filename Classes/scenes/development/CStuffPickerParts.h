#pragma once

#include <glm/glm.hpp>

#include "engine/render/Renderer.h"

namespace engine {
class ControlButton;
class Node;
}  // namespace engine

// What the two ingredient pickers share: the tab tints and the tutorial's hold on the close button and its hand.
namespace stuffpicker {

inline constexpr engine::Color3B kDim{180, 180, 180};
inline constexpr engine::Color3B kBright{255, 255, 255};

void tintTab(engine::ControlButton* tab, engine::Color3B normal, engine::Color3B highlighted, engine::Color3B disabled);
// Disables the close button without greying it: the tutorial holds it, it is no refusal.
void holdCloseButton(engine::Node* close);
// The running scene's tutorial hand at that point of a row.
void pointAt(engine::Node* row, glm::vec2 offset);

}  // namespace stuffpicker
