/*
 * Follows a dish from the slot to the money: visitors count down to a sale, onSellFood pays and
 * levels the dish, and background selling settles the time between startAutoSell and
 * finishAutoSell. putOut places the stock, and the tests read the results back from the shop, food
 * and user sections. Background selling needs the story tutorial finished, and its two stored
 * times are 0 while it is not running. Tests of it set CDate directly, so `now` keeps the starting
 * time and no tick interferes.
 */
#include "RulesFixture.h"

namespace {

constexpr unsigned kBread = 101;  // developed in every test that sells it
constexpr unsigned kSweet = 202;

class RulesSalesTest : public RulesFixture {};

TEST_F(RulesSalesTest, HappinessGivesTheBasicVisitors) {
    // Starting from 200, every 20 happiness add a visitor, rounded down: 9999 gives 499 more. From
    // 10000 on it takes 40 for the next one.
    const std::pair<unsigned, unsigned> cases[] = {{0, 200}, {9999, 699}, {10000, 700}, {10040, 701}};
    for (auto [happy, visitors] : cases) {
        rules->getUser()->setHappy(happy);
        EXPECT_EQ(rules->getBasicVisitor(), visitors) << happy;
    }
}

TEST_F(RulesSalesTest, VisitorCountsDownSellsAndResetsTheCountdown) {
    const unsigned popularity = DatabaseFood()->getDataWithID(kBread).getPopularity();
    ASSERT_GT(popularity, 0u);
    putOut(0, kBread, 5);
    // This is a copy, so the changed countdown has to be put back with setFoodSet.
    CSavedataShop::FoodSet set = rules->getShop()->getFoodSet(0);
    set.saleCountdown = 2;
    rules->getShop()->setFoodSet(0, set);

    // The visitor counts for 3 against a countdown of 2: one piece is sold and the extra 1 is not
    // carried into the new countdown.
    EXPECT_EQ(rules->onVisitorArrived(VisitorCategoryBoy, 0, 3, false, false), VisitorResultSold);
    set = rules->getShop()->getFoodSet(0);
    EXPECT_EQ(set.saleCountdown, popularity);
    EXPECT_EQ(set.sold, 1u);
    // The weight of 3 does not matter here; one arrival is one visitor.
    EXPECT_EQ(rules->getShop()->getVisitorCount(), 1u);
    EXPECT_EQ(rules->getLog()->getVisitorCategorySellCount(VisitorCategoryBoy), 1u);
    EXPECT_EQ(rules->getChef()->getSkillPoint(rules->getShop()->getChef()), 10u);

    // With a popularity of 1 the next visitor would buy at once, so there would be no counting to
    // see.
    if (popularity > 1) {
        EXPECT_EQ(rules->onVisitorArrived(VisitorCategoryBoy, 0, 1, false, false), VisitorResultCounted);
    }
    // The first flag sells whatever the countdown says.
    EXPECT_EQ(rules->onVisitorArrived(VisitorCategoryBoy, 0, 1, true, false), VisitorResultSold);
    // Even a forced sale needs a piece: there is no slot -1, and slot 3 is empty.
    EXPECT_EQ(rules->onVisitorArrived(VisitorCategoryBoy, -1, 1, true, false), VisitorResultNoStock);
    EXPECT_EQ(rules->onVisitorArrived(VisitorCategoryBoy, 3, 1, true, false), VisitorResultNoStock);
}

TEST_F(RulesSalesTest, CashingPaysCountsAndLevelsTheDishOnce) {
    putOut(0, kBread, 30);
    CSavedataShop::MissionSet mission{kBread, 10, 0};
    rules->getShop()->setMissionSet(0, mission);
    rules->getCharacter()->setFriendshipRank(1, 6);  // raises the bread dishes' level cap
    const unsigned price = DatabaseFood()->getDataWithID(kBread).getPrice(1);
    const unsigned firstLevel = DatabaseGameParameter()->getNeedExpForFoodLevelUp(1);
    const unsigned secondLevel = DatabaseGameParameter()->getNeedExpForFoodLevelUp(2);
    // One experience per piece, just enough for two levels in a single call. With needs of 10 and
    // 20, 30 pieces take the dish from level 1 to 3 and leave 0.
    const unsigned pieces = firstLevel + secondLevel;

    // The price of level 1 holds for the whole call, though the dish gains levels in it.
    EXPECT_EQ(rules->onSellFood(kBread, pieces), pieces * price);
    EXPECT_EQ(rules->getUser()->getMoney(), 5000 + pieces * price);
    EXPECT_EQ(rules->getShop()->getTotalSales(), pieces * price);
    EXPECT_EQ(rules->getShop()->getTodaySales(), pieces * price);
    EXPECT_EQ(rules->getFood()->getTotalSellCount(kBread), pieces);
    EXPECT_EQ(rules->getShop()->getMissionSet(0).sold, pieces);
    EXPECT_EQ(rules->getFood()->getLevel(kBread), 3u);
    EXPECT_EQ(rules->getFood()->getExp(kBread), 0u);
    // Two levels gained, but the dish is listed once.
    EXPECT_EQ(rules->getLevelUpFoodIDs(), std::vector<unsigned>{kBread});
}

TEST_F(RulesSalesTest, DishAtItsCapGainsNoExperience) {
    rules->getFood()->setLevel(kBread, rules->getMaxFoodLevel(ShopCategoryBread));
    // Experience left over at the cap is dropped, not kept: 7 becomes 0.
    rules->getFood()->setExp(kBread, 7);
    rules->onSellFood(kBread, 50);
    EXPECT_EQ(rules->getFood()->getExp(kBread), 0u);
    EXPECT_TRUE(rules->getLevelUpFoodIDs().empty());
}

TEST_F(RulesSalesTest, SalesPerHourAreCappedByTheStock) {
    putOut(0, kBread, 30);
    putOut(1, kSweet, 30);
    // Two slots hold a dish, so each gets half of the visitors.
    const unsigned share = rules->getVisitorNumberPerHour() / 2;
    unsigned expected = 0;
    for (unsigned food : {kBread, kSweet}) {
        const CFoodData record = DatabaseFood()->getDataWithID(food);
        const unsigned price = record.getPrice(1);
        // Price over popularity is rounded down before it is multiplied, as in the rules. At price
        // 100, popularity 3 and a share of 100 that is 100 * 33 = 3300, cut to the 3000 that 30
        // pieces can bring.
        expected += std::min(share * (price / record.getPopularity()), 30 * price);
    }
    EXPECT_EQ(rules->getSalesPerHour(), expected);
    // An empty set clears the slot; with nothing on sale the result is 0.
    rules->getShop()->setFoodSet(0, {});
    rules->getShop()->setFoodSet(1, {});
    EXPECT_EQ(rules->getSalesPerHour(), 0u);
}

TEST_F(RulesSalesTest, BackgroundSellingWaitsForTheStoryTutorial) {
    putOut(0, kBread, 3);
    rules->startAutoSell();
    EXPECT_EQ(rules->getShop()->getAutoSellsStartTime(), 0u);

    rules->getUser()->setTutorialFinished(CSavedataUtility::TutorialStory, true);
    rules->startAutoSell();
    const unsigned finish = rules->getShop()->getAutoSellsFinishTime();
    EXPECT_EQ(rules->getShop()->getAutoSellsStartTime(), static_cast<unsigned>(now));
    EXPECT_GT(finish, static_cast<unsigned>(now));
    CDate::setNow(now + 10);
    // Starting again while selling is under way changes nothing, so the ten seconds do not move
    // the start or the finish.
    rules->startAutoSell();
    EXPECT_EQ(rules->getShop()->getAutoSellsStartTime(), static_cast<unsigned>(now));
    EXPECT_EQ(rules->getShop()->getAutoSellsFinishTime(), finish);
}

TEST_F(RulesSalesTest, SettlingAfterTheFinishSellsEveryPieceLeft) {
    rules->getUser()->setTutorialFinished(CSavedataUtility::TutorialStory, true);
    putOut(0, kBread, 3);
    rules->startAutoSell();
    // Past the finish the stock sells out whatever the countdowns say, with one visitor for each
    // piece.
    CDate::setNow(rules->getShop()->getAutoSellsFinishTime() + 1);
    rules->finishAutoSell();
    EXPECT_EQ(rules->getShop()->getFoodSet(0).sold, 3u);
    EXPECT_EQ(rules->getShop()->getVisitorCount(), 3u);
    EXPECT_EQ(rules->getShop()->getAutoSellsStartTime(), 0u);
    EXPECT_EQ(rules->getShop()->getAutoSellsFinishTime(), 0u);
}

TEST_F(RulesSalesTest, SettlingHalfWaySellsPartAndAClockBeforeTheStartSellsNothing) {
    rules->getUser()->setTutorialFinished(CSavedataUtility::TutorialStory, true);
    putOut(0, kBread, 30);
    putOut(1, kSweet, 30);
    rules->startAutoSell();
    const unsigned start = rules->getShop()->getAutoSellsStartTime();
    const unsigned finish = rules->getShop()->getAutoSellsFinishTime();
    // Half of the time sells something but not the 60 pieces put out; the exact number depends on
    // the draw.
    CDate::setNow(start + (finish - start) / 2);
    rules->finishAutoSell();
    const unsigned sold = rules->getShop()->getFoodSet(0).sold + rules->getShop()->getFoodSet(1).sold;
    EXPECT_GT(sold, 0u);
    EXPECT_LT(sold, 60u);

    // The first settlement cleared the start, so selling can begin again with the stock that is
    // left.
    rules->startAutoSell();
    // A clock before the start counts as no time at all, yet the start is cleared, so selling does
    // not stay stuck.
    CDate::setNow(rules->getShop()->getAutoSellsStartTime() - 1);
    rules->finishAutoSell();
    EXPECT_EQ(rules->getShop()->getFoodSet(0).sold + rules->getShop()->getFoodSet(1).sold, sold);
    EXPECT_EQ(rules->getShop()->getAutoSellsStartTime(), 0u);
}

TEST_F(RulesSalesTest, TimeLimitedMissionsCountMatchingSales) {
    CSavedataPrinceMission* missions = rules->getPrinceMission();
    rules->updatePrinceMission();
    missions->setStarted(true);
    const unsigned category = missions->getValue1(1);
    // A target of 2 lets a single sale of two pieces clear the mission.
    missions->setValue2(1, 2);
    putOut(0, kBread, 10);
    // The same category with the last flag set does not count towards the mission; without it, the
    // two pieces below do.
    rules->onAutoSell(static_cast<VisitorCategory>(category), 0, 1, true);
    EXPECT_EQ(missions->getProgress(1), 0u);
    rules->onAutoSell(static_cast<VisitorCategory>(category), 0, 2, false);
    EXPECT_EQ(missions->getProgress(1), 2u);
    EXPECT_TRUE(missions->getCleared(1));
    // The missions of a set have different categories, so this sale leaves the second one alone.
    EXPECT_FALSE(missions->getCleared(2));
}

}  // namespace
