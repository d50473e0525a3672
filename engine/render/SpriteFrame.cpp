/*
 * Converts a rectangle of page pixels, measured downward from the top, into design units measured
 * upward and into texture coordinates. An atlas frame starts with a page name and loads the
 * texture at the first call that needs it; a frame made from a texture holds it from the start.
 * Either way shown and uvRect reach the page through texture().
 */
#include "engine/render/SpriteFrame.h"

#include "engine/render/TextureCache.h"

#include <algorithm>

namespace engine {

bool SpriteFrame::init(const std::string& textureName, const Rect& pixelRect, glm::vec2 trimOffset,
                       glm::vec2 untrimmedSize, float density) {
    // Sizes are divided by the density later, so zero must not get in.
    if (density <= 0) return false;
    mTextureName = textureName;
    mPixelRect = pixelRect;
    mTrimOffset = trimOffset;
    mUntrimmedSize = untrimmedSize;
    mDensity = density;
    return true;
}

bool SpriteFrame::initWithTexture(Texture* texture) {
    if (!texture) return false;
    return initWithTexture(texture, {0, 0, float(texture->pixelWidth()), float(texture->pixelHeight())});
}

bool SpriteFrame::initWithTexture(Texture* texture, const Rect& pixelRect) {
    if (!texture) return false;
    mTexture = texture;
    mPixelRect = pixelRect;
    mUntrimmedSize = {pixelRect.width, pixelRect.height};
    mDensity = texture->density();
    return true;
}

Texture* SpriteFrame::texture() const {
    // mTexture is mutable so that const methods can load it; after a failed load it stays null and
    // the next call asks again.
    if (!mTexture && !mTextureName.empty()) mTexture = TextureCache::instance().texture(mTextureName);
    return mTexture.get();
}

Rect SpriteFrame::trimmedArea() const {
    // In an untrimmed height of 100, an offset of 10 and a height of 60 leave 30 below; at density
    // 2 that is 15.
    const float bottom = mUntrimmedSize.y - mTrimOffset.y - mPixelRect.height;
    return {mTrimOffset.x / mDensity, bottom / mDensity, mPixelRect.width / mDensity, mPixelRect.height / mDensity};
}

SpriteFrame::Shown SpriteFrame::shown() const {
    Texture* page = texture();
    if (!page) return {};
    const Rect visible = page->visibleRect();
    // Intersects the frame with the visible part of its page, both in page pixels with y down.
    const float left = std::max(mPixelRect.x, visible.x), top = std::max(mPixelRect.y, visible.y);
    const float right = std::min(mPixelRect.x + mPixelRect.width, visible.x + visible.width);
    const float bottom = std::min(mPixelRect.y + mPixelRect.height, visible.y + visible.height);
    if (right <= left || bottom <= top) return {};
    const float width = float(page->pixelWidth()), height = float(page->pixelHeight());
    // Pixels cut away on the left push the area inward: offset 5, rectangle at 20 and page visible
    // from 24 give 9.
    const float fromLeft = mTrimOffset.x + left - mPixelRect.x;
    const float fromBottom = mUntrimmedSize.y - (mTrimOffset.y + top - mPixelRect.y) - (bottom - top);
    return {{fromLeft / mDensity, fromBottom / mDensity, (right - left) / mDensity, (bottom - top) / mDensity},
            {left / width, top / height, right / width, bottom / height}};
}

glm::vec4 SpriteFrame::uvRect() const {
    Texture* page = texture();
    if (!page) return {0, 0, 0, 0};
    const float width = float(page->pixelWidth()), height = float(page->pixelHeight());
    return {mPixelRect.x / width, mPixelRect.y / height, (mPixelRect.x + mPixelRect.width) / width,
            (mPixelRect.y + mPixelRect.height) / height};
}

}  // namespace engine
