#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/GLTexture.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace bench {

// The bare reference frame: three full-screen blended pictures and 300 sprites cut from the same page, as a scene
// graph and as the same triangles sent by hand in one GL call. Needs a current GL context.
class ReferenceFrame {
public:
    static constexpr glm::ivec2 kScreen{640, 1136};

    ReferenceFrame();
    ~ReferenceFrame();
    ReferenceFrame(const ReferenceFrame&) = delete;
    ReferenceFrame& operator=(const ReferenceFrame&) = delete;

    // The pictures and sprites as nodes, drawn by the engine's renderer.
    engine::Node& scene() { return *mScene; }
    engine::RenderTarget& target() { return *mTarget; }
    std::size_t quads() const { return mVertices.size() / 4; }
    // One frame by hand into the reference's own target: clear, one buffer upload, one draw call, finished.
    void drawBare();

private:
    std::unique_ptr<engine::RenderTarget> mTarget;
    engine::Ref<engine::GLTexture> mPage;
    engine::Ref<engine::Node> mScene;
    std::vector<engine::Vertex> mVertices;
    std::vector<std::uint16_t> mIndices;
    unsigned mProgram = 0;
    unsigned mBuffers[2] = {};
};

}  // namespace bench
