#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <utility>

#include "engine/text/Phrases.h"
#include "engine/text/TextLayout.h"

namespace engine {
namespace {

// Every character 10 wide, lines 20 high, baseline 16 below the line top.
const TextMetrics kMonospace{[](char32_t) { return 10.0f; }, 20, 16, -4};

std::vector<std::string> lines(const std::string& text, float width) {
    const auto codepoints = utf8ToUtf32(text);
    const auto layout = layoutText(codepoints, kMonospace, {width});
    std::vector<std::string> result;
    for (std::size_t i = 0; i < codepoints.size(); ++i) {
        const auto& character = layout.characters[i];
        if (std::size_t(character.line) >= result.size()) result.resize(character.line + 1);
        if (character.codepoint != U'\n') result[character.line] += utf32ToUtf8(std::u32string(1, character.codepoint));
    }
    return result;
}

TEST(TextLayout, BreaksJapaneseBetweenPhrasesInsideTheWidthObeyingLineStartAndEndRules) {
    using Lines = std::vector<std::string>;
    struct Case {
        const char* text;
        float width;
        Lines expected;
    } const cases[] = {
        {"あいうえおかきくけこ", 40, {"あいうえ", "おかきく", "けこ"}},
        {"あいうえ。かきく", 40, {"あいう", "え。", "かきく"}},  // 。 may not start a line
        {"あいう「えお」", 40, {"あいう", "「えお」"}},          // 「 may not end one
        {"あいうっかな", 30, {"あい", "うっか", "な"}},          // nor may small kana start one
        {"あいう」」」」", 30, {"あい", "う」」」」"}},          // closers that cannot move down hang
        {"ですね！？ほか", 40, {"です", "ね！？", "ほか"}},
        {"ab cd efgh", 50, {"ab cd ", "efgh"}},  // a Latin word moves whole
        {"abcdefgh", 40, {"abcd", "efgh"}},      // a word too long for a line breaks
        {"あい\nう", 100, {"あい", "う"}},
        {"あい\n\nう", 100, {"あい", "", "う"}},
        {"あいうえお", 0, {"あいうえお"}},  // no width, no wrapping
        // Between phrases, and inside one only when it is wider than the line.
        {"まずは、一度に販売できる料理が増える『販売スペース拡張』がオススメです！",
         120,
         {"まずは、一度に販売できる", "料理が増える", "『販売スペース拡張』が", "オススメです！"}},
        {"組み合わせを見つければ開発することができます。", 120, {"組み合わせを見つければ", "開発することができます。"}},
        {"同じボタンをもう一度タップすると解除されます。",
         80,
         {"同じボタンをもう", "一度タップすると", "解除されます。"}},
        {"ぐんぐんふたば蒸パン", 80, {"ぐんぐんふたば", "蒸パン"}},
        {"明日から出来ます", 60, {"明日から", "出来ます"}},
        {"ぐんぐんふたば蒸パン", 50, {"ぐんぐんふ", "たば蒸パン"}},  // a phrase wider than the line breaks inside
    };
    for (const auto& testCase : cases)
        EXPECT_EQ(lines(testCase.text, testCase.width), testCase.expected) << testCase.text;
}

// The phrases as the model divides them, each sentence written with "|" between its phrases.
TEST(Phrases, DivideSentencesWhereTheModelDoes) {
    const char* const sentences[] = {
        "まずは、|一度に|販売できる|料理が|増える|『販売スペース拡張』が|オススメです！",
        "ヒントなしの|料理も、|自由開発で|組み合わせを|見つければ|開発する|ことができます。",
        "な|お、|同じ|ボタンを|もう|一度|タップすると|解除されます。",
        "ぐんぐんふたば|蒸パン",
        "明日から|出来ます",
        "バトルに|勝利すれば、|新しい|食材が|手に|入ります！",
    };
    for (const std::string sentence : sentences) {
        std::u32string text;
        std::vector<bool> starts;
        bool next = true;
        for (char32_t character : utf8ToUtf32(sentence)) {
            if (character == U'|') {
                next = true;
                continue;
            }
            text.push_back(character);
            starts.push_back(std::exchange(next, false));
        }
        EXPECT_EQ(phraseStarts(text), starts) << sentence;
    }
    EXPECT_TRUE(phraseStarts(U"").empty());
}

// A typewriter shows its text a character at a time: each part keeps its characters where the whole puts them.
TEST(TextLayout, APartOfATextBreaksWhereTheWholeDoes) {
    const auto whole = utf8ToUtf32("ここは\nわたしのスキルの出番ですね♪できますよ");
    const TextBox box{70, 0, TextAlign::Center};
    const auto full = layoutText(whole, kMonospace, box);
    for (std::size_t shown = 0; shown <= whole.size(); ++shown) {
        const auto part = layoutText(whole.substr(0, shown), kMonospace, box, whole);
        ASSERT_EQ(part.characters.size(), shown);
        for (std::size_t i = 0; i < shown; ++i) EXPECT_EQ(part.characters[i].line, full.characters[i].line) << shown;
        const auto lines =
            shown == 0 ? 1 : std::size_t(full.characters[shown - 1].line + 1 + (whole[shown - 1] == U'\n'));
        EXPECT_EQ(part.lineWidths.size(), lines) << shown;
    }
}

TEST(TextLayout, WrappingAddsNoCharactersAndBlanksDrawNothing) {
    const auto text = utf8ToUtf32("Lv. UP!\nあいうえおか");
    const auto layout = layoutText(text, kMonospace, {40});
    ASSERT_EQ(layout.characters.size(), text.size());
    EXPECT_FALSE(layout.characters[3].drawn);  // space
    EXPECT_FALSE(layout.characters[7].drawn);  // line break
    EXPECT_TRUE(layout.characters[4].drawn);
    EXPECT_EQ(layout.characters[12].line, 3);  // "か" after the wrap of "あいうえ"
    EXPECT_EQ(layout.characters[12].pen.x, 0);
}

TEST(TextLayout, AlignsLinesInTheBox) {
    const auto text = utf8ToUtf32("ab\nabcd");
    struct Case {
        TextBox box;
        glm::vec2 firstPen;
        glm::vec2 size;
    } const cases[] = {
        {{0, 0, TextAlign::Left}, {0, 24}, {40, 40}},  // baseline 16 below the top of 40
        {{100, 0, TextAlign::Center}, {40, 24}, {100, 40}},
        {{100, 0, TextAlign::Right}, {80, 24}, {100, 40}},
        {{100, 100, TextAlign::Left, VerticalAlign::Top}, {0, 84}, {100, 100}},
        {{100, 100, TextAlign::Left, VerticalAlign::Center}, {0, 54}, {100, 100}},
        {{100, 100, TextAlign::Left, VerticalAlign::Bottom}, {0, 24}, {100, 100}},
        {{0, 0, TextAlign::Left, VerticalAlign::Top, 30}, {0, 39}, {40, 60}},  // a taller line centres the font
    };
    for (const auto& testCase : cases) {
        const auto layout = layoutText(text, kMonospace, testCase.box);
        EXPECT_EQ(layout.characters[0].pen, testCase.firstPen);
        EXPECT_EQ(layout.size, testCase.size);
    }
}

TEST(TextLayout, TrailingSpacesDoNotWidenALine) {
    const auto layout = layoutText(utf8ToUtf32("ab  \ncd"), kMonospace, {100, 0, TextAlign::Right});
    EXPECT_EQ(layout.lineWidths[0], 20);
    EXPECT_EQ(layout.characters[0].pen.x, 80);
}

TEST(TextLayout, BrokenUtf8SkipsTheBadByte) {
    EXPECT_EQ(utf8ToUtf32("a\xff"
                          "b"),
              U"ab");
    EXPECT_EQ(utf32ToUtf8(utf8ToUtf32("ほかほか")), "ほかほか");
}

}  // namespace
}  // namespace engine
