#pragma once

#include <glm/glm.hpp>

namespace engine {

// Where the design area lands on the real framebuffer: text is rasterised at pixelScale so that it stays sharp
// on high-density screens. The window (or the off-screen driver) keeps it up to date.
struct Display {
    glm::vec2 designSize{640, 1136};
    float pixelScale = 1;  // framebuffer pixels per design unit
};

Display& display();

}  // namespace engine
