/*
 * Checks the bases of the game and the fairs held there. A base carries rival sales goals, bonus
 * fairs and recipes in fixed groups of columns, and the tests show how unused columns are treated,
 * since some lists keep them as 0 and others drop them. A fair names a set of dishes and the
 * number needed, and is tested alone and through a search of the fair table. Both fixtures are
 * rebuilt on each call, so tests share no state.
 */
#include "Classes/database/CTownData.h"

#include <gtest/gtest.h>

#include "TableFixture.h"

namespace {
const std::string kTownHeader =
    "ID,No,キャッチ,名前,短縮名,種類,,CateNo,拠点分類,分類ID,有効フェア1,名1,有効フェア2,名2,有効フェア3,名3,"
    "有効フェア4,名4,有効フェア5,名5,有効フェア6,名6,フェアヒント1,フェアヒント2,目標1,目標2,目標3,目標4,目標5,"
    "レシピ1,料理1,入手ランク1,レシピ2,料理2,入手ランク2,レシピ3,料理3,入手ランク3,レシピ4,料理4,入手ランク4,"
    "レシピ5,料理5,入手ランク5";

// Rows are split over adjacent literals that the compiler joins, so a comma lost or added at a
// break would shift the cells that follow it.
CDatabaseTown towns() {
    return CDatabaseTown(tableText({
        kTownHeader,
        "1,1,工房の街,オルナイ,オルナイ,パン,1,1,街,1,2,a,94,b,84,c,85,d,82,e,,,この街では<br>人気,ヒント2,5000,24000,"
        "84000,384000,990000,,,,,,,,,,,,,,,",
        "7,25,,世界樹の広場,世界樹,なし,0,1,街,1,1,a,2,b,3,c,4,d,5,e,6,f,x,y,1500000,,,,,,,,,,,,,,,,,,,",
        "8,2,,コンサインの村,コンサイ,パン,1,2,村,2,50,a,25,b,,,,,,,,,x,y,3750,14400,,,,102,x,1,103,x,1,104,x,1,"
        "204,x,2,504,x,2",
        "9,3,,モモンの村,モモン,パン,1,3,村,2,51,a,10,b,,,,,,,,,x,y,50400,230400,,,,105,x,1,213,x,1,,,,,,,,,",
        "19,16,,ヌルミの港町,ヌルミ,魚,4,4,村,2,55,a,38,b,,,,,,,,,x,y,396000,528000,,,,409,x,1,614,x,1,407,x,2,615,x,2"
        ",,",
    }));
}

const std::string kFairHeader = "ID,No.,名前,ランク,料理数,倍率,説明,料理1,,料理2,,料理3,,料理4,,料理5,";

CDatabaseFair fairs() {
    return CDatabaseFair(tableText({
        kFairHeader,
        "1,1,ユーカリフェア,2,3,15,パンの<br>フェア,a,101,b,102,c,103,d,104,e,105",
        "46,46,王都かぼちゃフェア,4,3,30,x,a,202,b,401,c,603,,,,",
        "96,95,男の子集まれフェア,3,4,20,x,a,101,b,0,c,103,,,,",
    }));
}
}  // namespace

TEST(CTownDataTest, FanRanksAndRivalGoals) {
    const auto bases = towns();
    struct Case {
        unsigned int town, rank, goal;
    };
    // Ranks index the goals from 0. Town 8 has two goals, so rank 1 gives 14400 and rank 2, past
    // its last goal, gives 0; town 1 reaches that point at rank 5.
    const Case goals[] = {{1, 0, 5000}, {1, 4, 990000}, {1, 5, 0}, {7, 0, 1500000},
                          {7, 1, 0},    {8, 1, 14400},  {8, 2, 0}};
    for (const Case& c : goals) {
        EXPECT_EQ(bases.getDataWithID(c.town).getGomanSalesWithFanRank(c.rank), c.goal) << c.town << " " << c.rank;
    }
    // The highest fan rank equals the number of goals filled in: five here, one for town 7, two
    // for town 8, and none for a default record.
    EXPECT_EQ(bases.getDataWithID(1).getFanRankMax(), 5u);
    EXPECT_EQ(bases.getDataWithID(7).getFanRankMax(), 1u);
    EXPECT_EQ(bases.getDataWithID(8).getFanRankMax(), 2u);
    EXPECT_EQ(CTownData().getFanRankMax(), 0u);
    // The raw list keeps its five places, so its size says nothing about the highest rank.
    EXPECT_EQ(bases.getDataWithID(8).getGomanSales(), (std::vector<unsigned int>{3750, 14400, 0, 0, 0}));
}

