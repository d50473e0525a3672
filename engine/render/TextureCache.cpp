#include "engine/render/TextureCache.h"

#include "engine/storage/FileUtils.h"

namespace engine {

TextureCache& TextureCache::instance() {
    static TextureCache cache;
    return cache;
}

GLTexture* TextureCache::texture(const std::string& name) {
    if (auto found = mTextures.find(name); found != mTextures.end()) {
        found->second.idleFrames = 0;
        return found->second.texture.get();
    }
    auto file = FileUtils::instance().locateAsset(name);
    if (!file) return nullptr;
    auto filter = mFilters.find(name);
    Ref<GLTexture> texture = new GLTexture();
    texture->release();
    if (!texture->initWithFile(file->path, float(file->density),
                               filter == mFilters.end() ? TextureFilter::Linear : filter->second))
        return nullptr;
    return mTextures.emplace(name, Entry{texture}).first->second.texture.get();
}

bool TextureCache::exists(const std::string& name) { return FileUtils::instance().assetExists(name); }

void TextureCache::setFilter(const std::string& name, TextureFilter filter) {
    mFilters[name] = filter;
    if (auto found = mTextures.find(name); found != mTextures.end()) found->second.texture->setFilter(filter);
}

void TextureCache::remove(const std::string& name) { mTextures.erase(name); }

void TextureCache::removeUnused() {
    std::erase_if(mTextures, [](const auto& entry) { return entry.second.texture->referenceCount() == 1; });
}

void TextureCache::frameEnded() {
    for (auto entry = mTextures.begin(); entry != mTextures.end();) {
        Entry& held = entry->second;
        held.idleFrames = held.texture->referenceCount() == 1 ? held.idleFrames + 1 : 0;
        entry = held.idleFrames > kIdleFrames ? mTextures.erase(entry) : std::next(entry);
    }
}

void TextureCache::removeAll() { mTextures.clear(); }

}  // namespace engine
