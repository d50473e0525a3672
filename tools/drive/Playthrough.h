#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Classes/database/CCharacterData.h"
#include "Classes/database/CDatabaseGameParameter.h"
#include "Classes/database/CFoodData.h"
#include "Classes/database/CTownData.h"
#include "tools/drive/Driver.h"
#include "tools/drive/Scan.h"

namespace engine {
class TableView;
}

namespace drive {

// The whole game played from an empty save folder to the staff roll, by touches and time away only. It reads
// the running scene, its windows, buttons and tutorial hand to decide what to touch, never writes the game's
// state, and now and then closes the game and starts it again on the same saves, as a player does.
class Playthrough {
public:
    // The stretches of the road, in the order they are travelled.
    enum class Phase { Opening, StoryTutorial, Selling, Battles, Towns, Ending, Cleared };

    // Where the wagon stands: what a game started again must find.
    struct Place {
        unsigned town = 0;
        unsigned fanRank = 0;
    };

    struct Result {
        Phase reached = Phase::Opening;  // the last phase begun; Cleared when the title came back after the roll
        std::string stop;                // where and why the road ended; empty when cleared or to be taken up
        double gameDays = 0;             // game time from the first touch
        std::int64_t clock = 0;          // the game's clock when this process stopped playing
        std::optional<Place> restartAt;  // set when the game was closed for a new process to start it again
    };

    // `options.saves` must name an empty (or absent) folder; the clock is the driver's own.
    Playthrough(Options options, std::ostream& output);
    ~Playthrough();

    Result run();
    // Ends the road, as a stop, once this much game time has passed (a test's budget); none by default.
    void setDayLimit(double days) { mDayLimit = days; }
    // Takes the road up again from the saves of an earlier road (once the first battles are won), instead of
    // from an empty folder: for trying the later stretches without travelling the whole road again.
    void setResume(bool resume) { mResume = resume; }
    // Now and then the game is closed and started again. By default a new game starts in this process; with a new
    // process, `run()` ends there with `Result::restartAt`, for the caller to start one that resumes
    // (`runInProcesses`).
    void setRestartInNewProcess(bool newProcess) { mNewProcess = newProcess; }
    // Taking the road up again: where the last process left the wagon, and when the whole road began.
    void expectOnResume(const Place& place, double roadStartClock) {
        mExpectedPlace = place;
        mStartClock = roadStartClock;
    }
    // The whole road from `options`, each stretch between restarts in a process of its own (forked from this one,
    // which starts nothing itself); 0 once cleared.
    static int runInProcesses(Options options, bool resume, std::ostream& output);

    static const char* phaseName(Phase phase);

private:
    struct Stop {
        std::string reason;
    };
    struct Restart {
        Place place;
    };

    // The options with the clock now and a fresh folder of saves where they name none.
    static Options withClockAndSaves(Options options);

    void restart();
    // A restart, then the title's start button.
    void startAgain();
    void enter(Phase phase);
    // On the square again, in the town and at the fan rank it was left at.
    void expectPlace(const Place& place);
    // Reads every talk, message and card, and waits until the screen stays put.
    void settle();
    // Presses the button the tutorial's hand points at, or the named one; throws a Stop naming the button
    // when it is missing or the touch changes nothing on the screen.
    void pressOnRoad(const std::string& handler, const std::string& why);
    bool pressHand();
    // Lets game time pass until a tutorial hand or a window shows; false when none does.
    bool waitForHand();
    void expectScene(const std::string& scene, const std::string& after);
    std::string snapshot();
    // The running scene and its open windows, for messages.
    std::string where();
    void run(const std::string& line);

