/*
 * Lays out and draws a text, as a whole or letter by letter. Setters that affect the layout store
 * their value and call relayout(), which picks the font size in shrinkToFit(), has layoutText()
 * place the characters and keeps mCharacters, mLayout.characters and mGlyphs matched by index.
 * letter() turns one character into a child sprite that draws itself, and draw() then leaves that
 * character out. The outline colour and the shadow are read at drawing time and need no layout.
 * Nothing is laid out or drawn until loadFont() has set mSource.
 */
#include "engine/text/Label.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/render/Display.h"
#include "engine/render/Quad.h"
#include "engine/text/BitmapFont.h"

namespace engine {

namespace {
// 255 leaves the other factor as it is; 128 with 128 gives 64.
std::uint8_t multiply(std::uint8_t a, std::uint8_t b) { return std::uint8_t(unsigned(a) * unsigned(b) / 255u); }

Color4B fade(Color4B color, std::uint8_t opacity) { return {color.r, color.g, color.b, multiply(color.a, opacity)}; }

Rect unite(const Rect& a, const Rect& b) {
    if (a.width <= 0 || a.height <= 0) return b;
    if (b.width <= 0 || b.height <= 0) return a;
    const float left = std::min(a.x, b.x), bottom = std::min(a.y, b.y);
    const float right = std::max(a.x + a.width, b.x + b.width), top = std::max(a.y + a.height, b.y + b.height);
    return {left, bottom, right - left, top - bottom};
}

void drawImage(Renderer& renderer, const Transform& transform, const GlyphImage& image, glm::vec2 pen, Color4B color) {
    if (!image.texture || color.a == 0) return;
    Vertex quad[4];
    makeQuad(quad, transform, {pen.x + image.box.x, pen.y + image.box.y, image.box.width, image.box.height}, image.uv,
             color);
    renderer.drawQuads(image.texture, quad, 1);
}
}  // namespace

// Letters

bool LabelLetter::init(Label* label, std::size_t index) {
    mLabel = label;
    mIndex = index;
    return true;
}

void LabelLetter::place(const Glyph* glyph, glm::vec2 pen) {
    mGlyph = glyph;
    // The sprite covers fill and outline together, and mOrigin is the pen's place inside it. With
    // an area at (-1, -3) of 12 by 14 and the pen at (20, 10), mOrigin is (1, 3) and the position,
    // the middle of the area, is (25, 14).
    const Rect area = unite(glyph->fill.box, glyph->outline.texture ? glyph->outline.box : Rect{});
    mOrigin = {-area.x, -area.y};
    setContentSize({area.width, area.height});
    setPosition(pen + glm::vec2(area.x, area.y) + glm::vec2(area.width, area.height) / 2.0f);
}

// Null once the letter has been taken off its label, and draw() then shows nothing; the stored
// pointer is compared, not followed.
Label* LabelLetter::label() const { return parent() == mLabel ? mLabel : nullptr; }

Color4B LabelLetter::drawColor() const {
    const Color3B color = displayedColor();
    const std::uint8_t labelOpacity = label() ? label()->displayedOpacity() : 255;
    return {color.r, color.g, color.b, multiply(displayedOpacity(), labelOpacity)};
}

void LabelLetter::draw(Renderer& renderer, const Transform& transform) {
    Label* owner = label();
    if (!mGlyph || !owner) return;
    const Color4B color = drawColor();
    if (color.a == 0) return;
    if (owner->mShadow) {
        const Color4B shadow = fade(owner->mShadowColor, color.a);
        drawImage(renderer, transform, mGlyph->outline, mOrigin + owner->mShadowOffset, shadow);
        drawImage(renderer, transform, mGlyph->fill, mOrigin + owner->mShadowOffset, shadow);
    }
    drawImage(renderer, transform, mGlyph->outline, mOrigin, fade(owner->mOutlineColor, color.a));
    drawImage(renderer, transform, mGlyph->fill, mOrigin, color);
}

// Labels

Label::Label() { setAnchorPoint({0.5f, 0.5f}); }

bool Label::init(const std::string& text, const std::string& fontName, float fontSize, glm::vec2 dimensions,
                 TextAlign align, VerticalAlign verticalAlign) {
    mBitmap = false;
    mFontName = fontName;
    mFontSize = fontSize;
    mBox.width = dimensions.x;
    mBox.height = dimensions.y;
    mBox.align = align;
    mBox.verticalAlign = verticalAlign;
    // The font comes first: relayout(), called by setString(), does nothing without one.
    if (!loadFont()) return false;
    setString(text);
    return true;
}

bool Label::initWithBitmapFont(const std::string& text, const std::string& fontFile, float width, TextAlign align) {
    mBox.width = width;
    mBox.align = align;
    if (!setBitmapFont(fontFile)) return false;
    setString(text);
    return true;
}

bool Label::loadFont() {
    GlyphSource* source = mBitmap ? static_cast<GlyphSource*>(BitmapFont::find(mFontName))
                                  : Font::find(mFontName, mFontSize, mOutlineWidth);
    // On failure mSource keeps the former font, which is why setFont() and setBitmapFont() put the
    // old names back.
    if (!source) return false;
    mSource = source;
    return true;
}

void Label::setString(const std::string& text) {
    mText = text;
    mCharacters = utf8ToUtf32(text);
    relayout();
}

bool Label::setFont(const std::string& fontName, float fontSize) {
    const auto previous = std::tuple(mFontName, mFontSize, mBitmap);
    std::tie(mFontName, mFontSize, mBitmap) = std::tuple(fontName, fontSize, false);
    if (!loadFont()) {
        std::tie(mFontName, mFontSize, mBitmap) = previous;
        return false;
    }
    relayout();
    return true;
}

bool Label::setBitmapFont(const std::string& fontFile) {
    const auto previous = std::tuple(mFontName, mBitmap);
    std::tie(mFontName, mBitmap) = std::tuple(fontFile, true);
    if (!loadFont()) {
        std::tie(mFontName, mBitmap) = previous;
        return false;
    }
    relayout();
    return true;
}

void Label::setDimensions(glm::vec2 dimensions) {
    mBox.width = dimensions.x;
    mBox.height = dimensions.y;
    relayout();
}

void Label::setAlignment(TextAlign align, VerticalAlign verticalAlign) {
    mBox.align = align;
    mBox.verticalAlign = verticalAlign;
    relayout();
}

void Label::setLineHeight(float lineHeight) {
    mBox.lineHeight = lineHeight;
    relayout();
}

float Label::lineHeight() const {
    // The font's own height is that of the full size, even when shrinkToFit() shows a smaller one.
    if (mBox.lineHeight > 0 || !mSource) return mBox.lineHeight;
    return mSource->metrics().lineHeight;
}

void Label::enableOutline(Color4B color, float width) {
    mOutlineColor = color;
    // The width is part of what identifies a Font, so a new one means another font and a new
    // layout, while a colour is just stored. A bitmap font has no use for the width, which waits
    // for a later setFont().
    if (width == mOutlineWidth) return;
    mOutlineWidth = width;
    if (!mBitmap && loadFont()) relayout();
}

void Label::disableOutline() { enableOutline(mOutlineColor, 0); }

void Label::enableShadow(Color4B color, glm::vec2 offset) {
    mShadow = true;
    mShadowColor = color;
    mShadowOffset = offset;
}

void Label::setWholeText(std::u32string whole) {
    mWholeText = std::move(whole);
    relayout();
}

void Label::setShrinkToFit(bool shrink) {
    mShrinkToFit = shrink;
    relayout();
}

void Label::shrinkToFit() {
    mShown = mSource;
    mShownSize = mFontSize;
    if (!mShrinkToFit || mBitmap || mBox.width <= 0 || mCharacters.empty()) return;
    auto widest = [this](GlyphSource& source) {
        // Measured without the box, so that lines are not wrapped to its width first. A whole
        // text, when set, decides the size in place of the characters shown, so the size holds
        // while these change.
        const auto widths = layoutText(mWholeText.empty() ? mCharacters : mWholeText, source.metrics(), {}).lineWidths;
        return *std::max_element(widths.begin(), widths.end());
    };
    const float width = widest(*mSource);
    if (width <= mBox.width) return;
    const float smallest = mFontSize * kSmallestFit;
    // Advances grow nearly in proportion to the size; hinting may leave a step to go.
    constexpr float kStep = 0.5f;
    // The first guess is proportional, rounded down to half a unit: size 20, box 100 and width 130
    // give 15.38, so 15. If that is still too wide the loop tries 14.5 and so on.
    float size = std::floor(mFontSize * mBox.width / width / kStep) * kStep;
    while (true) {
        // The clamp makes the loop end, as a size at the limit returns below.
        size = std::max(size, smallest);
        Font* font = Font::find(mFontName, size, mOutlineWidth);
        // Keeps the last size that opened, or the full size when none did.
        if (!font) return;
        mShown = font;
        mShownSize = size;
        // At the smallest size a text still too wide wraps.
        if (widest(*font) <= mBox.width || size <= smallest) return;
        size -= kStep;
    }
}

void Label::relayout() {
    if (!mSource) return;
    shrinkToFit();
    mLayout = layoutText(mCharacters, mShown->metrics(), mBox, mWholeText);
    // Null marks a character that is not drawn. The other pointers lead into the font's glyph map,
    // whose entries stay in place as it grows.
    mGlyphs.assign(mCharacters.size(), nullptr);
    for (std::size_t i = 0; i < mCharacters.size(); ++i)
        if (mLayout.characters[i].drawn) mGlyphs[i] = &mShown->glyph(mCharacters[i]);
    setContentSize(mLayout.size);

    // Letters already made follow their characters; those whose character is gone or blank go.
    for (std::size_t i = 0; i < mLetters.size(); ++i) {
        auto& letter = mLetters[i];
        if (!letter) continue;
        // A letter belongs to its index, not its character: after "abc" becomes "xbc", letter 0
        // shows x. One already taken off the label is only forgotten here.
        if (letter->parent() != this || i >= mGlyphs.size() || !mGlyphs[i]) {
            if (letter->parent() == this) letter->removeFromParent();
            letter = nullptr;
            continue;
        }
        letter->place(mGlyphs[i], mLayout.characters[i].pen);
    }
    // Cut only after the loop, which has to detach the letters beyond the end.
    if (mLetters.size() > mGlyphs.size()) mLetters.resize(mGlyphs.size());
}

Sprite* Label::letter(std::size_t index) {
    if (index >= mGlyphs.size() || !mGlyphs[index]) return nullptr;
    if (mLetters.size() < mGlyphs.size()) mLetters.resize(mGlyphs.size());
    auto& letter = mLetters[index];
    // Asking again answers the same sprite while it is still a child.
    if (letter && letter->parent() == this) return letter.get();
    letter = create<LabelLetter>(this, index);
    // Letters draw in their own colour, so the label's is copied; setColor() repeats this.
    letter->setColor(color());
    letter->place(mGlyphs[index], mLayout.characters[index].pen);
    addChild(letter.get());
    return letter.get();
}

void Label::setColor(Color3B color) {
    Node::setColor(color);
    for (auto& letter : mLetters)
        if (letter) letter->setColor(color);
}

void Label::removeAllChildren(bool cleanup) {
    // Letters are children too; with their entries gone, draw() takes their characters back.
    mLetters.clear();
    Node::removeAllChildren(cleanup);
}

void Label::draw(Renderer& renderer, const Transform& transform) {
    if (!mSource) return;
    // A new pixel density (the window moved or was resized) needs the glyphs rasterised again.
    if (!mBitmap && static_cast<Font*>(mSource.get())->pixelScale() != Font::rasterScale(display().pixelScale) &&
        loadFont())
        relayout();
    const Color4B color = displayedColor4B();
    if (color.a == 0) return;
    auto drawnHere = [&](std::size_t i) {
        // The parent is tested because a letter may have been taken off the label since the last
        // layout; the label then draws the character itself.
        return mGlyphs[i] && !(i < mLetters.size() && mLetters[i] && mLetters[i]->parent() == this);
    };
    // Shadows beneath outlines beneath fills, so that no outline covers a neighbouring letter.
    if (mShadow) {
        const Color4B shadow = fade(mShadowColor, color.a);
        for (std::size_t i = 0; i < mGlyphs.size(); ++i) {
            if (!drawnHere(i)) continue;
            const glm::vec2 at = mLayout.characters[i].pen + mShadowOffset;
            drawImage(renderer, transform, mGlyphs[i]->outline, at, shadow);
            drawImage(renderer, transform, mGlyphs[i]->fill, at, shadow);
        }
    }
    const Color4B outline = fade(mOutlineColor, color.a);
    for (std::size_t i = 0; i < mGlyphs.size(); ++i)
        if (drawnHere(i)) drawImage(renderer, transform, mGlyphs[i]->outline, mLayout.characters[i].pen, outline);
    for (std::size_t i = 0; i < mGlyphs.size(); ++i)
        if (drawnHere(i)) drawImage(renderer, transform, mGlyphs[i]->fill, mLayout.characters[i].pen, color);
}

}  // namespace engine
