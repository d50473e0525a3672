#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {
class Label;
}

namespace host {

// A plain sheet drawn over the game for what a phone would show itself: a title, a text and a row of
// buttons. It swallows every touch while it is open; a button runs its action and closes the sheet. A
// sheet that goes away unanswered (a scene change took it) runs its dismissal instead, once.
class Sheet : public engine::Node {
public:
    struct Button {
        std::string text;
        std::function<void()> action;
    };
    static constexpr int kZOrder = 2147483646;
    static constexpr float kWidth = 560;
    static constexpr float kHeight = 400;
    static constexpr float kPanelMargin = 48;
    static constexpr float kRibbonMargin = 60;
    static constexpr float kButtonWidth = 182;
    static constexpr float kButtonHeight = 56;
    static constexpr float kButtonMargin = 32;
    static constexpr float kButtonGap = 38;
    static constexpr float kButtonBottom = 52;
    static constexpr float kTextWidth = 472;
    static constexpr float kTextHeight = 200;

    // On the running scene; null when there is none.
    static Sheet* show(const std::string& title, const std::string& text, std::vector<Button> buttons,
                       std::function<void()> dismissal = {});

    bool init(const std::string& title, const std::string& text, std::vector<Button> buttons,
              std::function<void()> dismissal);
    ~Sheet() override;

    void setText(const std::string& text);
    // Shows `content` (anchored at its middle) where the text stands, in place of the text.
    void setContent(engine::Node* content);
    const std::string& text() const { return mText; }
    const std::vector<Button>& buttons() const { return mButtons; }
    // The button's box in the sheet's space.
    engine::Rect buttonBox(std::size_t index) const;
    // As a tap on that button.
    void press(std::size_t index);

protected:
    engine::Label* textLabel() const { return mTextLabel; }

private:
    std::string mText;
    engine::Label* mTextLabel = nullptr;
    std::vector<Button> mButtons;
    std::function<void()> mDismissal;
    bool mAnswered = false;
};

}  // namespace host
