/*
 * Drives whole game events through the rules, such as a new game, a purchase, a won base or a long
 * absence, and checks the sections and the reports they leave behind. Expected values are mostly
 * worked out from the master data, so a change to the tables need not break a test. Where a test
 * needs a record of a certain shape, it searches for the first one, checks it and returns, or
 * skips if there is none. Reports pile up over calls, so they are cleared between steps that
 * compare whole lists.
 */
#include "RulesFixture.h"

namespace {

class RulesGameTest : public RulesFixture {};

TEST_F(RulesGameTest, NewGameFillsTheGaugesAndGivesThreeRecipes) {
    rules->onStartGame();
    EXPECT_TRUE(rules->getUser()->getGameInitialized());
    for (unsigned chef = 1; chef <= 6; ++chef) {
        EXPECT_EQ(rules->getChef()->getSkillPoint(chef), rules->getSkillPointMax(chef));
    }
    for (unsigned food : {101u, 202u, 603u}) {
        EXPECT_EQ(rules->getFood()->getState(food), CSavedataFood::Unit::RecipeAvailable);
    }
    // A dish outside the three starting recipes stays locked.
    EXPECT_EQ(rules->getFood()->getState(102), CSavedataFood::Unit::Locked);
}

TEST_F(RulesGameTest, EggPurchaseCreditsSavesAndCountsOnlyRealPacks) {
    // A purchase of no kind must leave neither eggs nor a message.
    rules->onEggPurchased(ShopEggKindNone);
    EXPECT_EQ(rules->getUser()->getEgg(), 0u);
    EXPECT_TRUE(reports.messages.empty());

    const unsigned eggs = DatabaseGameParameter()->getShopEggValue(ShopEggKind4);
    rules->onEggPurchased(ShopEggKind4);
    // The eggs held stop at 99999, but the purchase value below is stored uncapped.
    EXPECT_EQ(rules->getUser()->getEgg(), std::min(eggs, 99999u));
    EXPECT_EQ(engine::UserDefaults::instance().getInteger("iap_value"), eggs);
    // The files may still be on their way after the purchase returns, so wait before looking for
    // user.dat.
    EXPECT_TRUE(rules->waitForFiles());
    EXPECT_TRUE(std::filesystem::exists(path("user.dat")));
    EXPECT_FALSE(rules->getUser()->isChanged());
    EXPECT_EQ(reports.messages.back(), "購入成功！|金のタマゴを" + std::to_string(eggs) + "コ獲得しました！");
    // Reading again from reopened preferences shows that the value reached the disk and not just
    // memory.
    reopenPreferences();
    EXPECT_EQ(engine::UserDefaults::instance().getInteger("iap_value"), eggs);
}

TEST_F(RulesGameTest, TutorialShowsOnceAndIsMarkedFirst) {
    int done = 0;
    EXPECT_TRUE(rules->showTutorialIfNeeded(CSavedataUtility::TutorialStory, [&] { ++done; }));
    EXPECT_TRUE(rules->getUser()->getTutorialFinished(CSavedataUtility::TutorialStory));
    EXPECT_FALSE(rules->showTutorialIfNeeded(CSavedataUtility::TutorialStory, [&] { ++done; }));
    // Two calls, one run of a callback: the refused second call adds nothing.
    EXPECT_EQ(done, 1);
    EXPECT_EQ(reports.tutorials, std::vector<unsigned>{CSavedataUtility::TutorialStory});
}

TEST_F(RulesGameTest, NotificationsFollowTheSwitchesAndTheClock) {
    rules->getChef()->setCurrentJob(2, 1);
    rules->getChef()->setJobTime(2, 500);
    rules->getShop()->setAutoSellsFinishTime(static_cast<unsigned>(now) + 1000);
    rules->setNotifications();
    using Scheduled = std::vector<std::pair<unsigned, unsigned>>;
    // Pairs of notification id and seconds from now. Id 1 is the end of background selling (finish
    // - now = 1000), id 2 the chef's job, ids 4 and 5 come after one and three days.
    EXPECT_EQ(reports.notifications, (Scheduled{{1, 1000}, {2, 500}, {4, 86400}, {5, 259200}}));

    reports.notifications.clear();
    rules->getConfig()->setAutoSellsNotificationEnable(false);
    rules->setNotifications();
    // This one switch governs ids 1, 4 and 5; the job notice stays.
    EXPECT_EQ(reports.notifications, (Scheduled{{2, 500}}));

    reports.notifications.clear();
    rules->getConfig()->setAutoSellsNotificationEnable(true);
    // A finish already past and full fan rates together leave nothing but the job notice, even
    // with the switch on.
    rules->getShop()->setAutoSellsFinishTime(static_cast<unsigned>(now) - 1);
    for (const CTownData& town : DatabaseTown()->getAllData()) rules->getTown()->setFanRank(town.getID(), 9);
    // Rank 9 everywhere gives exactly 1, as ranks above a base's maximum count as that maximum.
    EXPECT_EQ(rules->getTotalFanRate(), 1.0f);
    rules->setNotifications();
    EXPECT_EQ(reports.notifications, (Scheduled{{2, 500}}));

    rules->removeNotifications();
    // Removal names the five ids whether or not they were scheduled; id 3 never was here.
    EXPECT_EQ(reports.removedNotifications, (std::vector<unsigned>{1, 2, 3, 4, 5}));
}

TEST_F(RulesGameTest, InitializeOnALoadedGameForgetsTheRulesState) {
    rules->getEquipment()->setEnabled(1, true);
    // Asking for the speed also fills the cache that initialize() has to empty.
    EXPECT_GT(rules->getEquipmentHappyPerHour(), 0u);
    rules->getShop()->setTodaySales(5);
    passTime(0);
    // The second tick changes the day, so there is rules state from a day change to forget.
    passTime(86400);
    rules->getLevelUpFoodIDs().push_back(101);
    rules->initialize();
    EXPECT_EQ(rules->getHappyPerHourCache(), 0u);
    EXPECT_EQ(rules->getLastDaySales(), 0u);
    EXPECT_TRUE(rules->getLevelUpFoodIDs().empty());
    // The decorations themselves are reset too: worked out afresh, the speed is still 0.
    EXPECT_EQ(rules->getEquipmentHappyPerHour(), 0u);
}

TEST_F(RulesGameTest, FanRatesCountEachBaseUpToItsMaximum) {
    EXPECT_EQ(rules->getTotalFanRate(), 0.0f);
    unsigned total = 0;
    CTownData first;
    for (const CTownData& town : DatabaseTown()->getAllData()) {
        // Bases without a category stay out of the total, or the expected rate would be too low.
        if (town.getCategory() == ShopCategoryNone) continue;
        if (first.getID() == 0) first = town;
        total += town.getFanRankMax();
    }
    // Rank 50 counts as the base's maximum: with a maximum of 5 out of 60 in total, the rate is
    // 5/60, not 50/60.
    rules->getTown()->setFanRank(first.getID(), 50);
    EXPECT_EQ(rules->getTotalFanRate(), static_cast<float>(first.getFanRankMax()) / static_cast<float>(total));
}

TEST_F(RulesGameTest, BasesOpenOnTheMapInTheirOrder) {
    const CTownData town = DatabaseTown()->getDataWithCategoryNo(ShopCategoryBread, 1);
    const CTownData village = DatabaseTown()->getDataWithCategoryNo(ShopCategoryBread, 2);
    const CTownData nextVillage = DatabaseTown()->getDataWithCategoryNo(ShopCategoryBread, 3);
    // The ranks below hold for a village in second place, so the kind is checked before they are
    // used.
    ASSERT_EQ(village.getKind(), CTownData::KindVillage);
    EXPECT_FALSE(rules->isTownVisible(village.getID()));
    rules->getTown()->setFanRank(town.getID(), 1);
    EXPECT_TRUE(rules->isTownVisible(village.getID()));
    rules->getTown()->setFanRank(village.getID(), 1);
    // One rank at the town opened the village, but one rank at the village does not open the next
    // base; that takes two.
    EXPECT_FALSE(rules->isTownVisible(nextVillage.getID()));
    rules->getTown()->setFanRank(village.getID(), 2);
    EXPECT_TRUE(rules->isTownVisible(nextVillage.getID()));
}

TEST_F(RulesGameTest, WinningAtAVillageGivesRecipesOrAnEggForKnownDishes) {
    for (const CTownData& village : DatabaseTown()->getDataWithKind(CTownData::KindVillage)) {
        const auto recipes = village.getRecipeIDsWithFanRank(1);
        if (recipes.empty()) continue;
        // The first recipe is for a dish already developed, so it should turn into one egg, while
        // the others become available.
        rules->getFood()->setState(recipes.front(), CSavedataFood::Unit::Developed);
        rules->getTime()->setBattlePenaltyTime(500);
        rules->onFanRankUpped(village.getID());
        EXPECT_EQ(rules->getTown()->getFanRank(village.getID()), 1u);
        EXPECT_EQ(rules->getUser()->getEgg(), 1u);
        EXPECT_EQ(rules->getTime()->getBattlePenaltyTime(), 0u);
        for (std::size_t i = 1; i < recipes.size(); ++i) {
            EXPECT_EQ(rules->getFood()->getState(recipes[i]), CSavedataFood::Unit::RecipeAvailable);
        }
        // One village is enough; a second win would add to the egg count checked above.
        return;
    }
    GTEST_SKIP() << "no village gives a recipe at rank 1";
}

TEST_F(RulesGameTest, DecorationSetsMatchThePlacedDecorations) {
    const auto sets = DatabaseEquipmentSet()->getAllData();
    ASSERT_FALSE(sets.empty());
    const CEquipmentSetData set = sets.front();
    unsigned slot = 1;
    for (unsigned decoration : set.getEquipmentIDs()) rules->getTown()->setEquipment(slot++, decoration);
    rules->resetEquipmentSets();
    const auto& matched = rules->getMatchedEquipmentSetIDs();
    // Other sets may match the same decorations, so look for this one rather than compare the
    // whole list.
    EXPECT_NE(std::find(matched.begin(), matched.end(), set.getID()), matched.end());
}

TEST_F(RulesGameTest, IngredientsOpenWithTheFansOfTheirBase) {
    for (const CFoodData& dish : DatabaseFood()->getAllData()) {
        const CNeoStuffData stuff = DatabaseNeoStuff()->getDataWithID(dish.getNeoStuffIDs()[0]);
        // An id of 0 in second place means the dish has a single ingredient, so opening that one
        // is enough to make the dish ready.
        if (stuff.getRequiredFanRank() == 0 || dish.getNeoStuffIDs()[1] != 0) continue;
        EXPECT_FALSE(rules->isStuffUsable(stuff.getID()));
        EXPECT_FALSE(rules->isFoodReadyToOpen(dish.getID()));
        const unsigned usable = rules->getUsableStuffCount();
        // Exactly the required rank is enough. The same rank may open further ingredients, so the
        // count is only checked to have grown.
        rules->getTown()->setFanRank(stuff.getTownID(), stuff.getRequiredFanRank());
        EXPECT_TRUE(rules->isStuffUsable(stuff.getID()));
        EXPECT_TRUE(rules->isFoodReadyToOpen(dish.getID()));
        EXPECT_GT(rules->getUsableStuffCount(), usable);
        rules->onDevelopFood(dish.getID());
        EXPECT_FALSE(rules->isFoodReadyToOpen(dish.getID()));
        EXPECT_EQ(rules->getVisibleFoodCount(dish.getCategory()), 1u);
        EXPECT_GT(rules->getBookProgressRate(dish.getCategory()), 0.0f);
        // The whole book averages six categories and the other five are still empty: 0.12 in this
        // one gives 0.02 overall.
        EXPECT_FLOAT_EQ(rules->getBookProgressRate(), rules->getBookProgressRate(dish.getCategory()) / 6.0f);
        return;
    }
    GTEST_SKIP() << "no dish of one ingredient that needs fans";
}

// Thirty days away from the game, settled in one tick.
TEST_F(RulesGameTest, LongAbsenceIsSettledInOneTick) {
    // Without the story tutorial finished, startAutoSell does nothing and no stock would be sold.
    rules->getUser()->setTutorialFinished(CSavedataUtility::TutorialStory, true);
    passTime(0);
    putOut(0, 101, 30);
    rules->getEquipment()->setEnabled(1, true);
    rules->onJobSelected(1, 1);
    rules->startAutoSell();
    // The tick runs while background selling is still open; finishAutoSell then settles the same
    // thirty days. The play day becomes 1 + 30 = 31.
    passTime(30 * 86400);
    rules->finishAutoSell();
    EXPECT_EQ(rules->getTime()->getPlayDay(), 31u);
    EXPECT_EQ(rules->getShop()->getFoodSet(0).getLeftStock(), 0u);
    EXPECT_EQ(rules->getChef()->getCurrentJob(1), 0u);
}

}  // namespace
