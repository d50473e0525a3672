#pragma once

#include <glm/glm.hpp>

#include "engine/render/Renderer.h"

namespace engine {

// The four corners of a local rectangle under a transform, in drawQuads order. uv is left, top, right, bottom.
inline void makeQuad(Vertex* corners, const glm::mat3& transform, const Rect& local, glm::vec4 uv, Color4B color) {
    const float left = local.x, right = local.x + local.width, bottom = local.y, top = local.y + local.height;
    auto at = [&](float x, float y) { return glm::vec2(transform * glm::vec3(x, y, 1)); };
    corners[0] = {at(left, bottom), {uv.x, uv.w}, color};
    corners[1] = {at(right, bottom), {uv.z, uv.w}, color};
    corners[2] = {at(left, top), {uv.x, uv.y}, color};
    corners[3] = {at(right, top), {uv.z, uv.y}, color};
}

}  // namespace engine
