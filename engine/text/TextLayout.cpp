#include "engine/text/TextLayout.h"

#include <utf8.h>

#include <algorithm>

#include "engine/text/Phrases.h"

namespace engine {

namespace {
constexpr float kWidthTolerance = 0.01f;

// Closing punctuation, iteration marks, the prolonged sound mark and small kana.
constexpr std::u32string_view kNoLineStart =
    U"、。，．,.!?！？)）]］}｝」』】〉》〕〗〙〟’”ー―‐…‥・：；:;"
    U"〜～ゝゞヽヾ々ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶㇰㇱㇲㇳㇴㇵㇶㇷㇸㇹㇺㇻㇼㇽㇾㇿ";
constexpr std::u32string_view kNoLineEnd = U"(（[［{｛「『【〈《〔〖〘〝‘“";

bool isWordCharacter(char32_t codepoint) { return codepoint < 0x80 && !isBlank(codepoint); }

bool breakAllowed(std::u32string_view text, std::size_t at) {
    return !mayNotStartLine(text[at]) && !mayNotEndLine(text[at - 1]);
}

// Where a line may break by preference: before a Japanese phrase, after a blank. A Latin word is not divided.
std::vector<bool> phraseBreaks(std::u32string_view text) {
    std::vector<bool> breaks(text.size(), false);
    std::size_t paragraph = 0;
    while (paragraph < text.size()) {
        const std::size_t end = std::min(text.find(U'\n', paragraph), text.size());
        const auto starts = phraseStarts(text.substr(paragraph, end - paragraph));
        for (std::size_t at = paragraph + 1; at < end; ++at) {
            const bool inWord = isWordCharacter(text[at - 1]) && isWordCharacter(text[at]);
            const bool afterBlank = isBlank(text[at - 1]) && !isBlank(text[at]);
            breaks[at] = (starts[at - paragraph] && !inWord) || afterBlank;
        }
        paragraph = end + 1;
    }
    return breaks;
}

// Where a line that overflows at `overflow` ends: at the last phrase break before the overflowing character. A
// phrase wider than the line breaks inside it, with its Latin word moving whole when it can. No line starts with a
// character that may not start one or ends with one that may not end one; when keeping to that would empty the
// line, the characters that may not start one hang past the width instead.
std::size_t chooseBreak(std::u32string_view text, const std::vector<bool>& phrases, std::size_t lineStart,
                        std::size_t overflow) {
    for (std::size_t at = overflow; at > lineStart; --at)
        if (phrases[at] && breakAllowed(text, at)) return at;
    std::size_t at = overflow;
    if (isWordCharacter(text[at])) {
        std::size_t wordStart = at;
        while (wordStart > lineStart && isWordCharacter(text[wordStart - 1])) --wordStart;
        if (wordStart > lineStart) at = wordStart;
    }
    while (at > lineStart + 1 && !breakAllowed(text, at)) --at;
    if (breakAllowed(text, at)) return at;
    at = overflow;
    while (at < text.size() && mayNotStartLine(text[at])) ++at;
    return at;
}

struct Line {
    std::size_t begin, end;
};

std::vector<Line> breakLines(std::u32string_view text, const std::vector<float>& advances, float boxWidth) {
    std::vector<Line> lines;
    std::vector<bool> phrases;  // found when a line first overflows
    std::size_t lineStart = 0;
    float width = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == U'\n') {
            lines.push_back({lineStart, i + 1});
            lineStart = i + 1;
            width = 0;
            continue;
        }
        if (boxWidth > 0 && i > lineStart && !isBlank(text[i]) && width + advances[i] > boxWidth + kWidthTolerance) {
            if (phrases.empty()) phrases = phraseBreaks(text);
            const std::size_t end = chooseBreak(text, phrases, lineStart, i);
            lines.push_back({lineStart, end});
            lineStart = end;
            width = 0;
            if (end > i) {  // the line took hanging characters
                i = end - 1;
                continue;
            }
            for (std::size_t moved = end; moved < i; ++moved) width += advances[moved];
        }
        width += advances[i];
    }
    lines.push_back({lineStart, text.size()});
    return lines;
}
}  // namespace

