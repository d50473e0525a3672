#pragma once

#include <charconv>
#include <string>
#include <string_view>

// The number at the start of a text (leading blanks skipped, anything after the number ignored);
// 0 when the text holds none, as an empty table cell does.
template <typename T>
T string2value(std::string_view text) {
    const std::size_t start = text.find_first_not_of(" \t\n");
    if (start == std::string_view::npos) return T{};
    T value{};
    const auto [end, error] = std::from_chars(text.data() + start, text.data() + text.size(), value);
    return error == std::errc{} ? value : T{};
}

// The decimal text of a number, with no separators and a minus sign when negative.
template <typename T>
std::string value2string(T value) {
    return std::to_string(value);
}
