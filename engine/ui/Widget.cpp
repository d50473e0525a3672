#include "engine/ui/Widget.h"

#include "engine/render/ClippingNodes.h"
#include "engine/ui/ScrollView.h"

namespace engine {

bool isVisibleInTree(const Node& node) {
    for (const Node* each = &node; each; each = each->parent())
        if (!each->isVisible()) return false;
    return true;
}

bool isInsideClipping(const Node& node, glm::vec2 world) {
    for (const Node* each = node.parent(); each; each = each->parent()) {
        if (auto* scroll = dynamic_cast<const ScrollView*>(each); scroll && !scroll->viewContains(world)) return false;
        if (auto* clip = dynamic_cast<const ClippingRectangleNode*>(each);
            clip && clip->isClippingEnabled() && !clip->clippingRegion().contains(world))
            return false;
    }
    return true;
}

bool hitsContent(const Node& node, glm::vec2 world) {
    const glm::vec2 local = node.convertToNodeSpace(world);
    const glm::vec2 size = node.contentSize();
    return local.x >= 0 && local.y >= 0 && local.x <= size.x && local.y <= size.y;
}

}  // namespace engine
