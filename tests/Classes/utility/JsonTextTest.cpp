/*
 * Checks that the JSON reader reports bad input as an error text rather than an exception or a
 * stack overflow, and that it agrees with picojson on ordinary input.
 */
#include "Classes/utility/CJsonText.h"

#include <gtest/gtest.h>

namespace {

// Wraps inner in depth copies of open and close; an empty close gives a text that is never
// finished.
std::string nested(std::size_t depth, const std::string& open, const std::string& inner, const std::string& close) {
    std::string text;
    for (std::size_t level = 0; level < depth; ++level) text += open;
    text += inner;
    for (std::size_t level = 0; level < depth; ++level) text += close;
    return text;
}

TEST(JsonTextTest, HostileTextsAreParseErrorsAndNeverThrowOrOverflow) {
    struct Case {
        const char* name;
        std::string text;
        bool parses;
    };
    // Each "[{" pair adds two levels, so half the limit in pairs reaches the limit exactly. The
    // depth cases stand on both sides of kMaxJsonDepth to pin the boundary, and the huge ones
    // would exhaust the stack of a reader that recursed without a limit.
    const Case cases[] = {
        {"plain object", R"({"support_id":"A","n":[1,2.5,-3e10,true,null]})", true},
        {"largest double", "[1.7976931348623157e308,-1.7976931348623157e308]", true},
        {"too large a number in an object", R"({"support_id":"A","z":1e999})", false},
        {"too large a negative number", "[-1e999]", false},
        {"too large a number alone", "1e999", false},
        {"too large a number deep down", R"({"a":[{"b":[0,1e400]}]})", false},
        {"arrays at the limit", nested(kMaxJsonDepth, "[", "0", "]"), true},
        {"objects at the limit", nested(kMaxJsonDepth, R"({"a":)", "0", "}"), true},
        {"both kinds at the limit", nested(kMaxJsonDepth / 2, R"([{"a":)", "0", "}]"), true},
        {"arrays past the limit", nested(kMaxJsonDepth + 1, "[", "0", "]"), false},
        {"objects past the limit", nested(kMaxJsonDepth + 1, R"({"a":)", "0", "}"), false},
        {"both kinds past the limit", nested(kMaxJsonDepth / 2 + 1, R"([{"a":)", "0", "}]"), false},
        {"60,000 objects", nested(60000, R"({"a":)", "{}", "}"), false},
        {"100,000 arrays", nested(100000, "[", "", "]"), false},
        {"100,000 unclosed objects", nested(100000, R"({"a":)", "", ""), false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        picojson::value value;
        std::string error;
        // An empty error means that the text was parsed.
        EXPECT_NO_THROW(error = parseJsonText(value, test.text));
        EXPECT_EQ(error.empty(), test.parses) << error;
    }
}

TEST(JsonTextTest, ReadsWhatPicojsonReads) {
    // Reading stops after the first complete value, so the trailing word is no error.
    const std::string text = R"({"b":[1,"x\u3042",{"c":false}],"a":0.25,"s":"sp ace"} trailing)";
    picojson::value ours, theirs;
    ASSERT_EQ(parseJsonText(ours, text), "");
    ASSERT_EQ(picojson::parse(theirs, text), "");
    EXPECT_EQ(ours, theirs);
    EXPECT_EQ(ours.serialize(), R"({"a":0.25,"b":[1,"xあ",{"c":false}],"s":"sp ace"})");
}

}  // namespace
