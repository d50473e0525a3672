/*
 * Reads a node tree as a screen: the texts and buttons shown, where they lie, and which one a
 * point or a name means. The text, button and field lists share one walk that skips hidden nodes,
 * and positions come out as world-space boxes or their centres. The search by name walks the tree
 * itself, because it also has to meet hidden buttons to explain a failure. Typing bypasses the
 * tree and goes to the focused input.
 */
#include "tools/drive/Scan.h"

#include <fmt/format.h>

#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/TextInput.h"

namespace drive {

namespace {

// A hidden node ends the walk for its whole subtree, so a child marked visible under a hidden
// parent is not visited.
template <class Visit>
void walkVisible(const engine::Node& node, const Visit& visit) {
    if (!node.isVisible()) return;
    visit(node);
    for (auto& child : node.children()) walkVisible(*child, visit);
}

// All four corners are converted because a turned node's extremes need not be its own low and high
// corners: a 100 by 40 node turned a quarter gives a box 40 wide and 100 high.
engine::Rect screenBox(const engine::Node& node) {
    auto size = node.contentSize();
    glm::vec2 corners[] = {{0, 0}, {size.x, 0}, {0, size.y}, {size.x, size.y}};
    glm::vec2 low{1e9f, 1e9f}, high{-1e9f, -1e9f};
    for (auto corner : corners) {
        auto point = node.convertToWorldSpace(corner);
        low = glm::min(low, point);
        high = glm::max(high, point);
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

}  // namespace

std::vector<std::string> visibleTexts(const engine::Node& root) {
    std::vector<std::string> texts;
    walkVisible(root, [&](const engine::Node& node) {
        auto* label = dynamic_cast<const engine::Label*>(&node);
        // A button's title is reported with the button.
        if (label && !label->string().empty() && !dynamic_cast<const engine::ControlButton*>(label->parent()))
            texts.push_back(label->string());
    });
    return texts;
}

std::vector<ButtonInfo> visibleButtons(const engine::Node& root) {
    std::vector<ButtonInfo> buttons;
    walkVisible(root, [&](const engine::Node& node) {
        auto* button = dynamic_cast<const engine::ControlButton*>(&node);
        if (!button) return;
        buttons.push_back({button->name(), button->handlerName(), button->tag() == engine::kNoTag ? -1 : button->tag(),
                           button->isEnabled(), screenBox(*button)});
    });
    return buttons;
}

// Distance is measured to the box's nearest point and is 0 inside it. For a box spanning x 100 to
// 200 and y 50 to 90, the point (230, 70) clamps to (200, 70), 30 away, which a reach of 30 still
// accepts.
std::optional<ButtonInfo> buttonNear(const engine::Node& root, glm::vec2 point, float reach) {
    std::optional<ButtonInfo> near;
    float nearest = reach;
    for (auto& button : visibleButtons(root)) {
        const auto& box = button.box;
        const glm::vec2 inside =
            glm::clamp(point, glm::vec2(box.x, box.y), glm::vec2(box.x + box.width, box.y + box.height));
        const float distance = glm::length(point - inside);
        if (!button.enabled || distance > nearest) continue;
        // At equal distance the smaller box wins, so a small button lying on a large one is found;
        // with equal areas the earlier one stays.
        if (near && distance == nearest && box.width * box.height >= near->box.width * near->box.height) continue;
        near = button;
        nearest = distance;
    }
    return near;
}

// With no field or several there is no single answer, so the result is empty.
std::optional<glm::vec2> onlyTextField(const engine::Node& root) {
    std::vector<glm::vec2> centres;
    walkVisible(root, [&](const engine::Node& node) {
        if (!dynamic_cast<const engine::EditBox*>(&node)) return;
        auto box = screenBox(node);
        centres.push_back({box.x + box.width / 2, box.y + box.height / 2});
    });
    if (centres.size() != 1) return std::nullopt;
    return centres.front();
}

std::uint64_t FoundButton::pressCount() const { return button ? button->pressCount() : 0; }

FoundButton findButton(engine::Node& root, std::string_view name, std::optional<int> tag, bool topmost) {
    FoundButton found;
    bool seenHidden = false, seenDisabled = false;
    std::function<void(engine::Node&, bool)> walk = [&](engine::Node& node, bool visible) {
        // Visibility is handed down, so a button under a hidden parent counts as hidden.
        visible = visible && node.isVisible();
        if (auto* button = dynamic_cast<engine::ControlButton*>(&node)) {
            bool named = button->name() == name || button->handlerName() == name;
            if (named && (!tag || button->tag() == *tag)) {
                if (!visible) {
                    seenHidden = true;
                } else if (!button->isEnabled()) {
                    // With topmost set, each later match that accepts a touch at its centre
                    // replaces the earlier one; otherwise the first stays.
                    seenDisabled = true;
                } else if (!found.button || topmost) {
                    auto box = screenBox(*button);
                    glm::vec2 centre{box.x + box.width / 2, box.y + box.height / 2};
                    if (button->acceptsTouch(centre)) {
                        found.button = button;
                        found.centre = centre;
                    }
                }
            }
        }
        for (auto& child : node.children()) walk(*child, visible);
    };
    walk(root, true);
    if (!found.button) {
        auto label = tag ? fmt::format("{} {}", name, *tag) : std::string(name);
        // A disabled match is reported ahead of a hidden one.
        found.problem = seenDisabled ? fmt::format("{} is disabled", label)
                        : seenHidden ? fmt::format("{} is hidden", label)
                                     : fmt::format("no button {} on the screen", label);
    }
    return found;
}

}  // namespace drive

namespace drive {

bool typeText(std::string_view text) {
    auto& input = engine::TextInput::instance();
    if (!input.focused()) return false;
    input.type(std::string(text));
    return true;
}

}  // namespace drive
