/*
 * Climbs from the node's parent and answers false at the first scroll view or enabled rectangle
 * clip that leaves the point out; the node's own clip is not asked.
 */
#include "engine/ui/Widget.h"

#include "engine/render/ClippingNodes.h"
#include "engine/ui/ScrollView.h"

namespace engine {

bool isInsideClipping(const Node& node, glm::vec2 world) {
    for (const Node* each = node.parent(); each; each = each->parent()) {
        if (auto* scroll = dynamic_cast<const ScrollView*>(each); scroll && !scroll->viewContains(world)) return false;
        if (auto* clip = dynamic_cast<const ClippingRectangleNode*>(each);
            clip && clip->isClippingEnabled() && !clip->clippingRegion().contains(world))
            return false;
    }
    return true;
}

}  // namespace engine
