#pragma once

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"

namespace engine {

// A picture inside a texture page, as an atlas describes it. `rect` is the trimmed rectangle in page pixels
// (y down); `rotated` means it is stored turned a quarter clockwise in the page; `offset` is the trimmed
// rectangle's top-left corner inside the untrimmed picture and `originalSize` the untrimmed size, both in pixels.
class SpriteFrame : public Object {
public:
    bool init(Texture* texture, Rect rect, bool rotated = false, glm::vec2 offset = {0, 0},
              glm::vec2 originalSize = {0, 0}) {
        mTexture = texture;
        mRect = rect;
        mRotated = rotated;
        mOffset = offset;
        mOriginalSize = originalSize == glm::vec2(0, 0) ? glm::vec2(rect.width, rect.height) : originalSize;
        return true;
    }

    Texture* texture() const { return mTexture; }
    Rect rect() const { return mRect; }
    bool isRotated() const { return mRotated; }
    glm::vec2 offset() const { return mOffset; }
    glm::vec2 originalSize() const { return mOriginalSize; }
    // The untrimmed size in design units (pixels over the page's density).
    glm::vec2 originalSizeInUnits() const { return mTexture ? mOriginalSize / mTexture->density() : mOriginalSize; }

private:
    Ref<Texture> mTexture;
    Rect mRect;
    bool mRotated = false;
    glm::vec2 mOffset{0, 0};
    glm::vec2 mOriginalSize{0, 0};
};

}  // namespace engine
