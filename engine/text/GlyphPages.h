#pragma once

#include <vector>

#include "engine/render/GLTexture.h"

namespace engine {

// Where a glyph bitmap was put: its page and texture coordinates (left, top, right, bottom).
struct GlyphSlot {
    GLTexture* page = nullptr;
    glm::vec4 uv{0, 0, 0, 0};
};

// Shared textures that glyph bitmaps are packed into, row by row; a new page opens when one is full.
class GlyphPages {
public:
    static GlyphPages& instance();
    static constexpr int kPageSize = 1024;

    // coverage is one byte per pixel, rows top first; stored as premultiplied white.
    GlyphSlot add(int width, int height, const unsigned char* coverage, int pitch);
    std::size_t pageCount() const { return mPages.size(); }
    void clear();

private:
    std::vector<Ref<GLTexture>> mPages;
    int mX = 0, mY = 0, mRowHeight = 0;
};

}  // namespace engine
