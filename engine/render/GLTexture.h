#pragma once

#include <string>

#include "engine/render/Renderer.h"

namespace engine {

enum class TextureFilter { Linear, Nearest };

// A texture in GPU memory holding premultiplied RGBA. Freed with its last reference.
class GLTexture : public Texture {
public:
    ~GLTexture() override;

    // Pixels are premultiplied RGBA rows, top row first; null leaves the texture transparent.
    bool init(int width, int height, const void* pixels, float density = 1,
              TextureFilter filter = TextureFilter::Linear);
    // Decodes a PNG or JPEG file; answers false quietly when it cannot be read.
    bool initWithFile(const std::string& path, float density = 1, TextureFilter filter = TextureFilter::Linear);

    int pixelWidth() const override { return mWidth; }
    int pixelHeight() const override { return mHeight; }
    float density() const override { return mDensity; }

    TextureFilter filter() const { return mFilter; }
    void setFilter(TextureFilter filter);
    // Replaces a rectangle of premultiplied RGBA pixels.
    void update(int x, int y, int width, int height, const void* pixels);

    unsigned name() const { return mName; }

private:
    unsigned mName = 0;
    unsigned mGeneration = 0;  // of the context the name belongs to
    int mWidth = 0, mHeight = 0;
    float mDensity = 1;
    TextureFilter mFilter = TextureFilter::Linear;
};

// Multiplies colour by alpha in place, for RGBA rows.
void premultiplyAlpha(unsigned char* rgba, std::size_t pixelCount);

}  // namespace engine
