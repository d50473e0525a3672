#include "engine/render/TextureCache.h"

#include <array>
#include <optional>

#include "engine/render/AssetLookup.h"

namespace engine {

namespace {
struct Found {
    std::string path;
    float density;
};

constexpr std::array kDensities = {4, 3, 2};

std::optional<Found> findDensest(const std::string& name) {
    const auto dot = name.find_last_of('.');
    const std::string stem = name.substr(0, dot), extension = dot == std::string::npos ? "" : name.substr(dot);
    for (int density : kDensities) {
        if (auto path = render_assets::find(stem + "@" + std::to_string(density) + "x" + extension))
            return Found{*path, float(density)};
    }
    if (auto path = render_assets::find(name)) return Found{*path, 1};
    return std::nullopt;
}
}  // namespace

TextureCache& TextureCache::instance() {
    static TextureCache cache;
    return cache;
}

GLTexture* TextureCache::texture(const std::string& name) {
    if (auto found = mTextures.find(name); found != mTextures.end()) return found->second.get();
    auto file = findDensest(name);
    if (!file) return nullptr;
    auto filter = mFilters.find(name);
    Ref<GLTexture> texture = new GLTexture();
    texture->release();
    if (!texture->initWithFile(file->path, file->density,
                               filter == mFilters.end() ? TextureFilter::Linear : filter->second))
        return nullptr;
    return mTextures.emplace(name, texture).first->second.get();
}

bool TextureCache::exists(const std::string& name) { return findDensest(name).has_value(); }

void TextureCache::setFilter(const std::string& name, TextureFilter filter) {
    mFilters[name] = filter;
    if (auto found = mTextures.find(name); found != mTextures.end()) found->second->setFilter(filter);
}

void TextureCache::remove(const std::string& name) { mTextures.erase(name); }

void TextureCache::removeUnused() {
    std::erase_if(mTextures, [](const auto& entry) { return entry.second->referenceCount() == 1; });
}

void TextureCache::removeAll() { mTextures.clear(); }

}  // namespace engine