TEST(CTownDataTest, NamesFairsAndRecipes) {
    const auto bases = towns();
    const CTownData town = bases.getDataWithID(1);
    // The catchphrase and the name are joined. Town 8 has no catchphrase and shows the name alone.
    EXPECT_EQ(town.getName(), "工房の街オルナイ");
    EXPECT_EQ(bases.getDataWithID(8).getName(), "コンサインの村");
    // Fairs keep their six places, with 0 for the blank one.
    EXPECT_EQ(town.getBonusFairIDs(), (std::vector<unsigned int>{2, 94, 84, 85, 82, 0}));
    EXPECT_TRUE(town.containsBonusFair(94));
    EXPECT_FALSE(town.containsBonusFair(5));
    EXPECT_EQ(town.getFairHint1(), "この街では\n人気");
    // Recipes differ from fairs in that blank slots are left out, so a town without recipes has an
    // empty list.
    EXPECT_TRUE(town.getRecipeIDs().empty());

    const CTownData harbour = bases.getDataWithID(19);
    EXPECT_EQ(harbour.getRecipeIDs(), (std::vector<unsigned int>{409, 614, 407, 615}));
    // The ranks run parallel to the recipe ids, and an entry in one must keep its position in the
    // other: 407 is third and needs rank 2.
    EXPECT_EQ(harbour.getRecipeFanRanks(), (std::vector<unsigned int>{1, 1, 2, 2}));
    // The rank is matched exactly; the recipes of rank 1 are not included.
    EXPECT_EQ(harbour.getRecipeIDsWithFanRank(2), (std::vector<unsigned int>{407, 615}));
    EXPECT_EQ(bases.getDataWithRecipeID(615).getID(), 19u);
    EXPECT_EQ(bases.getDataWithRecipeID(101).getID(), 0u);

    EXPECT_EQ(bases.getDataWithCategoryNo(ShopCategoryBread, 3).getPlainName(), "モモンの村");
    EXPECT_EQ(bases.getDataWithCategoryNo(ShopCategoryBread, 1).getID(), 1u);
    EXPECT_EQ(bases.getDataWithKind(CTownData::KindVillage).size(), 3u);
    // For towns, ShopCategoryNone selects those stored without a category. The size is asserted
    // first because the next line reads element 0.
    ASSERT_EQ(bases.getDataWithCategory(ShopCategoryNone).size(), 1u);
    EXPECT_EQ(bases.getDataWithCategory(ShopCategoryNone)[0].getID(), 7u);
    EXPECT_TRUE(bases.missingColumns().empty());
}

TEST(CFairDataTest, DishSetsAndBonus) {
    const auto all = fairs();
    const CFairData first = all.getDataWithID(1);
    EXPECT_EQ(first.getFoodIDs(), (std::set<unsigned int>{101, 102, 103, 104, 105}));
    EXPECT_EQ(first.getDescription(), "パンの\nフェア");
    EXPECT_EQ(first.getBonusPercent(false), 15u);
    // The larger bonus is no fixed multiple of the smaller one: 15 becomes 50, while 30 becomes 60
    // for fair 46.
    EXPECT_EQ(first.getBonusPercent(true), 50u);
    EXPECT_EQ(all.getDataWithID(46).getBonusPercent(true), 60u);
    // Reading the dishes stops at the first 0.
    EXPECT_EQ(all.getDataWithID(96).getFoodIDs(), (std::set<unsigned int>{101}));
    EXPECT_EQ(all.getDataWithID(96).getNo(), 95u);
}

TEST(CFairDataTest, MatchingSpendsAnAllowanceOfMisses) {
    const CFairData fair = fairs().getDataWithID(1);
    // Each case is tried on fair 1, which needs three dishes out of 101 to 105. Foreign dishes may
    // come before, between or after the right ones, but one right dish among four is too few, and
    // so are two dishes in total.
    struct Case {
        std::vector<unsigned int> offered;
        bool matches;
    };
    const Case cases[] = {
        {{101, 102, 999, 103}, true},
        {{999, 998, 101, 102, 103}, true},  // five offered, three needed: three misses allowed
        {{999, 998, 997, 101, 102, 103}, true},
        {{101, 999, 998, 997}, false},
        {{101, 102}, false},
        {{101, 101, 101}, true},  // a repeated dish counts each time
    };
    for (const Case& c : cases)
        EXPECT_EQ(fair.isMatchWithFoods(c.offered), c.matches) << testing::PrintToString(c.offered);
}

TEST(CFairDataTest, FairsOfTheOfferedDishes) {
    const auto all = fairs();
    EXPECT_TRUE(all.getDataWithFoods({101, 102}).empty());
    // Fair 96 includes dish 101 but needs four dishes, so it does not appear.
    EXPECT_EQ(ids(all.getDataWithFoods({101, 102, 103})), (std::vector<unsigned int>{1}));
    // The offer satisfies both fairs at once, since three foreign dishes are tolerated among six.
    // Results are in table order, although the dishes of fair 46 were given first.
    EXPECT_EQ(ids(all.getDataWithFoods({202, 401, 603, 101, 102, 103})), (std::vector<unsigned int>{1, 46}));
}
