/*
 * Keeps premultiplied RGBA pictures in OpenGL ES textures. The work is split in two: decode()
 * reads a file and measures the result without touching GL, and init() creates the GL texture from
 * finished pixels. A texture set up by initLater() holds only its size and a future until upload()
 * takes the future and runs init(). Until then, visibleRect() and opaque() answer from the waiting
 * picture once it is decoded, and afterwards from the members that upload() fills.
 */
#include "engine/render/GLTexture.h"

#include "engine/render/GLContext.h"

#include <GLES2/gl2.h>
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <vector>

namespace engine {

namespace {
constexpr int kRgbaBytes = 4;
constexpr unsigned char kOpaqueAlpha = 255;

// Acts on whichever texture is bound, so callers bind first. GL's default minifying filter expects
// mipmaps, and none are made here.
void applyFilter(TextureFilter filter) {
    const GLint mode = filter == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mode);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mode);
}
}  // namespace

void premultiplyAlpha(unsigned char* rgba, std::size_t pixelCount) {
    for (std::size_t i = 0; i < pixelCount; ++i, rgba += kRgbaBytes) {
        const unsigned alpha = rgba[3];
        if (alpha == 255) continue;
        // Adding 127 rounds to the nearest value: 201 at alpha 128 gives 25728 / 255 = 100.9 and
        // is stored as 101, not 100.
        for (int channel = 0; channel < 3; ++channel) rgba[channel] = (rgba[channel] * alpha + 127) / 255;
    }
}

Rect visibleRectOf(const unsigned char* rgba, int width, int height) {
    // The bounds start inside out, so the first visible pixel sets them all, and right stays -1 if
    // there is none.
    int left = width, right = -1, top = height, bottom = -1;
    for (int y = 0; y < height; ++y) {
        const unsigned char* row = rgba + std::size_t(y) * width * kRgbaBytes;
        int first = 0;
        while (first < width && row[first * kRgbaBytes + 3] == 0) ++first;
        if (first == width) continue;
        // The backward scan needs no bound, as it stops at first at the latest.
        int last = width - 1;
        while (row[last * kRgbaBytes + 3] == 0) --last;
        left = std::min(left, first);
        right = std::max(right, last);
        top = std::min(top, y);
        bottom = y;
    }
    if (right < 0) return {};
    // A pixel beside the visible ones still takes a share of them when the picture is filtered.
    left = std::max(0, left - 1), top = std::max(0, top - 1);
    // Visible columns 10 to 20 of 64 become 9 to 21, which is a width of 13; at the picture's edge
    // there is no spare pixel.
    right = std::min(width - 1, right + 1), bottom = std::min(height - 1, bottom + 1);
    return {float(left), float(top), float(right - left + 1), float(bottom - top + 1)};
}

GLTexture::~GLTexture() {
    // A name dies with its context, and the next context may give the same number to another
    // texture, which must not be deleted here.
    if (mName && mGeneration == GLContext::generation()) glDeleteTextures(1, &mName);
}

