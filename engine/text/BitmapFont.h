#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/GLTexture.h"
#include "engine/text/Font.h"

namespace engine {

// A bitmap font read from a text .fnt file (info, common, page, char and kerning lines). Its pages are
// pixel art and drawn with nearest filtering.
class BitmapFont : public GlyphSource {
public:
    // Shared by name; null when the file is missing or malformed (the reason, "file:line: ...", is logged).
    static BitmapFont* find(const std::string& name, std::string* error = nullptr);
    static void purge();

    bool init(const std::string& fileName, const std::string& text, std::string* error);

    // A character the font lacks draws nothing, does not advance, and is reported missing.
    const Glyph& glyph(char32_t codepoint) override;
    TextMetrics metrics() override;
    float lineHeight() const { return mLineHeight; }

private:
    struct Character {
        Rect pixels;  // in the page, y down
        glm::vec2 offset{0, 0};
        float advance = 0;
        int page = 0;
    };
    std::string mName;
    std::vector<std::string> mPageNames;
    std::vector<Ref<Texture>> mPages;
    std::unordered_map<char32_t, Character> mCharacters;
    std::unordered_map<char32_t, Glyph> mGlyphs;
    float mLineHeight = 0, mBase = 0;
};

}  // namespace engine
