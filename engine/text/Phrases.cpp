#include "engine/text/Phrases.h"

#include <picojson.h>

#include <array>
#include <cstdint>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/text/TextLayout.h"

namespace engine {

// models/phrases_ja.json, compiled in by the build.
extern const char kJapanesePhraseModel[];

namespace {

// A feature: the characters from `offset` places after the gap (negative: before it), `length` of them.
struct Feature {
    const char* name;
    int offset;
    int length;
};
constexpr std::array<Feature, 13> kFeatures{{
    {"UW1", -3, 1},
    {"UW2", -2, 1},
    {"UW3", -1, 1},
    {"UW4", 0, 1},
    {"UW5", 1, 1},
    {"UW6", 2, 1},
    {"BW1", -2, 2},
    {"BW2", -1, 2},
    {"BW3", 0, 2},
    {"TW1", -3, 3},
    {"TW2", -2, 3},
    {"TW3", -1, 3},
    {"TW4", 0, 3},
}};

// Up to three code points of 21 bits each in one key.
std::uint64_t key(std::u32string_view characters) {
    std::uint64_t packed = 0;
    for (char32_t character : characters) packed = packed << 21 | (std::uint64_t(character) & 0x1FFFFF);
    return packed;
}

struct Model {
    std::array<std::unordered_map<std::uint64_t, int>, kFeatures.size()> weights;
    // The sum of every weight: a gap starts a phrase when its own sum passes half of it.
    long long total = 0;
};

Model load() {
    Model model;
    picojson::value root;
    const std::string error = picojson::parse(root, kJapanesePhraseModel);
    if (!error.empty() || !root.is<picojson::object>()) {
        logError("phrase model: {}", error.empty() ? "not an object" : error);
        return model;
    }
    const auto& groups = root.get<picojson::object>();
    for (std::size_t feature = 0; feature < kFeatures.size(); ++feature) {
        const auto found = groups.find(kFeatures[feature].name);
        if (found == groups.end() || !found->second.is<picojson::object>()) continue;
        for (const auto& [characters, weight] : found->second.get<picojson::object>()) {
            if (!weight.is<double>()) continue;
            const int value = int(weight.get<double>());
            model.weights[feature][key(utf8ToUtf32(characters))] = value;
            model.total += value;
        }
    }
    return model;
}

const Model& model() {
    static const Model loaded = load();
    return loaded;
}

}  // namespace

std::vector<bool> phraseStarts(std::u32string_view text) {
    std::vector<bool> starts(text.size(), false);
    if (text.empty()) return starts;
    starts[0] = true;
    const Model& phrases = model();
    const auto size = long(text.size());
    for (long gap = 1; gap < size; ++gap) {
        long long sum = 0;
        for (std::size_t feature = 0; feature < kFeatures.size(); ++feature) {
            const long from = gap + kFeatures[feature].offset, length = kFeatures[feature].length;
            if (from < 0 || from + length > size) continue;  // a feature counts only inside the text
            const auto& weights = phrases.weights[feature];
            const auto found = weights.find(key(text.substr(std::size_t(from), std::size_t(length))));
            if (found != weights.end()) sum += found->second;
        }
        starts[std::size_t(gap)] = 2 * sum > phrases.total;
    }
    return starts;
}

}  // namespace engine
