/*
 * Routes typed text, composition, editing keys and pastes to the one field in mFocused; with no
 * field focused they do nothing. An edit ends through the field's submit, on return, on a touch
 * outside it or when another field takes the focus, while blur drops the focus without submitting.
 */
#include "engine/ui/TextInput.h"

#include <SDL.h>

#include "engine/scene/Director.h"

namespace engine {

namespace {
// Without SDL's video system the clipboard reads as empty and the input method is left alone,
// while type and the other entry points still work.
bool hasWindowSystem() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }

std::string systemClipboard() {
    if (!hasWindowSystem() || !SDL_HasClipboardText()) return {};
    char* text = SDL_GetClipboardText();
    std::string result = text ? text : "";
    SDL_free(text);
    return result;
}
}  // namespace

TextInput& TextInput::instance() {
    static TextInput input;
    return input;
}

TextInput::TextInput() : mClipboard(systemClipboard) {}

void TextInput::focus(TextField* field) {
    if (mFocused == field) return;
    // The old field is submitted while it still has the focus, so a blur made from its submit
    // takes effect before the new field is set.
    if (mFocused) mFocused->submit();
    mFocused = field;
    Director::instance().eventDispatcher().setTouchBeganObserver([this](glm::vec2 at) { touchBegan(at); });
    if (hasWindowSystem()) SDL_StartTextInput();
}

void TextInput::blur(TextField* field) {
    // A late blur from a field that has already lost the focus must not stop input for its
    // successor.
    if (!field || mFocused != field) return;
    mFocused = nullptr;
    if (hasWindowSystem()) SDL_StopTextInput();
}

void TextInput::touchBegan(glm::vec2 location) {
    if (mFocused && !mFocused->containsPoint(location)) mFocused->submit();
}

void TextInput::type(const std::string& utf8) {
    if (mFocused) mFocused->insertText(utf8);
}

void TextInput::compose(const std::string& utf8) {
    if (mFocused) mFocused->setComposingText(utf8);
}

void TextInput::backspace() {
    if (mFocused) mFocused->deleteBackward();
}

void TextInput::enter() {
    if (mFocused) mFocused->submit();
}

void TextInput::paste() {
    if (!mFocused || !mClipboard) return;
    std::string text = mClipboard();
    // "ab\r\ncd" gives "ab"; without a break find_first_of answers npos and the whole text stays.
    text = text.substr(0, text.find_first_of("\r\n"));
    if (!text.empty()) mFocused->insertText(text);
}

bool TextInput::handleEvent(const SDL_Event& event) {
    if (!mFocused) return false;
    switch (event.type) {
        case SDL_TEXTINPUT:
            type(event.text.text);
            return true;
        case SDL_TEXTEDITING:
            compose(event.edit.text);
            return true;
        case SDL_KEYDOWN: {
            const auto key = event.key.keysym.sym;
            if (key == SDLK_BACKSPACE) {
                backspace();
            } else if (key == SDLK_RETURN || key == SDLK_KP_ENTER) {
                // A held return key submits once, but its repeats still count as handled.
                if (!event.key.repeat) enter();
            } else if (key == SDLK_v && (event.key.keysym.mod & KMOD_CTRL)) {
                paste();
            } else {
                return false;
            }
            return true;
        }
        default:
            return false;
    }
}

}  // namespace engine
