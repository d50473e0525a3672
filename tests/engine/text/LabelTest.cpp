/*
 * Draws labels and reads the pixels back, so a test can judge a label by what reaches the picture
 * as well as by the sizes, lines and letters it reports. A typical test makes a label through the
 * fixture, places it, draws it and counts the pixels that pass a brightness bar or match a colour.
 * The label can then be changed and drawn again, which shows whether a change at run time takes
 * effect. Fonts and textures are cached process-wide, so teardown empties those caches between
 * tests.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "engine/render/RenderFixture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/storage/FileUtils.h"
#include "engine/text/BitmapFont.h"
#include "engine/text/Label.h"

namespace engine::testing {
namespace {

constexpr const char* kTextFont = "/usr/share/fonts/truetype/motoya-l-maruberi/MTLmr3m.ttf";
constexpr Color4B kBlack{0, 0, 0, 255};

class LabelTest : public RenderFixture {
protected:
    // Asset lookups go to the fixture's folder. The bitmap font test writes its files into "fonts"
    // below it and then opens them by bare name.
    void SetUp() override {
        RenderFixture::SetUp();
        FileUtils::instance().setAssetRoot(mFolder.string());
    }
    // Works from users to resources: pooled objects go first, then both font caches, then the
    // textures, and the base fixture last.
    void TearDown() override {
        AutoreleasePool::drain();
        Font::purge();
        BitmapFont::purge();
        TextureCache::instance().removeAll();
        RenderFixture::TearDown();
    }

    // The anchor goes to the lower left corner, so a label's position is the corner of its box and
    // a test can work out pixel rectangles by plain addition. Dimensions of zero leave the box
    // free: no wrapping width and no fixed height.
    Label* label(const std::string& text, float size = 16, glm::vec2 dimensions = {0, 0}) {
        auto* made = create<Label>(text, kTextFont, size, dimensions);
        EXPECT_NE(made, nullptr);
        made->setAnchorPoint({0, 0});
        return made;
    }
    // Visits the node directly with an identity transform, without a scene. With the default
    // design size one design unit is one pixel, which lets the helpers below take design
    // coordinates as pixel indices.
    void draw(Node* node, glm::ivec2 designSize = {kSize, kSize}) {
        begin(designSize);
        node->visit(*mRenderer, Transform(1));
        end();
    }
    // Pixels in a design rectangle whose red channel passes the bar.
    int ink(Rect area, int bar = 128) const {
        int count = 0;
        // The far edge is exclusive and fractions are cut off: y 20 with height 24.5 covers rows
        // 20 to 43. An area without height or width counts nothing.
        for (int y = int(area.y); y < int(area.y + area.height); ++y)
            for (int x = int(area.x); x < int(area.x + area.width); ++x) count += pixel(x, y).r >= bar;
        return count;
    }
    // Matches all four channels exactly, so blended pixels at the edge of a glyph are not counted.
    // Callers therefore compare with a modest minimum instead of the full area of a shape.
    int inkOfColor(Color4B color) const {
        int count = 0;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) count += pixel(x, y) == color;
        return count;
    }
};

TEST_F(LabelTest, GlyphPixelsFallInsideTheLabelBox) {
    auto* text = label("日本", 24);
    text->setPosition({4, 20});
    const glm::vec2 size = text->contentSize();
    // Two full-width characters of 24 each make 48, which is also why the ink checks split the box
    // into halves 24 wide.
    EXPECT_NEAR(size.x, 48, 1);
    draw(text);
    const Rect box{4, 20, size.x, size.y};
    EXPECT_GT(ink({box.x, box.y, 24, box.height}), 20) << "first character";
    EXPECT_GT(ink({box.x + 24, box.y, 24, box.height}), 20) << "second character";
    // Covers rows 0 to 18 and leaves row 19 out, a margin of one row below a box that starts at
    // 20.
    EXPECT_EQ(ink({0, 0, 64, 19}), 0) << "nothing below the box";
    EXPECT_EQ(ink({0, box.y + box.height + 1, 64, 64 - (box.y + box.height + 1)}), 0) << "nothing above";
}

TEST_F(LabelTest, JapaneseTextWrapsOnScreenWithoutALineStartingWithPunctuation) {
    // Three characters fit a line; "。" may not start the second one, so "う" goes down with it.
    auto* text = label("あいう。え", 16, {50, 0});
    const auto& characters = text->layout().characters;
    // Must stop the test on failure, since the lines after it index into the characters.
    ASSERT_EQ(characters.size(), 5u);
    EXPECT_EQ(characters[2].line, 1);
    EXPECT_EQ(characters[3].line, 1);
    EXPECT_EQ(text->characterCount(), 5u) << "wrapping adds no characters";
    text->setPosition({0, 10});
    draw(text);
    // Rows grow upwards while lines run downwards, so the first line lies just below the top and
    // the second one line height further down.
    const float top = 10 + text->contentSize().y, lineHeight = text->lineHeight();
    EXPECT_GT(ink({0, top - lineHeight, 32, lineHeight}, 64), 0) << "あい on the first line";
    // Starts past the edge of the second character and two rows above the line's bottom, so ink
    // from a neighbouring glyph is not taken for a third character. The lower bar of 64 also
    // catches faint strokes.
    EXPECT_EQ(ink({33, top - lineHeight + 2, 16, lineHeight - 2}, 64), 0) << "the first line ends after two";
    EXPECT_GT(ink({0, top - 2 * lineHeight, 16, lineHeight}, 64), 0) << "う starts the second line";
}

// A name keeps to its one line: too wide for the box it is drawn smaller, never below half its size.
TEST_F(LabelTest, ANameThatShrinksToFitStaysOnOneLineInsideItsBox) {
    // At size 20 a full-width character is about 20 wide and the box is 120. Four characters need
    // 80 and fit. Ten need 200, so they shrink to about 12, still above half. Twenty need 400 and
    // would still take 200 at size 10, so they wrap.
    struct Case {
        const char* text;
        bool shrinks;
        bool oneLine;
    } const cases[] = {
        {"蒸しパン", false, true},                                  // fits at its size
        {"ぐんぐんふたば蒸パン", true, true},                       // shrinks to one line
        {"ぐんぐんふたば蒸パンぐんぐんふたば蒸パン", true, false},  // not below half: it wraps
    };
    for (const auto& test : cases) {
        auto* name = label(test.text, 20, {120, 30});
        name->setShrinkToFit(true);
        EXPECT_EQ(name->shownFontSize() < name->fontSize(), test.shrinks) << test.text;
        EXPECT_GE(name->shownFontSize(), name->fontSize() * Label::kSmallestFit) << test.text;
        EXPECT_EQ(name->layout().lineWidths.size() == 1, test.oneLine) << test.text;
        if (test.oneLine) {
            EXPECT_LE(name->layout().lineWidths[0], 120) << test.text;
        }
        // A new text is measured again.
        name->setString("パン");
        EXPECT_EQ(name->shownFontSize(), name->fontSize());
    }
}

TEST_F(LabelTest, LettersAreNodesOfTheirOwnAndBlanksHaveNone) {
    // Indices count the blanks too: A is 0, the space 1, B 2, the line break 3 and C 4.
    auto* text = label("A B\nC", 24);
    EXPECT_EQ(text->letter(1), nullptr);  // space
    EXPECT_EQ(text->letter(3), nullptr);  // line break
    EXPECT_EQ(text->letter(5), nullptr);  // past the end
    Sprite* a = text->letter(0);
    Sprite* c = text->letter(4);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(text->letter(0), a) << "made once";
    EXPECT_GT(a->position().y, c->position().y) << "C is on the second line";

    draw(text);
    const int whole = ink({0, 0, 64, 64});
    a->setOpacity(0);
    draw(text);
    const int withoutA = ink({0, 0, 64, 64});
    // Less ink but not none: hiding A must leave B and C on the picture.
    EXPECT_LT(withoutA, whole);
    EXPECT_GT(withoutA, 0);

    // A is made opaque again, so its absence from the next picture can come only from the label's
    // own opacity.
    a->setOpacity(255);
    c->setScale(0);
    text->setOpacity(0);
    draw(text);
    EXPECT_EQ(ink({0, 0, 64, 64}), 0) << "the label's opacity reaches its letters";
}

TEST_F(LabelTest, LetterColourIsItsOwnUntilTheChildrenAreRemoved) {
    auto* text = label("AB", 32);
    // Blue has no red channel, and the ink count looks at red alone, so whatever it finds belongs
    // to the letter that was coloured.
    text->setColor({0, 0, 255});
    Sprite* a = text->letter(0);
    a->setColor({255, 0, 0});
    draw(text);
    EXPECT_GT(ink({0, 0, 64, 64}), 10) << "A is red";
    text->removeAllChildren();
    // The second call finds no children left and must be harmless.
    text->removeAllChildren();
    draw(text);
    EXPECT_EQ(ink({0, 0, 64, 64}), 0) << "all blue again";
    // The letter is asked for afresh instead of going through the pointer from before the removal,
    // and it starts with the label's colour.
    EXPECT_EQ(text->letter(0)->color(), (Color3B{0, 0, 255}));
}

TEST_F(LabelTest, OutlineSurroundsLettersAndItsColourChangesAtRunTime) {
    auto* text = label("I", 40);
    text->setPosition({20, 10});
    // Black text on the black background leaves the outline as the one thing to be seen.
    text->setColor({0, 0, 0});
    text->enableOutline({255, 0, 0, 255}, 3);
    draw(text);
    EXPECT_GT(inkOfColor({255, 0, 0, 255}), 20);
    text->setOutlineColor({0, 255, 0, 255});
    draw(text);
    EXPECT_EQ(inkOfColor({255, 0, 0, 255}), 0);
    EXPECT_GT(inkOfColor({0, 255, 0, 255}), 20);
    text->letter(0)->setScale(1.5f);  // the letter carries its outline along
    draw(text);
    EXPECT_GT(inkOfColor({0, 255, 0, 255}), 20);
}

TEST_F(LabelTest, ShadowFallsAtItsOffsetBeneathTheText) {
    auto* text = label("I", 40);
    text->setPosition({10, 10});
    text->enableShadow({0, 0, 255, 255}, {12, -6});
    draw(text);
    // Both start past the last column, so if neither colour is drawn the difference is 0 and the
    // check below fails.
    int leftmostShadow = kSize, leftmostText = kSize;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            if (pixel(x, y) == Color4B{0, 0, 255, 255}) leftmostShadow = std::min(leftmostShadow, x);
            if (pixel(x, y) == Color4B{255, 255, 255, 255}) leftmostText = std::min(leftmostText, x);
        }
    }
    // Shadow and text have the same glyph shape, so the distance between their left edges is the
    // horizontal offset itself.
    EXPECT_EQ(leftmostShadow - leftmostText, 12);
    text->disableShadow();
    draw(text);
    EXPECT_EQ(inkOfColor({0, 0, 255, 255}), 0);
}

TEST_F(LabelTest, RasterisesAtTheScreensPixelDensity) {
    auto* text = label("字", 16);
    const glm::vec2 size = text->contentSize();
    draw(text, {32, 32});  // two pixels per design unit
    // Read after the draw, because the density follows from the design size given to it. The cast
    // relies on the label having been made from a font file, not as a bitmap font label.
    EXPECT_EQ(static_cast<Font*>(text->glyphSource())->pixelScale(), 2);
    EXPECT_NEAR(text->contentSize().x, size.x, 0.5) << "the design size stays";
}

TEST_F(LabelTest, BitmapFontLabelSwitchesItsFontWhileShown) {
    std::filesystem::create_directories(mFolder / "fonts");
    // The page is solid white, so the whole glyph rectangle shows and exact pixels can be checked.
    writePng(mFolder / "fonts" / "page.png", 16, 16, Color4B{255, 255, 255, 255});
    for (auto [name, advance] : {std::pair{"narrow.fnt", 4}, std::pair{"wide.fnt", 8}}) {
        std::ofstream(mFolder / "fonts" / name)
            << "common lineHeight=8 base=7\npage id=0 file=\"page.png\"\n"
            << "char id=65 x=0 y=0 width=4 height=7 xoffset=0 yoffset=0 xadvance=" << advance << " page=0\n";
    }
    auto* text = create<LabelBMFont>("AAA", "narrow.fnt");
    ASSERT_NE(text, nullptr);
    // Three advances of 4 make 12, and the line height is 8.
    EXPECT_EQ(text->contentSize(), glm::vec2(12, 8));
    Sprite* second = text->letter(1);
    // A letter's position is the centre of its glyph: one advance of 4 plus half the glyph width
    // of 4 gives 6. With the wide font it is 8 + 2 = 10.
    EXPECT_EQ(second->position().x, 6);
    ASSERT_TRUE(text->setFontFile("wide.fnt"));
    EXPECT_EQ(text->contentSize(), glm::vec2(24, 8));
    EXPECT_EQ(second->position().x, 10) << "letters follow the new font";
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(text->setFontFile("missing.fnt"));
    ::testing::internal::GetCapturedStderr();
    // A font that fails to load leaves the label with the one it had.
    EXPECT_EQ(text->contentSize(), glm::vec2(24, 8));
    text->setAnchorPoint({0, 0});
    draw(text);
    // The first glyph fills columns 0 to 3 and its advance runs to 8, so column 1 is white and
    // column 5 lies in the gap.
    EXPECT_EQ(pixel(1, 3), (Color4B{255, 255, 255, 255}));
    EXPECT_EQ(pixel(5, 3), kBlack);
}

}  // namespace
}  // namespace engine::testing
