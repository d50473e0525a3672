/*
 * Checks the small text helpers: counting UTF-8 characters, formatting times and numbers,
 * replacing text and converting numbers both ways, together with the fixed screen measures.
 */
#include <gtest/gtest.h>

#include <limits>

#include "Classes/utility/CScreen.h"
#include "Classes/utility/CTextHelpers.h"
#include "Classes/utility/StringValue.h"

TEST(TextHelpersTest, CountsUtf8Characters) {
    struct Case {
        const char* text;
        unsigned int length;
    };
    // The mark and the "a" are separate literals because a hex escape would take the letter as
    // another digit.
    const Case cases[] = {
        {"abc", 3},
        {"\xE3\x81\x82\xE3\x81\x84", 2},  // two kana
        {"\xEF\xBB\xBF"
         "a",
         1},              // the byte-order mark is not counted
        {"\xEF\xBB", 1},  // too short to be a mark: a cut sequence counts once
        {"\x80\x80", 2},  // stray continuation bytes count one each
        {"", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(utfLength(c.text), c.length) << c.text;
    // A null pointer counts as an empty text.
    EXPECT_EQ(utfLength(nullptr), 0u);
}

TEST(TextHelpersTest, FormatsTimesAndGroupsDigits) {
    // Hours appear only from 3600 seconds on: 3725 is 1 hour, 2 minutes and 5 seconds.
    const std::pair<unsigned int, const char*> times[] = {
        {59, "00:59"}, {3600, "1:00:00"}, {3725, "1:02:05"}, {0, "00:00"}};
    for (const auto& [seconds, text] : times) EXPECT_EQ(timeStringWithSecond(seconds), text);

    const std::pair<std::uint64_t, const char*> numbers[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1,000"},
        {1234567, "1,234,567"},
        {std::numeric_limits<std::uint64_t>::max(), "18,446,744,073,709,551,615"}};
    for (const auto& [value, text] : numbers) EXPECT_EQ(commaSeparatedStringWithValue(value), text);
}

TEST(TextHelpersTest, ReplacesWithoutSearchingInsertedText) {
    // Each "a" becomes two, which makes six. Searching the inserted text again would find a new
    // match every time and never end.
    EXPECT_EQ(replaceString("aaa", "a", "aa"), "aaaaaa");
    EXPECT_EQ(replaceString("<username>さん<username>", "<username>", "ユウ"), "ユウさんユウ");
    EXPECT_EQ(replaceString("none here", "<br>", "\n"), "none here");
}

TEST(TextHelpersTest, ConvertsNumbersToAndFromText) {
    // Reading takes the leading digits and stops at the first other character; with no digits at
    // all the result is 0.
    EXPECT_EQ(string2value<unsigned int>(""), 0u);
    EXPECT_EQ(string2value<unsigned int>("42"), 42u);
    EXPECT_EQ(string2value<unsigned int>("12abc"), 12u);
    EXPECT_EQ(string2value<unsigned int>("パン"), 0u);
    EXPECT_FLOAT_EQ(string2value<float>("1.5"), 1.5f);
    // This value does not fit in 32 bits, so it shows that the wide type is read in full.
    EXPECT_EQ(string2value<std::uint64_t>("50000000000"), 50000000000ull);
    EXPECT_EQ(value2string(-3), "-3");
    EXPECT_EQ(value2string(1000u), "1000");
}

TEST(TextHelpersTest, ScreenIsTheDesignSize) {
    EXPECT_EQ(ScreenWidth(), 640);
    EXPECT_EQ(ScreenHeight(), 1136);
    EXPECT_EQ(ScreenWidthHalf(), 320);
    EXPECT_EQ(ScreenHeightHalf(), 568);
    EXPECT_EQ(ScreenHeightDifference(), 176);
    EXPECT_EQ(AdOffset(), 100);
}
