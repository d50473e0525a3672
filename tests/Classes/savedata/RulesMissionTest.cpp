/*
 * Checks the three kinds of mission and the fairs: time-limited sets drawn by updatePrinceMission,
 * the shop mission that comes with developed dishes, and the normal missions of the master data. A
 * time-limited set is drawn, started, and then cleared, failed or given up, and the tests set its
 * state by hand to reach each of these ends. Draws are random but seeded by the fixture, so
 * results are compared as sets, or by values that hold for any draw.
 */
#include <set>

#include "RulesFixture.h"

namespace {

class RulesMissionTest : public RulesFixture {};

TEST_F(RulesMissionTest, TimeLimitedTargetsGrowWithClearedSets) {
    // Three cleared sets add 5 to the target of 15 and 27 add 45; from 60 on it grows no further,
    // so 40 gives the same.
    const std::pair<unsigned, unsigned> cases[] = {{0, 15}, {3, 20}, {27, 60}, {40, 60}};
    for (auto [cleared, target] : cases) {
        rules->getPrinceMission()->setClearCount(cleared);
        rules->updatePrinceMission();
        EXPECT_EQ(rules->getPrinceMission()->getValue2(1), target) << cleared;
    }
}

TEST_F(RulesMissionTest, TimeLimitedSetsDrawDistinctCategoriesAndPayShorterSetsMore) {
    // The rewards expected below hold with the six chefs at level 10.
    for (unsigned chef = 1; chef <= 6; ++chef) rules->getChef()->setLevel(chef, 10);
    std::set<unsigned> times;
    // Enough draws for the three lengths to turn up, which the last check relies on.
    for (int draw = 0; draw < 40; ++draw) {
        rules->updatePrinceMission();
        const CSavedataPrinceMission* missions = rules->getPrinceMission();
        std::set<unsigned> categories;
        for (unsigned id = 1; id <= 3; ++id) {
            EXPECT_EQ(missions->getType(id), CSavedataPrinceMission::TargetVisitor);
            categories.insert(missions->getValue1(id));
        }
        // A set drops duplicates, so a size of 3 means that no category was drawn twice.
        EXPECT_EQ(categories.size(), 3u);
        const unsigned time = missions->getTimeMax();
        times.insert(time);
        EXPECT_EQ(missions->getTime(), time);
        // Eight hours pay 640, four hours half as much again (960), two hours two and a half times
        // as much (1600).
        const unsigned expected = time == 28800 ? 640 : time == 14400 ? 960 : 1600;
        EXPECT_EQ(missions->getRewardExp(), expected) << time;
        EXPECT_FALSE(missions->getStarted());
    }
    EXPECT_EQ(times, (std::set<unsigned>{7200, 14400, 28800}));
}

TEST_F(RulesMissionTest, FailedSetIsReplacedAndGivingUpEarlyKeepsIt) {
    // The pointer stays in use after a set is replaced, as the new draw goes into the same
    // section.
    CSavedataPrinceMission* missions = rules->getPrinceMission();
    rules->updatePrinceMission();
    // A set that is not started cannot fail.
    EXPECT_FALSE(rules->checkPrinceMissionFailure());
    missions->setStarted(true);
    missions->setTime(0);
    EXPECT_TRUE(missions->getFailed());
    EXPECT_TRUE(rules->checkPrinceMissionFailure());
    EXPECT_FALSE(missions->getStarted());
    EXPECT_EQ(reports.messages.back(), "時間制限ミッション失敗……");

    missions->setStarted(true);
    // One second short of an hour has been played: giving up resets progress and time but keeps
    // the same missions.
    missions->setTime(missions->getTimeMax() - 3599);
    missions->setProgress(1, 4);
    const unsigned category = missions->getValue1(1);
    rules->onPrinceMissionFailed(true);
    EXPECT_FALSE(missions->getStarted());
    EXPECT_EQ(missions->getTime(), missions->getTimeMax());
    EXPECT_EQ(missions->getProgress(1), 0u);
    EXPECT_EQ(missions->getValue1(1), category);

    missions->setStarted(true);
    // At exactly an hour, progress and time start afresh as well. The category would prove nothing
    // here, since a new draw may give the same one.
    missions->setTime(missions->getTimeMax() - 3600);
    missions->setProgress(1, 4);
    rules->onPrinceMissionFailed(true);
    EXPECT_EQ(missions->getProgress(1), 0u);
    EXPECT_EQ(missions->getTime(), missions->getTimeMax());

    rules->onPrinceMissionCleared();
    EXPECT_EQ(missions->getClearCount(), 1u);
    EXPECT_TRUE(rules->getFair()->getHintOpenFlag());
}

TEST_F(RulesMissionTest, ShopMissionsNameTwoDevelopedDishesOnTheThirdDish) {
    rules->onDevelopFood(101);
    rules->onDevelopFood(202);
    // Two dishes are not enough; the mission appears with the third.
    EXPECT_EQ(rules->getShop()->getMissionSet(0).foodID, 0u);
    rules->onDevelopFood(603);
    const auto first = rules->getShop()->getMissionSet(0);
    const auto second = rules->getShop()->getMissionSet(1);
    // Which dish takes which place is left open, and the newly developed 603 is not named.
    EXPECT_EQ(std::set<unsigned>({first.foodID, second.foodID}), (std::set<unsigned>{101, 202}));
    // A new game has no fans, so the norm is 0 + 30 = 30; it stops at 80.
    EXPECT_EQ(first.norm, std::min(rules->getTotalFanPercentage() + 30, 80u));
    EXPECT_TRUE(rules->getShop()->getMissionNew());
    EXPECT_EQ(rules->getShop()->getMissionBonus(), 10u);
    EXPECT_TRUE(rules->getShop()->isMissionReady());

    const unsigned eggs = rules->getUser()->getEgg();
    EXPECT_EQ(rules->onShopMissionCleared(), 10u);
    EXPECT_EQ(rules->getUser()->getEgg(), eggs + 10);
    EXPECT_FALSE(rules->getShop()->isMissionReady());

    rules->onDevelopFood(102);
    // A fourth dish does not bring the bonus back once it has been paid.
    EXPECT_TRUE(rules->getShop()->getMissionBonusGotten());
    // Developing a dish asks for achievement check 6, once for each of the four calls.
    EXPECT_EQ(reports.achievementChecks, (std::vector<unsigned>{6, 6, 6, 6}));
}

TEST_F(RulesMissionTest, NormalMissionsCompareTheirValue) {
    for (const CMissionData& mission : DatabaseMission()->getAllData()) {
        if (mission.getType() != CMissionData::TypeSkillLevel) continue;
        // One level below the mission's value is not enough, the value itself is.
        rules->getChef()->setLevel(mission.getValue1(), mission.getValue2() - 1);
        EXPECT_FALSE(rules->isMissionAbleToClear(mission.getID()));
        rules->getChef()->setLevel(mission.getValue1(), mission.getValue2());
        EXPECT_TRUE(rules->isMissionAbleToClear(mission.getID()));
        EXPECT_TRUE(rules->isClearableMissionExists());
        return;
    }
    GTEST_SKIP() << "no skill-level mission in the table";
}

TEST_F(RulesMissionTest, FairsNeedTheirDishesAndEnoughSlots) {
    const auto fairs = DatabaseFair()->getAllData();
    ASSERT_FALSE(fairs.empty());
    const CFairData fair = fairs.front();
    std::vector<unsigned> dishes(fair.getFoodIDs().begin(), fair.getFoodIDs().end());
    // Keeps the first getFoodCount() ids, so that unused places are not asked for as dishes.
    dishes.resize(fair.getFoodCount());
    // The dishes are right but one slot is missing, which alone rules the fair out.
    rules->getShop()->setDishMax(fair.getFoodCount() - 1);
    EXPECT_FALSE(rules->isFairReady(fair.getID(), dishes));
    rules->getShop()->setDishMax(6);
    EXPECT_TRUE(rules->isFairReady(fair.getID(), dishes));
    EXPECT_FALSE(rules->isFairReady(fair.getID(), {dishes.begin(), dishes.end() - 1}));

    // Also marks the dishes as developed, which the ready fairs below depend on.
    for (std::size_t slot = 0; slot < dishes.size(); ++slot) putOut(static_cast<unsigned>(slot), dishes[slot], 10);
    const auto held = rules->getCurrentFairIDs();
    EXPECT_LE(held.size(), 3u);
    EXPECT_NE(std::find(held.begin(), held.end(), fair.getID()), held.end());
    EXPECT_GT(rules->getCurrentFairBonusRate(), 0.0f);
    EXPECT_GT(rules->getVisitorNumberPerHour(), rules->getBasicVisitor());

    // The developed dishes make this fair ready; its hint opens once, then none is left to open.
    const auto ready = rules->getReadyFairIDs(rules->getFood()->getVisibleIDs());
    ASSERT_NE(std::find(ready.begin(), ready.end(), fair.getID()), ready.end());
    std::set<unsigned> opened;
    for (std::size_t i = 0; i < ready.size(); ++i) opened.insert(rules->openFairHintRandomly());
    // As many calls as ready fairs open exactly those fairs, so no call repeated a hint or opened
    // a fair that was not ready.
    EXPECT_EQ(opened, std::set<unsigned>(ready.begin(), ready.end()));
    EXPECT_TRUE(rules->getFair()->isHintOpened(fair.getID()));
    // 0 means there was no hint left to open.
    EXPECT_EQ(rules->openFairHintRandomly(), 0u);
}

}  // namespace
