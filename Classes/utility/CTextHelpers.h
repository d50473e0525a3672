#pragma once

#include <cstdint>
#include <string>

namespace engine {
class Label;
}

// Text helpers of every screen.

// Characters of a UTF-8 text (a leading byte-order mark not counted); 0 for a null pointer.
unsigned int utfLength(const char* text);
// Remaining time: "mm:ss" under an hour, "h:mm:ss" from an hour on.
std::string timeStringWithSecond(unsigned int seconds);
// Decimal digits grouped by three with ",".
std::string commaSeparatedStringWithValue(std::uint64_t value);
// Every occurrence of `from` (never empty) replaced by `to`; inserted text is not searched again.
std::string replaceString(std::string text, const std::string& from, const std::string& to);

// The pixel font of numbers and short words: the white face, or the red one (kind 1), centred, unbounded. Null
// when the font cannot be read.
inline constexpr const char* kZunoFont = "zunoscii8x8.fnt";
inline constexpr const char* kZunoRedFont = "zunoscii8x8r.fnt";
engine::Label* createZunoLabel(const std::string& text, unsigned kind = 0);
