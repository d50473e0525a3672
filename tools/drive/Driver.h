#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/drive/tour/Progress.h"

namespace host {
class DesktopWindow;
}

namespace drive {

class Driver;

// What the driver needs of the game it plays; the game's host provides it, tests may give their own.
class Game {
public:
    virtual ~Game() = default;
    // Before launch: the game's wall clock and random numbers.
    virtual void setWallClock(std::int64_t secondsSince1970) = 0;
    virtual void seed(std::uint32_t seed) = 0;
    virtual void launch() = 0;
    // One frame of the game: its scenes, services and timers.
    virtual void step(float dt) = 0;
    virtual void enterBackground() = 0;
    virtual void enterForeground() = 0;
    // The running scene's class name, and the windows open on it, outermost first.
    virtual std::string sceneName() = 0;
    virtual std::vector<std::string> openWindows() = 0;
    // Taps once through whatever talk, message or event script is open; false when none is.
    virtual bool readStep(Driver& driver) = 0;
    // One JSON object: each save section's file name with its present fields.
    virtual std::string savedJson() = 0;
    // Opens a developer scene ("menu", "jobs", "outings"); false for an unknown name.
    virtual bool openDebugScene(std::string_view name) = 0;
    // Where the tutorial's hand points with its fingertip, on the screen; none when no hand is showing.
    virtual std::optional<glm::vec2> tutorialHand() = 0;
};

struct Options {
    std::string saves;  // save folder; empty keeps the default
    std::uint32_t seed = 1;
    std::optional<std::int64_t> clock;  // seconds since 1970; the system's time when absent
    // Where a monkey starts: a fresh game at its title, or written save data on the square.
    tour::Progress progress = tour::Progress::Fresh;
};

// The developers' way to play: the real game and renderer with no window, stepped at 1/60 s with the driver's
// own clock. Commands are those of a script line (see run); each answers an error text, empty on success.
class Driver {
public:
    static constexpr float kStep = 1.0f / 60;

    explicit Driver(Options options, std::unique_ptr<Game> game);
    ~Driver();

    // Opens the off-screen surface and launches the game; an error text when that fails.
    std::string start();
    // Runs a script; answers the exit status and writes failures, naming the line, to `errors`. The end of the
    // script quits the game as closing its window does, unless `quitAtEnd` is false (a journey goes on).
    int run(std::istream& script, std::ostream& output, std::ostream& errors, bool quitAtEnd = true);
    // Random touches all over the screen (taps, double taps, holds, drags, the back key, waits, trips to the
    // background and clock jumps), failing on anything missing and on a state from which the home square cannot
    // be reached (tried now and then and at the end); answers the exit status.
    int monkey(int touches, std::ostream& output, std::ostream& errors);
    // Goes back to the home square as a player would: reads on through what is open, answers a question or a sheet
    // with its first answer, enters a name where one is asked, follows the tutorial's hand, presses close, cancel,
    // back, skip, OK, next and start buttons, and waits while the game plays on by itself. Empty when the square is
    // reached; else the way taken, one step a line, and the screen where it ended.
    std::string goHome();
    // One script line.
    std::string execute(std::string_view line, std::ostream& output);

    void frames(int count);
    // Frames that are also drawn, as the real window draws every frame.
    void drawnFrames(int count);
    void wait(float seconds);
    void away(float seconds);
    void tap(glm::vec2 at);
    void hold(glm::vec2 at, float seconds);
    void drag(glm::vec2 from, glm::vec2 to);
    void wheel(glm::vec2 at, float steps);
    void back();
    std::string type(std::string_view text);
    // The first such button drawn, or with `topmost` the last.
    std::string press(std::string_view name, std::optional<int> tag, bool topmost = false);
    std::string shot(const std::string& path);
    std::string state();
    std::string saved();
    void quit();

    // What the game has reported missing since the last check, as one line; empty when nothing.
    std::string takeMissing();
    double now() const { return mNow; }
    Game& game() { return *mGame; }

private:
    void frame(bool draw);

    Options mOptions;
    std::unique_ptr<Game> mGame;
    std::unique_ptr<host::DesktopWindow> mWindow;
    double mNow = 0;
    bool mStarted = false;
    bool mQuit = false;
};

}  // namespace drive
