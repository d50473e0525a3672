#include "engine/render/TextureCache.h"

#include "engine/render/Display.h"
#include "engine/storage/FileUtils.h"

#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <optional>

namespace engine {

TextureCache& TextureCache::instance() {
    static TextureCache cache;
    return cache;
}

namespace {
// Pictures decoded at once; the rest wait their turn, so that a scene of many large pictures does not hold all of
// their pixels in memory before the first of them is uploaded.
constexpr unsigned kDecoders = 3;

class DecoderSlots {
public:
    void acquire() {
        std::unique_lock lock(mMutex);
        mFree.wait(lock, [this] { return mBusy < kDecoders; });
        ++mBusy;
    }
    void release() {
        {
            std::lock_guard lock(mMutex);
            --mBusy;
        }
        mFree.notify_one();
    }

private:
    std::mutex mMutex;
    std::condition_variable mFree;
    unsigned mBusy = 0;
};

// Never destroyed: a decode may still be running while the program's statics are torn down.
DecoderSlots& decoderSlots() {
    static auto* slots = new DecoderSlots;
    return *slots;
}

// The size a PNG file declares in its header, or nothing when the file is not a PNG.
std::optional<std::pair<int, int>> pngSize(const std::string& path) {
    constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::ifstream file(path, std::ios::binary);
    unsigned char header[24] = {};
    if (!file.read(reinterpret_cast<char*>(header), sizeof header)) return std::nullopt;
    if (!std::equal(std::begin(kSignature), std::end(kSignature), header)) return std::nullopt;
    if (!std::equal(header + 12, header + 16, "IHDR")) return std::nullopt;
    const auto word = [&](int at) {
        return int((unsigned(header[at]) << 24) | (unsigned(header[at + 1]) << 16) | (unsigned(header[at + 2]) << 8) |
                   unsigned(header[at + 3]));
    };
    const int width = word(16), height = word(20);
    if (width <= 0 || height <= 0) return std::nullopt;
    return std::pair{width, height};
}

// The pixels a design unit that the window shows: a denser picture than that would only take memory and time.
int shownDensity() {
    constexpr float kTolerance = 0.01f;
    return std::max(1, int(std::ceil(display().pixelScale - kTolerance)));
}

std::shared_future<DecodedPicture> decodeElsewhere(std::string path) {
    static const bool ready = (IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG), true);  // set up before threads use it
    (void)ready;
    return std::async(std::launch::async, [path = std::move(path)] {
        decoderSlots().acquire();
        DecodedPicture picture = GLTexture::decode(path);
        decoderSlots().release();
        return picture;
    });
}
}  // namespace

GLTexture* TextureCache::texture(const std::string& name) {
    if (auto found = mTextures.find(name); found != mTextures.end()) {
        found->second.idleFrames = 0;
        return found->second.texture.get();
    }
    auto file = FileUtils::instance().locateAsset(name, shownDensity());
    if (!file) return nullptr;
    auto filter = mFilters.find(name);
    const TextureFilter chosen = filter == mFilters.end() ? TextureFilter::Linear : filter->second;
    Ref<GLTexture> texture = new GLTexture();
    texture->release();
    if (auto size = pngSize(file->path)) {
        if (!texture->initLater(size->first, size->second, decodeElsewhere(file->path), float(file->density), chosen))
            return nullptr;
        mWaiting.push_back(name);
    } else if (!texture->initWithFile(file->path, float(file->density), chosen)) {
        return nullptr;
    }
    return mTextures.emplace(name, Entry{texture}).first->second.texture.get();
}

GLTexture* TextureCache::waitingTexture(const std::string& name) const {
    auto found = mTextures.find(name);
    return found != mTextures.end() && found->second.texture->waiting() ? found->second.texture.get() : nullptr;
}

bool TextureCache::loading() const {
    return std::any_of(mWaiting.begin(), mWaiting.end(), [this](const std::string& name) {
        const GLTexture* texture = waitingTexture(name);
        return texture && !texture->decoded();
    });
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

namespace {
std::size_t bytesOf(const GLTexture& texture) { return std::size_t(texture.pixelWidth()) * texture.pixelHeight() * 4; }
}  // namespace

std::size_t TextureCache::pixelBytes() const {
    std::size_t bytes = 0;
    for (const auto& entry : mTextures) bytes += bytesOf(*entry.second.texture);
    return bytes;
}

void TextureCache::frameEnded() {
    // Those drawn meanwhile are in already; of the others, those decoded go up in the order they were asked for.
    std::erase_if(mWaiting, [this](const std::string& name) { return !waitingTexture(name); });
    const auto start = std::chrono::steady_clock::now();
    bool uploaded = false;
    for (auto name = mWaiting.begin(); name != mWaiting.end();) {
        if (uploaded && std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() >
                            mUploadMilliseconds)
            break;
        GLTexture* texture = waitingTexture(*name);
        // A name asked for twice waits twice; once its picture is up, the second is done too.
        if (!texture) {
            name = mWaiting.erase(name);
            continue;
        }
        if (!texture->decoded()) {
            ++name;
            continue;
        }
        texture->upload();
        uploaded = true;
        name = mWaiting.erase(name);
    }
    std::size_t idleBytes = 0;
    for (auto entry = mTextures.begin(); entry != mTextures.end();) {
        Entry& held = entry->second;
        held.idleFrames = held.texture->referenceCount() == 1 ? held.idleFrames + 1 : 0;
        if (held.idleFrames > kIdleFrames) {
            entry = mTextures.erase(entry);
            continue;
        }
        if (held.idleFrames > 0) idleBytes += bytesOf(*held.texture);
        ++entry;
    }
    while (idleBytes > mIdleBytes) {
        auto longest = std::max_element(mTextures.begin(), mTextures.end(), [](const auto& a, const auto& b) {
            return a.second.idleFrames < b.second.idleFrames;
        });
        idleBytes -= bytesOf(*longest->second.texture);
        mTextures.erase(longest);
    }
}

void TextureCache::removeAll() {
    mTextures.clear();
    mWaiting.clear();
}

}  // namespace engine
