/*
 * Counts, formats and replaces text for display and builds labels in the pixel font; the functions
 * share no state.
 */
#include "Classes/utility/CTextHelpers.h"

#include <fmt/format.h>

#include <bit>
#include <cstring>

#include "engine/text/Label.h"

namespace {
constexpr unsigned char kByteOrderMark[] = {0xEF, 0xBB, 0xBF};
constexpr std::size_t kByteOrderMarkLength = sizeof(kByteOrderMark);
constexpr unsigned char kFirstMultiByte = 0x80;
constexpr int kLongestSequence = 6;
constexpr unsigned int kSecondsPerMinute = 60;
constexpr unsigned int kSecondsPerHour = 3600;
constexpr std::size_t kDigitGroup = 3;
}  // namespace

unsigned int utfLength(const char* text) {
    if (text == nullptr) return 0;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    const std::size_t length = std::strlen(text);
    std::size_t position = 0;
    // The length test keeps memcmp within the text, since a text shorter than three bytes cannot
    // hold the mark.
    if (length > kByteOrderMarkLength - 1 && std::memcmp(bytes, kByteOrderMark, kByteOrderMarkLength) == 0) {
        position = kByteOrderMarkLength;
    }
    unsigned int count = 0;
    while (position < length) {
        ++count;
        const unsigned char byte = bytes[position];
        if (byte < kFirstMultiByte) {
            position += 1;
        } else {
            const int leadingOnes = std::countl_one(byte);
            // The leading one bits of a first byte give the sequence length: 0xE3 is 11100011, so
            // 3 bytes. A stray continuation byte has one such bit and counts as a character of its
            // own, so the position always advances. A sequence cut off at the end only moves the
            // position past length, which ends the loop.
            position += leadingOnes > kLongestSequence ? kLongestSequence : leadingOnes;
        }
    }
    return count;
}

std::string timeStringWithSecond(unsigned int seconds) {
    const unsigned int hours = seconds / kSecondsPerHour;
    // 3725 seconds are 62 whole minutes, of which 2 are left after the hour, giving "1:02:05".
    const unsigned int minutes = seconds / kSecondsPerMinute % kSecondsPerMinute;
    const unsigned int rest = seconds % kSecondsPerMinute;
    if (hours == 0) return fmt::format("{:02d}:{:02d}", minutes, rest);
    return fmt::format("{:d}:{:02d}:{:02d}", hours, minutes, rest);
}

std::string commaSeparatedStringWithValue(std::uint64_t value) {
    const std::string digits = std::to_string(value);
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        const std::size_t fromRight = digits.size() - i;
        // In 1234567 a comma goes in where 6 and 3 digits remain, giving "1,234,567"; the test for
        // i > 0 keeps 123 from becoming ",123".
        if (i > 0 && fromRight % kDigitGroup == 0) grouped += ',';
        grouped += digits[i];
    }
    return grouped;
}

std::string replaceString(std::string text, const std::string& from, const std::string& to) {
    std::size_t position = 0;
    while ((position = text.find(from, position)) != std::string::npos) {
        text.replace(position, from.size(), to);
        // Stepping over the inserted text lets the loop end even when `to` contains `from`, as in
        // "a" replaced by "aa".
        position += to.size();
    }
    return text;
}

engine::Label* createZunoLabel(const std::string& text, unsigned kind) {
    auto* label = engine::create<engine::Label>();
    // Any kind other than 1 gets the white font.
    if (!label || !label->initWithBitmapFont(text, kind == 1 ? kZunoRedFont : kZunoFont, 0, engine::TextAlign::Center))
        return nullptr;
    return label;
}
