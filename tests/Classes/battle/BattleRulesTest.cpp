/*
 * Checks the battle rules on plain values, without a scene or a window. Balance::compute turns a
 * town, its sales and the rival's goal into takes, time limit and phase, and the clock, balloon
 * and spawn curve tests then drive their classes one step or tap at a time. The clock works on the
 * caller's balance object, so the phase passes between them in both directions. The result tests
 * apply a finished battle to a new game from RulesFixture and read back the savedata and the list
 * of achievement checks.
 */
#include <gtest/gtest.h>

#include "Classes/database/CStoryData.h"
#include "Classes/savedata/RulesFixture.h"
#include "Classes/scenes/battle/CBattleRules.h"

namespace {

using Balance = CBattleBalance;

// Builds one set of inputs with the rarely changed ones defaulted: normal mode, no extra calls,
// and random 0, which puts the rival exactly on its goal.
Balance::Inputs inputs(unsigned town, unsigned rank, unsigned sales, unsigned goal, bool hard = false,
                       unsigned calls = 0, float random = 0) {
    Balance::Inputs in;
    in.townID = town;
    in.fanRank = rank;
    in.salesPerHour = sales;
    in.rivalGoal = goal;
    in.hard = hard;
    in.additionalCalls = calls;
    in.random = random;
    return in;
}

// One row of the table below. The rows are filled by position, so a field added or moved here
// shifts the meaning of the numbers in them.
struct BalanceCase {
    const char* name;
    Balance::Inputs in;
    // A take is the potential or target divided by visitorsPerSide. In the final battle 20000 /
    // 100 gives 200 for the player and 200000 / 100 gives 2000 for the rival, both twice the
    // hourly figure because that battle runs 60 s instead of 30 s.
    unsigned rivalSales, playerTake, rivalTake, playerPotential, rivalTarget;
    float timeLimit;
    unsigned visitors, phase, topLevel;
};

TEST(BattleBalance, FollowsTheTownTheSalesAndTheDifficulty) {
    // A rigged row lifts the player's potential to the rival's sales plus 1000, so 5000 gives 6000
    // and a take of 6000 / 50 = 120. With sales of 9000 the potential is already higher and stays.
    // In the hard final battle the time limit and visitors fall back to 30 and 50, yet the
    // potential is still doubled, so the player's take is 20000 / 50 = 400.
    const BalanceCase cases[] = {
        // A take below 10 is raised to 10; the rival's sales are its goal at random 0.
        {"ordinary", inputs(2, 0, 100, 5000), 5000, 10, 100, 100, 5000, 30, 50, 0, 5},
        // 5000 + 49.95 truncates to 5049 and rounds down to 5040.
        {"rival spread", inputs(2, 1, 100000, 5000, false, 0, 0.999f), 5040, 2000, 100, 100000, 5040, 30, 50, 0, 5},
        {"first town rigged", inputs(1, 0, 100, 5000), 5000, 120, 100, 6000, 5000, 30, 50, 0, 5},
        {"first village rigged", inputs(8, 0, 100, 5000), 5000, 120, 100, 6000, 5000, 30, 50, 0, 5},
        {"rigged only at rank 0", inputs(1, 1, 100, 5000), 5000, 10, 100, 100, 5000, 30, 50, 0, 5},
        {"rigging never lowers", inputs(1, 0, 9000, 5000), 5000, 180, 100, 9000, 5000, 30, 50, 0, 5},
        {"final battle", inputs(7, 0, 10000, 100000), 100000, 200, 2000, 20000, 200000, 60, 100, 1, 5},
        {"hard final battle", inputs(7, 0, 10000, 100000, true, 0, 0.5f), 5025000, 400, 100500, 20000, 5025000, 30, 50,
         0, 5},
        {"hard elsewhere changes nothing", inputs(3, 2, 5000, 20000, true), 20000, 100, 400, 5000, 20000, 30, 50, 0, 5},
        {"one extra call", inputs(2, 0, 100, 5000, false, 1), 5000, 10, 100, 100, 5000, 30, 50, 0, 6},
        {"top level at most 8", inputs(2, 0, 100, 5000, false, 5), 5000, 10, 100, 100, 5000, 30, 50, 0, 8},
    };
    for (const auto& c : cases) {
        // Names the row in a failure message, since the checks below share the same lines for the
        // whole table.
        SCOPED_TRACE(c.name);
        const auto b = Balance::compute(c.in);
        EXPECT_EQ(b.rivalSales, c.rivalSales);
        EXPECT_EQ(b.playerTake, c.playerTake);
        EXPECT_EQ(b.rivalTake, c.rivalTake);
        EXPECT_EQ(b.playerPotential, c.playerPotential);
        EXPECT_EQ(b.rivalTarget, c.rivalTarget);
        EXPECT_FLOAT_EQ(b.timeLimit, c.timeLimit);
        EXPECT_EQ(b.visitorsPerSide, c.visitors);
        EXPECT_EQ(b.phase, c.phase);
        EXPECT_EQ(b.topLevel, c.topLevel);
    }
}

TEST(BattleBalance, PaymentsFollowThePhase) {
    auto ordinary = Balance::compute(inputs(1, 0, 100, 5000));  // potential 6000, takes 120 and 100
    EXPECT_EQ(ordinary.playerPayment(false), 120u);
    EXPECT_EQ(ordinary.playerPayment(true), 10u);  // 6000 x 0.002 = 12, rounded down
    EXPECT_EQ(ordinary.rivalPayment(0, 0), 100u);
    EXPECT_EQ(Balance::compute(inputs(2, 0, 100, 5000)).playerPayment(true), 10u);  // 0.2 is raised to 10

    // Town 7 in normal mode starts in phase 1, so these payments use the factors of the final
    // battle. The phase is then set by hand to reach each case without running a clock.
    auto final = Balance::compute(inputs(7, 0, 55000, 55000));  // potential 110000, takes 1100 and 1100
    EXPECT_EQ(final.playerPayment(true), 110u);                 // x 0.001 outside phase 0
    final.phase = Balance::PhaseRivalSkill;
    // The rival's skill triples its take: 1100 x 3.
    EXPECT_EQ(final.rivalPayment(0, 0), 3300u);
    final.phase = Balance::PhaseRivalSkillSkipped;
    // After a skipped skill the factor depends on the two sales passed in. With the first above
    // the second it is 5, giving 5500; on a tie or below it is 1.5, giving 1650.
    EXPECT_EQ(final.rivalPayment(10, 5), 5500u);
    EXPECT_EQ(final.rivalPayment(5, 5), 1650u);
    final.rivalTake = 110;
    EXPECT_EQ(final.rivalPayment(5, 10), 160u);  // 165 rounded down
    final.phase = Balance::PhasePlayerSkill;
    // The player's skill multiplies an ordinary payment by 4, from 1100 to 4400, and a called
    // visitor's payment by 10, from 110 to 1100.
    EXPECT_EQ(final.playerPayment(false), 4400u);
    EXPECT_EQ(final.playerPayment(true), 1100u);
}

// The share is player / (player + rival), so 30 against 10 gives 0.75. One side at zero gives one
// half, which also avoids dividing by zero, and the result is held between 0.1 and 0.9: 1 against
// 99 would be 0.01 and becomes 0.1.
TEST(BattleBalance, GaugeShowsOneHalfUntilBothSidesSellAndStaysInsideTheBar) {
    EXPECT_FLOAT_EQ(BattleGaugeShare(0, 0), 0.5f);
    EXPECT_FLOAT_EQ(BattleGaugeShare(0, 500), 0.5f);
    EXPECT_FLOAT_EQ(BattleGaugeShare(500, 0), 0.5f);
    EXPECT_FLOAT_EQ(BattleGaugeShare(30, 10), 0.75f);
    EXPECT_FLOAT_EQ(BattleGaugeShare(1, 99), 0.1f);
    EXPECT_FLOAT_EQ(BattleGaugeShare(99, 1), 0.9f);
}

// Runs the 1 s schedule until the clock asks for something.
CBattleClock::Event runUntilEvent(CBattleClock& clock, unsigned player, unsigned rival, unsigned* seconds) {
    // The count restarts at 1 on each call, so it measures the seconds since the previous event
    // and not since the start of the battle. The bound of 120 stops a clock that asks for nothing
    // from hanging the test; the count is then left at 121.
    for (*seconds = 1; *seconds <= 120; ++*seconds) {
        const auto event = clock.advance(1, player, rival);
        if (event != CBattleClock::Event::None) return event;
    }
    return CBattleClock::Event::None;
}

TEST(BattleClock, AnOrdinaryBattleOnlyEnds) {
    auto balance = Balance::compute(inputs(2, 0, 100, 5000));
    // The clock keeps using this balance object after construction, so the object has to outlive
    // the clock and changes made to its phase are seen by both.
    CBattleClock clock(balance);
    unsigned seconds = 0;
    EXPECT_EQ(runUntilEvent(clock, 10, 0, &seconds), CBattleClock::Event::TimeUp);
    EXPECT_EQ(seconds, 30u);
    EXPECT_EQ(clock.shownSeconds(), 0u);
    EXPECT_TRUE(clock.isOver());
}

TEST(BattleClock, TheFinalBattleGivesBothSkillsWhenThePlayerLeadsAndStandsStillWhilePaused) {
    auto balance = Balance::compute(inputs(7, 0, 1000, 100000));
    CBattleClock clock(balance);
    unsigned seconds = 0;
    // The sales stay fixed at 20 against 10, so the player leads at the moment the clock decides.
    // The first event comes with 30 of the 60 seconds left.
    EXPECT_EQ(runUntilEvent(clock, 20, 10, &seconds), CBattleClock::Event::RivalSkill);
    EXPECT_EQ(seconds, 30u);
    EXPECT_EQ(clock.shownSeconds(), 30u);

    clock.setPaused(true);
    // A paused clock drops the time it is given: these 10 s are not made up after the pause, and
    // the next event still comes 15 s later.
    EXPECT_EQ(clock.advance(10, 20, 10), CBattleClock::Event::None);
    EXPECT_EQ(clock.shownSeconds(), 30u);
    clock.setPaused(false);
    // The clock only announces the skill; its caller moves the phase on. The player's turn at 15 s
    // left follows from this new phase.
    balance.phase = Balance::PhaseRivalSkill;  // the rival's cut-in has ended

    EXPECT_EQ(runUntilEvent(clock, 20, 10, &seconds), CBattleClock::Event::PlayerSkill);
    EXPECT_EQ(seconds, 15u);
    balance.phase = Balance::PhasePlayerSkill;
    EXPECT_EQ(runUntilEvent(clock, 20, 10, &seconds), CBattleClock::Event::TimeUp);
    EXPECT_EQ(seconds, 15u);
}

TEST(BattleClock, TheRivalSkipsItsSkillAgainstAPlayerFarBehind) {
    // Potential 2000 against a target of 200000, and behind in sales.
    auto balance = Balance::compute(inputs(7, 0, 1000, 100000));
    CBattleClock clock(balance);
    unsigned seconds = 0;
    // Equal sales of 10 do not count as a lead, so the battle runs its full 60 s with no event in
    // between.
    EXPECT_EQ(runUntilEvent(clock, 10, 10, &seconds), CBattleClock::Event::TimeUp);
    EXPECT_EQ(seconds, 60u);
    // Here the clock itself has written the phase into the caller's balance, since no event was
    // raised for the caller to act on.
    EXPECT_EQ(balance.phase, unsigned(Balance::PhaseRivalSkillSkipped));

    // 80 % of the target is enough even when behind.
    auto strong = Balance::compute(inputs(7, 0, 80000, 100000));
    CBattleClock strongClock(strong);
    EXPECT_EQ(runUntilEvent(strongClock, 0, 10, &seconds), CBattleClock::Event::RivalSkill);
}

TEST(BattleBalloon, EachLevelNeedsItsTapsAndTheTopLevelIsTheLast) {
    // The argument is the top level. The text counts the bursts still to come, the current level
    // included: 5 - 1 + 1 = 5 at level 1.
    CBattleBalloon balloon(5);
    balloon.pop(1);
    EXPECT_EQ(balloon.text(), "あと5回");
    // Level 1 needs 10 taps. Nine of them inflate it to 9 / 10 = 0.9 and the tenth bursts it.
    for (unsigned tap = 1; tap < 10; ++tap) ASSERT_EQ(balloon.tap(), CBattleBalloon::Tap::Inflated);
    EXPECT_FLOAT_EQ(balloon.inflation(), 0.9f);
    EXPECT_EQ(balloon.tap(), CBattleBalloon::Tap::Burst);
    // The visitors belong to the level that has just burst, here 1, although level() already shows
    // the next one.
    EXPECT_EQ(balloon.burstVisitors(), 15u);
    EXPECT_EQ(balloon.level(), 2u);

    // The needed taps are asked for the loop's level and not for balloon.level(), which moves on
    // with the last tap.
    for (unsigned level = 2; level <= 4; ++level)
        for (unsigned tap = 0; tap < CBattleBalloon::tapsNeeded(5, level); ++tap) balloon.tap();
    ASSERT_EQ(balloon.level(), 5u);
    EXPECT_EQ(balloon.text(), "あと1回");
    for (unsigned tap = 1; tap < 40; ++tap) ASSERT_EQ(balloon.tap(), CBattleBalloon::Tap::Inflated);
    EXPECT_EQ(balloon.tap(), CBattleBalloon::Tap::Burst);
    EXPECT_EQ(balloon.burstVisitors(), 35u);
    // The burst at the top level hides the balloon for good, so a further tap is ignored and calls
    // nobody.
    EXPECT_FALSE(balloon.isShown());
    EXPECT_EQ(balloon.tap(), CBattleBalloon::Tap::Ignored);
}

TEST(BattleBalloon, TheTableOfTapsAndCalls) {
    struct Case {
        unsigned top, level, taps;
    };
    // Only top levels 5 to 8 have taps. A top outside that range, or a level above its top as in
    // 5/6, gives 0 instead of reading past the table.
    for (auto [top, level, taps] : {Case{5, 1, 10}, Case{5, 5, 40}, Case{5, 6, 0}, Case{6, 2, 15}, Case{7, 7, 40},
                                    Case{8, 1, 5}, Case{8, 8, 40}, Case{4, 1, 0}, Case{9, 1, 0}})
        EXPECT_EQ(CBattleBalloon::tapsNeeded(top, level), taps) << top << "/" << level;
    EXPECT_EQ(CBattleBalloon::getBonusVisitors(0), 0u);
    EXPECT_EQ(CBattleBalloon::getBonusVisitors(8), 50u);
    EXPECT_EQ(CBattleBalloon::getBonusVisitors(9), 0u);
}

TEST(BattleBalloon, AnEndlessBalloonBurstsOnEveryThirdTapAtTheTopLevel) {
    // Endless mode replaces the 40 taps of the top level by 3 and keeps the balloon shown at level
    // 6, so each round repeats in the same way.
    CBattleBalloon balloon(6);
    balloon.setEndless();
    balloon.pop(6);
    EXPECT_EQ(balloon.text(), "あと∞回");
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(balloon.tap(), CBattleBalloon::Tap::Inflated);
        EXPECT_EQ(balloon.tap(), CBattleBalloon::Tap::Inflated);
        EXPECT_EQ(balloon.tap(), CBattleBalloon::Tap::Burst);
        EXPECT_EQ(balloon.burstVisitors(), 40u);
        EXPECT_EQ(balloon.level(), 6u);
        EXPECT_TRUE(balloon.isShown());
    }
}

