/*
 * Looks pictures up by file name among the loaded sprite frames, swaps them on sprites, collects
 * the frames of animations and hands a screenshot request to the renderer.
 */
#include "Classes/utility/CSpriteHelpers.h"

#include <fmt/format.h>

#include "engine/render/GLRenderer.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/storage/FileUtils.h"

void changeTextureFrame(engine::Sprite* sprite, const std::string& frameName) { sprite->setSpriteFrame(frameName); }

void changeScale9TextureFrame(engine::Scale9Sprite* nineSliceSprite, const std::string& frameName) {
    const glm::vec2 size = nineSliceSprite->contentSize();
    nineSliceSprite->setSpriteFrame(frameName, engine::Rect{});
    // Puts back the size read above, whatever size the new frame brought with it.
    nineSliceSprite->setContentSize(size);
}

std::vector<std::string> loadedFrameNames(const std::string& prefix) {
    std::vector<std::string> names;
    const auto& cache = engine::SpriteFrameCache::instance();
    for (unsigned int frame = 0;; ++frame) {
        std::string name = fmt::format("{}{:03d}.png", prefix, frame);
        // The first gap ends the list: with 000, 001 and 003 loaded, only the first two names come
        // back.
        if (!cache.contains(name)) return names;
        names.push_back(std::move(name));
    }
}

std::vector<engine::Ref<engine::SpriteFrame>> numberedFrames(const std::string& stem, unsigned from, unsigned to) {
    std::vector<engine::Ref<engine::SpriteFrame>> frames;
    // Numbers are not padded and gaps are skipped: from 1 to 4 asks for 1, 2 and 3, and a missing
    // 2 leaves two frames.
    for (unsigned index = from; index < to; ++index)
        if (auto* frame = engine::SpriteFrameCache::instance().frame(stem + std::to_string(index) + ".png"))
            frames.emplace_back(frame);
    return frames;
}

void saveScreenShot(std::function<void(bool succeeded, const std::string& path)> callback) {
    const std::string path = engine::FileUtils::instance().writablePath() + kScreenShotFileName;
    // The renderer that draws the game's frames, whichever window or driver made it.
    engine::GLRenderer* renderer = engine::GLRenderer::current();
    // In this case the callback runs before the function returns; otherwise it is handed to the
    // renderer with the capture.
    if (renderer == nullptr) {
        // Nothing draws frames: the capture can only fail.
        callback(false, path);
        return;
    }
    renderer->captureNextFrame(path, std::move(callback));
}
