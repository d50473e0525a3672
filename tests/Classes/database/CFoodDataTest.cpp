/*
 * Checks dish records built from generated rows: the price at each level, recipe lookup, derived
 * names and labels, and the random choice of a target visitor. foodRow turns numbers into a table
 * row, store collects four such rows into a table shared by several tests, and prices walks a dish
 * through its levels. Tests that need one special value build a one-row table instead. CRandom is
 * seeded before the repeated draws so that they can be reproduced.
 */
#include "Classes/database/CFoodData.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <set>

#include "Classes/utility/CRandom.h"
#include "TableFixture.h"

namespace {
const std::string kHeader =
    "ID,No.,レア度,名前,種類,,ターゲット1,,ターゲット2,,ベース,,食材1,,食材2,,基本売値,最大売値,成長パターン,,人気,"
    "ヒント,テキスト,試食テキスト,試食テキスト2,表情";

// The dish number is the id modulo 100, so 614 becomes No. 14. Cells holding x stand in the name
// columns beside the numeric codes, and the hint contains a <br> so that its conversion to a
// newline can be checked.
std::string foodRow(unsigned int id, unsigned int category, unsigned int target1, unsigned int target2,
                    unsigned int base, unsigned int stuff1, unsigned int stuff2, unsigned int basePrice,
                    unsigned int maxPrice, unsigned int curve, unsigned int popularity) {
    return fmt::format(
        "{0},{1},1,料理{0},x,{2},x,{3},x,{4},x,{5},x,{6},x,{7},{8},{9},x,{10},{11},ヒント<br>二行,説明,試食,,1", id,
        id % 100, category, target1, target2, base, stuff1, stuff2, basePrice, maxPrice, curve, popularity);
}

CDatabaseFood store() {
    return CDatabaseFood(tableText(
        {kHeader, foodRow(101, 1, 2, 4, 2, 37, 0, 100, 2000, 5, 3), foodRow(103, 1, 1, 6, 3, 2, 37, 120, 2200, 4, 4),
         foodRow(105, 1, 3, 5, 1, 4, 27, 130, 2500, 3, 5), foodRow(614, 6, 1, 6, 18, 30, 18, 240, 4750, 1, 14)}));
}

std::vector<unsigned int> prices(const CFoodData& food) {
    std::vector<unsigned int> all;
    for (unsigned int level = 1; level <= CFoodData::kMaxLevel; ++level) all.push_back(food.getPrice(level));
    return all;
}
}  // namespace

// The expected prices follow two rules. A rate on the curve is applied to the gap between base and
// maximum and the result is cut down to a multiple of ten: dish 101 at level 23 gives 100 + 1900 *
// (22/29)^3 = 929.5, so 920. Early levels, where the curve is nearly flat, rise by a fixed step
// instead: dish 101 gains 20 a level up to 420 at level 17, and dish 105 gains 30 a level up to
// 430 at level 11.
TEST(CFoodDataTest, PriceCurvesOfTheWorkedExamples) {
    const auto foods = store();
    EXPECT_EQ(
        prices(foods.getDataWithID(101)),
        (std::vector<unsigned int>{100, 120, 140, 160, 180, 200, 220, 240, 260,  280,  300,  320,  340,  360,  380,
                                   400, 420, 480, 550, 630, 720, 820, 920, 1040, 1170, 1310, 1460, 1630, 1810, 2000}));
    EXPECT_EQ(prices(foods.getDataWithID(105)),
              (std::vector<unsigned int>{130,  160,  190,  220,  250,  280,  310,  340,  370,  400,
                                         430,  470,  530,  600,  680,  760,  850,  940,  1040, 1140,
                                         1250, 1370, 1490, 1620, 1750, 1890, 2030, 2180, 2330, 2500}));
    EXPECT_EQ(foods.getDataWithID(614).getPrice(30), 4750u);
    // Levels start at 1, and level 0 has no price.
    EXPECT_EQ(foods.getDataWithID(101).getPrice(0), 0u);
}

TEST(CFoodDataTest, EveryAuthoredPriceRangeEndsAtItsMaximum) {
    // Base prices 100 to 240 and maxima 2,000 to 4,750 in steps of 10, on all five curves.
    for (unsigned int curve = 1; curve <= 5; ++curve) {
        for (unsigned int base = 100; base <= 240; base += 10) {
            for (unsigned int max = 2000; max <= 4750; max += 10) {
                const auto foods =
                    CDatabaseFood(tableText({kHeader, foodRow(101, 1, 1, 0, 1, 1, 0, base, max, curve, 3)}));
                // Since prices are cut down to tens, a result slightly under the maximum would
                // show here as ten too little. The assertion stops at the first mismatch, because
                // the loops cover 20,700 combinations.
                ASSERT_EQ(foods.getDataWithID(101).getPrice(30), max) << base << " " << max << " curve " << curve;
            }
        }
    }
}

TEST(CFoodDataTest, RateTableIsRoundedToFourPlaces) {
    EXPECT_FLOAT_EQ(CFoodData::getFoodPriceRate(CFoodData::GrowTypeVeryEarly, 2), 0.0149f);
    EXPECT_FLOAT_EQ(CFoodData::getFoodPriceRate(CFoodData::GrowTypeVeryEarly, 3), 0.0353f);
    // These values agree with ((level - 1) / 29) cubed: level 2 gives 0.00004, which rounds to 0,
    // and level 3 gives 0.00033, which rounds to 0.0003.
    EXPECT_FLOAT_EQ(CFoodData::getFoodPriceRate(CFoodData::GrowTypeVeryLate, 2), 0.0f);
    EXPECT_FLOAT_EQ(CFoodData::getFoodPriceRate(CFoodData::GrowTypeVeryLate, 3), 0.0003f);
    EXPECT_FLOAT_EQ(CFoodData::getFoodPriceRate(CFoodData::GrowTypeVeryLate, 4), 0.0011f);
    EXPECT_FLOAT_EQ(CFoodData::getFoodPriceRate(CFoodData::GrowTypeNormal, 30), 1.0f);
    EXPECT_FLOAT_EQ(CFoodData::getFoodPriceRate(CFoodData::GrowTypeNone, 30), 0.0f);
}

