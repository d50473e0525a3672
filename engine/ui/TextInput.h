#pragma once

#include <glm/glm.hpp>

#include <functional>
#include <string>

union SDL_Event;

namespace engine {

// What typed text goes to: the one field that has the focus.
class TextField {
public:
    virtual ~TextField() = default;
    virtual void insertText(const std::string& utf8) = 0;
    // Text the input method is still composing; empty when it has none.
    virtual void setComposingText(const std::string& utf8) = 0;
    virtual void deleteBackward() = 0;
    // The return key, and a touch outside the field: both end the edit.
    virtual void submit() = 0;
    virtual bool containsPoint(glm::vec2 world) const = 0;
};

// Keyboard text for the focused field. The host hands its window's text events to handleEvent; tests and tools
// type through the other entry points. While a field has the focus the system's input method is on, and a touch
// that begins outside the field ends its edit before any listener hears that touch.
class TextInput {
public:
    static TextInput& instance();

    void focus(TextField* field);
    // Drops the focus if `field` has it.
    void blur(TextField* field);
    TextField* focused() const { return mFocused; }

    // Answers whether the event was text input for the focused field (text, composition, backspace, return,
    // Ctrl+V), which the caller then leaves alone.
    bool handleEvent(const SDL_Event& event);
    void type(const std::string& utf8);
    void compose(const std::string& utf8);
    void backspace();
    void enter();
    // Inserts the clipboard's text, up to its first line break.
    void paste();
    // Where the system's clipboard is read; tests replace it.
    void setClipboard(std::function<std::string()> clipboard) { mClipboard = std::move(clipboard); }

private:
    TextInput();
    void touchBegan(glm::vec2 location);
    TextField* mFocused = nullptr;
    std::function<std::string()> mClipboard;
};

}  // namespace engine