bool isBlank(char32_t codepoint) {
    return codepoint == U' ' || codepoint == U'\n' || codepoint == U'\t' || codepoint == U'\r' ||
           codepoint == U'\u3000';
}
bool mayNotStartLine(char32_t codepoint) { return kNoLineStart.find(codepoint) != std::u32string_view::npos; }
bool mayNotEndLine(char32_t codepoint) { return kNoLineEnd.find(codepoint) != std::u32string_view::npos; }

TextLayout layoutText(std::u32string_view text, const TextMetrics& metrics, const TextBox& box,
                      std::u32string_view whole) {
    const float lineHeight = box.lineHeight > 0 ? box.lineHeight : metrics.lineHeight;
    // A text that begins `whole` breaks where the whole would.
    const bool part = whole.size() > text.size() && whole.substr(0, text.size()) == text;
    const std::u32string_view broken = part ? whole : text;
    std::vector<float> advances(broken.size());
    for (std::size_t i = 0; i < broken.size(); ++i) advances[i] = broken[i] == U'\n' ? 0 : metrics.advance(broken[i]);
    auto lines = breakLines(broken, advances, box.width);
    if (part) {
        const std::size_t shown = text.size();
        // The lines that hold a shown character, and the empty one after a shown line break.
        std::erase_if(lines, [&](const Line& line) {
            return line.begin > shown || (line.begin == shown && shown > 0 && text[shown - 1] != U'\n');
        });
        for (auto& line : lines) line.end = std::min(line.end, shown);
    }

    TextLayout layout;
    layout.characters.resize(text.size());
    for (const auto& line : lines) {
        std::size_t last = line.end;
        while (last > line.begin && isBlank(text[last - 1])) --last;  // trailing blanks do not count
        float lineWidth = 0;
        for (std::size_t i = line.begin; i < last; ++i) lineWidth += advances[i];
        layout.lineWidths.push_back(lineWidth);
    }
    const float boxWidth =
        box.width > 0 ? box.width : *std::max_element(layout.lineWidths.begin(), layout.lineWidths.end());
    const float textHeight = lineHeight * float(lines.size());
    const float boxHeight = box.height > 0 ? box.height : textHeight;
    layout.size = {boxWidth, boxHeight};

    float top = boxHeight;
    if (box.verticalAlign == VerticalAlign::Center) top = (boxHeight + textHeight) / 2;
    if (box.verticalAlign == VerticalAlign::Bottom) top = textHeight;
    // The font's own height is centred in each line when the line height differs from it.
    const float fontHeight = metrics.ascender - metrics.descender;
    const float baselineBelowTop = (lineHeight - fontHeight) / 2 + metrics.ascender;

    for (std::size_t lineIndex = 0; lineIndex < lines.size(); ++lineIndex) {
        const auto& line = lines[lineIndex];
        const float lineWidth = layout.lineWidths[lineIndex];
        float x = 0;
        if (box.align == TextAlign::Center) x = (boxWidth - lineWidth) / 2;
        if (box.align == TextAlign::Right) x = boxWidth - lineWidth;
        const float baseline = top - float(lineIndex) * lineHeight - baselineBelowTop;
        for (std::size_t i = line.begin; i < line.end; ++i) {
            layout.characters[i] = {text[i], {x, baseline}, int(lineIndex), !isBlank(text[i])};
            x += advances[i];
        }
    }
    return layout;
}

std::u32string utf8ToUtf32(std::string_view text) {
    std::u32string result;
    result.reserve(text.size());
    auto at = text.begin();
    while (at != text.end()) {
        try {
            result.push_back(char32_t(utf8::next(at, text.end())));
        } catch (const utf8::exception&) {
            ++at;  // a broken byte is skipped rather than ending the text
        }
    }
    return result;
}

std::string utf32ToUtf8(std::u32string_view text) {
    std::string result;
    for (char32_t codepoint : text) {
        if (utf8::internal::is_code_point_valid(codepoint)) utf8::append(codepoint, std::back_inserter(result));
    }
    return result;
}

}  // namespace engine
