/*
 * Shows one sprite frame as a single quad. Files and bare textures are first wrapped in a frame,
 * so each way of giving a picture ends in setSpriteFrame, which takes the node's size from it.
 * draw then asks the frame for its visible part and mirrors that if wanted.
 */
#include "engine/render/Sprite.h"

#include "engine/core/Log.h"
#include "engine/render/Quad.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {
SpriteFrame* frameOfTexture(Texture* texture) {
    auto* frame = create<SpriteFrame>();
    return frame && frame->initWithTexture(texture) ? frame : nullptr;
}
}  // namespace

Sprite::Sprite() { setAnchorPoint({0.5f, 0.5f}); }

bool Sprite::initWithFile(const std::string& fileName) {
    Texture* texture = TextureCache::instance().texture(fileName);
    if (!texture) Diagnostics::reportMissing(MissingKind::Picture, fileName);
    return texture && initWithTexture(texture);
}

bool Sprite::initWithFrameName(const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::instance().frame(frameName);
    if (!frame) Diagnostics::reportMissing(MissingKind::Frame, frameName);
    // A missing frame goes on as null, which initWithFrame turns into false.
    return initWithFrame(frame);
}

bool Sprite::initWithFrame(SpriteFrame* frame) {
    if (!frame) return false;
    setSpriteFrame(frame);
    return true;
}

bool Sprite::initWithTexture(Texture* texture) {
    if (!texture) return false;
    setTexture(texture);
    return true;
}

Sprite* Sprite::createWithFile(const std::string& fileName) {
    auto* sprite = create<Sprite>();  // the pool frees it when it stays empty
    return sprite->initWithFile(fileName) ? sprite : nullptr;
}

Sprite* Sprite::createWithFrameName(const std::string& frameName) {
    auto* sprite = create<Sprite>();
    return sprite->initWithFrameName(frameName) ? sprite : nullptr;
}

Sprite* Sprite::createWithFrame(SpriteFrame* frame) {
    auto* sprite = create<Sprite>();
    return sprite->initWithFrame(frame) ? sprite : nullptr;
}

Sprite* Sprite::createWithTexture(Texture* texture) {
    auto* sprite = create<Sprite>();
    return sprite->initWithTexture(texture) ? sprite : nullptr;
}

void Sprite::setTexture(const std::string& fileName) { setTexture(TextureCache::instance().texture(fileName)); }

void Sprite::setTexture(Texture* texture) {
    // Null empties the sprite and its size, whereas setSpriteFrame ignores null and keeps the old
    // picture.
    if (!texture) {
        mFrame = nullptr;
        setContentSize({0, 0});
        return;
    }
    setSpriteFrame(frameOfTexture(texture));
}

Texture* Sprite::texture() const { return mFrame ? mFrame->texture() : nullptr; }

bool Sprite::setSpriteFrame(const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::instance().frame(frameName);
    if (!frame) return false;
    setSpriteFrame(frame);
    return true;
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) return;
    mFrame = frame;
    // The untrimmed size keeps the anchor steady when frames of one size but different trimming
    // follow one another.
    setContentSize(frame->originalSize());
}

void Sprite::draw(Renderer& renderer, const Transform& transform) {
    if (!mFrame) return;
    Texture* page = mFrame->texture();
    if (!page) return;
    const Color4B color = drawColor();
    if (color.a == 0) return;
    // These are copies, so the flips below can change them without touching a frame that other
    // sprites may share.
    auto [area, uv] = mFrame->shown();
    if (area.width <= 0 || area.height <= 0) return;
    const glm::vec2 size = contentSize();
    if (mFlippedX) {
        // Mirroring within the whole content size moves trimmed pixels to the other side: in a
        // width of 100, an area at 10 that is 30 wide goes to 60. Swapping the coordinates then
        // turns the pixels themselves.
        area.x = size.x - area.x - area.width;
        std::swap(uv.x, uv.z);
    }
    if (mFlippedY) {
        area.y = size.y - area.y - area.height;
        std::swap(uv.y, uv.w);
    }
    Vertex quad[4];
    makeQuad(quad, transform, area, uv, color);
    renderer.drawQuads(page, quad, 1, mBlend);
}

}  // namespace engine
