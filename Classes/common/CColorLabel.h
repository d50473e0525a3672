#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/text/Label.h"

// The label of message, talk, notice and tutorial texts. A pair of "<c>" marks around a stretch shows it in the
// highlight colour, and the label can show only the first characters of its text (the typewriter of the talk
// window). Positions are counted in characters of the text without its marks, as the label numbers its letters.
class CColorLabel : public engine::Label {
public:
    static constexpr engine::Color3B kDefaultHighlight{255, 127, 0};

    static CColorLabel* createWithFontName(const std::string& fontFile, float size);
    // A colour label in the text font that takes a layout label's place: its whole font size, box, position,
    // anchor and colour, with the given line height. The layout label is removed.
    static CColorLabel* replacing(engine::Label& placeholder, float lineHeight);

    // Reads the marks and keeps the plain text, showing nothing yet.
    void setProgressString(const std::string& markup);
    // Shows the first `count` characters, each in the highlight colour exactly when its position lies in a range;
    // 0 hides the label.
    void setCount(unsigned count);
    unsigned getMaxCount() const { return static_cast<unsigned>(mPlainText.size()); }
    // The whole text at once.
    void setString(const std::string& markup) override;

    const std::u32string& plainText() const { return mPlainText; }
    // Highlighted stretches [start, end) of the plain text.
    const std::vector<std::pair<unsigned, unsigned>>& ranges() const { return mRanges; }

    engine::Color3B highlightColor = kDefaultHighlight;

private:
    bool highlighted(unsigned position) const;

    std::u32string mPlainText;
    std::vector<std::pair<unsigned, unsigned>> mRanges;
};
