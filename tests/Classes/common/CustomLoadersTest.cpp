/*
 * Builds nodes from short layout texts and checks what the game's loaders make of them: the font
 * and size of a label, the pictures and tint of a button, the insets of a nine-slice picture. Each
 * test goes through read(), which parses the text, adds the node to the scene and casts it to the
 * expected type.
 */
#include <gtest/gtest.h>

#include "Classes/common/CCustomLoaders.h"
#include "WindowFixture.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/ControlButton.h"

namespace {

using namespace engine;

class CustomLoadersTest : public window_testing::WindowTest {
protected:
    // Returns null both when parsing fails and when the node has another type, so callers have to
    // check the result before using it.
    template <class T>
    T* read(const std::string& xml) {
        Node* root = LayoutReader::instance().readText(xml, "test.xml");
        EXPECT_NE(root, nullptr);
        if (root) scene->addChild(root);
        return dynamic_cast<T*>(root);
    }
};

TEST_F(CustomLoadersTest, LabelsTakeTheGameFontsAtAWholeSize) {
    struct Case {
        const char* font;
        const char* drawnWith;
    };
    const Case cases[] = {
        {"PixelMplus10-Regular.ttf", "AokaneStd-EB.otf"},
        {"AokaneStd-EB.otf", "AokaneStd-EB.otf"},
        {"HiraginoSans-W6.ttc", "TsukuBRdGothicStd-D.otf"},
        {"TsukuBRdGothicStd-D.otf", "TsukuBRdGothicStd-D.otf"},
    };
    for (const Case& c : cases) {
        auto* label =
            read<Label>(std::string("<label font=\"") + c.font + "\" fontSize=\"21.5\" text=\"ヴェンドラ\"/>");
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->fontName(), c.drawnWith) << c.font;
        // The 21.5 of the layout is drawn at the whole size 21, while the line height keeps the
        // fraction.
        EXPECT_EQ(label->fontSize(), 21.0f);
        EXPECT_FLOAT_EQ(label->lineHeight(), 21.5f);
    }
}

TEST_F(CustomLoadersTest, PressedAndDisabledButtonsAreTheNormalPictureTintedGrey) {
    auto* button = read<ControlButton>(
        R"(<button frame="ui_button_green.png" frameHighlighted="ui_button_red.png" frameDisabled="ui_button_blue.png"
                   titleFont="TsukuBRdGothicStd-D.otf" title="はい"/>)");
    ASSERT_NE(button, nullptr);
    auto* normal = button->backgroundSprite(ControlState::Normal);
    // Without the picture the comparisons below would have nothing to compare, so the test is
    // skipped rather than failed.
    if (!normal || !normal->spriteFrame()) GTEST_SKIP() << "the interface kit is not baked";
    for (auto state : {ControlState::Highlighted, ControlState::Disabled}) {
        auto* background = button->backgroundSprite(state);
        ASSERT_NE(background, nullptr);
        // The red and blue pictures named in the layout are ignored: both states share the green
        // frame and differ from it by the tint alone.
        EXPECT_EQ(background->spriteFrame(), normal->spriteFrame());
        EXPECT_EQ(background->color(), CCustomControlButtonLoader::kPressedTint);
    }
    EXPECT_EQ(button->titleFont(), "AokaneStd-EB.otf");
}

TEST_F(CustomLoadersTest, ANineSliceInsetOfNoughtLeavesThePictureAsItWas) {
    auto* kept = read<Scale9Sprite>(R"(<scale9 file="ui_panel.png" insets="0,0,0,0" size="300,200"/>)");
    auto* plain = read<Scale9Sprite>(R"(<scale9 file="ui_panel.png" size="300,200"/>)");
    auto* cut = read<Scale9Sprite>(R"(<scale9 file="ui_panel.png" insets="48,48,48,48" size="300,200"/>)");
    ASSERT_TRUE(kept && plain && cut);
    EXPECT_EQ(kept->insets().x, plain->insets().x);
    EXPECT_EQ(kept->insets().width, plain->insets().width);
    // The inset of 48 is checked only if the picture has a size.
    if (cut->originalSize().x > 0) {
        EXPECT_FLOAT_EQ(cut->insets().x, 48.0f);
    }
}

}  // namespace
