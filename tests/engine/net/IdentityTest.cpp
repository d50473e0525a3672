/*
 * Checks sha1Hex against known digests, and createUuid for its form and for repeats over a
 * thousand calls.
 */
#include "engine/net/Identity.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

namespace engine {
namespace {

TEST(Sha1, MatchesKnownDigests) {
    // A million bytes fill exactly 15625 blocks of 64, so the padding needs a block of its own.
    const std::pair<std::string, const char*> cases[] = {
        {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {"The quick brown fox jumps over the lazy dog", "2fd4e1c67a2d28fced849ee1bb76e7391b93eb12"},
        {std::string(1000000, 'a'), "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
    };
    for (const auto& [input, digest] : cases) EXPECT_EQ(sha1Hex(input), digest) << input.substr(0, 50);
}

TEST(Uuid, IsARandomVersionFourIdentifierInLowercase) {
    constexpr int kCount = 1000;
    // The group opening with 4 carries the version; the next opens with 8, 9, a or b because the
    // variant's top two bits are 10.
    const std::regex form("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    std::set<std::string> seen;
    for (int index = 0; index < kCount; ++index) {
        const std::string identifier = createUuid();
        ASSERT_TRUE(std::regex_match(identifier, form)) << identifier;
        seen.insert(identifier);
    }
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(kCount));
}

}  // namespace
}  // namespace engine
