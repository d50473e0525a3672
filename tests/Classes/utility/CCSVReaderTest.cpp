/*
 * Checks that splitting keeps empty pieces and that text becomes rows of fields.
 */
#include "Classes/utility/CCSVReader.h"

#include <gtest/gtest.h>

using Pieces = std::vector<std::string>;

TEST(CCSVReaderTest, SplitKeepsEveryPieceAndQuotesNothing) {
    struct Case {
        std::string text, separator;
        Pieces pieces;
    };
    // Each separator adds one piece: "a,,b," has three commas and gives four pieces.
    const Case cases[] = {
        {"a,,b,", ",", {"a", "", "b", ""}},
        {"abc", ",", {"abc"}},
        {"", ",", {""}},
        {"x<EOL>y<EOL>", "<EOL>", {"x", "y", ""}},
        {"\"a,b\"", ",", {"\"a", "b\""}},
    };
    for (const Case& c : cases) EXPECT_EQ(CCSVReader::splitString(c.text, c.separator), c.pieces) << c.text;
}

TEST(CCSVReaderTest, LinesAreRowsOfFields) {
    using Rows = std::vector<Pieces>;
    EXPECT_EQ(CCSVReader::getLines("x,y<EOL>z", "<EOL>"), (Rows{{"x", "y"}, {"z"}}));
    // A closing line separator leaves a last row with one empty field.
    EXPECT_EQ(CCSVReader::getLines("x<EOL>", "<EOL>"), (Rows{{"x"}, {""}}));
}
