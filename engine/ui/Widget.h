#pragma once

#include <glm/glm.hpp>

#include "engine/scene/Node.h"

namespace engine {

// Whether the node and all its ancestors are visible.
bool isVisibleInTree(const Node& node);

// Whether a screen point lies inside every clip above the node (scroll views and rectangle clips), so that
// a widget scrolled out of its list ignores touches there.
bool isInsideClipping(const Node& node, glm::vec2 world);

// Whether a screen point lies on the node's content rectangle.
bool hitsContent(const Node& node, glm::vec2 world);

}  // namespace engine