TEST(CFoodDataTest, RecipesMatchWhateverTheOrderOfIngredients) {
    const auto foods = store();
    // A dish of 0 marks a combination that no recipe has. An ingredient slot of 0 is empty and may
    // stand on either side, but an extra ingredient such as 1 beside 37 spoils the match.
    struct Case {
        unsigned int base;
        std::array<unsigned int, 2> stuffs;
        unsigned int dish;
    };
    const Case cases[] = {
        {2, {37, 0}, 101}, {2, {0, 37}, 101}, {3, {2, 37}, 103},   {3, {37, 2}, 103},
        {2, {37, 1}, 0},   {1, {37, 0}, 0},   {18, {18, 30}, 614},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(foods.getDataWithStuffs(c.base, c.stuffs).getID(), c.dish) << c.base << " " << c.stuffs[0];
    }
    // A miss returns a usable record with id 0 and its own name and text, so callers can show the
    // failed dish like any other.
    const CFoodData failed = foods.getDataWithStuffs(2, {37, 1});
    EXPECT_EQ(failed.getName(), "失敗料理");
    EXPECT_EQ(failed.getText(), "この世のものとは思えない恐ろしい料理。");
}

TEST(CFoodDataTest, RecordFieldsAndQueries) {
    const auto foods = store();
    const CFoodData dish = foods.getDataWithID(103);
    // The row lists 2 before 37, yet the record gives the larger id first.
    EXPECT_EQ(dish.getNeoStuffIDs(), (std::array<unsigned int, 2>{37, 2}));
    EXPECT_EQ(dish.getNeoStuffCount(), 2u);
    EXPECT_EQ(foods.getDataWithID(101).getNeoStuffCount(), 1u);
    EXPECT_TRUE(dish.containsStuff(2));
    // The second slot of dish 101 holds 0, which means empty and must not count as an ingredient.
    EXPECT_FALSE(foods.getDataWithID(101).containsStuff(0));
    EXPECT_EQ(dish.getHint(), "ヒント\n二行");
    EXPECT_EQ(dish.getImageName(), "food_103.png");
    EXPECT_EQ(dish.getSmallImageName(), "food_mini_103.png");
    EXPECT_EQ(dish.getEffectImageName(), "food_effect_103_0.png");
    EXPECT_EQ(dish.getNoString(), "No.3");

    // ShopCategoryNone lifts the category filter here instead of asking for dishes without a
    // category.
    EXPECT_EQ(foods.getDataWithCategory(ShopCategoryNone).size(), 4u);
    EXPECT_EQ(foods.getDataWithCategory(ShopCategoryJapaneseSweets).size(), 1u);
    std::vector<unsigned int> sixth;
    // A dish matches when the visitor kind is in either target slot; dishes 103 and 614 both carry
    // 6 in the second.
    for (const CFoodData& food : foods.getDataWithParameters(ShopCategoryNone, VisitorCategoryOldWoman)) {
        sixth.push_back(food.getID());
    }
    EXPECT_EQ(sixth, (std::vector<unsigned int>{103, 614}));

    // The bonus is the price gained by going up from the given level: 100 - 0 at level 0, 120 -
    // 100 at level 1, and nothing at the top level.
    EXPECT_EQ(foods.getDataWithID(101).getLevelUpBonusPrice(0), 100u);
    EXPECT_EQ(foods.getDataWithID(101).getLevelUpBonusPrice(1), 20u);
    EXPECT_EQ(foods.getDataWithID(101).getLevelUpBonusPrice(30), 0u);
}

TEST(CFoodDataTest, PopularityLabelsAndRandomTargets) {
    // The pairs 3 and 4, and 13 and 14, sit on either side of a label change, so moving one of
    // those limits by one fails the test.
    const std::pair<unsigned int, const char*> labels[] = {{3, "【とても売れやすい】"},
                                                           {4, "【売れやすい】"},
                                                           {9, "【そこそこ売れる】"},
                                                           {13, "【売れにくい】"},
                                                           {14, "【とても売れにくい】"}};
    for (const auto& [popularity, label] : labels) {
        const auto foods =
            CDatabaseFood(tableText({kHeader, foodRow(101, 1, 2, 2, 2, 37, 0, 100, 2000, 5, popularity)}));
        EXPECT_EQ(foods.getDataWithID(101).getPopularityString(), label);
    }

    const auto foods = store();
    CRandom::initRand(1);
    std::set<unsigned int> drawn;
    for (int i = 0; i < 50; ++i) drawn.insert(foods.getDataWithID(105).getRandomTarget());
    EXPECT_EQ(drawn, (std::set<unsigned int>{3, 5}));
    // With an empty first slot the draw must yield the second target and not 0.
    const auto single = CDatabaseFood(tableText({kHeader, foodRow(101, 1, 0, 4, 2, 37, 0, 100, 2000, 5, 3)}));
    EXPECT_EQ(single.getDataWithID(101).getRandomTarget(), VisitorCategoryWoman);
}
