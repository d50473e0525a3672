/*
 * Splits marked-up text into plain UTF-32 characters and highlight ranges, then shows a leading
 * part of it with each letter coloured by those ranges. setProgressString fills both stores and
 * blanks the label, setCount draws from them, and setString runs the two in turn. A typewriter
 * effect therefore parses once and then calls setCount with growing counts.
 */
#include "Classes/common/CColorLabel.h"

#include "Classes/common/CFonts.h"
#include "engine/text/TextLayout.h"

using namespace engine;

namespace {
constexpr std::u32string_view kMark = U"<c>";
}

CColorLabel* CColorLabel::createWithFontName(const std::string& fontFile, float size) {
    // The size is cut to a whole number, so 23.7 becomes 23.
    return create<CColorLabel>("", fontFile, static_cast<float>(static_cast<int>(size)));
}

CColorLabel* CColorLabel::replacing(Label& placeholder, float lineHeight) {
    auto* label = createWithFontName(kTextFont, placeholder.fontSize());
    if (!label) return nullptr;
    label->setDimensions(placeholder.dimensions());
    label->setPosition(placeholder.position());
    label->setAnchorPoint(placeholder.anchorPoint());
    label->setColor(placeholder.color());
    label->setLineHeight(lineHeight);
    if (auto* parent = placeholder.parent()) {
        parent->addChild(label, placeholder.zOrder());
        placeholder.removeFromParent();
    }
    return label;
}

void CColorLabel::setProgressString(const std::string& markup) {
    const std::u32string text = utf8ToUtf32(markup);
    mPlainText.clear();
    mRanges.clear();
    // Marks alternate: an opening one starts a range at the plain position it stands at, the next one ends it.
    // An opening mark without a partner highlights nothing.
    bool open = false;
    unsigned start = 0;
    for (std::size_t at = 0; at < text.size();) {
        if (text.compare(at, kMark.size(), kMark) == 0) {
            const auto position = static_cast<unsigned>(mPlainText.size());
            // Marks before and after the "cd" of "abcde" store [2, 4); two marks side by side
            // store nothing.
            if (open && position > start) mRanges.emplace_back(start, position);
            start = position;
            open = !open;
            at += kMark.size();
        } else {
            mPlainText.push_back(text[at++]);
        }
    }
    setWholeText(mPlainText);
    // The base method is named explicitly because the override calls this method and would recurse
    // without end.
    Label::setString("");
}

bool CColorLabel::highlighted(unsigned position) const {
    for (auto [start, end] : mRanges)
        if (start <= position && position < end) return true;
    return false;
}

void CColorLabel::setCount(unsigned count) {
    if (count == 0) {
        setVisible(false);
        return;
    }
    setVisible(true);
    // A count past the end shows the whole text and keeps the letter loop within it.
    count = std::min(count, getMaxCount());
    Label::setString(utf32ToUtf8(std::u32string_view(mPlainText).substr(0, count)));
    for (unsigned position = 0; position < count; ++position) {
        if (auto* letter = this->letter(position)) letter->setColor(highlighted(position) ? highlightColor : color());
    }
}

void CColorLabel::setString(const std::string& markup) {
    setProgressString(markup);
    // Text without any plain characters gives a count of 0, which hides the label.
    setCount(getMaxCount());
}
