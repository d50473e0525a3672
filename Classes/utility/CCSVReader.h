#pragma once

#include <string>
#include <string_view>
#include <vector>

// Cuts the compiled master-data texts into rows and fields. There is no quoting and no trimming.
class CCSVReader {
public:
    // The pieces between separators and after the last one; empty pieces stay.
    static std::vector<std::string> splitString(std::string_view text, std::string_view separator);
    // splitString on the row separator, then every row on ",".
    static std::vector<std::vector<std::string>> getLines(std::string_view text, std::string_view rowSeparator);
};
