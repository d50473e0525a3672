/*
 * Runs short scripts through the driver that plays the game and checks its exit codes, error
 * lines, JSON output, screenshots and clock. The tests use play for scripts expected to succeed;
 * where the result code or error text matters, they call run with their own streams. Later tests
 * ask the driver to find its own way to the home square and to page through a message window. The
 * window test puts its window on the running scene first, because read acts on what is open there.
 */
#include <csignal>
#include <sstream>

#include "Classes/savedata/CSavedataUser.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "engine/scene/Director.h"
#include "journeys/JourneyFixture.h"

namespace {

TEST_F(Journey, ScriptErrorsNameTheirLine) {
    struct Case {
        const char* script;
        const char* error;
    };
    const Case cases[] = {
        {"wait 0.1\nfly 1 2\n", "vendra-drive: line 2: unknown command fly"},
        {"tap 1\n", "vendra-drive: line 1: tap takes 2 numbers"},
        {"# a comment\n\npress mpNowhereButton\n", "vendra-drive: line 3: no button mpNowhereButton on the screen"},
        {"debug cellar\n", "vendra-drive: line 1: debug takes menu, jobs, outings, home or shop"},
    };
    for (const auto& test : cases) {
        std::istringstream script(test.script);
        std::ostringstream output, errors;
        EXPECT_EQ(driver->run(script, output, errors, false), 1) << test.script;
        EXPECT_EQ(errors.str(), std::string(test.error) + "\n");
    }
}

TEST_F(Journey, StateAndSavedAreOneJsonLineEach) {
    play("wait 0.5\nstate\nsaved\n");
    std::istringstream lines(lastOutput);
    std::string state, saved;
    std::getline(lines, state);
    std::getline(lines, saved);
    EXPECT_EQ(state.front(), '{');
    EXPECT_NE(state.find("\"scene\":"), std::string::npos);
    EXPECT_NE(state.find("\"buttons\":"), std::string::npos);
    EXPECT_NE(saved.find("\"user.dat\":"), std::string::npos);
}

TEST_F(Journey, AShotIsTheNextDrawnFrame) {
    auto path = saves / "shot.png";
    play("wait 0.2\nshot " + path.string() + "\n");
    // file_size throws when the file does not exist, so a shot that was never written fails here
    // as well as one that is nearly empty.
    EXPECT_GT(std::filesystem::file_size(path), 1000u);
}

TEST_F(Journey, TheClockMovesOnlyWithTheDriver) {
    double before = driver->now();
    play("wait 1\naway 3600\n");
    // The scripted 1 + 3600 seconds come with one more driver step, and the tolerance of 0.05
    // absorbs rounding to frames.
    EXPECT_NEAR(driver->now() - before, 1 + 3600 + drive::Driver::kStep, 0.05);
}

TEST_F(Journey, ASignalStopsAScriptAtItsNextLine) {
    std::raise(SIGTERM);
    std::istringstream script("wait 0.1\nwait 0.1\n");
    std::ostringstream output, errors;
    EXPECT_EQ(driver->run(script, output, errors, false), 1);
    EXPECT_EQ(errors.str(), "vendra-drive: line 1: stopped: the program was asked to quit\n");
}

TEST_F(Journey, RandomTouchesNeverBreakTheGame) {
    std::ostringstream output, errors;
    EXPECT_EQ(driver->monkey(500, output, errors), 0) << errors.str();
    EXPECT_NE(output.str().find("500 touches: "), std::string::npos) << output.str();
}

// A new player's game.
class NewGameJourney : public Journey {};

// From the title with the question whether to leave open, the way home answers it, starts, reads the letter,
// signs it and, after saying no to whether the name is right, yes.
TEST_F(NewGameJourney, GoingHomeFromTheTitleSignsTheLetter) {
    play("wait 4\nback\n");
    EXPECT_EQ(driver->goHome(), "");
    EXPECT_EQ(driver->game().sceneName(), "CHomeScene");
    EXPECT_EQ(SaveUser()->getName(), "もんきー");
    EXPECT_EQ(driver->takeMissing(), "");
}

TEST_F(Journey, AWayHomeThatIsNotThereIsToldStepByStep) {
    play("wait 4\n");
    // An empty scene has no button or window to act on, so goHome cannot get on and returns its
    // report instead of the empty string that means success.
    ASSERT_TRUE(engine::Director::instance().replaceScene(engine::create<engine::Scene>()));
    const auto way = driver->goHome();
    EXPECT_NE(way.find("waits x"), std::string::npos) << way;
    EXPECT_NE(way.find("and the screen there: {"), std::string::npos) << way;
}

}  // namespace

#include "Classes/common/window/CMessageWindow.h"
#include "engine/render/SpriteFrameCache.h"

namespace {

TEST_F(Journey, ReadPagesThroughAMessageAndClosesIt) {
    play("wait 0.5\n");
    // The splash loads the interface atlas in the game; this scene stands alone.
    ASSERT_TRUE(engine::SpriteFrameCache::instance().addAtlas("uiAtlas"));
    // The window's callback writes to this through a reference, so it must outlive the run that
    // closes the window.
    bool closed = false;
    auto* window = MessageWindowOnRunningScene();
    ASSERT_NE(window, nullptr);
    window->setup("お知らせ", std::vector<std::string>{"一枚目", "二枚目", "三枚目"}, "オッケー",
                  [&] { closed = true; });
    window->show(true);
    driver->frames(30);
    EXPECT_EQ(driver->game().openWindows(), std::vector<std::string>{"CMessageWindow"});
    std::istringstream script("read\n");
    std::ostringstream output, errors;
    EXPECT_EQ(driver->run(script, output, errors, false), 0) << errors.str();
    EXPECT_TRUE(closed);
    EXPECT_TRUE(driver->game().openWindows().empty());
}

}  // namespace