    void answerNotificationQuestion();
    // Plays the chapter on the screen to its end, touching each page on.
    void playStory(const std::string& after);
    void playOpening();
    void playStoryTutorial();
    // Time away on the square: the stall sells what is set out.
    void playSelling();
    // The first battle, the map's tutorials, the first village and its battle.
    void playFirstBattles();
    // Every base won: the economy grown between battles, each battle fought once the stall is strong enough.
    void playTowns();
    std::optional<CTownData> nextBase() const;
    // What a battle now brings with every balloon burst.
    static unsigned battleSales();
    // How much more than `battleSales` the last battles brought (the special skill's part): at least 1.
    double battleGain() const;
    // The store's upgrades, as many as the money buys: more dishes on sale (when there are dishes for them),
    // else more pieces of each.
    void buyUpgrades();
    std::optional<CDatabaseGameParameter::CarUpgrade> affordableUpgrade() const;
    // Time away while the square sells, then the stall.
    void sellAway();
    // Chapter 20, the world-tree square, the final battle once the stall is strong enough, and the finale.
    void playEnding();
    // From the final win to the title again.
    void playFinale();
    // Presses wherever the tutorial hand points until it shows no more.
    void followHands(const std::string& after);
    // The map from the square, dragged until the base is in sight, the base touched, the journey waited out.
    void travelTo(unsigned town);
    // The town board of a first arrival, then any chapter due.
    void arrive();
    void playChapters();
    // Prints each chapter played since the last report, with the day it came by.
    void reportChapters();

    // The status bar's battle button, its window, and the battle played to its end: the talks read, the call
    // balloon tapped, the special skill pressed; then the rewards closed.
    void playBattle();
    // The stall: what the square sold is cashed on entering, each dish that sold is put out again, then back.
    void visitStall();
    // Every dish whose ingredients are to hand is developed at the stall's workbench.
    void developDishes();
    std::optional<CFoodData> dishToDevelop();
    // Touches the row of that stuff in the open picker, on its tab, scrolled into sight.
    template <class Layer, class Row, class Stuff>
    void chooseRow(unsigned stuffID, Stuff category, const std::string& what);
    // Wheels the table until the row, whose centre `rowCentre` gives once it is drawn, stands well inside the view,
    // then touches it; false when it never does.
    bool touchTableRow(engine::TableView& table, const std::function<std::optional<glm::vec2>()>& rowCentre);
    // Outings while any is ready, each with the partner whose next friendship rank is nearest and whose
    // category's dishes are capped lowest; then the square again.
    void playOutings();
    std::optional<CCharacterData> outingPartner() const;
    // The mouse wheel over a table: negative steps bring later rows up.
    void scrollTable(glm::vec2 low, glm::vec2 high, float steps);
    // Each empty slot of the stall, and each whose dish is worth far less than one made since, gets the dish off
    // the stall worth most.
    void fillEmptySlots();
    // Every slot's share of the visitors buys more than the pieces it holds an hour.
    static bool stallSellsOut();
    // The price a dish sells at now; when the stall sells out, what it will sell at once selling has raised it to
    // the level its chefs' friendship allows.
    static unsigned dishWorth(unsigned dish, bool soldOut);
    static std::vector<unsigned> dishesOffStall();
    // How many fairs the dishes of `table` and `dish` (none when 0) hold together.
    static unsigned fairsHeldWith(std::vector<unsigned> table, unsigned dish);
    // Reads every talk and closes every window that only shows something (rewards, new ingredients).
    void calm();
    std::vector<ButtonInfo> buttons();
    // The enabled button with that handler drawn last (the topmost window's); none when there is none.
    std::optional<ButtonInfo> topButton(const std::string& handler);
    void tapBox(const ButtonInfo& button);
    double gameDays() const;
    void checkDayLimit() const;

    Options mOptions;
    std::ostream& mOutput;
    std::unique_ptr<Driver> mDriver;
    double mStartClock = 0;
    std::optional<double> mDayLimit;
    bool mResume = false;
    bool mNewProcess = false;
    bool mPhaseShown = false;
    std::optional<Place> mExpectedPlace;
    std::vector<double> mBattleGains;
    std::set<unsigned> mChaptersSeen;
    Phase mPhase = Phase::Opening;
};

}  // namespace drive
