#include <gtest/gtest.h>

#include "Classes/common/CColorLabel.h"
#include "engine/text/Font.h"

namespace {

using engine::Color3B;

constexpr const char* kTextFont = "/usr/share/fonts/truetype/motoya-l-maruberi/MTLmr3m.ttf";
constexpr Color3B kInk{90, 52, 38};

class ColorLabelTest : public ::testing::Test {
protected:
    void TearDown() override {
        engine::AutoreleasePool::drain();
        engine::Font::purge();
    }
    CColorLabel* label(const std::string& markup) {
        auto* made = CColorLabel::createWithFontName(kTextFont, 22.7f);
        EXPECT_NE(made, nullptr);
        made->setColor(kInk);
        made->setString(markup);
        return made;
    }
    // One letter a character: H highlighted, . plain, _ no letter (blank or line break).
    static std::string colours(CColorLabel& label, unsigned count) {
        std::string shown;
        for (unsigned position = 0; position < count; ++position) {
            auto* letter = label.letter(position);
            shown += !letter ? '_' : letter->color() == label.highlightColor ? 'H' : '.';
        }
        return shown;
    }
};

TEST_F(ColorLabelTest, EachCharacterTakesTheHighlightOfItsOwnPosition) {
    struct Case {
        const char* markup;
        const char* plain;
        const char* colours;
    };
    const Case cases[] = {
        {"今日は<c>メロンパン<c>です", "今日はメロンパンです", "...HHHHH.."},
        {"<c>金のタマゴ<c>と<c>称号<c>", "金のタマゴと称号", "HHHHH.HH"},
        // blanks and line feeds draw nothing and shift no later highlight
        {"a b\nc <c>de<c> f <c>g<c>", "a b\nc de f g", "._._._HH_._H"},
        // a character outside the basic plane (an emoji in the player's name) is one position
        {"\U0001F600さん<c>ようこそ<c>", "\U0001F600さんようこそ", "?..HHHH"},
        // a mark without a partner highlights nothing and is not shown
        {"ひとつ<c>だけ", "ひとつだけ", "....."},
        {"印なし", "印なし", "..."},
    };
    for (const Case& c : cases) {
        auto* shown = label(c.markup);
        EXPECT_EQ(engine::utf32ToUtf8(shown->plainText()), c.plain) << c.markup;
        EXPECT_EQ(shown->string(), c.plain) << c.markup;
        std::string expected = c.colours, actual = colours(*shown, shown->getMaxCount());
        // the emoji may have no glyph in the text font; only its neighbours matter
        if (expected[0] == '?') expected[0] = actual[0];
        EXPECT_EQ(actual, expected) << c.markup;
    }
}

TEST_F(ColorLabelTest, CountsCodePointsAndRevealsCharacterByCharacter) {
    auto* typed = CColorLabel::createWithFontName(kTextFont, 22);
    typed->setColor(kInk);
    typed->setProgressString("ようこそ<c>ヴェンドラ<c>へ");
    EXPECT_EQ(typed->getMaxCount(), 10u);
    EXPECT_EQ(typed->string(), "");

    typed->setCount(0);
    EXPECT_FALSE(typed->isVisible());
    for (unsigned count = 1; count <= typed->getMaxCount(); ++count) {
        typed->setCount(count);
        EXPECT_TRUE(typed->isVisible());
        EXPECT_EQ(colours(*typed, count), std::string("....HHHHH.").substr(0, count)) << count;
    }
    EXPECT_EQ(typed->string(), "ようこそヴェンドラへ");
    // the font size is whole, as the layouts' fractional sizes are drawn
    EXPECT_EQ(typed->fontSize(), 22.0f);
}

TEST_F(ColorLabelTest, OwnersChooseTheHighlightColour) {
    auto* notice = CColorLabel::createWithFontName(kTextFont, 36);
    notice->highlightColor = {255, 255, 255};
    notice->setColor({0, 0, 0});
    notice->setString("<c>友好度<c>が上がった！");
    EXPECT_EQ(notice->letter(0)->color(), (Color3B{255, 255, 255}));
    EXPECT_EQ(notice->letter(3)->color(), (Color3B{0, 0, 0}));
}

}  // namespace
