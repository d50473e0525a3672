#include "tools/drive/Driver.h"

#include <SDL.h>
#include <fmt/ranges.h>
#include <picojson.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <istream>
#include <numeric>
#include <ostream>
#include <random>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/render/GLRenderer.h"
#include "engine/scene/Director.h"
#include "engine/storage/FileUtils.h"
#include "engine/text/Label.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/TextInput.h"
#include "host/desktop/Sheet.h"
#include "host/window/DesktopWindow.h"
#include "tools/drive/Scan.h"
#include "tools/drive/tour/Tour.h"

namespace drive {

namespace {

// Touches last a few frames, as a quick finger does.
constexpr int kTapFrames = 3;
constexpr int kDragFrames = 12;
constexpr int kTouchId = 0;
// A `read` that never ends is a game that is stuck: give up after this many taps.
constexpr int kMaxReadTaps = 300;
constexpr int kReadFramesPerTap = 30;
// A monkey that starts some way into the game lets the splash load first.
constexpr float kMonkeyBootSeconds = 3;
// The most a clock set by hand moves at once: two days either way.
constexpr double kClockJumpSeconds = 2 * 86400;
// The longest a scene change may take to settle before a developer scene is opened.
constexpr int kSettleFrames = 600;
// A monkey makes sure now and then that the player can still go home, and goes on from there.
constexpr int kHomeCheckTouches = 2500;
// The way home gives up after this many steps; a step that finds nothing to press waits this long (a battle
// plays a minute by itself).
constexpr int kHomeSteps = 400;
constexpr float kHomeWaitSeconds = 0.5f;
// The buttons that lead out of a window or a scene, tried in this order. A question is first answered no; one
// that keeps coming back (is this name right?) is answered yes.
constexpr const char* kWayOutButtons[] = {"onCloseButtonPushed", "onCancelButtonPushed", "onBackButtonPushed",
                                          "onSkipButtonPushed",  "onOKButtonPushed",     "onNextButtonPushed",
                                          "onStartButtonPushed", "onAddedButtonPushed"};
constexpr int kNoesBeforeYes = 3;
// The tutorial's hand taps beside the button it means, at most this far from it.
constexpr float kHandReach = 60;
// The name a player enters when the game asks for one.
constexpr const char* kPlayerName = "もんきー";

engine::EventDispatcher& input() { return engine::Director::instance().eventDispatcher(); }

std::vector<std::string> words(std::string_view line) {
    std::vector<std::string> result;
    std::istringstream stream{std::string(line)};
    for (std::string word; stream >> word;) result.push_back(word);
    return result;
}

host::Sheet* openSheet() {
    host::Sheet* found = nullptr;
    if (auto* scene = engine::Director::instance().runningScene())
        for (auto& child : scene->children())
            if (auto* sheet = dynamic_cast<host::Sheet*>(child.get()); sheet && sheet->isVisible()) found = sheet;
    return found;
}

std::optional<float> number(const std::string& text) {
    char* end = nullptr;
    float value = std::strtof(text.c_str(), &end);
    if (text.empty() || *end != '\0') return std::nullopt;
    return value;
}

}  // namespace

Driver::Driver(Options options, std::unique_ptr<Game> game) : mOptions(std::move(options)), mGame(std::move(game)) {}

Driver::~Driver() {
    if (mStarted && !mQuit) quit();
}

std::string Driver::start() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (!getenv("SDL_AUDIODRIVER")) setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (!mOptions.saves.empty()) engine::FileUtils::instance().setWritablePath(mOptions.saves);
    std::string error;
    mWindow = host::DesktopWindow::open({}, &error);
    if (!mWindow) return "cannot draw off screen: " + error;

    mNow = mOptions.clock ? double(*mOptions.clock) : double(std::time(nullptr));
    auto& director = engine::Director::instance();
    // A fresh game, also when an earlier driver in this process left the loop stopped at its quit.
    director.reset();
    director.startAnimation();
    director.setClock([this] { return mNow; });
    mGame->setWallClock(std::int64_t(mNow));
    mGame->seed(mOptions.seed);
    mGame->launch();
    mStarted = true;
    return {};
}

