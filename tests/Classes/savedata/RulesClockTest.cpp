/*
 * Moves the clock through passTime, which sets CDate and ticks the rules, and checks what a tick
 * does to play days, logins, daily totals and timers. The clock tests first call passTime(0) to
 * start day one, then set the values they watch and tick again. The last test needs no clock and
 * works the day-night count, the store menus and the ranking score directly.
 */
#include "RulesFixture.h"

namespace {

class RulesClockTest : public RulesFixture {};

TEST_F(RulesClockTest, FirstTickStartsDayOneAndTheSameDayChangesNothingMore) {
    passTime(0);
    EXPECT_EQ(rules->getTime()->getPlayDay(), 1u);
    EXPECT_EQ(rules->getLog()->getLoginCount(), 1u);
    EXPECT_EQ(rules->getLog()->getSequencialLoginCount(), 1u);
    EXPECT_TRUE(rules->getPrinceMission()->getType(1) != CSavedataPrinceMission::None);

    rules->getShop()->setTodaySales(500);
    passTime(60);
    EXPECT_EQ(rules->getLog()->getLoginCount(), 1u);
    EXPECT_EQ(rules->getShop()->getTodaySales(), 500u);
}

TEST_F(RulesClockTest, DaysCountLoginsAndResetTodaysSales) {
    passTime(0);
    rules->getShop()->setTodaySales(700);
    rules->getUser()->setRankingScore(9);
    passTime(86400);
    EXPECT_EQ(rules->getTime()->getPlayDay(), 2u);
    EXPECT_EQ(rules->getLog()->getSequencialLoginCount(), 2u);
    EXPECT_EQ(rules->getShop()->getTodaySales(), 0u);
    EXPECT_EQ(rules->getUser()->getRankingScore(), 0u);
    // Reading yesterday's sales also clears them: the 700 moved over by the day change is handed
    // out once, then 0.
    EXPECT_EQ(rules->checkLastDaySales(), 700u);
    EXPECT_EQ(rules->checkLastDaySales(), 0u);

    // From day 2 to day 4: the login count still rises by one, to 3, but the run of days starts
    // again at 1.
    passTime(2 * 86400);  // day 3 skipped
    EXPECT_EQ(rules->getTime()->getPlayDay(), 4u);
    EXPECT_EQ(rules->getLog()->getLoginCount(), 3u);
    EXPECT_EQ(rules->getLog()->getSequencialLoginCount(), 1u);
}

TEST_F(RulesClockTest, ClockBeforeTheFirstDaySkipsOnlyTheDayCheck) {
    passTime(0);
    rules->getTime()->setVideoAdTime(1000);
    // The day now lies before the start day, so the play day stays at 1, while the seconds still
    // count: 1000 - 100 = 900.
    CDate::setDayCount(rules->getTime()->getStartDay() - 2);
    passTime(100);
    EXPECT_EQ(rules->getTime()->getPlayDay(), 1u);
    EXPECT_EQ(rules->getTime()->getVideoAdTime(), 900u);
    EXPECT_EQ(rules->getTime()->getLastUpdateTime(), static_cast<unsigned>(now));
    CDate::useSystemClock();
    CDate::setNow(now);
}

struct Rewind {
    std::int64_t seconds;
    bool reported;
};

TEST_F(RulesClockTest, ClockSetBackMovesNoTimer) {
    // Ten minutes is the limit: 599 seconds back is let pass, 600 is reported and costs today's
    // sales and the ranking score.
    for (const Rewind& rewind : {Rewind{-599, false}, Rewind{-600, true}}) {
        SCOPED_TRACE(rewind.seconds);
        passTime(0);
        reports.events.clear();
        rules->getShop()->setTodaySales(100);
        rules->getUser()->setRankingScore(100);
        rules->getTime()->setBattlePenaltyTime(1000);
        rules->getTime()->setPicnicTime(100);
        passTime(rewind.seconds);
        // The last update follows the clock back, so the next tick measures from the new time.
        EXPECT_EQ(rules->getTime()->getLastUpdateTime(), static_cast<unsigned>(now));
        EXPECT_EQ(rules->getTime()->getBattlePenaltyTime(), 1000u);
        EXPECT_EQ(rules->getTime()->getPicnicTime(), 100u);
        EXPECT_EQ(reports.events.size(), rewind.reported ? 1u : 0u);
        EXPECT_EQ(rules->getShop()->getTodaySales(), rewind.reported ? 0u : 100u);
        EXPECT_EQ(rules->getUser()->getRankingScore(), rewind.reported ? 0u : 100u);
    }
}

TEST_F(RulesClockTest, TimersFollowTheTickAndTheBattleBadgeComesBack) {
    passTime(0);
    rules->getTime()->setPicnicTime(0);
    rules->getTime()->setBattlePenaltyTime(100);
    rules->getUser()->setTownAdviceFlag(true);
    passTime(100);
    EXPECT_EQ(rules->getTime()->getPicnicTime(), 100u);
    EXPECT_EQ(rules->getTime()->getBattlePenaltyTime(), 0u);
    EXPECT_EQ(rules->getTime()->getBattleLoseTime(), 100u);
    EXPECT_TRUE(rules->getConfig()->getNewFlag(CSavedataConfig::Battle));

    rules->getConfig()->setNewFlag(CSavedataConfig::Battle, false);
    // The badge comes when the penalty runs out, not while it stands at 0, so a badge put away
    // stays away.
    passTime(100);
    EXPECT_FALSE(rules->getConfig()->getNewFlag(CSavedataConfig::Battle));
}

TEST_F(RulesClockTest, DecorationsChargeHappinessUpToFourHours) {
    passTime(0);
    const unsigned here = rules->getUser()->getTown();
    passTime(36000);
    EXPECT_EQ(rules->getTown()->getHappyTime(here), 0u);

    const CEquipmentData decoration = DatabaseEquipment()->getDataWithID(1);
    ASSERT_GT(decoration.getSpeed(), 0u);
    rules->getEquipment()->setEnabled(1, true);
    // The ticks above ran without decorations, so the speed is reset to be worked out again with
    // decoration 1.
    rules->resetHappySpeed();
    const unsigned perHour = decoration.getSpeed();
    const unsigned period = 3600 / perHour;
    passTime(36000 + 5);
    // Ten hours pay for four, but the remainder comes from the whole time. At a speed of 10 the
    // period is 360 seconds: 40 is charged and 36005 % 360 = 5 seconds carry over.
    EXPECT_EQ(rules->getTown()->getChargedHappy(here), 4 * perHour);
    EXPECT_EQ(rules->getTown()->getHappyTime(here), (36000u + 5) % period);
}

TEST_F(RulesClockTest, DayNightStepsAndGates) {
    rules->getUser()->setTimeChangeCount(7);
    rules->updateTimeChange();
    EXPECT_FALSE(rules->isDayTime());
    // A count of 10 wraps to 0, which is day again.
    rules->getUser()->setTimeChangeCount(10);
    rules->updateTimeChange();
    EXPECT_EQ(rules->getUser()->getTimeChangeCount(), 0u);
    EXPECT_TRUE(rules->isDayTime());

    EXPECT_TRUE(rules->isStoreMenuOpened(1));
    EXPECT_FALSE(rules->isStoreMenuOpened(2));
    rules->getUser()->setTutorialFinished(CSavedataUtility::TutorialStory, true);
    EXPECT_TRUE(rules->isStoreMenuOpened(3));
    EXPECT_FALSE(rules->isStoreMenuOpened(4));

    rules->onUpdateRankingScore(50, false);
    rules->onUpdateRankingScore(40, false);
    EXPECT_EQ(rules->getUser()->getRankingScore(), 50u);
    // Without the flag a lower score is ignored; with it, 40 replaces 50.
    rules->onUpdateRankingScore(40, true);
    EXPECT_EQ(rules->getUser()->getRankingScore(), 40u);
}

}  // namespace
