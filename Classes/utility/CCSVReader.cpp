/*
 * Splits text in a single pass, first into rows and then into comma-separated fields.
 */
#include "Classes/utility/CCSVReader.h"

std::vector<std::string> CCSVReader::splitString(std::string_view text, std::string_view separator) {
    std::vector<std::string> pieces;
    std::size_t position = 0;
    while (true) {
        const std::size_t found = text.find(separator, position);
        // "a,,b" gives "a", "" and "b"; a text ending in the row separator therefore yields a last
        // row with one empty field.
        if (found == std::string_view::npos) {
            pieces.emplace_back(text.substr(position));
            return pieces;
        }
        pieces.emplace_back(text.substr(position, found - position));
        // The separator must not be empty, or position would never advance.
        position = found + separator.size();
    }
}

std::vector<std::vector<std::string>> CCSVReader::getLines(std::string_view text, std::string_view rowSeparator) {
    std::vector<std::vector<std::string>> rows;
    for (const std::string& row : splitString(text, rowSeparator)) rows.push_back(splitString(row, ","));
    return rows;
}