void Driver::frame(bool draw) {
    // Ctrl-C or a kill ends the game as closing its window does.
    if (host::DesktopWindow::terminationSignalled()) {
        quit();
        return;
    }
    mNow += kStep;
    mGame->setWallClock(std::int64_t(mNow));
    mGame->step(kStep);
    auto& director = engine::Director::instance();
    // Drawing costs most of a frame without a GPU: draw only what is looked at or captured.
    if (draw || mWindow->renderer().hasPendingCapture()) {
        director.drawScene(mWindow->beginFrame());
        mWindow->endFrame();
    }
}

void Driver::frames(int count) {
    for (int i = 0; i < count && !mQuit; ++i) frame(false);
}

void Driver::drawnFrames(int count) {
    for (int i = 0; i < count && !mQuit; ++i) frame(true);
}

void Driver::wait(float seconds) { frames(int(std::lround(seconds / kStep))); }

void Driver::away(float seconds) {
    auto& director = engine::Director::instance();
    mGame->enterBackground();
    director.stopAnimation();
    mNow += seconds;
    mGame->setWallClock(std::int64_t(mNow));
    director.startAnimation();
    mGame->enterForeground();
    frames(1);
}

void Driver::tap(glm::vec2 at) {
    input().touchBegan(kTouchId, at);
    frames(kTapFrames);
    input().touchEnded(kTouchId, at);
    frames(kTapFrames);
}

void Driver::hold(glm::vec2 at, float seconds) {
    input().touchBegan(kTouchId, at);
    wait(seconds);
    input().touchEnded(kTouchId, at);
    frames(kTapFrames);
}

void Driver::drag(glm::vec2 from, glm::vec2 to) {
    input().touchBegan(kTouchId, from);
    frames(1);
    for (int i = 1; i <= kDragFrames; ++i) {
        input().touchMoved(kTouchId, from + (to - from) * (float(i) / kDragFrames));
        frames(1);
    }
    input().touchEnded(kTouchId, to);
    frames(kTapFrames);
}

void Driver::wheel(glm::vec2 at, float steps) {
    input().wheelScrolled(at, steps);
    frames(kTapFrames);
}

void Driver::back() {
    input().keyPressed(engine::KeyCode::Back);
    frames(1);
    input().keyReleased(engine::KeyCode::Back);
    frames(kTapFrames);
}

std::string Driver::type(std::string_view text) {
    // As a player would, tap the field first when only one is in sight and none is being edited.
    if (!engine::TextInput::instance().focused())
        if (auto* scene = engine::Director::instance().runningScene())
            if (auto field = onlyTextField(*scene)) tap(*field);
    if (!typeText(text)) return "no text field takes typing";
    frames(kTapFrames);
    return {};
}

std::string Driver::press(std::string_view name, std::optional<int> tag, bool topmost) {
    auto* scene = engine::Director::instance().runningScene();
    if (!scene) return "no scene is running";
    auto found = findButton(*scene, name, tag, topmost);
    if (!found.button) return found.problem;
    // Kept for the count after the tap: a button that changes the scene at once goes with its scene.
    engine::Ref<engine::ControlButton> keep(found.button);
    std::uint64_t before = found.pressCount();
    tap(found.centre);
    if (found.pressCount() == before) return fmt::format("{} did not take the touch: something covers it", name);
    return {};
}

std::string Driver::shot(const std::string& path) {
    bool done = false, saved = false;
    mWindow->renderer().captureNextFrame(path, [&](bool ok, const std::string&) {
        done = true;
        saved = ok;
    });
    frame(true);
    if (!done || !saved) return "could not save " + path;
    return {};
}

std::string Driver::state() {
    picojson::object object;
    object["scene"] = picojson::value(mGame->sceneName());
    picojson::array windows;
    for (auto& name : mGame->openWindows()) windows.emplace_back(name);
    object["windows"] = picojson::value(windows);
    picojson::array texts, buttons;
    if (auto* scene = engine::Director::instance().runningScene()) {
        for (auto& text : visibleTexts(*scene)) texts.emplace_back(text);
        for (auto& button : visibleButtons(*scene)) {
            picojson::object entry;
            entry["name"] = picojson::value(button.name);
            entry["handler"] = picojson::value(button.handler);
            entry["tag"] = picojson::value(double(button.tag));
            entry["enabled"] = picojson::value(button.enabled);
            entry["box"] = picojson::value(
                picojson::array{picojson::value(double(button.box.x)), picojson::value(double(button.box.y)),
                                picojson::value(double(button.box.width)), picojson::value(double(button.box.height))});
            buttons.emplace_back(entry);
        }
    }
    object["texts"] = picojson::value(texts);
    object["buttons"] = picojson::value(buttons);
    return picojson::value(object).serialize();
}