// The last 4 s of the battle are kept free of new visitors: 30 gives a window of 26. The second
// argument is the elapsed share of that window. The player's curve is share to the power 1.5, so
// half way 50 x 0.3536 = 17.68 truncates to 17, while the rival's is linear.
TEST(BattleSpawnCurve, ThePlayerComesLateTheRivalEvenlyBothByTheEndOfTheWindow) {
    EXPECT_FLOAT_EQ(CBattleSpawnCurve::window(30), 26);
    EXPECT_FLOAT_EQ(CBattleSpawnCurve::window(60), 56);
    EXPECT_EQ(CBattleSpawnCurve::playerDue(50, 0.5f), 17u);  // 50 x 0.3536
    EXPECT_EQ(CBattleSpawnCurve::rivalDue(50, 0.5f), 25u);
    EXPECT_EQ(CBattleSpawnCurve::playerDue(50, 0), 0u);
    EXPECT_EQ(CBattleSpawnCurve::playerDue(50, 1), 50u);
    EXPECT_EQ(CBattleSpawnCurve::rivalDue(100, 1), 100u);
}

// ---- results, on a new game of the real master data

class BattleResultTest : public RulesFixture {
protected:
    CTownData town(unsigned id) const { return DatabaseTown()->getDataWithID(id); }
    CBattleResult::Next apply(unsigned id, unsigned player, unsigned rival) {
        return CBattleResult::apply(*rules, town(id), player, rival, &rankBefore);
    }
    // Starts at a value no rank here has, so a check for rank 0 proves that apply wrote it.
    unsigned rankBefore = 99;
};

