#pragma once

#include <cstdint>
#include <string>

// Text helpers of every screen.

// Characters of a UTF-8 text (a leading byte-order mark not counted); 0 for a null pointer.
unsigned int utfLength(const char* text);
// Remaining time: "mm:ss" under an hour, "h:mm:ss" from an hour on.
std::string timeStringWithSecond(unsigned int seconds);
// Decimal digits grouped by three with ",".
std::string commaSeparatedStringWithValue(std::uint64_t value);
// Every occurrence of `from` (never empty) replaced by `to`; inserted text is not searched again.
std::string replaceString(std::string text, const std::string& from, const std::string& to);