bool GLTexture::init(int width, int height, const void* pixels, float density, TextureFilter filter) {
    if (width <= 0 || height <= 0 || density <= 0) return false;
    mWidth = width;
    mHeight = height;
    mDensity = density;
    mFilter = filter;
    // Cleared for pixels of unknown content; initWithFile() and upload() must therefore set both
    // values after init(), not before.
    mVisible.reset();
    mOpaque = false;
    contentChanged();
    glGenTextures(1, &mName);
    mGeneration = GLContext::generation();
    glBindTexture(GL_TEXTURE_2D, mName);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Declared outside the block because the zeros must live until glTexImage2D has copied them. A
    // null pointer there would leave the contents undefined.
    std::vector<unsigned char> clear;
    if (!pixels) {
        clear.assign(std::size_t(width) * height * kRgbaBytes, 0);
        pixels = clear.data();
    }
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    applyFilter(filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return true;
}

DecodedPicture GLTexture::decode(const std::string& path) {
    DecodedPicture picture;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return picture;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return picture;
    picture.width = rgba->w;
    picture.height = rgba->h;
    picture.pixels.resize(std::size_t(rgba->w) * rgba->h * kRgbaBytes);
    const auto* source = static_cast<const unsigned char*>(rgba->pixels);
    const std::size_t rowBytes = std::size_t(rgba->w) * kRgbaBytes;
    // SDL may pad its rows (pitch), while init() expects them packed, hence the copy row by row.
    for (int row = 0; row < rgba->h; ++row)
        std::copy_n(source + std::size_t(row) * rgba->pitch, rowBytes, picture.pixels.data() + row * rowBytes);
    SDL_FreeSurface(rgba);
    premultiplyAlpha(picture.pixels.data(), std::size_t(picture.width) * picture.height);
    picture.visible = visibleRectOf(picture.pixels.data(), picture.width, picture.height);
    picture.opaque = true;
    for (std::size_t alpha = 3; alpha < picture.pixels.size() && picture.opaque; alpha += kRgbaBytes)
        picture.opaque = picture.pixels[alpha] == kOpaqueAlpha;
    return picture;
}

bool GLTexture::initWithFile(const std::string& path, float density, TextureFilter filter) {
    const DecodedPicture picture = decode(path);
    if (picture.pixels.empty() || !init(picture.width, picture.height, picture.pixels.data(), density, filter))
        return false;
    mVisible = picture.visible;
    mOpaque = picture.opaque;
    return true;
}

bool GLTexture::initLater(int width, int height, std::shared_future<DecodedPicture> picture, float density,
                          TextureFilter filter) {
    if (width <= 0 || height <= 0 || density <= 0 || !picture.valid()) return false;
    mWidth = width;
    mHeight = height;
    mDensity = density;
    mFilter = filter;
    mLater = std::move(picture);
    return true;
}

bool GLTexture::decoded() const {
    // A wait of zero seconds only polls, so this never blocks.
    return mLater.valid() && mLater.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

void GLTexture::upload() {
    if (!mLater.valid()) return;
    // Emptying mLater first ends the waiting state, while the local future keeps the picture alive
    // for the reference below. get() blocks until decoding is done.
    const std::shared_future<DecodedPicture> later = std::move(mLater);
    mLater = {};
    const DecodedPicture& picture = later.get();
    const bool fits = picture.width == mWidth && picture.height == mHeight && !picture.pixels.empty();
    init(mWidth, mHeight, fits ? picture.pixels.data() : nullptr, mDensity, mFilter);
    if (fits) mVisible = picture.visible, mOpaque = picture.opaque;
}

// The pointer refers into the future's shared state, so use it before upload() lets go of it.
const DecodedPicture* GLTexture::pictureInWaiting() const {
    if (!decoded()) return nullptr;
    const DecodedPicture& picture = mLater.get();
    return picture.width == mWidth && picture.height == mHeight && !picture.pixels.empty() ? &picture : nullptr;
}

Rect GLTexture::visibleRect() const {
    if (const DecodedPicture* picture = pictureInWaiting()) return picture->visible;
    return mVisible.value_or(Texture::visibleRect());
}

bool GLTexture::opaque() const {
    if (const DecodedPicture* picture = pictureInWaiting()) return picture->opaque;
    return mOpaque;
}

void GLTexture::setFilter(TextureFilter filter) {
    if (filter == mFilter) return;
    mFilter = filter;
    contentChanged();
    // There is no GL texture yet; upload() will pass mFilter to init().
    if (waiting()) return;
    glBindTexture(GL_TEXTURE_2D, mName);
    applyFilter(filter);
}

void GLTexture::update(int x, int y, int width, int height, const void* pixels) {
    // The storage must exist before part of it is replaced, and a later upload would overwrite
    // these pixels.
    if (waiting()) upload();
    mVisible.reset();
    mOpaque = false;
    contentChanged();
    glBindTexture(GL_TEXTURE_2D, mName);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
}

}  // namespace engine