std::string Driver::saved() { return mGame->savedJson(); }

void Driver::quit() {
    if (mQuit) return;
    mGame->enterBackground();
    mQuit = true;
}

std::string Driver::takeMissing() {
    auto& missing = engine::Diagnostics::missing();
    if (missing.empty()) return {};
    std::string line;
    for (auto& entry : missing) {
        if (!line.empty()) line += "; ";
        line += fmt::format("missing {}: {}", engine::Diagnostics::kindName(entry.kind), entry.name);
    }
    engine::Diagnostics::clear();
    return line;
}

std::string Driver::execute(std::string_view line, std::ostream& output) {
    // Ctrl-C or a SIGTERM ends a script or a road between two commands, as it ends the game between two frames.
    if (!mWindow->processEvents()) return "stopped: the program was asked to quit";
    auto arguments = words(line);
    if (arguments.empty() || arguments[0][0] == '#') return {};
    const std::string& command = arguments[0];
    auto count = arguments.size() - 1;
    std::vector<float> numbers;
    for (std::size_t i = 1; i < arguments.size(); ++i)
        if (auto value = number(arguments[i])) numbers.push_back(*value);
    auto needs = [&](std::size_t wanted) -> std::string {
        if (count != wanted || numbers.size() != wanted)
            return fmt::format("{} takes {} number{}", command, wanted, wanted == 1 ? "" : "s");
        return {};
    };

    if (command == "wait" || command == "away") {
        if (auto problem = needs(1); !problem.empty()) return problem;
        command == "wait" ? wait(numbers[0]) : away(numbers[0]);
    } else if (command == "tap") {
        if (auto problem = needs(2); !problem.empty()) return problem;
        tap({numbers[0], numbers[1]});
    } else if (command == "hold") {
        if (auto problem = needs(3); !problem.empty()) return problem;
        hold({numbers[0], numbers[1]}, numbers[2]);
    } else if (command == "drag") {
        if (auto problem = needs(4); !problem.empty()) return problem;
        drag({numbers[0], numbers[1]}, {numbers[2], numbers[3]});
    } else if (command == "wheel") {
        if (auto problem = needs(3); !problem.empty()) return problem;
        wheel({numbers[0], numbers[1]}, numbers[2]);
    } else if (command == "back") {
        back();
    } else if (command == "type") {
        auto at = line.find("type");
        auto text = line.substr(at + 4);
        while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
        return type(text);
    } else if (command == "press") {
        if (count < 1 || count > 2) return "press takes a name and perhaps a tag";
        std::optional<int> tag;
        if (count == 2) {
            auto value = number(arguments[2]);
            if (!value) return "press: the tag must be a number";
            tag = int(*value);
        }
        return press(arguments[1], tag);
    } else if (command == "read") {
        int taps = 0;
        while (mGame->readStep(*this)) {
            frames(kReadFramesPerTap);
            if (++taps > kMaxReadTaps) {
                std::string open;
                for (auto& window : mGame->openWindows()) open += " " + window;
                return fmt::format("read: the talk never ends ({}:{})", mGame->sceneName(), open);
            }
        }
    } else if (command == "shot") {
        if (count != 1) return "shot takes a file name";
        return shot(arguments[1]);
    } else if (command == "state") {
        output << state() << '\n';
    } else if (command == "saved") {
        output << saved() << '\n';
    } else if (command == "debug") {
        // A scene change asked for during a fade is refused: let the one under way end first.
        auto& director = engine::Director::instance();
        for (int frame = 0; frame < kSettleFrames && (director.isInTransition() || director.isSceneChangePending());
             ++frame)
            frames(1);
        if (count != 1 || !mGame->openDebugScene(arguments[1])) return "debug takes menu, jobs, outings, home or shop";
        frames(kTapFrames);
    } else if (command == "progress") {
        // The tour's written save data, for setting up what a player would take hours to reach.
        static const std::pair<const char*, tour::Progress> kinds[] = {
            {"fresh", tour::Progress::Fresh}, {"mid", tour::Progress::MidGame}, {"late", tour::Progress::Late}};
        auto kind = std::find_if(std::begin(kinds), std::end(kinds),
                                 [&](const auto& entry) { return count == 1 && arguments[1] == entry.first; });
        if (kind == std::end(kinds)) return "progress takes fresh, mid or late";
        tour::useProgress(kind->second);
    } else if (command == "square") {
        // The square of one town, by day or night, at one screen of its width: `square 4 night 0`.
        const bool known = count == 3 && (arguments[2] == "day" || arguments[2] == "night");
        const auto town = count == 3 ? number(arguments[1]) : std::nullopt;
        const auto screen = count == 3 ? number(arguments[3]) : std::nullopt;
        if (!known || !town || !screen) return "square takes a town, day or night, and a screen";
        return tour::openSquare(*this, unsigned(*town), arguments[2] == "night", *screen);
    } else if (command == "quit") {
        quit();
    } else {
        return fmt::format("unknown command {}", command);
    }
    return {};
}

