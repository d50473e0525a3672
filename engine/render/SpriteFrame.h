#pragma once

#include <string>

#include "engine/render/GLTexture.h"

namespace engine {

// A rectangle of a texture as a sprite shows it. A trimmed frame remembers its untrimmed size and where the
// trimmed pixels sit inside it. The texture of an atlas frame is loaded when first asked for.
class SpriteFrame : public Object {
public:
    // pixelRect is in page pixels, y down; trimOffset is the trimmed rectangle's top-left corner inside the
    // untrimmed one and untrimmedSize the untrimmed size, both in pixels.
    bool init(const std::string& textureName, const Rect& pixelRect, glm::vec2 trimOffset, glm::vec2 untrimmedSize,
              float density);
    // The whole texture, or a rectangle of it in its pixels (y down).
    bool init() { return true; }
    bool initWithTexture(Texture* texture);
    bool initWithTexture(Texture* texture, const Rect& pixelRect);

    // Null only when the page cannot be read.
    Texture* texture() const;
    // An atlas frame lets go of its page, so that the texture cache may free it; it is asked for again when next
    // needed. A frame made from a texture keeps it.
    void releasePage() {
        if (!mTextureName.empty()) mTexture.reset();
    }
    const std::string& textureName() const { return mTextureName; }

    const Rect& pixelRect() const { return mPixelRect; }
    // Untrimmed size in design units.
    glm::vec2 originalSize() const { return mUntrimmedSize / mDensity; }
    // Where the trimmed pixels are drawn inside the untrimmed frame, in design units, y up.
    Rect trimmedArea() const;
    // Texture coordinates of the trimmed rectangle: left, top, right, bottom. Needs the texture.
    glm::vec4 uvRect() const;
    // What a sprite draws: the trimmed rectangle less the margins in which its page shows nothing, where it lies
    // inside the untrimmed frame (design units, y up) and its texture coordinates. An empty area shows nothing.
    struct Shown {
        Rect area;
        glm::vec4 uv{0, 0, 0, 0};
    };
    Shown shown() const;

private:
    std::string mTextureName;
    mutable Ref<Texture> mTexture;
    Rect mPixelRect;
    glm::vec2 mTrimOffset{0, 0}, mUntrimmedSize{0, 0};
    float mDensity = 1;
};

}  // namespace engine
