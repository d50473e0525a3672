/*
 * Reads bitmap fonts from .fnt text and turns their characters into glyphs on demand. find()
 * shares one font per name: the first request loads the file and has init() parse it into a
 * character table and a list of page names, and later ones answer from the map until purge().
 * Parsing loads no texture; glyph() fetches the pages when it first meets a character the font
 * has, then caches each finished glyph. metrics() gives layout an advance function that goes
 * through the same cache.
 */
#include "engine/text/BitmapFont.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/render/TextureCache.h"
#include "engine/storage/FileUtils.h"

namespace engine {

namespace {
std::map<std::string, Ref<BitmapFont>>& fonts() {
    static std::map<std::string, Ref<BitmapFont>> shared;
    return shared;
}

// key=value pairs of one line; values may be quoted.
std::map<std::string, std::string> fields(std::istringstream& line) {
    std::map<std::string, std::string> result;
    std::string token;
    while (line >> token) {
        const auto equals = token.find('=');
        if (equals == std::string::npos) continue;
        std::string value = token.substr(equals + 1);
        if (!value.empty() && value.front() == '"') {
            // A quoted value may have been split at its spaces: file="my page.png" arrives in two
            // tokens and is joined again up to the closing quote, with one space for each gap
            // however wide. The size test keeps a lone opening quote from counting as its own
            // closing one.
            while (value.size() < 2 || value.back() != '"') {
                std::string more;
                if (!(line >> more)) break;
                value += " " + more;
            }
            value = value.substr(1, value.size() >= 2 ? value.size() - 2 : 0);
        }
        result[token.substr(0, equals)] = value;
    }
    return result;
}

// True when the whole value is a number: 12 and -3.5 pass, 12px and an empty value do not. An
// absent key leaves `out` as it was, so a caller can preset a default.
bool number(const std::map<std::string, std::string>& values, const char* name, float& out) {
    auto found = values.find(name);
    if (found == values.end()) return false;
    char* end = nullptr;
    out = std::strtof(found->second.c_str(), &end);
    return end != found->second.c_str() && *end == '\0';
}
}  // namespace

BitmapFont* BitmapFont::find(const std::string& name, std::string* error) {
    if (auto found = fonts().find(name); found != fonts().end()) return found->second.get();
    auto report = [&](const std::string& message) -> BitmapFont* {
        std::fprintf(stderr, "%s\n", message.c_str());
        if (error) *error = message;
        return nullptr;
    };
    auto path = FileUtils::instance().findAsset(name);
    if (!path) return report(name + ": no such bitmap font");
    std::ifstream file(*path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    std::string reason;
    auto* font = create<BitmapFont>(*path, text.str(), &reason);
    if (!font) return report(reason);
    // Only a font that parsed is kept, so a failed name is read and logged again at the next
    // request.
    fonts()[name] = font;
    return font;
}

void BitmapFont::purge() { fonts().clear(); }

bool BitmapFont::init(const std::string& fileName, const std::string& text, std::string* error) {
    mName = fileName;
    std::istringstream lines(text);
    std::string line;
    int lineNumber = 0;
    bool sawCommon = false;
    auto fail = [&](const std::string& reason) {
        if (error) *error = fileName + ":" + std::to_string(lineNumber) + ": " + reason;
        return false;
    };
    while (std::getline(lines, line)) {
        ++lineNumber;
        std::istringstream words(line);
        std::string kind;
        if (!(words >> kind)) continue;
        const auto values = fields(words);
        // Kinds without a branch here, such as info and kerning, are passed over, so kerning pairs
        // do not change the spacing.
        if (kind == "common") {
            if (!number(values, "lineHeight", mLineHeight) || !number(values, "base", mBase))
                return fail("common needs lineHeight and base");
            sawCommon = true;
        } else if (kind == "page") {
            float id;
            auto file = values.find("file");
            if (!number(values, "id", id) || file == values.end() || id < 0) return fail("page needs id and file");
            // Pages may come in any order: id 2 first makes three names, of which 0 and 1 stay
            // empty until their own lines.
            if (mPageNames.size() <= std::size_t(id)) mPageNames.resize(std::size_t(id) + 1);
            mPageNames[std::size_t(id)] = file->second;
        } else if (kind == "char") {
            Character character;
            float id, page = 0;
            if (!number(values, "id", id) || !number(values, "x", character.pixels.x) ||
                !number(values, "y", character.pixels.y) || !number(values, "width", character.pixels.width) ||
                !number(values, "height", character.pixels.height) || !number(values, "xoffset", character.offset.x) ||
                !number(values, "yoffset", character.offset.y) || !number(values, "xadvance", character.advance))
                return fail("char needs id, x, y, width, height, xoffset, yoffset and xadvance");
            number(values, "page", page);
            character.page = int(page);
            // A char line has to follow the page line it refers to, as the name is looked up at
            // once.
            if (character.page < 0 || std::size_t(character.page) >= mPageNames.size() ||
                mPageNames[std::size_t(character.page)].empty())
                return fail("char refers to page " + std::to_string(character.page) + ", which is not declared");
            mCharacters[char32_t(id)] = character;
        }
    }
    lineNumber = 1;
    if (!sawCommon) return fail("no common line");
    if (mPageNames.empty()) return fail("no page line");
    for (const auto& page : mPageNames) TextureCache::instance().setFilter(page, TextureFilter::Nearest);
    return true;
}

const Glyph& BitmapFont::glyph(char32_t codepoint) {
    if (auto found = mGlyphs.find(codepoint); found != mGlyphs.end()) return found->second;
    // Stored before the lookup, so a missing character keeps its empty glyph and is reported once.
    Glyph& made = mGlyphs[codepoint];
    auto character = mCharacters.find(codepoint);
    if (character == mCharacters.end()) {
        reportMissing(mName, codepoint);
        return made;
    }
    const Character& c = character->second;
    made.advance = c.advance;
    if (mPages.empty()) {
        for (const auto& name : mPageNames) mPages.push_back(TextureCache::instance().texture(name));
    }
    Texture* page = mPages[std::size_t(c.page)].get();
    if (!page || c.pixels.width <= 0 || c.pixels.height <= 0) return made;
    const float width = float(page->pixelWidth()), height = float(page->pixelHeight());
    made.fill.texture = page;
    made.fill.uv = {c.pixels.x / width, c.pixels.y / height, (c.pixels.x + c.pixels.width) / width,
                    (c.pixels.y + c.pixels.height) / height};
    // The file measures yoffset down from the top of the line, the box up from the baseline: base
    // 26, yoffset 6 and height 24 put the bottom of the box at -4, below the baseline.
    made.fill.box = {c.offset.x, mBase - c.offset.y - c.pixels.height, c.pixels.width, c.pixels.height};
    return made;
}

// The function holds `this`, so the metrics must not outlive the font. The descender is negative:
// base 26 and line height 32 give -6.
TextMetrics BitmapFont::metrics() {
    return {[this](char32_t codepoint) { return glyph(codepoint).advance; }, mLineHeight, mBase, mBase - mLineHeight};
}

}  // namespace engine
