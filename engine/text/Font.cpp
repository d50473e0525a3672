/*
 * Opens outline fonts with FreeType and rasterises their glyphs when first asked for. Font::find()
 * rounds the display scale, looks the font up by name, size, outline and scale, and otherwise has
 * init() open a face on the file's shared mapping. glyph() loads a character, strokes its border
 * when there is an outline, and sends both shapes through pack() to GlyphPages. FreeType works in
 * scaled pixels, so lengths are divided by the pixel scale on the way out and callers see design
 * units.
 */
#include "engine/text/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <tuple>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/render/Display.h"
#include "engine/storage/FileUtils.h"
#include "engine/text/GlyphPages.h"

namespace engine {

namespace {
constexpr float kFixedOne = 64;    // FreeType's 26.6 fixed point
constexpr float kRasterSteps = 4;  // raster scales per unit of display scale

// Started on first use and never shut down, so fonts still in the shared map at exit can release
// their faces and strokers.
FT_Library library() {
    static FT_Library shared = [] {
        FT_Library made = nullptr;
        FT_Init_FreeType(&made);
        return made;
    }();
    return shared;
}

using FontKey = std::tuple<std::string, float, float, float>;
std::map<FontKey, Ref<Font>>& fonts() {
    static std::map<FontKey, Ref<Font>> shared;
    return shared;
}

// A font file mapped into memory once, however many sizes and outlines of it are open: a face opened on the path
// maps the file anew, and every mapping counts the pages it touches in the resident memory again.
class FontFile {
public:
    static std::shared_ptr<const FontFile> open(const std::string& path) {
        static std::map<std::string, std::weak_ptr<const FontFile>> mapped;
        // The map holds weak references: a mapping lasts as long as some font uses it, and is made
        // again if asked for after the last one goes.
        if (auto shared = mapped[path].lock()) return shared;
        auto file = std::make_shared<FontFile>();
        const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (descriptor < 0) return nullptr;
        struct stat status {};
        // mmap refuses a length of zero, so an empty file ends as null like an unreadable one. The
        // mapping outlasts the descriptor.
        if (::fstat(descriptor, &status) == 0 && status.st_size > 0) {
            void* bytes = ::mmap(nullptr, std::size_t(status.st_size), PROT_READ, MAP_PRIVATE, descriptor, 0);
            if (bytes != MAP_FAILED) {
                file->mBytes = bytes;
                file->mSize = std::size_t(status.st_size);
            }
        }
        ::close(descriptor);
        if (!file->mBytes) return nullptr;
        mapped[path] = file;
        return file;
    }
    FontFile() = default;
    FontFile(const FontFile&) = delete;
    FontFile& operator=(const FontFile&) = delete;
    ~FontFile() {
        if (mBytes) ::munmap(mBytes, mSize);
    }
    const FT_Byte* bytes() const { return static_cast<const FT_Byte*>(mBytes); }
    FT_Long size() const { return FT_Long(mSize); }

private:
    void* mBytes = nullptr;
    std::size_t mSize = 0;
};

std::string& fallbackName() {
    static std::string name;
    return name;
}

// Renders a glyph (already loaded into an FT_Glyph) and packs it; the glyph is consumed.
GlyphImage pack(FT_Glyph glyph, float pixelScale) {
    // On success FreeType frees the outline and puts the bitmap in its place; on failure the
    // outline is still there to be freed.
    if (FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, true) != 0) {
        FT_Done_Glyph(glyph);
        return {};
    }
    auto* bitmap = reinterpret_cast<FT_BitmapGlyph>(glyph);
    GlyphImage image;
    const int width = int(bitmap->bitmap.width), height = int(bitmap->bitmap.rows);
    if (width > 0 && height > 0) {
        const GlyphSlot slot = GlyphPages::instance().add(width, height, bitmap->bitmap.buffer, bitmap->bitmap.pitch);
        image.texture = slot.page;
        image.uv = slot.uv;
        // `top` is the height of the first row above the baseline, so the bottom edge is top -
        // height: top 10 and height 12 at scale 2 give y -1, one unit below the baseline.
        image.box = {bitmap->left / pixelScale, (bitmap->top - height) / pixelScale, width / pixelScale,
                     height / pixelScale};
    }
    FT_Done_Glyph(glyph);
    return image;
}
}  // namespace

void GlyphSource::reportMissing(const std::string& fontName, char32_t codepoint) {
    if (codepoint == U'\n') return;  // a line break is never drawn
    Diagnostics::reportMissing(MissingKind::Glyph,
                               fmt::format("{}: U+{:04X} {}", std::filesystem::path(fontName).filename().string(),
                                           std::uint32_t(codepoint), utf32ToUtf8(std::u32string_view(&codepoint, 1))));
}

// 1.1 becomes 1.25 and 1 stays 1. The small subtraction keeps a rounding error just above a
// quarter from reaching the next one, so a scale already rounded comes back unchanged, as the
// fallback lookup in glyph() needs.
float Font::rasterScale(float pixelScale) {
    return std::max(1.0f, std::ceil(pixelScale * kRasterSteps - 0.001f)) / kRasterSteps;
}

