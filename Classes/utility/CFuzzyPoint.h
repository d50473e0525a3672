#pragma once

#include <glm/vec2.hpp>

// A point jittered within `radius` on each axis (x drawn first, then y), to scatter pop-up effects.
glm::vec2 fuzzyPoint(glm::vec2 point, float radius);
