/*
 * Implements a text field that is edited through the shared TextInput. Committed text and text
 * still being composed are kept apart, and after a change to either, refresh() lays out the
 * labels, underline and caret again from the stored state. An edit runs from openKeyboard() to
 * submit(), and the input calls in between do nothing once mEditing is off. The delegate hears of
 * text changes made by insertText() and deleteBackward(), but not of those made by setText().
 */
#include "engine/ui/EditBox.h"

#include <utf8.h>

#include "engine/ui/Widget.h"

namespace engine {

namespace {
constexpr const char* kBlinkKey = "caretBlink";

// Counts code points, so a two-byte "é" is 1. The checked utf8 calls throw on malformed input, so
// text has to pass through oneLine() first.
std::size_t characters(const std::string& text) { return utf8::distance(text.begin(), text.end()); }

// The first `count` characters.
std::string prefix(const std::string& text, std::size_t count) {
    // Steps over whole code points, so the cut never falls inside a multi-byte one. Text shorter
    // than `count` comes back whole.
    auto end = text.begin();
    for (std::size_t index = 0; index < count && end != text.end(); ++index) utf8::next(end, text.end());
    return {text.begin(), end};
}

// Drops what is not valid UTF-8 and any line break, since the field has one line.
std::string oneLine(const std::string& text) {
    std::string valid;
    // Malformed bytes become U+FFFD, which then counts towards the length limit like any other
    // character.
    utf8::replace_invalid(text.begin(), text.end(), std::back_inserter(valid), U'\uFFFD');
    // Erasing byte by byte is fine here: in UTF-8 these two values never occur inside a longer
    // sequence. "a\r\nb" becomes "ab".
    std::erase_if(valid, [](char c) { return c == '\n' || c == '\r'; });
    return valid;
}
}  // namespace

EditBox::EditBox() { setAnchorPoint({0.5f, 0.5f}); }

// Withdraws the pointer that openKeyboard() gave to TextInput before the box is gone.
EditBox::~EditBox() { TextInput::instance().blur(this); }

bool EditBox::init(glm::vec2 size, Scale9Sprite* background) {
    // Calls the base version because the override runs refresh(), which uses the underline and
    // caret created below.
    Node::setContentSize(size);
    setBackground(background);
    mUnderline = create<LayerColor>(Color4B{255, 255, 255, 255}, 0.0f, kUnderline);
    mUnderline->setVisible(false);
    addChild(mUnderline, 1);
    mCaret = create<LayerColor>(Color4B{255, 255, 255, 255}, kCaretWidth, 0.0f);
    mCaret->setVisible(false);
    addChild(mCaret, 1);

    mListener = create<TouchListener>();
    mListener->swallowTouches = true;
    mListener->began = [this](const Touch& touch) {
        if (!mTouchEnabled || !isRunning() || !isVisibleInTree() || !containsPoint(touch.location)) return false;
        openKeyboard();
        return true;
    };
    addListener(mListener);
    return true;
}

void EditBox::setBackground(Scale9Sprite* background) {
    if (mBackground) mBackground->removeFromParent();
    mBackground = background;
    if (!background) return;
    background->setAnchorPoint({0, 0});
    background->setPosition({0, 0});
    background->setContentSize(contentSize());
    addChild(background, -1);
}

// Creates the labels on the first refresh(), with the font set by then.
bool EditBox::makeLabels() {
    if (mLabel) return true;
    mLabel = create<Label>("", mFontName, mFontSize);
    mComposingLabel = create<Label>("", mFontName, mFontSize);
    if (!mLabel || !mComposingLabel) {
        // Both or neither: the check at the top looks at mLabel alone, so clearing the pair lets
        // the next refresh() try again.
        mLabel = nullptr;
        mComposingLabel = nullptr;
        return false;
    }
    for (Label* label : {mLabel.get(), mComposingLabel.get()}) {
        label->setAnchorPoint({0, 0.5f});
        addChild(label);
    }
    return true;
}

void EditBox::setText(const std::string& text) {
    mText = oneLine(text);
    if (mMaxLength > 0 && characters(mText) > mMaxLength) mText = prefix(mText, mMaxLength);
    refresh();
}

void EditBox::setPlaceholder(const std::string& placeholder) {
    mPlaceholder = placeholder;
    refresh();
}

void EditBox::setMaxLength(std::size_t limit) {
    mMaxLength = limit;
    // Cuts the present text to the new limit. Raising the limit later does not bring the lost
    // characters back.
    setText(mText);
}

void EditBox::setPadding(float padding) {
    mPadding = padding;
    refresh();
}

void EditBox::setFont(const std::string& fontName, float fontSize) {
    mFontName = fontName;
    mFontSize = fontSize;
    if (mLabel) {
        mLabel->setFont(fontName, fontSize);
        mComposingLabel->setFont(fontName, fontSize);
    }
    refresh();
}

void EditBox::setFontColor(Color3B color) {
    mFontColor = color;
    refresh();
}

void EditBox::setPlaceholderFontColor(Color3B color) {
    mPlaceholderColor = color;
    refresh();
}

void EditBox::setContentSize(glm::vec2 size) {
    Node::setContentSize(size);
    if (mBackground) mBackground->setContentSize(size);
    refresh();
}

void EditBox::refresh() {
    if (!makeLabels()) return;
    const bool showPlaceholder = mText.empty() && mComposing.empty();
    mLabel->setString(showPlaceholder ? mPlaceholder : mText);
    mLabel->setColor(showPlaceholder ? mPlaceholderColor : mFontColor);
    const float middle = contentSize().y / 2;
    mLabel->setPosition({mPadding, middle});
    // The placeholder takes no width, so the caret stands at the padding, not behind it. With
    // padding 8, text 100 wide and composing text 30 wide, the composing label starts at 108 and
    // the caret stands at 138.
    const float textWidth = showPlaceholder ? 0 : mLabel->contentSize().x;
    mComposingLabel->setString(mComposing);
    mComposingLabel->setColor(mFontColor);
    mComposingLabel->setPosition({mPadding + textWidth, middle});
    mComposingLabel->setVisible(!mComposing.empty());
    mUnderline->setVisible(!mComposing.empty());
    mUnderline->setColor(mFontColor);
    mUnderline->setContentSize({mComposingLabel->contentSize().x, kUnderline});
    mUnderline->setPosition({mPadding + textWidth, middle - mComposingLabel->contentSize().y / 2});
    mCaret->setColor(mFontColor);
    mCaret->setContentSize({kCaretWidth, mFontSize});
    mCaret->setPosition({mPadding + textWidth + mComposingLabel->contentSize().x, middle - mFontSize / 2});
}

void EditBox::openKeyboard() {
    if (mEditing) return;
    Ref<EditBox> keepAlive(this);
    // Set before focus(), so input that arrives during that call is not turned away.
    mEditing = true;
    TextInput::instance().focus(this);
    mCaret->setVisible(true);
    schedule([this](float) { mCaret->setVisible(!mCaret->isVisible()); }, kBlinkKey, kCaretBlinkSeconds);
    if (mDelegate) mDelegate->editBoxEditingDidBegin(*this);
}

void EditBox::submit() {
    if (!mEditing) return;
    Ref<EditBox> keepAlive(this);
    // Cleared first, so a nested call from blur() or the delegate returns at once and the end is
    // reported a single time. Composing text is dropped, not committed.
    mEditing = false;
    mComposing.clear();
    TextInput::instance().blur(this);
    unschedule(kBlinkKey);
    mCaret->setVisible(false);
    refresh();
    if (mDelegate) mDelegate->editBoxReturn(*this);
    // Tested again because editBoxReturn may have cleared the delegate.
    if (mDelegate) mDelegate->editBoxEditingDidEnd(*this);
}

void EditBox::onExit() {
    submit();
    Node::onExit();
}

void EditBox::insertText(const std::string& utf8) {
    if (!mEditing) return;
    std::string added = oneLine(utf8);
    if (mMaxLength > 0) {
        const std::size_t used = characters(mText);
        // The comparison keeps the unsigned subtraction from wrapping. With a limit of 10 and 8
        // characters used, "abcd" adds "ab".
        added = used >= mMaxLength ? std::string() : prefix(added, mMaxLength - used);
    }
    // The insertion takes the place of the composing text, even when the limit leaves nothing to
    // add.
    mComposing.clear();
    if (added.empty()) {
        refresh();
        return;
    }
    mText += added;
    refresh();
    if (mDelegate) mDelegate->editBoxTextChanged(*this, mText);
}

void EditBox::setComposingText(const std::string& utf8) {
    if (!mEditing) return;
    // Replaces the whole composing text on each call. The limit is not applied until the text is
    // inserted.
    mComposing = oneLine(utf8);
    refresh();
}

void EditBox::deleteBackward() {
    // With text being composed, the committed text stays as it is. The check for empty text also
    // keeps the count below from wrapping under zero.
    if (!mEditing || mText.empty() || !mComposing.empty()) return;
    mText = prefix(mText, characters(mText) - 1);
    refresh();
    if (mDelegate) mDelegate->editBoxTextChanged(*this, mText);
}

bool EditBox::containsPoint(glm::vec2 world) const { return hitTest(world) && isInsideClipping(*this, world); }

}  // namespace engine
