/*
 * Draws both offsets independently, so the points scatter over a square, not a circle.
 */
#include "Classes/utility/CFuzzyPoint.h"

#include "Classes/utility/CRandom.h"

glm::vec2 fuzzyPoint(glm::vec2 point, float radius) {
    const float x = CRandom::makeRandomAround(point.x, radius);
    const float y = CRandom::makeRandomAround(point.y, radius);
    return {x, y};
}
