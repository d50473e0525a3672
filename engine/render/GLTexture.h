#pragma once

#include <future>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

enum class TextureFilter { Linear, Nearest };

// A picture file decoded into premultiplied RGBA rows, top row first, not yet in GPU memory.
struct DecodedPicture {
    int width = 0, height = 0;
    std::vector<unsigned char> pixels;
};

// A texture in GPU memory holding premultiplied RGBA. Freed with its last reference.
class GLTexture : public Texture {
public:
    ~GLTexture() override;

    // Pixels are premultiplied RGBA rows, top row first; null leaves the texture transparent.
    bool init(int width, int height, const void* pixels, float density = 1,
              TextureFilter filter = TextureFilter::Linear);
    // Decodes a PNG or JPEG file; answers false quietly when it cannot be read.
    bool initWithFile(const std::string& path, float density = 1, TextureFilter filter = TextureFilter::Linear);

    // Needs no GL context, so that pictures can be decoded on other threads; empty when the file cannot be read.
    static DecodedPicture decode(const std::string& path);
    // A texture of that size whose pixels are still being decoded elsewhere. They go to GPU memory when upload()
    // is called or, at the latest, when the texture is first bound, which then waits for them; a picture that
    // failed to decode, or decoded to another size, leaves the texture transparent.
    bool initLater(int width, int height, std::shared_future<DecodedPicture> picture, float density = 1,
                   TextureFilter filter = TextureFilter::Linear);
    bool waiting() const { return mLater.valid(); }
    bool decoded() const;
    void upload();

    int pixelWidth() const override { return mWidth; }
    int pixelHeight() const override { return mHeight; }
    float density() const override { return mDensity; }

    TextureFilter filter() const { return mFilter; }
    void setFilter(TextureFilter filter);
    // Replaces a rectangle of premultiplied RGBA pixels.
    void update(int x, int y, int width, int height, const void* pixels);

    unsigned name() {
        if (waiting()) upload();
        return mName;
    }

private:
    unsigned mName = 0;
    unsigned mGeneration = 0;  // of the context the name belongs to
    int mWidth = 0, mHeight = 0;
    float mDensity = 1;
    TextureFilter mFilter = TextureFilter::Linear;
    std::shared_future<DecodedPicture> mLater;
};

// Multiplies colour by alpha in place, for RGBA rows.
void premultiplyAlpha(unsigned char* rgba, std::size_t pixelCount);

}  // namespace engine
