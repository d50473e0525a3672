#pragma once

#include <string_view>

// The compiled text of one master-data table or event script, by its name ("food_list",
// "event_list_12"): rows joined and ended by "<EOL>". A name with no source file yields the empty text.
std::string_view masterText(std::string_view name);
