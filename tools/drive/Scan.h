#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace engine {
class ControlButton;
}  // namespace engine

namespace drive {

// What a player could read and press on the running scene, found by walking its nodes.

std::vector<std::string> visibleTexts(const engine::Node& root);

// The visible nodes of class T below `root` (itself included), in drawing order; a hidden node hides its children.
template <class T>
std::vector<T*> visibleNodes(engine::Node& root) {
    std::vector<T*> found;
    auto walk = [&found](auto& self, engine::Node& node) -> void {
        if (!node.isVisible()) return;
        if (auto* match = dynamic_cast<T*>(&node)) found.push_back(match);
        for (auto& child : node.children()) self(self, *child);
    };
    walk(walk, root);
    return found;
}

// The first of them, or null.
template <class T>
T* firstVisibleNode(engine::Node& root) {
    auto found = visibleNodes<T>(root);
    return found.empty() ? nullptr : found.front();
}

struct ButtonInfo {
    std::string name;
    std::string handler;
    int tag = 0;
    bool enabled = true;
    engine::Rect box;  // on the screen, design units
};
std::vector<ButtonInfo> visibleButtons(const engine::Node& root);

struct FoundButton {
    engine::ControlButton* button = nullptr;
    glm::vec2 centre{0, 0};
    std::string problem;  // why none was found
    std::uint64_t pressCount() const;
};
// The visible button whose member or handler name is `name` (and whose tag is `tag`, when given), enabled and
// taking touches at its centre; the first drawn, or with `topmost` the last (a window's over one below it).
FoundButton findButton(engine::Node& root, std::string_view name, std::optional<int> tag, bool topmost = false);

// The enabled button nearest a point and at most `reach` from its box (of buttons inside one another, the smallest);
// none when none is that near.
std::optional<ButtonInfo> buttonNear(const engine::Node& root, glm::vec2 point, float reach);

// The centre of the one visible text field on the screen; none when there are none or several.
std::optional<glm::vec2> onlyTextField(const engine::Node& root);

// Types into the text field being edited; false when none is.
bool typeText(std::string_view text);

}  // namespace drive
