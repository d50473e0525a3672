#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/Renderer.h"
#include "engine/text/TextLayout.h"

namespace engine {

// A glyph bitmap placed relative to the pen on the baseline, in design units, y up.
struct GlyphImage {
    Texture* texture = nullptr;  // null for a glyph that draws nothing
    glm::vec4 uv{0, 0, 0, 0};    // left, top, right, bottom
    Rect box;
};

struct Glyph {
    float advance = 0;
    GlyphImage fill;
    GlyphImage outline;  // drawn beneath the fill, when the font has an outline
};

// Where a label takes its glyphs from: an outline font or a bitmap font.
class GlyphSource : public Object {
public:
    // A character the source lacks draws nothing and is reported missing, once for each font and character.
    virtual const Glyph& glyph(char32_t codepoint) = 0;
    virtual TextMetrics metrics() = 0;

protected:
    // Reports `codepoint` as missing from the font file `fontName`, as "file.ttf: U+5B57 字".
    static void reportMissing(const std::string& fontName, char32_t codepoint);
};

// A TrueType or OpenType font at one size and outline width, rasterised on demand at the display's pixel
// scale so that text is sharp on dense screens. Sizes and metrics are in design units.
class Font : public GlyphSource {
public:
    // Fonts are shared: the same name, size, outline and scale answer the same font. The name is an asset name
    // or a path. Null when the file cannot be read as a font.
    static Font* find(const std::string& name, float size, float outline = 0, float pixelScale = 0);
    // The scale glyphs are rasterised at for a display scale: rounded up to a quarter, so that dragging the
    // window's edge makes a few sets of glyphs, not one for every size it passes.
    static float rasterScale(float pixelScale);
    static void purge();
    // The font that draws, at the same size, outline and scale, a character that another font lacks (a symbol
    // such as ♥ that a text font may not have); none by default. Only what neither has is reported missing.
    static void setFallback(const std::string& name);

    ~Font() override;
    bool init(const std::string& path, float size, float outline, float pixelScale);

    const Glyph& glyph(char32_t codepoint) override;
    TextMetrics metrics() override;
    float size() const { return mSize; }
    float outline() const { return mOutline; }
    float pixelScale() const { return mPixelScale; }

private:
    bool has(char32_t codepoint) const;

    std::string mName;                  // the asset name, for reports and the fallback
    std::shared_ptr<const void> mFile;  // the file's bytes, shared by every size of it and outliving the face
    void* mFace = nullptr;
    void* mStroker = nullptr;
    float mSize = 0, mOutline = 0, mPixelScale = 1;
    float mAscender = 0, mDescender = 0, mLineHeight = 0;
    std::unordered_map<char32_t, Glyph> mGlyphs;
};

}  // namespace engine