TEST(BattleResult, PenaltyGrowsWithTheFanPercentageUpToTwoHours) {
    // The penalty is 1200 s plus 60 s per percent, capped at 7200: 50 % gives 1200 + 3000 = 4200,
    // and 120 % stays at the cap.
    for (auto [percent, seconds] : {std::pair{0u, 1200u}, {1u, 1260u}, {50u, 4200u}, {100u, 7200u}, {120u, 7200u}})
        EXPECT_EQ(CBattleResult::lossPenalty(percent), seconds) << percent;
}

TEST_F(BattleResultTest, ATieLosesSetsThePenaltyAndTheAdviceOnce) {
    EXPECT_EQ(apply(2, 3000, 3000), CBattleResult::Next::Home);
    EXPECT_EQ(rules->getTime()->getBattlePenaltyTime(), CBattleResult::lossPenalty(rules->getTotalFanPercentage()));
    EXPECT_EQ(rules->getTown()->getLastBattlePlayerResult(2), 3000u);
    EXPECT_EQ(rules->getTown()->getLastBattleEnemyResult(2), 3000u);
    EXPECT_TRUE(rules->getUser()->getTownAdviceFlag());
    EXPECT_TRUE(rules->getUser()->getLastBattleMoneyAddFlag());
    EXPECT_EQ(rules->getUser()->getLastBattleSales(), 3000u);
    EXPECT_EQ(rules->getUser()->getLastBattleTown(), 2u);
    EXPECT_EQ(rules->getTown()->getFanRank(2), 0u);

    // A marker value put in by hand; if the next loss set the clock again, the 50 would be gone.
    rules->getTime()->setBattleLoseTime(50);
    apply(2, 100, 4000);
    EXPECT_EQ(rules->getTime()->getBattleLoseTime(), 50u);  // a second loss leaves the advice clock alone
    EXPECT_EQ(rules->getTown()->getLastBattlePlayerResult(2), 100u);
    EXPECT_EQ(rules->getLog()->getBattleCount(), 2u);
}

