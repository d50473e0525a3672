/*
 * Owns the SDL window with its GL context and turns SDL events into the game's touches, keys, text
 * and background changes. Each turn of the loop drains the queue through handle, then reports the
 * gathered finger moves, looks for mouse presses SDL swallowed and takes up a termination signal.
 * Mouse and fingers keep separate state but share one way out, reportTouches, in design units. The
 * viewport links window points, framebuffer pixels and design units, and is refreshed on resizing
 * and at each frame's start. Drawing goes between beginFrame and endFrame.
 */
#include "host/window/DesktopWindow.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <csignal>
#include <cstring>
#include <utility>

#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/text/BitmapFont.h"
#include "engine/text/Font.h"
#include "engine/text/GlyphPages.h"
#include "engine/ui/TextInput.h"

namespace host {

namespace {
// Also bounds how long a signal goes unnoticed while the loop sleeps in waitForEvents.
constexpr int kWaitMilliseconds = 100;
constexpr int kSwapWithVerticalSync = 1;

// SIGINT and SIGTERM only set this; the loop turns it into a quit request.
std::atomic<bool> gSignalled{false};

// A handler may interrupt any code, so it does no more than store a flag; calling SDL or the game
// from here could deadlock.
void onSignal(int) { gSignalled = true; }

void catchTerminationSignals() {
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

// Gives a meaningful answer only once SDL's video is initialised; before that the driver is null
// and the result false.
bool offscreenDriver() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::strcmp(driver, "offscreen") == 0;
}

// The largest window of the design's aspect ratio that fits the usable screen share.
glm::ivec2 fittingSize(glm::vec2 design, float share) {
    SDL_Rect usable{0, 0, int(design.x), int(design.y)};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return glm::ivec2(design);
    // With 1920 by 1040 usable, a share of 0.9 and a 640 by 1136 design, the limits are 2.7 and
    // 0.824, so the window is 527 by 936. The 1 keeps it from opening larger than the design.
    const float scale = std::min({1.0f, usable.w * share / design.x, usable.h * share / design.y});
    return {int(std::lround(design.x * scale)), int(std::lround(design.y * scale))};
}
}  // namespace

std::unique_ptr<DesktopWindow> DesktopWindow::open(const Options& options, std::string* error) {
    // Set before SDL starts, so that SDL installs no handlers of its own and the ones below
    // receive the signals.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The click that brings the window to the front is a tap like any other, as a finger's first touch is.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // Skipped when video already runs, so another window can be opened in the same process.
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        if (error) *error = std::string("no video device: ") + SDL_GetError();
        return nullptr;
    }
    // SDL applies GL attributes when a window is created, so they must be requested before
    // SDL_CreateWindow.
    engine::GLContext::requestAttributes();
    const bool offscreen = offscreenDriver();
    const glm::ivec2 size =
        offscreen ? glm::ivec2(options.designSize) : fittingSize(options.designSize, options.screenShare);
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                         (offscreen ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    SDL_Window* sdlWindow =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y, flags);
    if (!sdlWindow) {
        if (error) *error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    catchTerminationSignals();
    // A signal left over from an earlier window must not close this one.
    gSignalled = false;
    auto window = std::unique_ptr<DesktopWindow>(new DesktopWindow());
    window->mOptions = options;
    window->mContext = engine::GLContext::createFor(sdlWindow, error);
    if (!window->mContext) {
        // The destructor finds the SDL window through the context. Without a context it would find
        // none, so the window is destroyed here.
        SDL_DestroyWindow(sdlWindow);
        return nullptr;
    }
    SDL_GL_SetSwapInterval(kSwapWithVerticalSync);
    SDL_StopTextInput();  // SDL starts with it on; edit boxes switch it on when they take the focus
    window->mRenderer = std::make_unique<engine::GLRenderer>();
    if (offscreen) window->mTarget = std::make_unique<engine::RenderTarget>(size);
    window->updateViewport();
    return window;
}

// Works from the inside out: GL objects and caches first, then the context they live in, then the
// window the context was made for. The SDL window is noted at the start because it cannot be asked
// for once the context is gone.
DesktopWindow::~DesktopWindow() {
    SDL_Window* sdlWindow = mContext ? mContext->window() : nullptr;
    mTarget.reset();
    mRenderer.reset();
    // The cached pictures and glyphs live in this context and go with it; a later window loads them again rather
    // than drawing with names that its own context hands out anew.
    engine::SpriteFrameCache::instance().removeAll();
    engine::TextureCache::instance().removeAll();
    engine::Font::purge();
    engine::BitmapFont::purge();
    engine::GlyphPages::instance().clear();
    mContext.reset();
    if (sdlWindow) SDL_DestroyWindow(sdlWindow);
}

glm::ivec2 DesktopWindow::windowSize() const {
    glm::ivec2 size;
    SDL_GetWindowSize(mContext->window(), &size.x, &size.y);
    return size;
}

// Counted in pixels, which on a dense display are more than the points of windowSize.
glm::ivec2 DesktopWindow::framebufferSize() const {
    if (mTarget) return mTarget->size();
    glm::ivec2 size;
    SDL_GL_GetDrawableSize(mContext->window(), &size.x, &size.y);
    return size;
}

// Also publishes the design size and pixel scale through the shared engine display, so code
// outside this class sees the same values.
void DesktopWindow::updateViewport() {
    mViewport = engine::Viewport::letterbox(framebufferSize(), mOptions.designSize);
    engine::display().designSize = mOptions.designSize;
    engine::display().pixelScale = mViewport.pixelsPerUnit();
}

glm::vec2 DesktopWindow::toDesign(glm::vec2 windowPoint) const {
    const glm::vec2 window = windowSize(), framebuffer = framebufferSize();
    // Points become pixels first. With an 800 by 1136 window, a 1600 by 2272 framebuffer, an area
    // starting at 160, 0 and 2 pixels per unit, the point 400, 0 becomes pixel 800, 0 and then
    // design 320, 1136. The maximum avoids a division by zero for an empty window. Points on the
    // bars give values outside the design area.
    const glm::vec2 pixels = windowPoint * (framebuffer / glm::max(window, glm::vec2(1)));
    const float scale = mViewport.pixelsPerUnit();
    // Window rows go down, design units go up.
    return {(pixels.x - mViewport.area.x) / scale, (framebuffer.y - pixels.y - mViewport.area.y) / scale};
}

bool DesktopWindow::processEvents() {
    SDL_Event event;
    while (!mQuit && SDL_PollEvent(&event)) handle(event);
    // Three moves of one finger in this pass become one report with the last position.
    flushFingerMoves();
    // Acts on a loss noticed in an earlier pass; the check after it looks for a new one.
    findDroppedPress();
    checkForLostRelease();
    // The exchange takes the signal, so it causes one request.
    if (gSignalled.exchange(false)) requestQuit();
    return !mQuit;
}

void DesktopWindow::waitForEvents() {
    SDL_Event event;
    // Handles at most one event; the rest of the queue is left to processEvents.
    if (SDL_WaitEventTimeout(&event, kWaitMilliseconds)) handle(event);
    if (gSignalled.exchange(false)) requestQuit();
}

// Reads without clearing: true until processEvents or waitForEvents takes the signal.
bool DesktopWindow::terminationSignalled() { return gSignalled; }

// The order matters to the game: touches are cancelled, then it is told to enter the background,
// and only then to quit. In a window already in the background the second step reports nothing.
// Further requests have no effect.
void DesktopWindow::requestQuit() {
    if (mQuit) return;
    cancelTouch();
    goToBackground();
    mQuit = true;
    if (mEvents.quit) mEvents.quit();
}

void DesktopWindow::cancelTouch() {
    using Phase = WindowEvents::TouchPhase;
    // State is cleared before the report, so a handler that comes back here does not cancel the
    // same touch twice. The position 0, 0 is only a filler. A release that arrives later finds no
    // touch and is ignored.
    if (mTouching) {
        mTouching = false;
        SDL_CaptureMouse(SDL_FALSE);
        reportTouches(Phase::Cancelled, {{WindowEvents::kMouse, {0, 0}}});
    }
    if (mFingers.empty()) return;
    std::vector<engine::TouchPoint> fingers;
    for (const auto& [finger, touch] : mFingers) fingers.push_back(touch);
    mFingers.clear();
    mFingersMoved = false;
    reportTouches(Phase::Cancelled, fingers);
}

void DesktopWindow::checkForLostRelease() {
    // SDL's own mouse follows the fingers too; it is not the pointer then.
    if (mTouching || mPressWillBeDropped || mBackground || !mFingers.empty()) return;
    // Example: the button is held while the window is hidden, the touch is cancelled, and the
    // release goes elsewhere. Back in view, SDL still says down while the system says up, which
    // marks the next press as one SDL will drop.
    if (!(SDL_GetMouseState(nullptr, nullptr) & SDL_BUTTON_LMASK)) return;
    // Where the system cannot say, SDL answers with its own state and nothing is taken for lost.
    mPressWillBeDropped = !(SDL_GetGlobalMouseState(nullptr, nullptr) & SDL_BUTTON_LMASK);
}

void DesktopWindow::findDroppedPress() {
    if (!mPressWillBeDropped || mTouching || mBackground || !mFingers.empty()) return;
    // The button is down again although SDL sent no event: this is the dropped press. It begins at
    // SDL's mouse position, and its release then arrives as an ordinary button event.
    if (!(SDL_GetGlobalMouseState(nullptr, nullptr) & SDL_BUTTON_LMASK)) return;
    int x = 0, y = 0;
    SDL_GetMouseState(&x, &y);
    mPressWillBeDropped = false;
    mTouching = true;
    reportTouches(WindowEvents::TouchPhase::Began, {{WindowEvents::kMouse, toDesign({float(x), float(y)})}});
}

void DesktopWindow::reportTouches(WindowEvents::TouchPhase phase, const std::vector<engine::TouchPoint>& touches) {
    if (mEvents.touches) mEvents.touches(phase, touches);
}

void DesktopWindow::handleFinger(const SDL_Event& event) {
    using Phase = WindowEvents::TouchPhase;
    const SDL_TouchFingerEvent& finger = event.tfinger;
    // SDL gives a finger's place as a share of the window's width and height.
    const glm::vec2 at = toDesign(glm::vec2(finger.x, finger.y) * glm::vec2(windowSize()));
    auto found = mFingers.find(finger.fingerId);
    switch (event.type) {
        case SDL_FINGERDOWN: {
            if (found != mFingers.end()) return;
            // Earlier moves go out first, so that no move report includes a finger whose beginning
            // has not been reported.
            flushFingerMoves();
            // The lowest id no other finger holds.
            int id = WindowEvents::kMouse + 1;
            while (
                std::any_of(mFingers.begin(), mFingers.end(), [id](const auto& each) { return each.second.id == id; }))
                ++id;
            mFingers[finger.fingerId] = {id, at};
            reportTouches(Phase::Began, {{id, at}});
            break;
        }
        case SDL_FINGERMOTION:
            if (found == mFingers.end()) return;
            found->second.location = at;
            // Only noted here; flushFingerMoves reports it with the others.
            mFingersMoved = true;
            break;
        case SDL_FINGERUP: {
            if (found == mFingers.end()) return;
            // Pending moves are sent while this finger is still in the map, so its last move comes
            // before its end.
            flushFingerMoves();
            const engine::TouchPoint lifted{found->second.id, at};
            mFingers.erase(found);
            reportTouches(Phase::Ended, {lifted});
            break;
        }
        default:
            break;
    }
}

void DesktopWindow::flushFingerMoves() {
    if (!mFingersMoved) return;
    mFingersMoved = false;
    std::vector<engine::TouchPoint> fingers;
    for (const auto& [finger, touch] : mFingers) fingers.push_back(touch);
    reportTouches(WindowEvents::TouchPhase::Moved, fingers);
}

// SDL may send both minimised and hidden for one action; the flag lets only the first through.
// comeToForeground does the same for the way back.
void DesktopWindow::goToBackground() {
    if (mBackground) return;
    mBackground = true;
    if (mEvents.enterBackground) mEvents.enterBackground();
}

void DesktopWindow::comeToForeground() {
    if (!mBackground) return;
    mBackground = false;
    if (mEvents.enterForeground) mEvents.enterForeground();
}

void DesktopWindow::handle(const SDL_Event& event) {
    if (mEvents.raw) mEvents.raw(event);
    // Typing, composing and pasting go to the focused text field.
    if (engine::TextInput::instance().handleEvent(event)) return;
    using Phase = WindowEvents::TouchPhase;
    auto touch = [&](Phase phase, int x, int y) {
        reportTouches(phase, {{WindowEvents::kMouse, toDesign({float(x), float(y)})}});
    };
    switch (event.type) {
        case SDL_QUIT:
            requestQuit();
            break;
        case SDL_MOUSEBUTTONDOWN:
            // SDL also makes mouse events from touches. They are skipped by their device id, or
            // one finger would count as two touches.
            if (event.button.button != SDL_BUTTON_LEFT || mTouching || event.button.which == SDL_TOUCH_MOUSEID) break;
            mTouching = true;
            // Capturing keeps motion and release coming when the pointer is dragged outside the
            // window.
            SDL_CaptureMouse(SDL_TRUE);
            touch(Phase::Began, event.button.x, event.button.y);
            break;
        case SDL_MOUSEMOTION:
            if (mTouching && event.motion.which != SDL_TOUCH_MOUSEID)
                touch(Phase::Moved, event.motion.x, event.motion.y);
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button != SDL_BUTTON_LEFT || event.button.which == SDL_TOUCH_MOUSEID) break;
            // A click whose press SDL dropped, both ends between two frames.
            if (std::exchange(mPressWillBeDropped, false) && !mTouching) {
                touch(Phase::Began, event.button.x, event.button.y);
                mTouching = true;
            }
            if (!mTouching) break;
            mTouching = false;
            SDL_CaptureMouse(SDL_FALSE);
            touch(Phase::Ended, event.button.x, event.button.y);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            handleFinger(event);
            break;
        case SDL_MOUSEWHEEL: {
            int x = 0, y = 0;
            SDL_GetMouseState(&x, &y);
            // A flipped wheel reports the opposite sign, so -1 becomes 1. Purely sideways
            // scrolling gives 0 and is not reported.
            const float steps = event.wheel.preciseY * (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1);
            if (mEvents.wheel && steps != 0) mEvents.wheel(toDesign({float(x), float(y)}), steps);
            break;
        }
        case SDL_TEXTINPUT:
            if (mTextInput && mEvents.textInput) mEvents.textInput(event.text.text);
            break;
        case SDL_TEXTEDITING:
            if (mTextInput && mEvents.textEditing) mEvents.textEditing(event.edit.text, event.edit.start);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const bool paste = event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_v &&
                               (event.key.keysym.mod & KMOD_CTRL) && mTextInput;
            if (paste && SDL_HasClipboardText() && mEvents.textInput) {
                char* text = SDL_GetClipboardText();
                mEvents.textInput(text);
                // SDL hands the clipboard text over to the caller, who has to free it.
                SDL_free(text);
            }
            // Repeats are dropped, so holding Escape gives one press and one release.
            if (event.key.keysym.sym != SDLK_ESCAPE || event.key.repeat) break;
            auto& handler = event.type == SDL_KEYDOWN ? mEvents.keyPressed : mEvents.keyReleased;
            if (handler) handler(WindowEvents::kBackKey);
            break;
        }
        case SDL_WINDOWEVENT:
            // Events of windows closed before this one opened may still wait in the queue.
            if (event.window.windowID != 0 && event.window.windowID != SDL_GetWindowID(mContext->window())) break;
            switch (event.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    // The game hears its touches end before it is told to pause.
                    cancelTouch();
                    goToBackground();
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                    comeToForeground();
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    updateViewport();
                    break;
                case SDL_WINDOWEVENT_CLOSE:
                    requestQuit();
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
}

void DesktopWindow::startTextInput(const engine::Rect& area) {
    // Design units (y up) to window points (y down).
    const glm::vec2 window = windowSize(), framebuffer = framebufferSize();
    // The reverse of toDesign. With the numbers used there a unit is one point and the area starts
    // 80 points in.
    const float toPoints = mViewport.pixelsPerUnit() * window.x / std::max(framebuffer.x, 1.0f);
    const glm::vec2 origin =
        glm::vec2(mViewport.area.x, mViewport.area.y) * window / glm::max(framebuffer, glm::vec2(1));
    // SDL wants the upper edge, hence y plus height: an area at 0, 0 of 640 by 100 lands at 80,
    // 1036 in a window 1136 high.
    SDL_Rect rect{int(origin.x + area.x * toPoints), int(window.y - origin.y - (area.y + area.height) * toPoints),
                  int(area.width * toPoints), int(area.height * toPoints)};
    SDL_SetTextInputRect(&rect);
    SDL_StartTextInput();
    mTextInput = true;
}

void DesktopWindow::stopTextInput() {
    SDL_StopTextInput();
    mTextInput = false;
}

// The target has to be bound in the current context before the renderer begins.
engine::GLRenderer& DesktopWindow::beginFrame() {
    mContext->makeCurrent();
    if (mTarget)
        mTarget->bind();
    else
        engine::RenderTarget::bindDefault();
    updateViewport();
    mRenderer->beginFrame(mViewport);
    return *mRenderer;
}

void DesktopWindow::endFrame() {
    mRenderer->endFrame();
    // An off-screen frame is not swapped; it stays in the target.
    if (!mTarget) mContext->swap();
}

}  // namespace host
