/*
 * Draws a picture as up to nine quads in a three by three grid. The insets give the four margins
 * in the picture; cuts turns them into grid lines across the node's size, and the same margins
 * taken over the picture's size give the texture coordinates, so that matching cells map onto each
 * other. The init methods end in setSpriteFrame, and draw works the grid out anew from frame,
 * insets and content size, so a change to one of them needs no further call.
 */
#include "engine/render/Scale9Sprite.h"

#include <algorithm>
#include <array>

#include "engine/render/Quad.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {
constexpr int kParts = 3;
constexpr float kThird = 1.0f / 3;

// Splits a length into before, middle and after: the outer parts keep their size while they fit, else they
// shrink in proportion and the middle vanishes.
std::array<float, kParts + 1> cuts(float before, float after, float length) {
    // With margins 10 and 30, a length of 100 gives 0, 10, 70, 100; a length of 20 shrinks them by
    // 20 / 40 and gives 0, 5, 5, 20, whose middle has no width.
    const float outer = before + after;
    if (outer > length && outer > 0) {
        const float shrink = length / outer;
        return {0, before * shrink, before * shrink, length};
    }
    return {0, before, length - after, length};
}
}  // namespace

Scale9Sprite::Scale9Sprite() { setAnchorPoint({0.5f, 0.5f}); }

bool Scale9Sprite::initWithFile(const std::string& fileName, const Rect& insets) {
    Texture* texture = TextureCache::instance().texture(fileName);
    if (!texture) return false;
    auto* frame = create<SpriteFrame>();
    frame->initWithTexture(texture);
    return initWithFrame(frame, insets);
}

bool Scale9Sprite::initWithFrameName(const std::string& frameName, const Rect& insets) {
    return initWithFrame(SpriteFrameCache::instance().frame(frameName), insets);
}

bool Scale9Sprite::initWithFrame(SpriteFrame* frame, const Rect& insets) {
    if (!frame) return false;
    setSpriteFrame(frame, insets);
    return true;
}

void Scale9Sprite::setSpriteFrame(SpriteFrame* frame, const Rect& insets) {
    if (!frame) return;
    const bool first = !mFrame;
    mFrame = frame;
    mInsets = insets;
    if (first) setContentSize(originalSize());
}

bool Scale9Sprite::setSpriteFrame(const std::string& frameName, const Rect& insets) {
    SpriteFrame* frame = SpriteFrameCache::instance().frame(frameName);
    if (!frame) return false;
    setSpriteFrame(frame, insets);
    return true;
}

glm::vec2 Scale9Sprite::originalSize() const {
    if (!mFrame) return {0, 0};
    // The trimmed area counts, not the untrimmed size, so margins cut off an atlas frame take no
    // part in the nine cells.
    const Rect area = mFrame->trimmedArea();
    return {area.width, area.height};
}

void Scale9Sprite::draw(Renderer& renderer, const Transform& transform) {
    if (!mFrame || !mFrame->texture()) return;
    const Color4B color = displayedColor4B();
    if (color.a == 0) return;
    const glm::vec2 picture = originalSize();
    if (picture.x <= 0 || picture.y <= 0) return;
    Rect centre = mInsets;
    if (centre.width <= 0 || centre.height <= 0)
        centre = {picture.x * kThird, picture.y * kThird, picture.x * kThird, picture.y * kThird};
    // The far margins are what the centre leaves over: in a picture 90 wide, x 20 and width 40
    // leave 30 on the right.
    const float left = centre.x, right = picture.x - centre.x - centre.width;
    const float top = centre.y, bottom = picture.y - centre.y - centre.height;

    const glm::vec2 size = contentSize();
    const auto xs = cuts(left, right, size.x), ys = cuts(bottom, top, size.y);
    // Texture coordinates of the same cuts in the picture; v runs down from the top.
    const glm::vec4 uv = mFrame->uvRect();
    // The margins are not shrunk here as cuts may shrink them, so a small node squeezes whole
    // corners instead of cropping them.
    const std::array<float, kParts + 1> us = {uv.x, uv.x + (uv.z - uv.x) * left / picture.x,
                                              uv.z - (uv.z - uv.x) * right / picture.x, uv.z};
    const std::array<float, kParts + 1> vs = {uv.w, uv.w - (uv.w - uv.y) * bottom / picture.y,
                                              uv.y + (uv.w - uv.y) * top / picture.y, uv.y};
    Vertex quads[kParts * kParts * 4];
    std::size_t count = 0;
    for (int row = 0; row < kParts; ++row) {
        for (int column = 0; column < kParts; ++column) {
            const Rect part{xs[column], ys[row], xs[column + 1] - xs[column], ys[row + 1] - ys[row]};
            // count advances only past drawn cells, which keeps the quads contiguous for
            // drawQuads.
            if (part.width <= 0 || part.height <= 0 || (mHollow && row == 1 && column == 1)) continue;
            // Rows run upward, so the cell's top edge in the picture is vs[row + 1].
            makeQuad(quads + count * 4, transform, part, {us[column], vs[row + 1], us[column + 1], vs[row]}, color);
            ++count;
        }
    }
    renderer.drawQuads(mFrame->texture(), quads, count);
}

}  // namespace engine
