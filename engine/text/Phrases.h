#pragma once

#include <string_view>
#include <vector>

namespace engine {

// Where Japanese text divides into phrases (文節), the units a line should break between: "できます" and
// "『販売スペース拡張』が" stay whole. A small model of weighted features judges each gap between two characters:
// the characters one to three places either side of it, alone and in pairs and triples. The weights of the
// features present are summed, and a gap whose sum passes the model's threshold starts a phrase.
//
// The result has one entry per character: true where a phrase starts there. The first character starts one.
std::vector<bool> phraseStarts(std::u32string_view text);

}  // namespace engine