TEST_F(BattleResultTest, AWinRaisesTheRankAndClearsTheLoss) {
    // Loses first, so that there are a penalty, advice and stored results for the win to clear.
    apply(2, 100, 4000);
    // Drops the checks made by the loss. The comparison at the end covers the order as well as the
    // contents.
    reports.achievementChecks.clear();
    // A lead of one is enough to win, the counterpart of the tie that loses.
    EXPECT_EQ(apply(2, 4001, 4000), CBattleResult::Next::Rewards);
    EXPECT_EQ(rankBefore, 0u);
    EXPECT_EQ(rules->getTown()->getFanRank(2), 1u);
    EXPECT_EQ(rules->getTime()->getBattlePenaltyTime(), 0u);
    EXPECT_FALSE(rules->getUser()->getTownAdviceFlag());
    EXPECT_EQ(rules->getTime()->getBattleLoseTime(), 0u);
    EXPECT_EQ(rules->getTown()->getLastBattlePlayerResult(2), 0u);
    EXPECT_EQ(rules->getTown()->getLastBattleEnemyResult(2), 0u);
    EXPECT_TRUE(rules->getUser()->getLastBattleMoneyAddFlag());
    EXPECT_EQ(rules->getUser()->getLastBattleSales(), 4001u);
    using A = CAchievementData;
    EXPECT_EQ(reports.achievementChecks,
              (std::vector<unsigned>{A::TypeFanRate, A::TypeBattleWins, A::TypeBattleVisitors, A::TypeNeoStuffBook}));
}

