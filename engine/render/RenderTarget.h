#pragma once

#include <glm/glm.hpp>

namespace engine {

// An off-screen framebuffer with an RGBA colour texture and an 8-bit stencil, for drawing without a window.
class RenderTarget {
public:
    explicit RenderTarget(glm::ivec2 size);
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    bool complete() const { return mComplete; }
    glm::ivec2 size() const { return mSize; }
    unsigned colorTexture() const { return mColor; }
    void bind();
    static void bindDefault();

private:
    glm::ivec2 mSize;
    unsigned mFramebuffer = 0, mColor = 0, mStencil = 0;
    bool mComplete = false;
};

}  // namespace engine