int Driver::monkey(int touches, std::ostream& output, std::ostream& errors) {
    if (!mStarted) {
        if (auto problem = start(); !problem.empty()) {
            errors << "vendra-drive: " << problem << '\n';
            return 1;
        }
    }
    std::mt19937 random(mOptions.seed);
    auto design = engine::Director::instance().designSize();
    auto point = [&] {
        return glm::vec2(std::uniform_real_distribution<float>(0, design.x)(random),
                         std::uniform_real_distribution<float>(0, design.y)(random));
    };
    // A game some way in starts on its square.
    if (mOptions.progress != tour::Progress::Fresh) {
        wait(kMonkeyBootSeconds);
        tour::useProgress(mOptions.progress);
        if (auto problem = execute("debug home", output); !problem.empty()) {
            errors << "vendra-drive: " << problem << '\n';
            return 1;
        }
    }
    // Mostly taps, as a player makes them; now and then something rougher.
    enum Move { Tap, DoubleTap, Hold, Drag, Back, Wait, Away, ClockJump, kMoves };
    static constexpr const char* kMoveNames[kMoves] = {"taps",      "double taps", "holds",      "drags",
                                                       "back keys", "waits",       "trips away", "clock jumps"};
    std::discrete_distribution<int> choose({66, 4, 6, 12, 3, 6, 2, 1});
    int sent[kMoves] = {};
    auto fail = [&](int touch, const std::string& problem) {
        errors << "vendra-drive: seed " << mOptions.seed << ", touch " << touch << " in " << mGame->sceneName() << ": "
               << problem << '\n';
        return 1;
    };
    for (int touch = 1; touch <= touches && !mQuit; ++touch) {
        const int move = choose(random);
        ++sent[move];
        switch (move) {
            case Tap:
                tap(point());
                break;
            case DoubleTap: {
                const auto at = point();
                tap(at);
                tap(at);
                break;
            }
            case Hold:
                hold(point(), 0.6f);
                break;
            case Drag:
                drag(point(), point());
                break;
            case Back:
                back();
                break;
            case Wait:
                wait(std::uniform_real_distribution<float>(0.2f, 3)(random));
                break;
            case Away:
                away(std::uniform_real_distribution<float>(1, 7200)(random));
                break;
            case ClockJump:
                // The system clock set by hand while the game runs, either way.
                mNow += std::uniform_real_distribution<double>(-kClockJumpSeconds, kClockJumpSeconds)(random);
                frames(1);
                break;
        }
        if (auto missing = takeMissing(); !missing.empty()) return fail(touch, missing);
        if (touch % kHomeCheckTouches == 0 || touch == touches) {
            if (auto way = goHome(); !way.empty())
                return fail(touch, "the home square cannot be reached from here; the way tried:\n" + way);
            if (auto missing = takeMissing(); !missing.empty()) return fail(touch, "on the way home: " + missing);
        }
    }
    if (const int made = std::accumulate(std::begin(sent), std::end(sent), 0); made < touches)
        return fail(made, "stopped before the last touch");
    output << touches << " touches:";
    for (int move = 0; move < kMoves; ++move) output << (move ? ", " : " ") << sent[move] << ' ' << kMoveNames[move];
    output << "; the home square reached every " << kHomeCheckTouches << " and at the end\n";
    quit();
    return 0;
}