TEST_F(BattleResultTest, TheFinalBattleNeverRanksUpAndPaysOnlyInHardMode) {
    EXPECT_EQ(apply(7, 100, 50), CBattleResult::Next::EndingStory);
    // The sales are still recorded for a normal final win, but without this flag they are not
    // marked to be added to the money.
    EXPECT_FALSE(rules->getUser()->getLastBattleMoneyAddFlag());
    EXPECT_EQ(rules->getUser()->getLastBattleSales(), 100u);
    EXPECT_EQ(rules->getUser()->getLastBattleTown(), 7u);
    EXPECT_EQ(rules->getLog()->getBattleCount(), 1u);
    EXPECT_EQ(rules->getTown()->getFanRank(7), 0u);
    EXPECT_EQ(rules->getTime()->getBattlePenaltyTime(), 0u);

    rules->getConfig()->setHardModeEnable(true);
    reports.achievementChecks.clear();
    EXPECT_EQ(apply(7, 100, 50), CBattleResult::Next::BonusPicture);
    EXPECT_TRUE(rules->getUser()->getLastBattleMoneyAddFlag());
    EXPECT_EQ(rules->getLog()->getHardClearCount(), 1u);
    // Unlike a normal final win, a hard one sets a penalty, equal to the ceiling of lossPenalty.
    EXPECT_EQ(rules->getTime()->getBattlePenaltyTime(), 7200u);
    EXPECT_EQ(reports.achievementChecks, (std::vector<unsigned>{CAchievementData::TypeHardModeClear}));
    EXPECT_EQ(rules->getTown()->getFanRank(7), 0u);
}

TEST_F(BattleResultTest, AFinalLossGivesNoTownAdvice) {
    EXPECT_EQ(apply(7, 50, 100), CBattleResult::Next::Home);
    EXPECT_FALSE(rules->getUser()->getTownAdviceFlag());
    EXPECT_TRUE(rules->getUser()->getLastBattleMoneyAddFlag());
    EXPECT_EQ(rules->getTown()->getLastBattleEnemyResult(7), 100u);
}

}  // namespace
