/*
 * Defines the text that the ShareMessage setting starts with.
 */
#include "Classes/savedata/CSavedataTime.h"

const char* const CSavedataConfig::kDefaultShareMessage =
    "【<foodname>】が完成！\n"
    "https://hokahoka-vendra.example/\n"
    "#ほかほかヴェンドラ3\n";