std::string Driver::goHome() {
    auto& director = engine::Director::instance();
    std::vector<std::string> way;
    // Each step is told with where it was taken; steps that repeat one another are told once, with their count.
    std::string where;
    auto note = [&](const std::string& step) {
        auto line = fmt::format("{}: {}", where, step);
        if (!way.empty() && way.back().rfind(line, 0) == 0) {
            const auto times = way.back().size() > line.size() ? std::atoi(way.back().c_str() + line.size() + 2) : 1;
            way.back() = fmt::format("{} x{}", line, times + 1);
        } else {
            way.push_back(line);
        }
    };
    bool named = false;
    int noes = 0;
    for (int step = 0; step < kHomeSteps && !mQuit; ++step) {
        if (director.isInTransition() || director.isSceneChangePending()) {
            frames(1);
            continue;
        }
        const auto windows = mGame->openWindows();
        if (mGame->sceneName() == "CHomeScene" && windows.empty() && !openSheet()) return {};
        where =
            windows.empty() ? mGame->sceneName() : fmt::format("{} ({})", mGame->sceneName(), fmt::join(windows, ", "));
        if (auto* sheet = openSheet()) {
            // The first answer is the one that stays: "いいえ" to leaving the game.
            const auto box = sheet->buttonBox(0);
            note(fmt::format("answers the sheet \"{}\"", sheet->buttons().empty() ? "" : sheet->buttons()[0].text));
            tap(sheet->convertToWorldSpace({box.x + box.width / 2, box.y + box.height / 2}));
            continue;
        }
        if (mGame->readStep(*this)) {
            note("reads on");
            frames(kReadFramesPerTap);
            continue;
        }
        auto* scene = director.runningScene();
        if (!scene) return "no scene is running";
        // A name asked for is entered before it is confirmed.
        if (!named && onlyTextField(*scene)) {
            named = true;
            if (type(kPlayerName).empty()) {
                note("enters a name");
                continue;
            }
        }
        // The story tutorial leads home by its hand: the button it points at, or where it points in a window.
        if (auto hand = mGame->tutorialHand()) {
            const auto button = buttonNear(*scene, *hand, kHandReach);
            std::optional<int> tag;
            if (button && button->tag >= 0) tag = button->tag;
            if (button && !button->handler.empty() && press(button->handler, tag, true).empty()) {
                note(fmt::format("follows the hand to {}", button->handler));
            } else {
                note(fmt::format("taps where the hand points ({:.0f}, {:.0f})", hand->x, hand->y));
                tap(*hand);
            }
            wait(kHomeWaitSeconds);
            continue;
        }
        bool pressed = false;
        for (const char* name : kWayOutButtons) {
            const std::string_view button = name;
            if (button == "onCancelButtonPushed" && noes >= kNoesBeforeYes) continue;
            if (press(button, std::nullopt, true).empty()) {
                note(fmt::format("presses {}", button));
                if (button == "onCancelButtonPushed") ++noes;
                pressed = true;
                break;
            }
        }
        if (pressed) continue;
        note("waits");
        wait(kHomeWaitSeconds);
    }
    if (mQuit) way.emplace_back("the game quit");
    way.push_back("and the screen there: " + state());
    return fmt::format("{}", fmt::join(way, "\n"));
}

int Driver::run(std::istream& script, std::ostream& output, std::ostream& errors, bool quitAtEnd) {
    if (!mStarted) {
        if (auto problem = start(); !problem.empty()) {
            errors << "vendra-drive: " << problem << '\n';
            return 1;
        }
    }
    int lineNumber = 0;
    auto fail = [&](const std::string& problem) {
        errors << "vendra-drive: line " << lineNumber << ": " << problem << '\n';
        return 1;
    };
    if (auto missing = takeMissing(); !missing.empty()) return fail(missing);
    for (std::string line; !mQuit && std::getline(script, line);) {
        ++lineNumber;
        if (auto problem = execute(line, output); !problem.empty()) return fail(problem);
        if (auto missing = takeMissing(); !missing.empty()) return fail(missing);
    }
    if (quitAtEnd) quit();
    return 0;
}

}  // namespace drive
