/*
 * Feeds SDL events to an off-screen window and checks what it makes of them: touches, wheel, keys,
 * text, background and quit. The fixture's callbacks write a line of text each into mLog, so a
 * test compares both content and order. Events go in directly through handle(), or through SDL's
 * queue and processEvents() where the handling of a whole pass or its return value matters. The
 * last tests draw and read pixels back, one of them across two windows to check that pictures are
 * loaded anew.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>

#include "engine/render/TextureCache.h"
#include "engine/storage/FileUtils.h"
#include "host/window/DesktopWindow.h"

namespace host {
namespace {

using Phase = WindowEvents::TouchPhase;

// The zeroed event leaves `which` at 0, so it counts as a real mouse and not as one SDL made from
// a finger.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event event{};
    event.type = type;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    return event;
}

SDL_Event mouseMotion(int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

SDL_Event windowEvent(SDL_WindowEventID id) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = id;
    return event;
}

// No modifier is set; a test that needs Ctrl adds it to the returned event.
SDL_Event key(Uint32 type, SDL_Keycode code) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = code;
    return event;
}

class DesktopWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        mWindow = DesktopWindow::open({}, &error);
        ASSERT_TRUE(mWindow) << error;
        auto& events = mWindow->events();
        // One call is one line, however many touches it carries. A finger is written with its id,
        // as in "moved #1 40,568 #2 560,568"; the mouse has none, as in "began 100,1000".
        events.touches = [this](Phase phase, const std::vector<engine::TouchPoint>& touches) {
            std::string line = name(phase);
            for (const auto& touch : touches)
                line +=
                    (touch.id == WindowEvents::kMouse ? "" : " #" + std::to_string(touch.id)) + at2s(touch.location);
            mLog.push_back(line);
        };
        events.wheel = [this](glm::vec2 at, float steps) {
            mLog.push_back("wheel " + std::to_string(int(steps)) + at2s(at));
        };
        events.keyPressed = [this](int code) { mLog.push_back("press " + std::to_string(code)); };
        events.keyReleased = [this](int code) { mLog.push_back("release " + std::to_string(code)); };
        events.enterBackground = [this] { mLog.push_back("background"); };
        events.enterForeground = [this] { mLog.push_back("foreground"); };
        events.quit = [this] { mLog.push_back("quit"); };
    }

    static std::string name(Phase phase) {
        switch (phase) {
            case Phase::Began:
                return "began";
            case Phase::Moved:
                return "moved";
            case Phase::Ended:
                return "ended";
            case Phase::Cancelled:
                return "cancelled";
        }
        return "";
    }
    // Drops the fraction, so the tests choose positions that come out as whole numbers.
    static std::string at2s(glm::vec2 at) { return " " + std::to_string(int(at.x)) + "," + std::to_string(int(at.y)); }

    std::unique_ptr<DesktopWindow> mWindow;
    std::vector<std::string> mLog;
};

using Log = std::vector<std::string>;

TEST_F(DesktopWindowTest, OffscreenWindowHasTheDesignSize) {
    EXPECT_TRUE(mWindow->offscreen());
    EXPECT_EQ(mWindow->framebufferSize(), glm::ivec2(640, 1136));
    EXPECT_EQ(mWindow->viewport().area.width, 640);
    EXPECT_EQ(engine::display().pixelScale, 1);
}

// SDL counts y from the top, the design from the bottom: 136 becomes 1136 - 136 = 1000, 236
// becomes 900 and 1036 becomes 100. Motion without the left button down and the press of the right
// button leave no line.
TEST_F(DesktopWindowTest, MouseIsOneFingerInDesignUnitsWithYUp) {
    for (const auto& event : {mouseMotion(5, 5), mouseButton(SDL_MOUSEBUTTONDOWN, 100, 136),
                              mouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_RIGHT), mouseMotion(110, 236),
                              mouseButton(SDL_MOUSEBUTTONUP, 120, 1036), mouseMotion(7, 7)})
        mWindow->handle(event);
    EXPECT_EQ(mLog, (Log{"began 100,1000", "moved 110,900", "ended 120,100"}));
}

// A touch screen's fingers as SDL reports them, one event each, in shares of the window's size.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    // The shares count y downwards too: 0.25 of 1136 is 284 from the top, so 852 in the design,
    // and 1.0 is the bottom edge, 0.
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = id;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

// Each finger is a touch of its own; the moves waiting in one pass of the queue come as one event with every
// finger down, and the mouse that SDL makes of a finger is left out.
TEST_F(DesktopWindowTest, FingersAreTouchesAndTheirMovesComeTogether) {
    auto push = [](std::initializer_list<SDL_Event> events) {
        // The list's elements are const and SDL_PushEvent wants a changeable event, hence the
        // copy; SDL copies it again into its queue.
        for (SDL_Event event : events) SDL_PushEvent(&event);
    };
    SDL_Event fromTouch = mouseButton(SDL_MOUSEBUTTONDOWN, 320, 568);
    // This mark is how the window tells SDL's made-up mouse press from a real one; without it the
    // log would hold a third "began".
    fromTouch.button.which = SDL_TOUCH_MOUSEID;
    // SDL's ids 70 and 71 become touches 1 and 2, at 0.25 * 640 = 160 and 0.75 * 640 = 480.
    push({finger(SDL_FINGERDOWN, 70, 0.25f, 0.5f), fromTouch, finger(SDL_FINGERDOWN, 71, 0.75f, 0.5f)});
    mWindow->processEvents();
    // Finger 70 moves twice in this pass and only its last place counts: 0.0625 * 640 = 40. Finger
    // 71 lands at 0.875 * 640 = 560, and both share one line.
    push({finger(SDL_FINGERMOTION, 70, 0.125f, 0.5f), finger(SDL_FINGERMOTION, 71, 0.875f, 0.5f),
          finger(SDL_FINGERMOTION, 70, 0.0625f, 0.5f)});
    mWindow->processEvents();
    // The waiting move has to go out before the finger is lifted, or the game would hear of the
    // lift first. Number 1 is then free, and finger 72 takes it.
    push({finger(SDL_FINGERMOTION, 71, 0.75f, 0.25f), finger(SDL_FINGERUP, 70, 0.0625f, 0.5f),
          finger(SDL_FINGERDOWN, 72, 0.5f, 1.0f)});
    mWindow->processEvents();
    EXPECT_EQ(mLog, (Log{"began #1 160,568", "began #2 480,568", "moved #1 40,568 #2 560,568",
                         "moved #1 40,568 #2 480,852", "ended #1 40,568", "began #1 320,0"}));
    mLog.clear();
    // Minimising cancels the fingers still down in one event, the one that has been down longer
    // first, before the background call.
    mWindow->handle(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
    EXPECT_EQ(mLog, (Log{"cancelled #2 480,852 #1 320,0", "background"}));
}

TEST_F(DesktopWindowTest, WheelEscapeAndMinimising) {
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 2;
    wheel.wheel.preciseY = 2;
    // Seven events leave five lines: releasing a key the window does not pass on says nothing, and
    // neither does the second minimising.
    for (const auto& event : {wheel, key(SDL_KEYDOWN, SDLK_ESCAPE), key(SDL_KEYUP, SDLK_ESCAPE), key(SDL_KEYUP, SDLK_a),
                              windowEvent(SDL_WINDOWEVENT_MINIMIZED), windowEvent(SDL_WINDOWEVENT_MINIMIZED),
                              windowEvent(SDL_WINDOWEVENT_RESTORED)})
        mWindow->handle(event);
    ASSERT_EQ(mLog.size(), 5u);
    // Only the start is compared, because the event built here sets no place for the wheel.
    EXPECT_EQ(mLog[0].substr(0, 8), "wheel 2 ");
    EXPECT_EQ((Log{mLog.begin() + 1, mLog.end()}), (Log{"press 6", "release 6", "background", "foreground"}));
}

TEST_F(DesktopWindowTest, TextArrivesOnlyWhileTextInputIsOn) {
    mWindow->events().textInput = [this](const std::string& text) { mLog.push_back("text " + text); };
    mWindow->events().textEditing = [this](const std::string& text, int cursor) {
        mLog.push_back("editing " + text + " " + std::to_string(cursor));
    };
    auto typed = [](const char* text) {
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        // The event holds the text in a fixed array; snprintf cuts what does not fit and always
        // ends it with a zero.
        std::snprintf(event.text.text, sizeof event.text.text, "%s", text);
        return event;
    };
    SDL_Event composing{};
    composing.type = SDL_TEXTEDITING;
    std::snprintf(composing.edit.text, sizeof composing.edit.text, "%s", "はな");
    // The cursor counts characters, not bytes: はな is two characters but six bytes in UTF-8.
    composing.edit.start = 2;
    SDL_Event paste = key(SDL_KEYDOWN, SDLK_v);
    paste.key.keysym.mod = KMOD_LCTRL;
    SDL_SetClipboardText("貼り付け");
    const bool clipboard = SDL_HasClipboardText();

    // "a" comes before the input starts and "b" after it stops, so neither reaches the log. In
    // between, Ctrl+V arrives through textInput like typed text.
    mWindow->handle(typed("a"));
    mWindow->startTextInput({100, 500, 440, 60});
    for (const auto& event : {typed("花"), composing, paste}) mWindow->handle(event);
    mWindow->stopTextInput();
    mWindow->handle(typed("b"));
    Log expected{"text 花", "editing はな 2"};
    if (clipboard) expected.push_back("text 貼り付け");  // the off-screen driver may have no clipboard
    EXPECT_EQ(mLog, expected);
}

TEST_F(DesktopWindowTest, ClosingRunsTheBackgroundHandlingOnceThenQuits) {
    // The button is still held when the window closes, so the touch must be cancelled before the
    // background handling; quit comes last, and processEvents returns false to end the loop.
    mWindow->handle(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(mWindow->processEvents());
    EXPECT_EQ(mLog, (Log{"began 10,1126", "cancelled 0,0", "background", "quit"}));

    mLog.clear();
    mWindow->handle(windowEvent(SDL_WINDOWEVENT_CLOSE));
    EXPECT_TRUE(mLog.empty()) << "a second request changes nothing";
}

TEST_F(DesktopWindowTest, MinimisedWindowQuitsWithoutASecondBackgroundCall) {
    // The background handling has already run here, so the quit must not run it again.
    mWindow->handle(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
    std::raise(SIGTERM);  // SDL turns the signal into a quit event
    EXPECT_FALSE(mWindow->processEvents());
    EXPECT_EQ(mLog, (Log{"background", "quit"}));
}

TEST_F(DesktopWindowTest, DrawsFramesIntoItsSurface) {
    auto& renderer = mWindow->beginFrame();
    engine::Color4B red{255, 0, 0, 255};
    const engine::Vertex quad[4] = {
        {{0, 0}, {0, 0}, red}, {{640, 0}, {0, 0}, red}, {{0, 568}, {0, 0}, red}, {{640, 568}, {0, 0}, red}};
    renderer.drawQuads(nullptr, quad, 1);
    mWindow->endFrame();
    // Four bytes a pixel, red first, with the top row first. The quad fills the lower half, y 0 to
    // 568, so the bottom row starts at byte 1135 * 640 * 4 = 2905600 with red 255, while byte 0
    // has no red.
    const auto pixels = renderer.readArea();
    const auto area = mWindow->viewport().area;
    const std::size_t bottomRow = std::size_t(area.height - 1) * std::size_t(area.width) * 4, topRow = 0;
    EXPECT_EQ(pixels[bottomRow], 255);
    EXPECT_EQ(pixels[topRow], 0);
}

// A window's pictures live in its GL context. The next window (the driver opens one per game) must load them anew:
// drawing the first window's texture names would show whatever its own context has given those names since.
TEST_F(DesktopWindowTest, ALaterWindowLoadsItsPicturesAgain) {
    const auto folder = std::filesystem::temp_directory_path() / ("vendra-window-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "images");
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 0, 0, 255, 255));
    ASSERT_EQ(IMG_SavePNG(surface, (folder / "images" / "blue.png").c_str()), 0);
    SDL_FreeSurface(surface);
    engine::FileUtils::instance().setAssetRoot(folder.string());

    ASSERT_TRUE(engine::TextureCache::instance().texture("blue.png"));
    // Closed before the next one opens; assigning alone would open the second window while the
    // first still lived.
    mWindow.reset();
    std::string error;
    mWindow = DesktopWindow::open({}, &error);
    ASSERT_TRUE(mWindow) << error;
    // A texture of the new context, which may well get the name the blue picture had.
    const std::uint8_t red[4] = {255, 0, 0, 255};
    engine::Ref<engine::GLTexture> other = new engine::GLTexture();
    // Gives back the reference the object was made with, which leaves the Ref as its only owner.
    other->release();
    other->init(1, 1, red);

    auto& renderer = mWindow->beginFrame();
    const engine::Color4B white{};
    // Covers the whole window, with v running from 1 at the bottom to 0 at the top, so any pixel
    // shows the picture's colour.
    const engine::Vertex quad[4] = {
        {{0, 0}, {0, 1}, white}, {{640, 0}, {1, 1}, white}, {{0, 1136}, {0, 0}, white}, {{640, 1136}, {1, 0}, white}};
    renderer.drawQuads(engine::TextureCache::instance().texture("blue.png"), quad, 1);
    mWindow->endFrame();
    const auto pixels = renderer.readArea();
    // Blue picture: red 0, blue 255. Had the stale name been drawn and now belonged to `other`,
    // these would be 255 and 0.
    EXPECT_EQ(pixels[0], 0);
    EXPECT_EQ(pixels[2], 255);
    // The cache is emptied while the window whose context holds its textures is still open.
    engine::TextureCache::instance().removeAll();
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace host
