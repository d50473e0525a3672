#pragma once

#include <glm/glm.hpp>

#include "engine/scene/Node.h"

namespace engine {

// Whether a screen point lies inside every clip above the node (scroll views and rectangle clips), so that
// a widget scrolled out of its list ignores touches there.
bool isInsideClipping(const Node& node, glm::vec2 world);

}  // namespace engine
