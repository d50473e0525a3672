#pragma once

#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/text/Font.h"
#include "engine/text/TextLayout.h"

namespace engine {

class Label;

// One character of a label as a node of its own, made when first asked for: it has its own position (the
// glyph's centre), scale, opacity and colour, and takes the label's opacity and outline colour on top.
class LabelLetter : public Sprite {
public:
    bool init(Label* label, std::size_t index);
    void draw(Renderer& renderer, const Transform& transform) override;
    std::size_t index() const { return mIndex; }

protected:
    Color4B drawColor() const override;

private:
    friend class Label;
    void place(const Glyph* glyph, glm::vec2 pen);
    // The label while this letter is still its child.
    Label* label() const;

    Label* mLabel = nullptr;
    std::size_t mIndex = 0;
    const Glyph* mGlyph = nullptr;
    glm::vec2 mOrigin{0, 0};  // the pen, in the letter's own space
};

// Text in an outline font (TrueType or OpenType) or a bitmap font. Text wraps inside the dimensions (Japanese
// between phrases, see layoutText) and the content size is the box the text fills. The node's colour is the
// text colour. Letters are numbered by character, blanks and line breaks included; those have no letter node.
class Label : public Node {
public:
    Label();
    bool init() override { return true; }
    // Null from create when the font cannot be read.
    bool init(const std::string& text, const std::string& fontName, float fontSize, glm::vec2 dimensions = {0, 0},
              TextAlign align = TextAlign::Left, VerticalAlign verticalAlign = VerticalAlign::Top);
    bool initWithBitmapFont(const std::string& text, const std::string& fontFile, float width = 0,
                            TextAlign align = TextAlign::Left);

    virtual void setString(const std::string& text);
    const std::string& string() const { return mText; }
    std::size_t characterCount() const { return mCharacters.size(); }

    // False, and the label keeps its font, when the new one cannot be read.
    bool setFont(const std::string& fontName, float fontSize);
    bool setBitmapFont(const std::string& fontFile);
    const std::string& fontName() const { return mFontName; }
    float fontSize() const { return mFontSize; }

    // While the text is the beginning of `whole`, its lines break where the whole text's would: a text revealed a
    // character at a time keeps each word on the line where it ends up. Empty for none.
    void setWholeText(std::u32string whole);

    // A name on a card, tile or button keeps to one line: wider than the box, it is drawn in the size that fits
    // the box's width (not below kSmallestFit of its own) instead of wrapping.
    void setShrinkToFit(bool shrink);
    bool shrinksToFit() const { return mShrinkToFit; }
    static constexpr float kSmallestFit = 0.5f;
    // The size the text is drawn in: the font size, or less where it shrinks to fit.
    float shownFontSize() const { return mShownSize; }

    void setDimensions(glm::vec2 dimensions);
    glm::vec2 dimensions() const { return {mBox.width, mBox.height}; }
    void setAlignment(TextAlign align, VerticalAlign verticalAlign = VerticalAlign::Top);
    // 0 takes the font's own.
    void setLineHeight(float lineHeight);
    float lineHeight() const;

    // Outline width in design units; changing the width rasterises again, changing the colour does not.
    void enableOutline(Color4B color, float width);
    void setOutlineColor(Color4B color) { mOutlineColor = color; }
    Color4B outlineColor() const { return mOutlineColor; }
    void disableOutline();
    void enableShadow(Color4B color, glm::vec2 offset);
    void disableShadow() { mShadow = false; }

    // The letter node of a character, or null for a blank, a line break or an index past the end.
    Sprite* letter(std::size_t index);
    const TextLayout& layout() const { return mLayout; }
    // The glyphs as drawn, in the size shown.
    GlyphSource* glyphSource() const { return mShown.get(); }

    void setColor(Color3B color) override;
    // Also forgets the letters, so that new ones take the label's colour.
    void removeAllChildren(bool cleanup = true) override;
    void draw(Renderer& renderer, const Transform& transform) override;

private:
    friend class LabelLetter;
    bool loadFont();
    void relayout();
    // The source in the largest size, down to kSmallestFit, whose one line fits the box's width.
    void shrinkToFit();

    std::string mText;
    std::u32string mCharacters;
    std::string mFontName;
    float mFontSize = 0;
    bool mBitmap = false;
    Ref<GlyphSource> mSource;
    Ref<GlyphSource> mShown;  // mSource, or a smaller size of it when the text shrinks to fit
    float mShownSize = 0;
    bool mShrinkToFit = false;
    std::u32string mWholeText;
    TextBox mBox;
    TextLayout mLayout;
    std::vector<const Glyph*> mGlyphs;
    std::vector<Ref<LabelLetter>> mLetters;

    float mOutlineWidth = 0;
    Color4B mOutlineColor{0, 0, 0, 255};
    bool mShadow = false;
    Color4B mShadowColor{0, 0, 0, 128};
    glm::vec2 mShadowOffset{2, -2};
};

// A label in a bitmap font whose file can be switched while it is shown.
class LabelBMFont : public Label {
public:
    bool init() override { return true; }
    bool init(const std::string& text, const std::string& fontFile, float width = 0,
              TextAlign align = TextAlign::Left) {
        return initWithBitmapFont(text, fontFile, width, align);
    }
    bool setFontFile(const std::string& fontFile) { return setBitmapFont(fontFile); }
};

}  // namespace engine
