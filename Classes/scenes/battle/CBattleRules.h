#pragma once

#include <string>
#include <vector>

#include "Classes/database/CTownData.h"

class CSavedataUtility;

// The numbers of one fan battle, fixed when the battle window is set up: its length, the money each visitor of
// either side pays, the rival's sales to beat and the balloon's top level. They follow from the save data alone, so
// the screen only animates what these rules decide.
struct CBattleBalance {
    // What the battle is about to do: the final battle's two scripted turns and what they change.
    enum Phase : unsigned {
        PhaseOrdinary = 0,
        PhaseRivalSkillPending = 1,
        PhaseRivalSkill = 2,
        PhasePlayerSkill = 3,
        PhaseRivalSkillSkipped = 4,
    };
    static constexpr unsigned kFinalTown = 7;
    static constexpr unsigned kBaseSeconds = 30;
    static constexpr unsigned kBaseVisitorsPerSide = 50;
    static constexpr unsigned kMinimumTake = 10;
    static constexpr unsigned kBaseTopLevel = 5;
    static constexpr unsigned kHighestTopLevel = 8;

    // The inputs, read from the save data by `fromSavedata`.
    struct Inputs {
        unsigned townID = 0;
        unsigned fanRank = 0;
        unsigned salesPerHour = 0;
        unsigned rivalGoal = 0;
        unsigned additionalCalls = 0;
        bool hard = false;
        float random = 0;  // [0, 1): how far above its goal the rival ends
    };

    static CBattleBalance compute(const Inputs& inputs);
    // Draws the rival's random share from the game's generator.
    static CBattleBalance fromSavedata(const CSavedataUtility& rules, const CTownData& town);

    // A player visitor's money; `called` when a balloon burst drew the visitor.
    unsigned playerPayment(bool called) const;
    // A rival visitor's money, which in the skipped phase depends on who leads.
    unsigned rivalPayment(unsigned playerSales, unsigned rivalSales) const;

    unsigned phase = PhaseOrdinary;
    unsigned lengthFactor = 1;
    float timeLimit = kBaseSeconds;
    unsigned visitorsPerSide = kBaseVisitorsPerSide;
    unsigned playerPotential = 0;
    unsigned rivalTarget = 0;
    unsigned rivalSales = 0;  // the rival's sales before the length factor
    unsigned playerTake = kMinimumTake;
    unsigned rivalTake = kMinimumTake;
    unsigned topLevel = kBaseTopLevel;
};

// The player's share of the sales as the gauge's bar shows it.
float BattleGaugeShare(unsigned playerSales, unsigned rivalSales);

// The battle clock, advanced by the 1 s "time" schedule: what the final battle's turns and the end of the time
// ask of the screen. It stands still while paused (the skill events).
class CBattleClock {
public:
    enum class Event { None, RivalSkill, PlayerSkill, TimeUp };

    explicit CBattleClock(CBattleBalance& balance) : mBalance(balance) {}

    Event advance(float dt, unsigned playerSales, unsigned rivalSales);
    // The whole seconds the timer shows.
    unsigned shownSeconds() const;
    bool isOver() const { return mElapsed >= mBalance.timeLimit; }
    void setPaused(bool paused) { mPaused = paused; }
    bool isPaused() const { return mPaused; }

private:
    CBattleBalance& mBalance;
    float mElapsed = 0;
    bool mPaused = false;
    bool mRivalTurnTaken = false;
    bool mPlayerTurnTaken = false;
};

// The call balloon's rule: the taps each level needs, the visitors its burst calls, and which level comes next.
class CBattleBalloon {
public:
    static constexpr unsigned kLevels = 9;
    static constexpr unsigned kEndlessTaps = 3;

    enum class Tap { Ignored, Inflated, Burst };

    explicit CBattleBalloon(unsigned topLevel) : mTopLevel(topLevel) {}

    // Taps needed at a level under a top level; 0 outside the table.
    static unsigned tapsNeeded(unsigned topLevel, unsigned level);
    // What a burst at the level hands to the visitor selector (which brings one more).
    static unsigned getBonusVisitors(unsigned level);

    // Shows the balloon at the level, or hides it for good above the top level.
    void pop(unsigned level);
    // One tap: on a burst `burstVisitors` is what it calls and the next level has popped.
    Tap tap();
    void setEndless() { mEndless = true; }

    bool isShown() const { return mShown; }
    bool isEndless() const { return mEndless; }
    unsigned level() const { return mLevel; }
    unsigned topLevel() const { return mTopLevel; }
    float inflation() const { return mInflation; }
    unsigned burstVisitors() const { return mBurstVisitors; }
    // "あと%u回", the bursts left.
    std::string text() const;

private:
    unsigned mTopLevel;
    unsigned mLevel = 0;
    unsigned mTaps = 0;
    bool mShown = false;
    bool mEndless = false;
    float mInflation = 0;
    unsigned mBurstVisitors = 0;
};

// How many visitors of each side the spawn curve has brought by a point of the spawn window: the player's come
// slowly at first (p^1.5), the rival's evenly.
struct CBattleSpawnCurve {
    static unsigned playerDue(unsigned total, float progress);
    static unsigned rivalDue(unsigned total, float progress);
    // The spawn window: the battle's length less 4 s, so both sides have arrived before the end.
    static float window(float timeLimit);
};

// What a battle's end writes to the save data and where the scene goes next.
struct CBattleResult {
    enum class Next {
        Home,          // a loss
        Rewards,       // a won town or village: its ingredient or recipe windows, then home
        EndingStory,   // the normal final battle won
        BonusPicture,  // the hard final battle won
    };
    static constexpr unsigned kPenaltyBaseSeconds = 1200;
    static constexpr unsigned kPenaltySecondsPerPercent = 60;
    static constexpr unsigned kPenaltyMaxSeconds = 7200;

    // The wait before the next battle after a loss at a total fan percentage.
    static unsigned lossPenalty(unsigned totalFanPercentage);
    // Applies a battle's end; a tie is a loss. `rankBefore` receives the town's fan rank before a win.
    static Next apply(CSavedataUtility& rules, const CTownData& town, unsigned playerSales, unsigned rivalSales,
                      unsigned* rankBefore = nullptr);
};