Font* Font::find(const std::string& name, float size, float outline, float pixelScale) {
    pixelScale = rasterScale(pixelScale > 0 ? pixelScale : display().pixelScale);
    if (size <= 0) return nullptr;
    const FontKey key{name, size, outline, pixelScale};
    if (auto found = fonts().find(key); found != fonts().end()) return found->second.get();
    auto path = FileUtils::instance().findAsset(name);
    if (!path) return nullptr;
    Font* font = create<Font>(*path, size, outline, pixelScale);
    if (!font) return nullptr;
    font->mName = name;
    fonts()[key] = font;
    return font;
}

void Font::purge() { fonts().clear(); }

void Font::setFallback(const std::string& name) { fallbackName() = name; }

bool Font::has(char32_t codepoint) const { return FT_Get_Char_Index(static_cast<FT_Face>(mFace), codepoint) != 0; }

bool Font::init(const std::string& path, float size, float outline, float pixelScale) {
    auto file = FontFile::open(path);
    FT_Face face = nullptr;
    if (!file || !library() || FT_New_Memory_Face(library(), file->bytes(), file->size(), 0, &face) != 0) return false;
    // FreeType reads the face from these bytes without copying them, so the mapping has to stay
    // until the face is closed; the destructor's body closes it before the member goes.
    mFile = std::move(file);
    mFace = face;
    mSize = size;
    mOutline = outline;
    mPixelScale = pixelScale;
    // Whole pixels: size 18 at scale 1.25 is 22.5 and becomes 23.
    if (FT_Set_Pixel_Sizes(face, 0, FT_UInt(std::lround(size * pixelScale))) != 0) return false;
    mAscender = face->size->metrics.ascender / kFixedOne / pixelScale;
    mDescender = face->size->metrics.descender / kFixedOne / pixelScale;
    mLineHeight = face->size->metrics.height / kFixedOne / pixelScale;
    if (outline > 0) {
        FT_Stroker stroker = nullptr;
        FT_Stroker_New(library(), &stroker);
        // The radius is in 26.6 pixels: outline 2 at scale 1.5 is 3 pixels, or 192.
        FT_Stroker_Set(stroker, FT_Fixed(outline * pixelScale * kFixedOne), FT_STROKER_LINECAP_ROUND,
                       FT_STROKER_LINEJOIN_ROUND, 0);
        mStroker = stroker;
    }
    return true;
}

Font::~Font() {
    if (mStroker) FT_Stroker_Done(static_cast<FT_Stroker>(mStroker));
    if (mFace) FT_Done_Face(static_cast<FT_Face>(mFace));
}

TextMetrics Font::metrics() {
    return {[this](char32_t codepoint) { return glyph(codepoint).advance; }, mLineHeight, mAscender, mDescender};
}

const Glyph& Font::glyph(char32_t codepoint) {
    if (auto found = mGlyphs.find(codepoint); found != mGlyphs.end()) return found->second;
    // Entered at once, so each way out below leaves a cached result, and a missing character is
    // not looked for or reported again. References into the map survive later insertions, and
    // labels keep pointers to them.
    Glyph& made = mGlyphs[codepoint];
    auto face = static_cast<FT_Face>(mFace);
    if (codepoint != U'\n' && !has(codepoint)) {
        Font* fallback = fallbackName().empty() || fallbackName() == mName
                             ? nullptr
                             : find(fallbackName(), mSize, mOutline, mPixelScale);
        // The fallback is asked only for what it has, so it never turns to a fallback in its own
        // turn.
        if (fallback && fallback->has(codepoint))
            made = fallback->glyph(codepoint);
        else
            reportMissing(mName, codepoint);
        return made;
    }
    // Embedded bitmaps are refused because the stroker needs an outline.
    if (FT_Load_Char(face, codepoint, FT_LOAD_NO_BITMAP) != 0) return made;
    made.advance = face->glyph->advance.x / kFixedOne / mPixelScale;
    if (codepoint == U'\n' || isBlank(codepoint)) return made;
    FT_Glyph shape = nullptr;
    if (FT_Get_Glyph(face->glyph, &shape) != 0) return made;
    if (mStroker) {
        FT_Glyph border = nullptr;
        // pack() consumes its glyph and the fill still needs the shape, so the border is stroked
        // from a copy.
        if (FT_Glyph_Copy(shape, &border) == 0 &&
            FT_Glyph_StrokeBorder(&border, static_cast<FT_Stroker>(mStroker), false, true) == 0)
            made.outline = pack(border, mPixelScale);
    }
    made.fill = pack(shape, mPixelScale);
    // A fixed-pitch font sets the comma and the full stop at the left of a digit-wide cell, which opens a gap in
    // "4,500G": they take their ink and the same margin on the right as on the left instead.
    if ((codepoint == U',' || codepoint == U'.') && made.fill.texture && made.fill.box.x >= 0) {
        // With a left margin of 2 and ink 3 wide, an advance of 12 falls to 7.
        const float fitted = 2 * made.fill.box.x + made.fill.box.width;
        if (fitted < made.advance) made.advance = fitted;
    }
    return made;
}

}  // namespace engine
