#pragma once

#include <future>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

enum class TextureFilter { Linear, Nearest };

// A picture file decoded into premultiplied RGBA rows, top row first, not yet in GPU memory.
struct DecodedPicture {
    int width = 0, height = 0;
    std::vector<unsigned char> pixels;
    Rect visible;  // as Texture::visibleRect
    bool opaque = false;
};

// The smallest rectangle, one pixel to spare all round for linear filtering, that holds every pixel of
// premultiplied RGBA rows (top row first) that is not wholly transparent.
Rect visibleRectOf(const unsigned char* rgba, int width, int height);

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
    // Known once the picture of a file is decoded; until then, and for pixels given or updated, the whole texture.
    Rect visibleRect() const override;
    bool opaque() const override;

    TextureFilter filter() const { return mFilter; }
    void setFilter(TextureFilter filter);
    // Replaces a rectangle of premultiplied RGBA pixels.
    void update(int x, int y, int width, int height, const void* pixels);

    unsigned name() {
        if (waiting()) upload();
        return mName;
    }

private:
    // The decoded picture not yet uploaded, when it fits the texture.
    const DecodedPicture* pictureInWaiting() const;

    unsigned mName = 0;
    unsigned mGeneration = 0;  // of the context the name belongs to
    int mWidth = 0, mHeight = 0;
    float mDensity = 1;
    TextureFilter mFilter = TextureFilter::Linear;
    std::shared_future<DecodedPicture> mLater;
    std::optional<Rect> mVisible;  // none: the whole texture
    bool mOpaque = false;
};

// Multiplies colour by alpha in place, for RGBA rows.
void premultiplyAlpha(unsigned char* rgba, std::size_t pixelCount);

}  // namespace engine
