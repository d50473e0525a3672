#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

enum class TextAlign { Left, Center, Right };
enum class VerticalAlign { Top, Center, Bottom };

// Font measures the layout needs, in design units.
struct TextMetrics {
    std::function<float(char32_t)> advance;
    float lineHeight = 0;
    float ascender = 0;   // above the baseline
    float descender = 0;  // below it, zero or negative
};

struct TextBox {
    float width = 0;   // wrap inside this width; 0 does not wrap
    float height = 0;  // 0 fits the lines
    TextAlign align = TextAlign::Left;
    VerticalAlign verticalAlign = VerticalAlign::Top;
    float lineHeight = 0;  // 0 takes the font's
};

// One character of the text where layout put it. Spaces and line breaks take part in layout but draw nothing.
struct LaidOutCharacter {
    char32_t codepoint = 0;
    glm::vec2 pen{0, 0};  // on the baseline, from the bottom-left of the box
    int line = 0;
    bool drawn = false;
};

// Characters in text order (wrapping adds none), with the size of the box they fill.
struct TextLayout {
    std::vector<LaidOutCharacter> characters;
    std::vector<float> lineWidths;
    glm::vec2 size{0, 0};
};

// Lines break at '\n' and, inside a width, between phrases: before a Japanese phrase (see phraseStarts) or after
// a blank. A phrase wider than the line breaks before any character inside it, a Latin word moving whole when it
// can. No line starts with closing punctuation, a long-vowel mark or small kana (、。！？」ーっ and the like) and
// none ends with an opening bracket; a space at the end of a line hangs past the width.
// A text that begins `whole` breaks its lines where `whole` would, so that a text shown a character at a time
// keeps its words on the lines where they end up.
TextLayout layoutText(std::u32string_view text, const TextMetrics& metrics, const TextBox& box,
                      std::u32string_view whole = {});

bool isBlank(char32_t codepoint);
bool mayNotStartLine(char32_t codepoint);
bool mayNotEndLine(char32_t codepoint);

std::u32string utf8ToUtf32(std::string_view text);
std::string utf32ToUtf8(std::u32string_view text);

}  // namespace engine
