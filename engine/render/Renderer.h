#pragma once

#include <glm/glm.hpp>

#include <atomic>
#include <cstdint>
#include <string>

#include "engine/core/Ref.h"

namespace engine {

// Colours are straight (not premultiplied) 8-bit RGBA as nodes hold them; the renderer premultiplies.
struct Color4B {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    friend bool operator==(const Color4B&, const Color4B&) = default;
};

// A node's colour without its opacity.
struct Color3B {
    std::uint8_t r = 255, g = 255, b = 255;
    friend bool operator==(const Color3B&, const Color3B&) = default;
};

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    bool contains(glm::vec2 point) const {
        return point.x >= x && point.x <= x + width && point.y >= y && point.y <= y + height;
    }
};

enum class BlendMode { Normal, Additive };

// A GPU picture. Content size is in design units: pixel size divided by the density it was baked at.
class Texture : public Object {
public:
    virtual int pixelWidth() const = 0;
    virtual int pixelHeight() const = 0;
    virtual float density() const = 0;
    glm::vec2 contentSize() const { return glm::vec2(pixelWidth(), pixelHeight()) / density(); }
    // In pixels, y down: outside it every pixel is wholly transparent, also to linear filtering. Empty when the
    // whole picture is.
    virtual Rect visibleRect() const { return {0, 0, float(pixelWidth()), float(pixelHeight())}; }
    // True when every pixel is known to be wholly opaque.
    virtual bool opaque() const { return false; }
    // Changes whenever the pixels or their sampling do, and is never shared by two textures, so that a renderer
    // can tell whether a picture drawn before would look the same now.
    std::uint64_t content() const { return mContent; }

protected:
    void contentChanged() { mContent = nextContent(); }

private:
    static std::uint64_t nextContent() {
        static std::atomic<std::uint64_t> last{0};
        return ++last;
    }
    std::uint64_t mContent = nextContent();
};

// One corner of a quad: position in design units after the node's transform, texture coordinate in 0..1
// (y down in the picture), and a straight colour that multiplies the texel.
struct Vertex {
    glm::vec2 position;
    glm::vec2 uv;
    Color4B color;
};

// What nodes draw through. The implementation batches consecutive quads of one texture, blend mode and
// clip into one draw call, and drops quads that are off screen or wholly transparent.
class Renderer {
public:
    virtual ~Renderer() = default;

    // Four vertices per quad, in the order bottom-left, bottom-right, top-left, top-right.
    // A null texture draws the colour alone.
    virtual void drawQuads(Texture* texture, const Vertex* vertices, std::size_t quadCount,
                           BlendMode blend = BlendMode::Normal) = 0;

    // Rectangular clip in design units of the screen; nested clips intersect.
    virtual void pushClipRect(const Rect& rect) = 0;
    virtual void popClipRect() = 0;

    // Stencil clipping: everything drawn between beginStencilMask and endStencilMask writes the mask
    // where its alpha exceeds alphaThreshold; then content is drawn inside (or, inverted, outside) it
    // until popStencil.
    virtual void beginStencilMask(float alphaThreshold) = 0;
    virtual void endStencilMask(bool inverted) = 0;
    virtual void popStencil() = 0;
};

}  // namespace engine
