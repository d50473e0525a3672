#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/GLTexture.h"

namespace engine {

// Loose pictures by bare file name, loaded on first use. "wagon.png" finds the densest of wagon@4x.png,
// wagon@3x.png, wagon@2x.png and wagon.png that is no denser than the window shows (display().pixelScale rounded
// up; the least dense when all are denser), and reports its content size in design units. A picture loaded while
// the window was smaller stays as it is until it is freed and asked for again. A texture that
// nothing else has held for a while (kIdleFrames drawn frames) is freed, and sooner, longest unheld first, while
// the unheld ones together exceed kIdleBytes; removeUnused() frees them at once.
class TextureCache {
public:
    static TextureCache& instance();

    // The texture, or null (quietly) when no such file can be read. A PNG file is decoded on another thread: the
    // texture knows its size at once and takes its pixels as a frame ends once they are decoded, or when it is
    // first drawn, whichever comes first.
    GLTexture* texture(const std::string& name);
    // Whether the pixels of a texture asked for are still being decoded.
    bool loading() const;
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
    // The pixel memory of the loaded textures, held or not, at four bytes a pixel.
    std::size_t pixelBytes() const;

    // The renderer calls this as each frame ends: decoded pictures go to GPU memory, as many as fit in
    // kUploadMilliseconds (at least one), and textures unheld too long are freed.
    void frameEnded();
    static constexpr double kUploadMilliseconds = 20;
    void setUploadMilliseconds(double milliseconds) { mUploadMilliseconds = milliseconds; }
    static constexpr unsigned kIdleFrames = 600;
    static constexpr std::size_t kIdleBytes = std::size_t(48) << 20;
    void setIdleBytes(std::size_t bytes) { mIdleBytes = bytes; }

private:
    GLTexture* waitingTexture(const std::string& name) const;

    struct Entry {
        Ref<GLTexture> texture;
        unsigned idleFrames = 0;
    };
    std::unordered_map<std::string, Entry> mTextures;
    std::unordered_map<std::string, TextureFilter> mFilters;
    std::size_t mIdleBytes = kIdleBytes;
    double mUploadMilliseconds = kUploadMilliseconds;
    std::vector<std::string> mWaiting;  // names of textures whose pixels may still be coming
};

}  // namespace engine
