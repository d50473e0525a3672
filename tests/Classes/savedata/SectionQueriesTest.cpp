/*
 * Checks what the save sections answer when asked about units, slots, towns and fairs, and what
 * the master-data records read from them. The first three tests build their own sections from the
 * test catalog, so nothing carries over between them. The last two go through the shared
 * Savedata() object, so the test that changes values there puts the food level back and ends the
 * sale it started.
 */
#include "Classes/database/CDatabase.h"
#include "Classes/savedata/CSavedataSections.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "SavedataFixture.h"
#include "SavedataTestCatalog.h"

namespace {

class SectionQueriesTest : public SavedataFixture {};

TEST_F(SectionQueriesTest, UnitSettersClampAndIgnoreIdsWithoutUnit) {
    const CSavedataCatalog catalog = SavedataTestCatalog();
    CSavedataChef chef(catalog);
    chef.setLevel(1, 60);
    chef.setFriendshipPoint(1, 20000);
    chef.setJobTime(2, 300);
    // 300 less 500 stops at 0 instead of wrapping around.
    chef.subJobTime(2, 500);
    EXPECT_EQ(chef.getLevel(1), 50u);
    EXPECT_EQ(chef.getFriendshipPoint(1), 9999u);
    EXPECT_EQ(chef.getJobTime(2), 0u);

    CSavedataCharacter character(catalog);
    character.addFriendshipRank(3, 10);
    character.addPicnicCount(3, 100000);
    EXPECT_EQ(character.getFriendshipRank(3), 6u);
    EXPECT_EQ(character.getPicnicCount(3), 99999u);

    CSavedataFood food(catalog);
    food.setLevel(101, 120);
    EXPECT_EQ(food.getLevel(101), 99u);

    CSavedataChef untouched(catalog);
    // Chef 99 is not in the catalog: the setter has to drop the value without marking the section
    // changed, and the getter falls back to level 1.
    untouched.setLevel(99, 5);
    EXPECT_FALSE(untouched.isChanged());
    EXPECT_EQ(untouched.getLevel(99), 1u);
    picojson::object stored;
    untouched._doSave(&stored);
    // pst_3 was never set, so this is a default that is written all the same. The next check uses
    // count() because operator[] would add the missing key.
    EXPECT_EQ(stored["pst_3"].get<double>(), 86400.0);
    EXPECT_FALSE(stored.count("lv_99"));
}

TEST_F(SectionQueriesTest, SlotsCountOnlyTheOpenOnesAndPiecesLeft) {
    CSavedataShop shop(SavedataTestCatalog());
    EXPECT_EQ(shop.getDishMax(), 2u);
    EXPECT_EQ(shop.getStockMax(), 30u);
    EXPECT_TRUE(shop.isSoldOut());
    EXPECT_EQ(shop.getFreeDishCount(), 2u);

    // With 0 as its first value the set has nothing left, whatever the 30 beside it says.
    CSavedataShop::FoodSet stale{0, 0, 30, 0};
    EXPECT_EQ(stale.getLeftStock(), 0u);
    // 31 out of 30 has to give 0, not a wrapped unsigned number.
    CSavedataShop::FoodSet oversold{101, 0, 30, 31};
    EXPECT_EQ(oversold.getLeftStock(), 0u);

    shop.setFoodSet(4, {201, 3, 10, 2});
    EXPECT_TRUE(shop.isSoldOut());  // slot 4 is not open
    EXPECT_TRUE(shop.getSellingFoods(false).empty());
    auto any = [](unsigned, unsigned) { return true; };
    auto none = [](unsigned, unsigned) { return false; };
    // Takes the place of the random pick and returns the upper bound, which makes the result
    // repeatable.
    auto last = [](int, int b) { return b; };
    // With 0 as first argument slot 4 is returned although the filter refuses it. With 2 the
    // filter has to accept it, or the answer is -1.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(shop.getRandomFoodSetIndexToSell(0, none, last), 4);
    EXPECT_EQ(shop.getRandomFoodSetIndexToSell(2, none, last), -1);
    EXPECT_EQ(shop.getRandomFoodSetIndexToSell(2, any, last), 4);
    shop.setFoodSet(4, {});
    EXPECT_EQ(shop.getRandomFoodSetIndexToSell(0, any, last), -1);

    // The first mission is complete at 5 of 5 and the second is one short at 4 of 5, so 101 is no
    // longer a target, 102 still is, and the daily norm stays open.
    shop.setMissionSet(0, {101, 5, 5});
    shop.setMissionSet(1, {102, 5, 4});
    EXPECT_FALSE(shop.isMissionTargetFood(101));
    EXPECT_TRUE(shop.isMissionTargetFood(102));
    EXPECT_FALSE(shop.isDailyMissionNormCleared());
    EXPECT_TRUE(shop.isMissionReady());
}

TEST_F(SectionQueriesTest, TownsFairsAndTheCurrentTown) {
    const CSavedataCatalog catalog = SavedataTestCatalog();
    CSavedataUser user(catalog);
    CSavedataTown town(catalog, user);
    town.setEquipment(2, 12);
    // Equipment 12 now stands in two positions; the lower one is reported, and 0 means that it is
    // nowhere.
    town.setEquipment(5, 12);
    EXPECT_EQ(town.getEquipmentPosition(12), 2u);
    EXPECT_EQ(town.getEquipmentPosition(11), 0u);
    town.setFanRank(3, 50);
    EXPECT_EQ(town.getFanRank(3), 50u);
    // `town` finds the current town through `user`, so a change made after construction has to
    // count.
    user.setTown(3);
    EXPECT_EQ(town.getFanRank(), 50u);
    town.addHappyTime(20);
    EXPECT_EQ(town.getHappyTime(3), 20u);

    CSavedataFair fair(catalog);
    fair.setVisible(1, true);
    fair.setVisible(3, true);
    EXPECT_EQ(fair.getVisibleCount(), 2u);
    const auto hidden = fair.getInvisibleUnits();
    ASSERT_EQ(hidden.size(), 2u);
    EXPECT_EQ(hidden[0].id, 2u);
    EXPECT_EQ(hidden[1].id, 4u);
}

TEST_F(SectionQueriesTest, GlobalAccessorsReachTheRulesObject) {
    EXPECT_EQ(SaveUser(), Savedata()->getUser());
    EXPECT_EQ(SaveStuff(), Savedata()->getStuff());
    EXPECT_EQ(SaveMySet(), Savedata()->getMySet());
    EXPECT_EQ(Savedata(), Savedata());
}

// The master-data records read the game's own save data.
TEST_F(SectionQueriesTest, RecordsReadTheSavedLevelsAndSales) {
    const CFoodData dish = DatabaseFood()->getDataWithID(101);
    const unsigned level = SaveFood()->getLevel(101);
    // `dish` was fetched before this change, so the record has to read the level when asked
    // instead of keeping a copy.
    SaveFood()->setLevel(101, 3);
    EXPECT_EQ(dish.getCurrentLevel(), 3u);
    EXPECT_EQ(dish.getCurrentPrice(), dish.getPrice(3));
    EXPECT_EQ(dish.getNextLevelUpBonusPrice(), dish.getPrice(4) - dish.getPrice(3));
    EXPECT_EQ(dish.getMaxLevel(), Savedata()->getMaxFoodLevel(dish.getCategory()));
    SaveFood()->setLevel(101, 30);
    EXPECT_EQ(dish.getCurrentExp(), 0u);
    EXPECT_EQ(dish.getNextLevelUpBonusPrice(), 0u);
    SaveFood()->setLevel(101, level);

    for (const CJobData& job : DatabaseJob()->getSpecialData()) {
        const unsigned price = job.getEggPrice();
        // The sale halves the price with integer division, so 15 would become 7. One job is
        // enough, hence the break.
        SaveJob()->setSaleTime(job.getID(), 60);
        EXPECT_EQ(job.getEggPrice(), price / 2);
        SaveJob()->setSaleTime(job.getID(), 0);
        break;
    }
}

}  // namespace
