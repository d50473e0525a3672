#pragma once

#include <string>

#include "engine/input/EventDispatcher.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/text/Label.h"
#include "engine/ui/TextInput.h"

namespace engine {

class EditBox;

class EditBoxDelegate {
public:
    virtual ~EditBoxDelegate() = default;
    virtual void editBoxEditingDidBegin(EditBox& box) {}
    virtual void editBoxTextChanged(EditBox& box, const std::string& text) {}
    // Every end of an edit gives editBoxReturn and then editBoxEditingDidEnd, one straight after the other.
    virtual void editBoxReturn(EditBox& box) {}
    virtual void editBoxEditingDidEnd(EditBox& box) {}
};

// A one-line text field. A touch on it (or openKeyboard) starts an edit at once, before the finger lifts; the
// return key, a touch anywhere else, closeKeyboard and leaving the scene end it, each before anything else hears
// of it. Text the input method is still composing is shown underlined after the text and is not part of it.
// The length limit counts characters, not bytes.
class EditBox : public Node, public TextField {
public:
    EditBox();
    ~EditBox() override;
    bool init() override { return init({200, 40}); }
    bool init(glm::vec2 size, Scale9Sprite* background = nullptr);

    void setText(const std::string& text);
    const std::string& text() const { return mText; }
    void setPlaceholder(const std::string& placeholder);
    const std::string& placeholder() const { return mPlaceholder; }
    // 0 for no limit.
    void setMaxLength(std::size_t characters);
    std::size_t maxLength() const { return mMaxLength; }
    // Between the box's left edge and the text, placeholder and caret: kPadding unless the background's frame
    // asks for more.
    void setPadding(float padding);
    float padding() const { return mPadding; }
    void setFont(const std::string& fontName, float fontSize);
    void setFontColor(Color3B color);
    void setPlaceholderFontColor(Color3B color);
    void setDelegate(EditBoxDelegate* delegate) { mDelegate = delegate; }
    void setTouchEnabled(bool enabled) { mTouchEnabled = enabled; }
    bool isTouchEnabled() const { return mTouchEnabled; }
    void setBackground(Scale9Sprite* background);
    Scale9Sprite* background() const { return mBackground.get(); }
    Label* label() const { return mLabel.get(); }
    const std::string& composingText() const { return mComposing; }

    void openKeyboard();
    void closeKeyboard() { submit(); }
    bool isEditing() const { return mEditing; }

    void setContentSize(glm::vec2 size) override;
    void onExit() override;

    // TextField
    void insertText(const std::string& utf8) override;
    void setComposingText(const std::string& utf8) override;
    void deleteBackward() override;
    void submit() override;
    bool containsPoint(glm::vec2 world) const override;

    static constexpr float kPadding = 8;
    static constexpr float kUnderline = 2;
    static constexpr float kCaretWidth = 2;
    static constexpr float kCaretBlinkSeconds = 0.5f;

private:
    void refresh();
    bool makeLabels();

    Ref<Scale9Sprite> mBackground;
    Ref<Label> mLabel, mComposingLabel;
    Ref<LayerColor> mUnderline, mCaret;
    std::string mText, mPlaceholder, mComposing;
    std::string mFontName = "TsukuBRdGothicStd-D.otf";
    float mFontSize = 24;
    Color3B mFontColor{255, 255, 255}, mPlaceholderColor{160, 160, 160};
    std::size_t mMaxLength = 0;
    float mPadding = kPadding;
    bool mTouchEnabled = true;
    bool mEditing = false;
    EditBoxDelegate* mDelegate = nullptr;
    Ref<TouchListener> mListener;
};

}  // namespace engine
