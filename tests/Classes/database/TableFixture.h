#pragma once

#include <initializer_list>
#include <string>
#include <vector>

// A table text as the build compiles it: the rows joined and ended by "<EOL>". The first row given is
// the column headers; the table-name and width-hint rows are put in front of it.
inline std::string tableText(std::initializer_list<std::string> rows) {
    std::string text = "table_name,<EOL>,<EOL>";
    for (const std::string& row : rows) text += row + "<EOL>";
    return text;
}

// The ids of some records, in their order.
inline std::vector<unsigned int> ids(const auto& records) {
    std::vector<unsigned int> found;
    for (const auto& record : records) found.push_back(record.getID());
    return found;
}
