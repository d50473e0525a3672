#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/input/EventDispatcher.h"
#include "engine/render/GLContext.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/RenderTarget.h"

union SDL_Event;

namespace host {

// What the desktop reports to the game, in design units (y up from the bottom-left of the design area).
// The mouse is one finger (id 0) and the fingers on a touch screen are the others (ids from 1): the touches of
// one event come together, and a move carries every finger down, as a phone reports them. Escape is the back key.
struct WindowEvents {
    enum class TouchPhase { Began, Moved, Ended, Cancelled };
    static constexpr int kBackKey = 6;
    static constexpr int kMouse = 0;

    std::function<void(TouchPhase, const std::vector<engine::TouchPoint>&)> touches;
    std::function<void(glm::vec2 at, float steps)> wheel;  // positive steps scroll up, away from the user
    std::function<void(int key)> keyPressed, keyReleased;
    std::function<void()> enterBackground, enterForeground;
    // Closing the window, SIGINT or SIGTERM: runs after enterBackground.
    std::function<void()> quit;
    // Text typed (or pasted with Ctrl+V) while text input is on, and the input method's composing text with
    // its cursor, empty when composition ends.
    std::function<void(const std::string&)> textInput;
    std::function<void(const std::string& composing, int cursor)> textEditing;
    // Every raw event.
    std::function<void(const SDL_Event&)> raw;
};

// The game's window: an OpenGL ES 2 surface that opens at a size fitting the screen, keeps the design area
// letter-boxed when resized, and draws at the real pixel density. The game drives the loop:
//
//     while (window.processEvents()) {
//         if (window.inBackground()) { window.waitForEvents(); continue; }
//         director.drawScene(window.beginFrame());
//         window.endFrame();
//     }
//
// Under SDL_VIDEODRIVER=offscreen nothing is shown and frames go to an off-screen framebuffer of the same size.
class DesktopWindow {
public:
    struct Options {
        std::string title = "";
        glm::vec2 designSize{640, 1136};
        // Part of the usable screen height the window may take when it opens.
        float screenShare = 0.9f;
    };

    // Null with the reason in error when no window or GL ES 2 context can be made.
    static std::unique_ptr<DesktopWindow> open(const Options& options, std::string* error = nullptr);
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    WindowEvents& events() { return mEvents; }

    // Dispatches waiting events; false once the game is to end. The fingers' moves among them are reported once,
    // together, when the queue is empty.
    bool processEvents();
    void handle(const SDL_Event& event);
    // Sleeps until an event arrives (or a short while passes), for a minimised window.
    void waitForEvents();
    void requestQuit();
    bool quitRequested() const { return mQuit; }
    // Whether SIGINT or SIGTERM has come since the window opened, for a loop that handles no events.
    static bool terminationSignalled();
    bool inBackground() const { return mBackground; }

    // Text input through the system's input method; the area (design units) is where the composing text
    // shows, so that the candidate window opens beside it.
    void startTextInput(const engine::Rect& area);
    void stopTextInput();
    bool textInputActive() const { return mTextInput; }

    engine::GLRenderer& beginFrame();
    void endFrame();
    engine::GLRenderer& renderer() { return *mRenderer; }

    // Window points (SDL's mouse coordinates) to design units.
    glm::vec2 toDesign(glm::vec2 windowPoint) const;
    glm::ivec2 windowSize() const;
    glm::ivec2 framebufferSize() const;
    const engine::Viewport& viewport() const { return mViewport; }
    bool offscreen() const { return mTarget != nullptr; }

private:
    DesktopWindow() = default;
    void updateViewport();
    void cancelTouch();
    // SDL's left button stays down when its release went to no window of ours (the window was hidden while it
    // was held), and SDL then drops the next press as no change: that press is found from the pointer itself.
    void checkForLostRelease();
    void findDroppedPress();
    void reportTouches(WindowEvents::TouchPhase phase, const std::vector<engine::TouchPoint>& touches);
    void handleFinger(const SDL_Event& event);
    // Reports the fingers' moves since the last report, with every finger down.
    void flushFingerMoves();
    void goToBackground();
    void comeToForeground();

    Options mOptions;
    std::unique_ptr<engine::GLContext> mContext;
    std::unique_ptr<engine::GLRenderer> mRenderer;
    std::unique_ptr<engine::RenderTarget> mTarget;
    engine::Viewport mViewport;
    WindowEvents mEvents;
    bool mQuit = false;
    bool mBackground = false;
    bool mTouching = false;
    // SDL holds the left button down that the pointer has let go: its next press will not come.
    bool mPressWillBeDropped = false;
    // The touch screen's fingers down by SDL's id: the game's id and where the finger is now.
    std::map<std::int64_t, engine::TouchPoint> mFingers;
    bool mFingersMoved = false;
    bool mTextInput = false;
};

}  // namespace host
