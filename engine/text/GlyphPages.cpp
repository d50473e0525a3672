/*
 * Packs glyph bitmaps into shared textures. add() fills rows from left to right and pages from top
 * to bottom, going on only with the last page, and answers the page and the texture coordinates of
 * the copy.
 */
#include "engine/text/GlyphPages.h"

namespace engine {

namespace {
// Empty pixels between glyphs, so that linear filtering never samples a neighbour.
constexpr int kPadding = 2;
constexpr int kRgbaBytes = 4;
}  // namespace

GlyphPages& GlyphPages::instance() {
    static GlyphPages pages;
    return pages;
}

GlyphSlot GlyphPages::add(int width, int height, const unsigned char* coverage, int pitch) {
    // A bitmap over 1022 pixels either way would not fit even an empty page.
    if (width <= 0 || height <= 0 || width + kPadding > kPageSize || height + kPadding > kPageSize) return {};
    if (mX + width + kPadding > kPageSize) {
        mX = 0;
        mY += mRowHeight;
        mRowHeight = 0;
    }
    if (mPages.empty() || mY + height + kPadding > kPageSize) {
        Ref<GLTexture> page = new GLTexture();
        page->release();
        page->init(kPageSize, kPageSize, nullptr);
        mPages.push_back(page);
        mX = mY = mRowHeight = 0;
    }
    std::vector<unsigned char> pixels(std::size_t(width) * height * kRgbaBytes);
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            const unsigned char value = coverage[row * pitch + column];
            std::fill_n(pixels.begin() + (std::size_t(row) * width + column) * kRgbaBytes, kRgbaBytes, value);
        }
    }
    GLTexture* page = mPages.back().get();
    // Half the padding goes before the glyph: one 30 pixels wide at the row's start covers 1 to
    // 30, and the next starts at 33.
    const int x = mX + kPadding / 2, y = mY + kPadding / 2;
    page->update(x, y, width, height, pixels.data());
    mX += width + kPadding;
    mRowHeight = std::max(mRowHeight, height + kPadding);
    const float size = kPageSize;
    return {page, {x / size, y / size, (x + width) / size, (y + height) / size}};
}

// Cached glyphs hold plain pointers to these pages, so they must not be drawn afterwards.
void GlyphPages::clear() {
    mPages.clear();
    mX = mY = mRowHeight = 0;
}

}  // namespace engine
