#pragma once

#include <string>
#include <unordered_map>

#include "engine/render/GLTexture.h"

namespace engine {

// Loose pictures by bare file name, loaded on first use. "wagon.png" finds the densest of wagon@4x.png,
// wagon@3x.png, wagon@2x.png and wagon.png, and reports its content size in design units. A texture that
// nothing else has held for a while (kIdleFrames drawn frames) is freed; removeUnused() frees them at once.
class TextureCache {
public:
    static TextureCache& instance();

    // The texture, or null (quietly) when no such file can be read.
    GLTexture* texture(const std::string& name);
    bool contains(const std::string& name) const { return mTextures.count(name) > 0; }
    // Whether a picture of that name exists, without loading it.
    static bool exists(const std::string& name);

    // Filter for a name, applied now if loaded and whenever it is loaded again.
    void setFilter(const std::string& name, TextureFilter filter);

    // Drops the cache's reference; users keep theirs. Harmless when repeated.
    void remove(const std::string& name);
    void removeUnused();
    void removeAll();
    std::size_t size() const { return mTextures.size(); }

    // The renderer calls this as each frame ends.
    void frameEnded();
    static constexpr unsigned kIdleFrames = 600;

private:
    struct Entry {
        Ref<GLTexture> texture;
        unsigned idleFrames = 0;
    };
    std::unordered_map<std::string, Entry> mTextures;
    std::unordered_map<std::string, TextureFilter> mFilters;
};

}  // namespace engine
