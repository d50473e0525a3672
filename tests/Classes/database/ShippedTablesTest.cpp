// Reads the tables the program ships and checks the rules their rows must keep: the rows the game
// hard-wires, the coverage that its random draws and lookups rely on, and every id that one table
// names in another. A table still without rows is skipped.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <numeric>
#include <random>
#include <set>

#include "Classes/database/CDatabase.h"
#include "Classes/utility/CTextHelpers.h"
#include "data/MasterText.h"

namespace {

// GTEST_SKIP returns from the function it stands in, so the macro belongs directly in a test body;
// inside a helper it would leave just the helper and the test would go on. #store puts the text of
// the argument into the message, which tells a reader which table was empty.
#define SKIP_WHILE_EMPTY(store) \
    if ((store)->getNumData() == 0) GTEST_SKIP() << #store " has no rows yet"

// Chef ids run from 1 to 12. The first six are the main chefs, one per shop, and the partner of
// main chef n has the id n + 6, so chef 2 works with character 8.
constexpr unsigned int kChefs = 12;
constexpr unsigned int kMainChefs = 6;
constexpr unsigned int kJobsPerCategory = 6;
constexpr unsigned int kAreas = 6;
constexpr unsigned int kVisitorKinds = 6;
// Inclusive: the loops below run up to and including rank 6.
constexpr unsigned int kHighestFriendshipRank = 6;
constexpr unsigned int kStartingIngredients[] = {37, 38};
const std::set<unsigned int> kStartingRecipes = {101, 202, 603};
// Every job act has six pictures and every outing animation about thirty: a line timed past the last
// picture never shows, and a job figure waiting for it stays frozen.
constexpr unsigned int kJobActFrames = 6;
constexpr unsigned int kOutingFrames = 30;
// Measured with utfLength and not with the string's size, which counts bytes: one Japanese
// character takes three bytes in UTF-8.
constexpr unsigned int kLongestBubble = 11;
constexpr float kShortestBubbleTime = 0.5f;
constexpr float kLongestBubbleTime = 2.0f;

// The set folds repeated ids together, so comparing its size with the number of rows shows a
// repeat: rows with the ids 1, 2, 2 give a set of two against three rows. The order of the rows is
// lost; idList keeps it.
template <typename Store>
std::set<unsigned int> idsOf(const Store* store) {
    std::set<unsigned int> ids;
    for (const auto& record : store->getAllData()) ids.insert(record.getID());
    return ids;
}

// Keeps the order and the repeats of the rows. Comparing the result with range() therefore checks
// three things at once: no id is missing, none is repeated, and the rows stand in rising order.
// Rows 1, 3, 2 do not equal range(1, 3).
template <typename Records>
std::vector<unsigned int> idList(const Records& records) {
    std::vector<unsigned int> ids;
    for (const auto& record : records) ids.push_back(record.getID());
    return ids;
}

// Both ends are included: range(1, 38) holds 38 values. The size is computed unsigned, so last
// must not be below first - 1; range(5, 3) would wrap round and ask for more than four thousand
// million elements.
std::vector<unsigned int> range(unsigned int first, unsigned int last) {
    std::vector<unsigned int> values(last - first + 1);
    std::iota(values.begin(), values.end(), first);
    return values;
}

// 0 marks an unused second ingredient slot, so it has to count as available. Without that, a dish
// of one ingredient such as 101, made of {37, 0}, would not be found among the dishes that can be
// cooked from the start.
bool isStartingIngredient(unsigned int id) {
    return id == 0 || std::find(std::begin(kStartingIngredients), std::end(kStartingIngredients), id) !=
                          std::end(kStartingIngredients);
}

// The dishes given by village recipes at fan rank 1, and the starting recipes: the player's first dishes.
std::set<unsigned int> earlyDishes() {
    // Begins with a copy of the constant set, so the inserts below leave kStartingRecipes as it
    // is. With an empty town table the result is just the three starting recipes, which is why the
    // caller first checks that the towns have rows.
    std::set<unsigned int> dishes = kStartingRecipes;
    for (const CTownData& town : DatabaseTown()->getAllData()) {
        for (unsigned int id : town.getRecipeIDsWithFanRank(1)) dishes.insert(id);
    }
    return dishes;
}

// Copies, so that a loop over them outlives the record they came from.
std::set<unsigned int> dishesOf(unsigned int fairID) { return DatabaseFair()->getDataWithID(fairID).getFoodIDs(); }
std::array<unsigned int, 2> stuffsOf(unsigned int foodID) {
    return DatabaseFood()->getDataWithID(foodID).getNeoStuffIDs();
}

}  // namespace

// Calls check(file name, store) for every table store; `keyedOnly` leaves out the prince's missions and the outing
// events, which are not checked for repeated ids.
template <class Check>
void forEachTable(const Check& check, bool keyedOnly = false) {
    // The stores have different types, so check must be a generic callable, such as a lambda with
    // an auto parameter, and it is instantiated once for each store type. A member that check uses
    // must exist in all of them. A new table has to be added to this list to be covered by the
    // tests that walk it.
    check("story_list", DatabaseStory());
    check("main_character_list", DatabaseMainCharacter());
    check("character_list", DatabaseCharacter());
    check("basic_stuff_list", DatabaseBasicStuff());
    check("neo_stuff_list", DatabaseNeoStuff());
    check("job_list", DatabaseJob());
    check("food_list", DatabaseFood());
    check("fair_list", DatabaseFair());
    check("talk_list", DatabaseTalk());
    check("shop_talk_list", DatabaseShopTalk());
    check("visitor_list", DatabaseVisitor());
    check("visitor_talk_list", DatabaseVisitorTalk());
    check("achievement_list", DatabaseAchievement());
    check("mission_list", DatabaseMission());
    if (!keyedOnly) check("prince_mission_list", Database()->getPrinceMission());
    check("equipment_list", DatabaseEquipment());
    check("equipment_set_list", DatabaseEquipmentSet());
    check("equipment_talk_list", DatabaseEquipmentTalk());
    check("job_event_list", DatabaseJobEvent());
    check("town_list", DatabaseTown());
    if (!keyedOnly) check("picnic_event_list", DatabasePicnicEvent());
    check("memorial_list", DatabaseMemorial());
}

// Does not skip empty tables: the columns are checked for a table without rows as well.
TEST(ShippedTablesTest, EveryReadColumnIsPresent) {
    forEachTable([](const char* table, const auto* store) {
        EXPECT_TRUE(store->missingColumns().empty())
            << table << " lacks " << testing::PrintToString(store->missingColumns());
    });
}

TEST(ShippedTablesTest, IdsAreUnique) {
    // Save keys carry table ids, so a repeated id would share one saved entry.
    forEachTable(
        [](const char* table, const auto* store) { EXPECT_EQ(idsOf(store).size(), store->getNumData()) << table; },
        true);
}

TEST(ShippedTablesTest, BaseDishesAndIngredients) {
    SKIP_WHILE_EMPTY(DatabaseBasicStuff());
    SKIP_WHILE_EMPTY(DatabaseNeoStuff());
    // An ASSERT ends the test here. With another number of rows the formulas below would only
    // produce a flood of follow-up failures.
    ASSERT_EQ(DatabaseBasicStuff()->getNumData(), 18u);
    for (const CBasicStuffData& base : DatabaseBasicStuff()->getAllData()) {
        // Three base dishes per shop, in blocks of ids: 1 to 3 belong to shop 1, and 16 to 18 to
        // shop 6. For id 7, (7 - 1) / 3 + 1 gives 3. The integer division makes the blocks, so the
        // - 1 is needed to keep id 3 in the first one.
        EXPECT_EQ(base.getCategory(), (base.getID() - 1) / 3 + 1) << base.getID();
        EXPECT_FALSE(base.getDescription().empty()) << base.getID();
    }
    // The tutorial points at the second base dish of the bread shop.
    EXPECT_EQ(DatabaseBasicStuff()->getDataWithCategory(ShopCategoryBread).at(1).getID(), 2u);

    ASSERT_EQ(DatabaseNeoStuff()->getNumData(), 38u);
    // Beyond the count, this fixes the order of the rows and rules out gaps.
    EXPECT_EQ(idList(DatabaseNeoStuff()->getAllData()), range(1, 38));
    // Six towns with six ingredients each account for ids 1 to 36. The other two, 37 and 38, are
    // the starting ingredients and lie outside this grid.
    for (unsigned int town = 1; town <= kMainChefs; ++town) {
        for (unsigned int number = 1; number <= 6; ++number) {
            const CNeoStuffData stuff = DatabaseNeoStuff()->getDataWithTown(town, number);
            // Ids follow town by town: ingredient 2 of town 3 is (3 - 1) * 6 + 2 = 14.
            EXPECT_EQ(stuff.getID(), (town - 1) * 6 + number) << town << " " << number;
        }
        EXPECT_EQ(DatabaseNeoStuff()->getDataWithTownRank(town, 1).size(), 2u) << town;
    }
    for (const CNeoStuffData& stuff : DatabaseNeoStuff()->getAllData()) {
        EXPECT_FALSE(stuff.getDescription().empty()) << stuff.getID();
        EXPECT_GE(stuff.getCategory(), CNeoStuffData::CategoryVegetable) << stuff.getID();
        EXPECT_LE(stuff.getCategory(), CNeoStuffData::CategoryOther) << stuff.getID();
        // Rank 0 means usable from the start, so such an ingredient need not name a town.
        if (stuff.getRequiredFanRank() != 0) {
            // Throughout these tests a lookup that finds nothing is recognised by a record with id
            // 0. Comparing the returned id with 0 is therefore the test for whether the named row
            // exists, and no real row may use the id 0.
            EXPECT_NE(DatabaseTown()->getDataWithID(stuff.getTownID()).getID(), 0u);
        }
    }
    // The tutorial's arrow finds ingredient 37 first among the vegetables usable from the start.
    unsigned int firstStarting = 0, firstNo = ~0u;
    for (const CNeoStuffData& stuff : DatabaseNeoStuff()->getDataWithCategory(CNeoStuffData::CategoryVegetable)) {
        // Picks the lowest No. and not the lowest id, as the two numberings differ. firstNo starts
        // at the greatest unsigned value, so the first match always replaces it; if nothing
        // matches, firstStarting stays 0 and the check below fails.
        if (stuff.getRequiredFanRank() == 0 && stuff.getNo() < firstNo) {
            firstNo = stuff.getNo();
            firstStarting = stuff.getID();
        }
    }
    EXPECT_EQ(firstStarting, 37u);
    // Pins one picture name whose number is not the ingredient's id.
    EXPECT_EQ(DatabaseNeoStuff()->getDataWithID(1).getImageName(), "stuff_17.png");
}

TEST(ShippedTablesTest, DishesAndTheirRecipes) {
    const CDatabaseFood* foods = DatabaseFood();
    SKIP_WHILE_EMPTY(foods);
    // Six shops with fifteen dishes each.
    ASSERT_EQ(foods->getNumData(), 90u);
    const auto all = foods->getAllData();
    EXPECT_EQ(all.front().getID(), 101u);  // tile 0 of the picker, where the tutorial points

    // The key is the base dish together with both ingredient ids. Two dishes with the same key
    // could not be told apart by getDataWithStuffs, since that lookup receives exactly these
    // values.
    std::set<std::pair<unsigned int, std::array<unsigned int, 2>>> recipes;
    std::set<unsigned int> numbers;
    unsigned int oneIngredient = 0;
    // operator[] creates a missing entry with the value 0. An ingredient or base that no dish uses
    // thus reads as 0 in the loops after this one and fails there instead of going unnoticed.
    std::map<unsigned int, unsigned int> usesOfIngredient, usesOfBase;
    std::set<unsigned int> madeOfStartingIngredients, withPumpkin;
    for (const CFoodData& food : all) {
        const unsigned int id = food.getID();
        // A dish id is the shop times 100 plus the number within the shop: 614 is dish 14 of shop
        // 6.
        const unsigned int category = id / 100, n = id % 100;
        EXPECT_TRUE(category >= 1 && category <= kMainChefs && n >= 1 && n <= 15) << id;
        EXPECT_EQ(food.getCategory(), category) << id;
        // No. counts through all the shops without the gaps that the ids have: for 614 it is (6 -
        // 1) * 15 + 14 = 89, and the last dish, 615, gets 90.
        EXPECT_EQ(food.getNo(), (category - 1) * 15 + n) << id;
        EXPECT_TRUE(numbers.insert(food.getNo()).second) << id;
        EXPECT_TRUE(food.getRarity() >= 1 && food.getRarity() <= 5) << id;
        EXPECT_TRUE(food.getExpression() >= 1 && food.getExpression() <= 4) << id;
        EXPECT_TRUE(food.getPopularity() >= 3 && food.getPopularity() <= 14) << id;
        EXPECT_NE(food.getTarget1(), VisitorCategoryAny) << id;
        EXPECT_NE(food.getTarget1(), VisitorCategoryOldWoman) << id;  // the target-6 query reads second targets
        // 0 passes too: a dish may go without a second target, while the first one must name a
        // kind.
        EXPECT_LE(food.getTarget2(), kVisitorKinds) << id;
        EXPECT_FALSE(food.getHint().empty() || food.getText().empty() || food.getTasteText().empty()) << id;

        const auto& stuffs = food.getNeoStuffIDs();
        // A dish with one ingredient keeps it in the first slot and has 0 in the second. The next
        // check then rejects the same ingredient twice, and with it a dish that has no ingredient
        // at all.
        EXPECT_NE(stuffs[0], 0u) << id;
        EXPECT_NE(stuffs[0], stuffs[1]) << id;
        if (stuffs[1] == 0) ++oneIngredient;
        for (unsigned int stuff : stuffs) {
            if (stuff == 0) continue;
            ++usesOfIngredient[stuff];
            // The ingredient table may still be empty while the dishes are already there. The id
            // is then left unchecked, as each lookup would fail. The same guard stands before the
            // other checks that look into a second table.
            if (DatabaseNeoStuff()->getNumData()) {
                EXPECT_NE(DatabaseNeoStuff()->getDataWithID(stuff).getID(), 0u) << id;
            }
        }
        // Gathers the dishes with ingredient 38. The expected set further down is the same that
        // the Fairs test demands of fair 46, so a change to one of these dishes has to be carried
        // into both places.
        if (stuffs[0] == 38 || stuffs[1] == 38) withPumpkin.insert(id);
        if (isStartingIngredient(stuffs[0]) && isStartingIngredient(stuffs[1])) madeOfStartingIngredients.insert(id);
        ++usesOfBase[food.getBasicStuffID()];
        EXPECT_TRUE(recipes.insert({food.getBasicStuffID(), stuffs}).second) << "recipe of " << id << " repeats";
        if (DatabaseBasicStuff()->getNumData()) {
            // The picker offers only the bases of the dish's own shop, and the base decides who tastes.
            EXPECT_EQ(DatabaseBasicStuff()->getDataWithID(food.getBasicStuffID()).getCategory(), food.getCategory())
                << id;
        }

        EXPECT_TRUE(food.getBasePrice() >= 100 && food.getBasePrice() <= 240 && food.getBasePrice() % 10 == 0) << id;
        EXPECT_TRUE(food.getMaxPrice() >= 2000 && food.getMaxPrice() <= 4750 && food.getMaxPrice() % 10 == 0) << id;
        // getPrice must meet the two price columns exactly at its ends: the argument 1 gives the
        // base price and 30 the maximum price.
        EXPECT_EQ(food.getPrice(1), food.getBasePrice()) << id;
        EXPECT_EQ(food.getPrice(30), food.getMaxPrice()) << id;
    }
    // With 14 dishes of one ingredient, the other 76 use two, which makes 14 + 152 = 166 uses. The
    // next check asks for at least 3 * 38 = 114 of them, spread so that each ingredient gets its
    // three.
    EXPECT_EQ(oneIngredient, 14u);
    for (unsigned int stuff = 1; stuff <= 38; ++stuff) EXPECT_GE(usesOfIngredient[stuff], 3u) << "ingredient " << stuff;
    for (unsigned int base = 1; base <= 18; ++base) EXPECT_GE(usesOfBase[base], 3u) << "base " << base;

    // The recipes the Parts fix, and the combination the tutorial must refuse.
    struct Recipe {
        // dish is the id that the lookup must return for this base and this pair. The pair is
        // written in the order of the table's columns, with 0 for an unused second slot.
        unsigned int dish, base;
        std::array<unsigned int, 2> stuffs;
    };
    for (const Recipe& r :
         {Recipe{101, 2, {37, 0}}, Recipe{103, 3, {37, 2}}, Recipe{105, 1, {27, 4}}, Recipe{614, 18, {30, 18}}}) {
        EXPECT_EQ(foods->getDataWithStuffs(r.base, r.stuffs).getID(), r.dish);
    }
    // No dish matches, so the lookup gives the empty record with id 0. Adding a dish with base 2
    // and the ingredients 37 and 1 would break this.
    EXPECT_EQ(foods->getDataWithStuffs(2, {37, 1}).getID(), 0u);
    EXPECT_EQ(foods->getDataWithID(101).getTasteText2(), "");

    // At a new game only the starting recipes are ready: they alone are made of ingredients 37 and 38.
    EXPECT_EQ(madeOfStartingIngredients, kStartingRecipes);
    EXPECT_EQ(withPumpkin, (std::set<unsigned int>{202, 401, 603}));
    // Together with dish 101 above, all three starting recipes have an empty second taste text.
    for (unsigned int id : {202u, 603u}) EXPECT_EQ(foods->getDataWithID(id).getTasteText2(), "") << id;
    // The tutorial's first village gives 102 to 104 at once; they need only the first town's first ingredients.
    for (unsigned int id : {102u, 103u, 104u}) {
        for (unsigned int stuff : stuffsOf(id)) {
            EXPECT_TRUE(stuff == 0 || stuff == 1 || stuff == 2 || stuff == 37) << id;
        }
    }
    // Time-limited missions draw any visitor kind.
    if (DatabaseTown()->getNumData()) {
        std::set<unsigned int> earlyTargets;
        // Both targets go in, because kind VisitorCategoryOldWoman may not be a first target and
        // can only be covered by a second one. A 0 from a dish without a second target does no
        // harm: the loop below starts at kind 1.
        for (unsigned int id : earlyDishes()) {
            earlyTargets.insert(foods->getDataWithID(id).getTarget1());
            earlyTargets.insert(foods->getDataWithID(id).getTarget2());
        }
        for (unsigned int kind = 1; kind <= kVisitorKinds; ++kind) EXPECT_TRUE(earlyTargets.count(kind)) << kind;
    }
}

TEST(ShippedTablesTest, TownsAndVillageRecipes) {
    const CDatabaseTown* towns = DatabaseTown();
    SKIP_WHILE_EMPTY(towns);
    // Six shop categories with one town and three villages each make 24, and the place without a
    // category is the 25th.
    ASSERT_EQ(towns->getNumData(), 25u);
    EXPECT_EQ(towns->getDataWithIndex(0).getID(), 1u);
    // Must be an ASSERT: the next line reads element 0, which does not exist if the list is empty.
    ASSERT_EQ(towns->getDataWithCategory(ShopCategoryNone).size(), 1u);
    EXPECT_EQ(towns->getDataWithCategory(ShopCategoryNone)[0].getID(), 7u);

    // The fan ranks of the towns and villages; the world-tree square's single rank is not counted.
    unsigned int rankSum = 0;
    for (const CTownData& town : towns->getAllData()) {
        if (town.getCategory() != ShopCategoryNone) rankSum += town.getFanRankMax();
    }
    EXPECT_EQ(rankSum, 66u);
    for (unsigned int category = 1; category <= kMainChefs; ++category) {
        EXPECT_EQ(towns->getDataWithCategoryNo(ShopCategory(category), 1).getID(), category);
        for (unsigned int number = 1; number <= 4; ++number) {
            const CTownData base = towns->getDataWithCategoryNo(ShopCategory(category), number);
            // Number 1 of each category is the town, whose id equals the category; numbers 2 to 4
            // are villages. That makes 18 villages, as many as the list of recipes below has
            // entries.
            EXPECT_EQ(base.getKind(), number == 1 ? CTownData::KindTown : CTownData::KindVillage) << category;
        }
        EXPECT_EQ(towns->getDataWithCategory(ShopCategory(category)).size(), 4u) << category;
    }
    EXPECT_EQ(towns->getDataWithID(1).getGomanSalesWithFanRank(0), 5000u);
    // The list keeps its unused slot as a trailing 0, and the order counts in this comparison. The
    // loop below has to pass over such zeros before it looks a fair up.
    EXPECT_EQ(towns->getDataWithID(1).getBonusFairIDs(), (std::vector<unsigned int>{2, 94, 84, 85, 82, 0}));

    // The village recipes as given, with their fan ranks.
    const std::map<unsigned int, std::vector<std::pair<unsigned int, unsigned int>>> villages = {
        {8, {{102, 1}, {103, 1}, {104, 1}, {204, 2}, {504, 2}}},
        {9, {{105, 1}, {213, 1}, {510, 1}, {512, 2}, {609, 2}}},
        {10, {{610, 1}, {611, 1}, {613, 1}, {215, 2}, {315, 2}}},
        {11, {{106, 1}, {110, 1}, {201, 1}, {203, 2}, {304, 2}}},
        {12, {{111, 1}, {205, 1}, {212, 1}, {306, 2}, {509, 2}}},
        {13, {{211, 1}, {107, 1}, {207, 1}, {314, 2}, {414, 2}}},
        {14, {{301, 1}, {302, 1}, {303, 1}, {408, 2}, {503, 2}}},
        {15, {{404, 1}, {608, 1}, {210, 1}, {307, 2}, {411, 2}}},
        {16, {{114, 1}, {214, 1}, {308, 1}, {415, 2}, {514, 2}}},
        {17, {{208, 1}, {309, 1}, {401, 1}, {402, 2}, {403, 2}}},
        {18, {{108, 1}, {206, 1}, {311, 1}, {405, 2}, {511, 2}}},
        {19, {{409, 1}, {614, 1}, {407, 2}, {615, 2}}},
        {20, {{406, 1}, {501, 1}, {502, 1}, {604, 2}, {605, 2}}},
        {21, {{112, 1}, {209, 1}, {312, 1}, {505, 2}, {606, 2}}},
        {22, {{410, 1}, {506, 1}, {507, 2}, {515, 2}}},
        {23, {{305, 1}, {413, 1}, {508, 1}, {601, 2}, {602, 2}}},
        {24, {{109, 1}, {113, 1}, {310, 1}, {313, 2}, {412, 2}}},
        {25, {{612, 1}, {115, 1}, {513, 2}, {607, 2}}},
    };
    // Declared outside the loop, so that a dish is caught as repeated even when two different
    // villages give it.
    std::set<unsigned int> given;
    for (const CTownData& town : towns->getAllData()) {
        EXPECT_FALSE(town.getFairHint1().empty() || town.getFairHint2().empty()) << town.getID();
        for (unsigned int fair : town.getBonusFairIDs()) {
            if (fair && DatabaseFair()->getNumData()) {
                EXPECT_NE(DatabaseFair()->getDataWithID(fair).getID(), 0u);
            }
        }
        std::vector<std::pair<unsigned int, unsigned int>> recipes;
        for (std::size_t i = 0; i < town.getRecipeIDs().size(); ++i) {
            // If the list of ranks is shorter than the list of recipes, the missing rank reads as
            // 0. No expected pair has rank 0, so the row then fails the comparison below instead
            // of reading past the end of the vector.
            recipes.push_back(
                {town.getRecipeIDs()[i], i < town.getRecipeFanRanks().size() ? town.getRecipeFanRanks()[i] : 0});
            EXPECT_TRUE(given.insert(town.getRecipeIDs()[i]).second)
                << "dish " << town.getRecipeIDs()[i] << " given twice";
            if (DatabaseFood()->getNumData()) {
                EXPECT_NE(DatabaseFood()->getDataWithID(town.getRecipeIDs()[i]).getID(), 0u);
            }
        }
        const auto expected = villages.find(town.getID());
        // Places that are missing from the map, the towns 1 to 6 and the place with id 7, are
        // expected to give no recipes, hence the empty vector. The comparison covers the order of
        // the recipes as well as their ranks.
        EXPECT_EQ(recipes, expected == villages.end() ? decltype(recipes)() : expected->second) << town.getID();
    }
    // Fifteen villages give five dishes and three give four: 75 + 12 = 87. With the three starting
    // recipes, which the next line keeps out of the villages, this accounts for all 90 dishes, so
    // each dish has exactly one source.
    EXPECT_EQ(given.size(), 87u);
    for (unsigned int id : kStartingRecipes) EXPECT_EQ(given.count(id), 0u) << id;
}

TEST(ShippedTablesTest, Fairs) {
    const CDatabaseFair* fairs = DatabaseFair();
    SKIP_WHILE_EMPTY(fairs);
    ASSERT_EQ(fairs->getNumData(), 100u);
    const std::vector<std::string> names = {
        "ユーカリフェア",     "フェンネルフェア",   "マジョラムフェア",   "ブーケガルニフェア", "ミツバフェア",
        "リンドウフェア",     "ヴェンドラ女の子祭", "ヴェンドラ男の子祭", "じゃがいもフェア",   "ミルクフェア",
        "はちみつフェア",     "ヨーグルトフェア",   "チーズフェア",       "レモンフェア",       "きのこフェア",
        "ぶたさんフェア",     "パイナップルフェア", "たこフェア",         "梅干しフェア",       "抹茶フェア",
        "麺フェア",           "にんにくフェア",     "唐辛子フェア",       "にょきにょきフェア", "大根フェア",
        "たまごフェア",       "キャラメルフェア",   "わたあめフェア",     "リンゴフェア",       "黒ベリーフェア",
        "たけのこフェア",     "アーモンドフェア",   "マスタードフェア",   "ウィンナーフェア",   "パプリカフェア",
        "アスパラガスフェア", "オレンジフェア",     "うなぎフェア",       "ゴマフェア",         "お新香フェア",
        "大葉フェア",         "とうもろこしフェア", "れんこんフェア",     "ツナフェア",         "しらすフェア",
        "王都かぼちゃフェア", "コッペパンフェア",   "蒸しパンフェア",     "ビスケパンフェア",   "ミルフィーユフェア",
        "パフェフェア",       "ホールケーキフェア", "肉詰めフェア",       "肉煮込みフェア",     "肉巻きフェア",
        "アヒージョフェア",   "たたきフェア",       "ホイル焼きフェア",   "焼きおにぎりフェア", "ちまきフェア",
        "卵かけごはんフェア", "まんじゅうフェア",   "カステラフェア",     "練り菓子フェア",     "フルーツフェア",
        "お野菜フェア",       "お魚フェア",         "お肉フェア",         "もーもーフェア",     "あま〜いフェア",
        "から〜いフェア",     "すっぱいフェア",     "レッドカラー祭",     "グリーンカラー祭",   "イエローカラー祭",
        "ホワイトカラー祭",   "パープルカラー祭",   "カラフルフェア",     "ヘルシーフェア",     "食べ歩きフェア",
        "プレゼントフェア",   "元気モリモリフェア", "大まんぷくフェア",   "朝食フェア",         "夜食フェア",
        "苦手克服フェア",     "胃に優しいフェア",   "オ・ト・ナフェア",   "リラックスフェア",   "アツホカフェア",
        "女子会フェア",       "キュートフェア",     "ラブリー動物フェア", "大いそがしフェア",   "女の子集まれフェア",
        "男の子集まれフェア", "女性集まれフェア",   "男性集まれフェア",   "じいじ集まれフェア", "ばあば集まれフェア"};
    // For these four fairs No. and id are exchanged in pairs: fair 95 carries No. 96 and fair 96
    // carries No. 95. For the others both numbers agree.
    const std::map<unsigned int, unsigned int> swappedNumbers = {{95, 96}, {96, 95}, {97, 98}, {98, 97}};
    // Indexed by rank. Entry 0 is a filler, since ranks start at 1: rank 4 gives a rate of 30.
    const unsigned int rateOfRank[] = {0, 10, 15, 20, 30, 35, 45, 50, 60, 70};
    const auto all = fairs->getAllData();
    const std::vector<unsigned int> order = idList(all);
    // Takes the ids of the last seven rows; the count asserted above guarantees that there are so
    // many. The expected order shows that the rows there run by No. and not by id: fair 96, with
    // No. 95, comes before fair 95.
    const std::vector<unsigned int> tail(order.end() - 7, order.end());
    EXPECT_EQ(tail, (std::vector<unsigned int>{94, 96, 95, 98, 97, 99, 100}));

    std::set<unsigned int> numbers;
    for (const CFairData& fair : all) {
        const unsigned int id = fair.getID();
        // An ASSERT, because the id is used as an index into names right below. The rank is
        // guarded the same way before it indexes rateOfRank.
        ASSERT_TRUE(id >= 1 && id <= 100) << id;
        EXPECT_EQ(fair.getName(), names[id - 1]) << id;
        const auto swapped = swappedNumbers.find(id);
        EXPECT_EQ(fair.getNo(), swapped == swappedNumbers.end() ? id : swapped->second) << id;
        EXPECT_TRUE(numbers.insert(fair.getNo()).second) << id;
        ASSERT_TRUE(fair.getRank() >= 1 && fair.getRank() <= 9) << id;
        EXPECT_EQ(fair.getRate(), rateOfRank[fair.getRank()]) << id;
        EXPECT_TRUE(fair.getFoodCount() >= 3 && fair.getFoodCount() <= 6) << id;
        // A fair needs getFoodCount() of its own dishes on the table, so with a shorter list it
        // could not be held at all.
        EXPECT_GE(fair.getFoodIDs().size(), fair.getFoodCount()) << id;
        EXPECT_LE(fair.getFoodIDs().size(), 45u) << id;
        EXPECT_FALSE(fair.getDescription().empty()) << id;
        for (unsigned int dish : fair.getFoodIDs()) {
            if (DatabaseFood()->getNumData()) {
                EXPECT_NE(DatabaseFood()->getDataWithID(dish).getID(), 0u) << id;
            }
        }
    }
    const CFairData first = fairs->getDataWithID(1);
    EXPECT_EQ(first.getFoodIDs().size(), 15u);
    EXPECT_EQ(first.getRank(), 2u);
    EXPECT_EQ(first.getFoodCount(), 3u);
    // The same three dishes that the dish test finds to contain ingredient 38.
    EXPECT_EQ(fairs->getDataWithID(46).getFoodIDs(), (std::set<unsigned int>{202, 401, 603}));
    EXPECT_EQ(fairs->getDataWithID(46).getRank(), 4u);
    const CFairData women = fairs->getDataWithID(97);  // No. 98
    EXPECT_EQ(women.getRank(), 2u);
    EXPECT_EQ(women.getFoodCount(), 6u);
    EXPECT_EQ(women.getFoodIDs().size(), 29u);

    if (DatabaseFood()->getNumData() == 0) return;
    // What the names promise: a shop's dishes, an ingredient, a base dish or a visitor kind.
    for (unsigned int category = 1; category <= kMainChefs; ++category) {
        EXPECT_EQ(fairs->getDataWithID(category).getFoodIDs().size(), 15u);
        for (unsigned int dish : dishesOf(category)) EXPECT_EQ(dish / 100, category);
    }
    // Fairs 9 to 46 follow the ingredients by No., not by id, so the No. has to be translated
    // first. Fair 9 stands for No. 1 and fair 46 for No. 38.
    std::map<unsigned int, unsigned int> ingredientOfNo;
    for (const CNeoStuffData& stuff : DatabaseNeoStuff()->getAllData()) ingredientOfNo[stuff.getNo()] = stuff.getID();
    for (unsigned int id = 9; id <= 46; ++id) {
        const unsigned int stuff = ingredientOfNo[id - 8];
        for (unsigned int dish : dishesOf(id)) {
            EXPECT_TRUE(DatabaseFood()->getDataWithID(dish).containsStuff(stuff)) << "fair " << id << " dish " << dish;
        }
    }
    // Fairs 47 to 64 stand for the base dishes 1 to 18 in order of id: the dishes of fair 52 must
    // all have base 6.
    for (unsigned int id = 47; id <= 64; ++id) {
        for (unsigned int dish : dishesOf(id)) {
            EXPECT_EQ(DatabaseFood()->getDataWithID(dish).getBasicStuffID(), id - 46) << "fair " << id;
        }
    }
    const std::map<unsigned int, VisitorCategory> targetFairs = {
        {95, VisitorCategoryGirl}, {96, VisitorCategoryBoy},    {97, VisitorCategoryWoman},
        {98, VisitorCategoryMan},  {99, VisitorCategoryOldMan}, {100, VisitorCategoryOldWoman}};
    for (const auto& [id, kind] : targetFairs) {
        for (unsigned int dish : dishesOf(id)) {
            EXPECT_TRUE(DatabaseFood()->getDataWithID(dish).isMatchTarget(kind)) << "fair " << id << " dish " << dish;
        }
    }
}

TEST(ShippedTablesTest, EveryFairCanBeHeld) {
    // At most three fairs run at once, the best by percent and then by No., a base doubling its own
    // popular fairs: each fair needs some table of six dishes on which it is among them, at some base.
    // The tables tried hold between the needed count and six of the fair's own dishes, and other dishes
    // in the remaining slots. A base that does not double the fair only raises its rivals, so the
    // bases tried are those that double it, and no doubling at all.
    SKIP_WHILE_EMPTY(DatabaseFair());
    SKIP_WHILE_EMPTY(DatabaseFood());
    constexpr std::size_t kSlots = 6, kRunning = 3;
    constexpr int kTries = 4000;
    const auto foods = DatabaseFood()->getAllData();
    // A fixed seed lets a failure be repeated with the same build. Since one generator serves all
    // the fairs, adding or reordering rows changes the tables drawn for the fairs that follow.
    std::mt19937 random(1);
    for (const CFairData& fair : DatabaseFair()->getAllData()) {
        // The default-constructed town stands for no doubling at all. It comes first, followed by
        // each town or village that has this fair among its popular ones.
        std::vector<CTownData> bases = {CTownData()};
        for (const CTownData& town : DatabaseTown()->getAllData()) {
            if (town.containsBonusFair(fair.getID())) bases.push_back(town);
        }
        const std::vector<unsigned int> own(fair.getFoodIDs().begin(), fair.getFoodIDs().end());
        // No more than six dishes fit on the table, and a fair may own fewer than that.
        const std::size_t fewest = fair.getFoodCount(), most = std::min(kSlots, own.size());
        bool held = false;
        // The condition fewest <= most keeps a fair that needs more dishes than it can place out
        // of the loop. It also keeps the modulus below from dropping to 0 or wrapping round. Such
        // a fair ends up as not held and is reported.
        for (int attempt = 0; attempt < kTries && !held && fewest <= most; ++attempt) {
            std::vector<unsigned int> table = own;
            std::shuffle(table.begin(), table.end(), random);
            // Cycles through the possible numbers of own dishes. With fewest 3 and most 6 the
            // sizes are 3, 4, 5, 6, 3 and so on. More of the fair's own dishes is not simply
            // better, as they may bring stronger rivals with them.
            table.resize(fewest + attempt % (most - fewest + 1));
            while (table.size() < kSlots) {
                // Fillers come from the whole food table, so one of them can also be a dish of
                // this fair. Dishes already on the table are drawn again, which means the loop
                // needs a food table with at least six different dishes to come to an end.
                const unsigned int other = foods[random() % foods.size()].getID();
                if (std::find(table.begin(), table.end(), other) == table.end()) table.push_back(other);
            }
            for (const CTownData& base : bases) {
                // Depends on the base being tried: a fair popular there is asked for its doubled
                // percent. The same rule applies to the rivals, so one base can raise several
                // fairs at once.
                const auto percent = [&](const CFairData& f) {
                    return f.getBonusPercent(base.containsBonusFair(f.getID()));
                };
                // Sorted anew for each base, because the doubling changes the order. Equal
                // percents are settled by the lower No., and as No. is unique the order is fully
                // determined. Of two fairs with equal percent, No. 10 goes before No. 11.
                auto running = DatabaseFair()->getDataWithFoods(table);
                std::sort(running.begin(), running.end(), [&](const CFairData& a, const CFairData& b) {
                    return percent(a) != percent(b) ? percent(a) > percent(b) : a.getNo() < b.getNo();
                });
                for (std::size_t i = 0; i < running.size() && i < kRunning; ++i)
                    held |= running[i].getID() == fair.getID();
            }
        }
        // The search draws tables at random and stops at the first success. A failure therefore
        // says that none of the 4000 tables drawn worked at any of the bases.
        EXPECT_TRUE(held) << "fair " << fair.getID() << " " << fair.getName() << " is never among the best three";
    }
}

TEST(ShippedTablesTest, CharactersAndChefs) {
    SKIP_WHILE_EMPTY(DatabaseCharacter());
    SKIP_WHILE_EMPTY(DatabaseMainCharacter());
    EXPECT_EQ(idList(DatabaseCharacter()->getAllData()), range(1, 16));
    EXPECT_EQ(idList(DatabaseMainCharacter()->getAllData()), range(1, 6));
    // The first character has no story chapter as a condition; 0 stands for none.
    EXPECT_EQ(DatabaseCharacter()->getDataWithID(1).getKeyStory(), 0u);
    for (unsigned int category = 1; category <= kMainChefs; ++category) {
        // The last argument chooses between the two chefs of a shop: true gives the main chef and
        // false the partner.
        const CCharacterData main = DatabaseCharacter()->getDataWithCategory(ShopCategory(category), true);
        const CCharacterData partner = DatabaseCharacter()->getDataWithCategory(ShopCategory(category), false);
        EXPECT_EQ(main.getID(), category);
        EXPECT_EQ(partner.getID(), category + kMainChefs);
        const CMainCharacterData chef = DatabaseMainCharacter()->getDataWithID(category);
        EXPECT_EQ(chef.getShopID(), category);
        // The main chef's row names the partner by No. and not by id, so it is compared with the
        // partner's getNo().
        EXPECT_EQ(chef.getPartnerNo(), partner.getNo());
        EXPECT_EQ(chef.getName(), main.getName());
    }
    for (const CCharacterData& character : DatabaseCharacter()->getAllData()) {
        if (character.getKeyStory() && DatabaseStory()->getNumData()) {
            EXPECT_NE(DatabaseStory()->getDataWithID(character.getKeyStory()).getID(), 0u) << character.getID();
        }
    }
}

TEST(ShippedTablesTest, JobsAndTheirLines) {
    SKIP_WHILE_EMPTY(DatabaseJob());
    ASSERT_EQ(DatabaseJob()->getNumData(), 36u);
    for (const CJobData& job : DatabaseJob()->getAllData()) {
        // Six jobs per category in a row: job 3 of category 2 has the id (2 - 1) * 6 + 3 = 9.
        EXPECT_EQ(job.getID(), (job.getCategory() - 1) * kJobsPerCategory + job.getNo()) << job.getID();
        EXPECT_EQ(job.getJobType(), job.getNo() <= 2 ? CJobData::JobTypeSolo : CJobData::JobTypeJoint) << job.getID();
        EXPECT_GT(job.getTime(), 0u) << job.getID();
    }
    if (DatabaseJobEvent()->getNumData() == 0) return;
    for (unsigned int chef = 1; chef <= kMainChefs; ++chef) {
        for (unsigned int number = 1; number <= kJobsPerCategory; ++number) {
            // Solo jobs, numbers 1 and 2, need scripts for both sides, joint jobs just for side 1.
            // With two actions each that makes 2 * 2 * 2 + 4 * 1 * 2 = 16 scripts per chef, and 96
            // for all six.
            const unsigned int sides = number <= 2 ? 2 : 1;
            for (unsigned int side = 1; side <= sides; ++side) {
                for (unsigned int action = 1; action <= 2; ++action) {
                    EXPECT_TRUE(DatabaseJobEvent()->hasScriptWithParameter(chef, number, side, action))
                        << chef << " " << number << " " << side << " " << action;
                }
            }
        }
    }
    // Only these acts have a bubble point for a third speaker (the engineer or her robot).
    const std::set<std::array<unsigned int, 3>> thirdSpeakerActs = {{1, 2, 2}, {4, 3, 1}, {4, 3, 2}, {4, 4, 1},
                                                                    {4, 4, 2}, {4, 6, 1}, {4, 6, 2}};
    // Keyed by chef, job number, side and action, then by group number. The lines of a group are
    // appended in the order of the table, and the frame check below relies on that order.
    std::map<std::array<unsigned int, 4>, std::map<unsigned int, std::vector<CJobEventData>>> groups;
    for (const CJobEventData& line : DatabaseJobEvent()->getAllData()) {
        const unsigned int id = line.getID();
        EXPECT_EQ(line.getMessage().find('\n'), std::string::npos) << id;
        EXPECT_LE(utfLength(line.getMessage().c_str()), kLongestBubble) << id;
        EXPECT_TRUE(line.getSeconds() >= kShortestBubbleTime && line.getSeconds() <= kLongestBubbleTime) << id;
        const unsigned int chef = line.getChef();
        const std::string& speaker = line.getSpeaker();
        // A speaker is matched by name with the chef or the partner. Renaming a character in its
        // table therefore means renaming the speaker in these lines too.
        const bool cast = speaker == DatabaseCharacter()->getDataWithID(chef).getName() ||
                          speaker == DatabaseCharacter()->getDataWithID(chef + kMainChefs).getName();
        const bool third = (speaker == "チューベローズ" || speaker == "ロボット") &&
                           thirdSpeakerActs.count({chef, line.getJobNo(), line.getAction()});
        EXPECT_TRUE(cast || third) << id << " " << speaker;
        groups[{chef, line.getJobNo(), line.getMainSub(), line.getAction()}][line.getGroup()].push_back(line);
    }
    // The group numbers are distinct keys of a sorted map, so the last key is the highest. Counted
    // from 1 without a gap, it equals the number of groups; groups 1, 2 and 4 give 4 against 3 and
    // fail.
    for (const auto& [key, numbered] : groups) {
        // The previewer steps through groups 1, 2, ... and stops at the first gap.
        EXPECT_EQ(numbered.rbegin()->first, numbered.size()) << testing::PrintToString(key);
        for (const auto& [group, lines] : numbered) {
            unsigned int frame = 0;
            for (const CJobEventData& line : lines) {
                // Lines may share a frame here but may not go back to an earlier one. Frames 2, 2,
                // 5 pass, while 3, 2 fails. An outing is stricter and needs a later frame for each
                // line.
                EXPECT_GE(line.getFrame(), frame) << line.getID();
                EXPECT_LE(line.getFrame(), kJobActFrames) << line.getID();
                frame = line.getFrame();
            }
        }
    }
}

TEST(ShippedTablesTest, OutingLines) {
    SKIP_WHILE_EMPTY(DatabasePicnicEvent());
    // Each of the twelve chefs needs a script for three animations, 36 in all.
    for (unsigned int partner = 1; partner <= kChefs; ++partner) {
        for (unsigned int animation = 1; animation <= 3; ++animation) {
            EXPECT_TRUE(DatabasePicnicEvent()->hasScriptWithParameter(partner, animation))
                << partner << " " << animation;
        }
    }
    std::map<std::array<unsigned int, 2>, std::map<unsigned int, std::vector<CPicnicEventData>>> groups;
    for (const CPicnicEventData& line : DatabasePicnicEvent()->getAllData()) {
        groups[{line.getCharacter(), line.getAnimation()}][line.getGroup()].push_back(line);
    }
    for (const auto& [key, numbered] : groups) {
        const std::string where = testing::PrintToString(key);
        EXPECT_EQ(numbered.rbegin()->first, numbered.size()) << where;
        const std::string partner = DatabaseCharacter()->getDataWithID(key[0]).getName();
        for (const auto& [group, lines] : numbered) {
            // One line shows per frame step, so two lines on one frame or a line after the last frame is lost.
            unsigned int frame = 0, id = 0;
            for (const CPicnicEventData& line : lines) {
                // Line ids start again at 1 in each group and rise by one, so they repeat across
                // the table. That is why forEachTable can leave this table out when ids are
                // checked for repeats.
                EXPECT_EQ(line.getID(), ++id) << where << " group " << group;
                // frame starts at 0, so even the first line needs frame 1 or later.
                EXPECT_GT(line.getFrame(), frame) << where << " group " << group << " line " << id;
                EXPECT_LE(line.getFrame(), kOutingFrames) << where << " group " << group << " line " << id;
                EXPECT_TRUE(line.getSpeaker() == partner || line.getSpeaker() == "主人公")
                    << where << " group " << group << " line " << id;
                frame = line.getFrame();
            }
        }
    }
}

TEST(ShippedTablesTest, TalksAndWhatTheyName) {
    const CDatabaseTalk* talks = DatabaseTalk();
    SKIP_WHILE_EMPTY(talks);
    // 84 chef talks (seven for each of twelve chefs), 72 job talks (two for each of 36 jobs) and
    // 37 decoration talks add up to 193. The id formulas below cover each of these blocks.
    ASSERT_EQ(talks->getNumData(), 193u);
    for (const CTalkData& talk : talks->getAllData()) {
        const unsigned int id = talk.getID();
        EXPECT_EQ(talk.getEventNo(), id);
        // 0 passes as well; the upper bound is the last chef id.
        EXPECT_LE(talk.getCharacter(), kChefs) << id;
        EXPECT_FALSE(talk.getTitle().empty()) << id;
        for (unsigned int needed : talk.getRequiredTalkIDs()) EXPECT_NE(talks->getDataWithID(needed).getID(), 0u) << id;
        for (unsigned int needed : talk.getRequiredCharacterIDs()) {
            if (DatabaseCharacter()->getNumData()) {
                EXPECT_NE(DatabaseCharacter()->getDataWithID(needed).getID(), 0u) << id;
            }
        }
        if (talk.getJobID()) {
            EXPECT_NE(DatabaseJob()->getDataWithID(talk.getJobID()).getID(), 0u) << id;
        }
    }
    // Talk 200 opens on entering the home with no condition.
    const CTalkData welcome = talks->getDataWithID(200);
    EXPECT_EQ(welcome.getID(), 200u);
    EXPECT_TRUE(welcome.getRequiredTalkIDs().empty() && welcome.getRequiredCharacterIDs().empty());
    // These are unsigned numbers without a sign to cancel one another, so a sum of 0 shows in one
    // check that each of them is unset.
    EXPECT_EQ(welcome.getFriendshipRank() + welcome.getJobID() + welcome.getEquipmentSetID(), 0u);

    for (unsigned int chef = 1; chef <= kChefs; ++chef) {
        // Each chef has a block of a hundred ids: chef 1 starts at 200 and chef 12 at 1300. The
        // first id is the opening talk, and the ids after it belong to the friendship ranks, so
        // chef 1 has 201 to 206.
        const unsigned int first = 100 * (chef + 1);
        EXPECT_EQ(talks->getDataWithID(first).getCharacter(), chef);
        for (unsigned int rank = 1; rank <= kHighestFriendshipRank; ++rank) {
            const CTalkData talk = talks->getDataWithID(first + rank);
            EXPECT_EQ(talk.getCharacter(), chef) << first + rank;
            EXPECT_EQ(talk.getFriendshipRank(), rank) << first + rank;
            // From rank 2 on, each talk requires the one before it, which makes a chain: 203 needs
            // 202. The talk of rank 1 is exempt from this check. Other requirements may stand
            // beside it in the list.
            if (rank > 1) {
                const auto& needed = talk.getRequiredTalkIDs();
                EXPECT_NE(std::find(needed.begin(), needed.end(), first + rank - 1), needed.end()) << first + rank;
            }
        }
    }
    // Two talks a job: the first names one of the job's lines, the second needs it and full mastery.
    for (const CJobData& job : DatabaseJob()->getAllData()) {
        const unsigned int category = job.getCategory(), number = job.getNo();
        // The two talks of a job have neighbouring ids, the odd one first: job 1 of category 1 has
        // 2101 and 2102, job 6 has 2111 and 2112.
        const CTalkData opening = talks->getDataWithID(2000 + 100 * category + 2 * number - 1);
        const CTalkData mastered = talks->getDataWithID(2000 + 100 * category + 2 * number);
        EXPECT_EQ(opening.getJobID(), job.getID()) << opening.getID();
        EXPECT_EQ(opening.getJobMastery(), 0u) << opening.getID();
        EXPECT_TRUE(opening.getRequiredTalkIDs().empty()) << opening.getID();
        EXPECT_TRUE(opening.getCharacter() == category || opening.getCharacter() == category + kMainChefs)
            << opening.getID();
        EXPECT_NE(opening.getJobTalkEventID(), 0u) << opening.getID();
        if (DatabaseJobEvent()->getNumData()) {
            const CJobEventData line = DatabaseJobEvent()->getDataWithID(opening.getJobTalkEventID());
            EXPECT_EQ(line.getChef(), category) << opening.getID();
            EXPECT_EQ(line.getJobNo(), number) << opening.getID();
            // A joint job has scripts for side 1 only, so a talk hung on another side would not
            // belong to the scripts required above. For a solo job either side may open the talk.
            if (job.getJobType() == CJobData::JobTypeJoint) {
                EXPECT_EQ(line.getMainSub(), 1u) << opening.getID();
            }
        }
        EXPECT_EQ(mastered.getJobID(), job.getID()) << mastered.getID();
        EXPECT_EQ(mastered.getJobMastery(), 100u) << mastered.getID();
        EXPECT_EQ(mastered.getJobTalkEventID(), 0u) << mastered.getID();
        // An exact match: the opening talk must be the one and only requirement.
        EXPECT_EQ(mastered.getRequiredTalkIDs(), std::vector<unsigned int>{opening.getID()}) << mastered.getID();
    }
    EXPECT_EQ(talks->getDataWithID(2101).getJobTalkEventID(), 5u);

    // The decoration talks name sets 52 to 88 once each, none of more than six members.
    std::set<unsigned int> sets;
    for (unsigned int id = 4001; id <= 4037; ++id) {
        const unsigned int set = talks->getDataWithID(id).getEquipmentSetID();
        EXPECT_TRUE(set >= 52 && set <= 88) << id;
        sets.insert(set);
        if (DatabaseEquipmentSet()->getNumData()) {
            EXPECT_LE(DatabaseEquipmentSet()->getDataWithID(set).getEquipmentIDs().size(), 6u) << id;
        }
    }
    // 37 talks, each naming a set between 52 and 88, which are 37 numbers. If they name 37
    // different sets, each set is named exactly once.
    EXPECT_EQ(sets.size(), 37u);
    EXPECT_EQ(talks->getDataWithID(4001).getEquipmentSetID(), 67u);
}

TEST(ShippedTablesTest, ChefLinesCoverEveryRank) {
    const CDatabaseShopTalk* lines = DatabaseShopTalk();
    SKIP_WHILE_EMPTY(lines);
    // In this table the partners carry the numbers 11 to 16, not the character ids 7 to 12.
    const unsigned int chefNumbers[] = {1, 2, 3, 4, 5, 6, 11, 12, 13, 14, 15, 16};
    for (unsigned int chef : chefNumbers) {
        // Starts at rank 0, so there are lines before the first rank is reached. The sold-out and
        // fever lines below are asked for at rank 0 alone. Altogether 12 * (7 * 2 + 2) = 192
        // queries must find something.
        for (unsigned int rank = 0; rank <= kHighestFriendshipRank; ++rank) {
            for (auto kind : {CShopTalkData::KindOpen, CShopTalkData::KindSold}) {
                EXPECT_FALSE(lines->getDataWithParameters(chef, kind, rank).empty())
                    << chef << " " << kind << " " << rank;
            }
        }
        for (auto kind : {CShopTalkData::KindSoldOut, CShopTalkData::KindFever}) {
            EXPECT_FALSE(lines->getDataWithParameters(chef, kind, 0).empty()) << chef << " " << kind;
        }
    }
    for (const CShopTalkData& line : lines->getAllData()) {
        EXPECT_TRUE(line.getExpression() >= 1 && line.getExpression() <= 7) << line.getID();
        EXPECT_EQ(line.getMessage().find("<br>"), std::string::npos) << line.getID();
    }
}

TEST(ShippedTablesTest, VisitorsAndTheirLines) {
    const CDatabaseVisitor* visitors = DatabaseVisitor();
    SKIP_WHILE_EMPTY(visitors);
    // All 36 pairs of kind and area must yield at least one visitor, or a draw for that pair would
    // have nothing to choose from.
    for (unsigned int kind = 1; kind <= kVisitorKinds; ++kind) {
        for (unsigned int area = 1; area <= kAreas; ++area) {
            EXPECT_FALSE(visitors->getDataWithCategoryAndArea(VisitorCategory(kind), ShopCategory(area)).empty())
                << kind << " " << area;
        }
    }
    unsigned int withoutArea = 0;
    for (const CVisitorData& visitor : visitors->getAllData()) {
        // The figure number is the id plus 100, so visitors 14 to 16, checked further down, use
        // the figures 114 to 116.
        EXPECT_EQ(visitor.getCharacterID(), visitor.getID() + 100) << visitor.getID();
        EXPECT_TRUE(visitor.getCategory() >= 1 && visitor.getCategory() <= kVisitorKinds) << visitor.getID();
        // Visitors without an area are an exception, limited to three and to a single kind.
        // Another visitor whose area is left blank by mistake breaks one of the two checks.
        if (visitor.getAreas().empty()) {
            ++withoutArea;
            EXPECT_EQ(visitor.getCategory(), VisitorCategoryOldMan) << visitor.getID();
        }
    }
    EXPECT_EQ(withoutArea, 3u);
    const CVisitorData first = visitors->getDataWithIndex(0);
    EXPECT_EQ(first.getCategory(), VisitorCategoryBoy);
    EXPECT_EQ(first.getAreas().size(), kAreas);
    // Figures 114 to 116 are the fan girls.
    for (unsigned int id : {14u, 15u, 16u}) EXPECT_EQ(visitors->getDataWithID(id).getSex(), 2u) << id;

    if (DatabaseVisitorTalk()->getNumData() == 0) return;
    for (const CVisitorTalkData& line : DatabaseVisitorTalk()->getAllData()) {
        // A tighter limit than the one for the chefs' bubbles.
        EXPECT_LE(utfLength(line.getMessage().c_str()), 8u) << line.getID();
        EXPECT_EQ(line.getMessage().find("<br>"), std::string::npos) << line.getID();
        EXPECT_TRUE(line.getAge() >= 1 && line.getAge() <= 3) << line.getID();
    }
}

TEST(ShippedTablesTest, DecorationsSetsAndTheirLines) {
    SKIP_WHILE_EMPTY(DatabaseEquipment());
    SKIP_WHILE_EMPTY(DatabaseEquipmentSet());
    ASSERT_EQ(DatabaseEquipment()->getNumData(), 66u);
    ASSERT_EQ(DatabaseEquipmentSet()->getNumData(), 88u);
    unsigned int speed = 0;
    for (const CEquipmentData& decoration : DatabaseEquipment()->getAllData()) speed += decoration.getSpeed();
    EXPECT_LE(speed, 3600u);  // or the happiness period rounds to 0
    EXPECT_EQ(DatabaseEquipment()->getDataWithGroupID(8).size(), 15u);

    // The first 66 sets hold one decoration each, and set and decoration share the id. The 22 sets
    // with several members follow as 67 to 88.
    for (unsigned int id = 1; id <= 66; ++id) {
        EXPECT_EQ(DatabaseEquipmentSet()->getDataWithID(id).getEquipmentIDs(), std::set<unsigned int>{id});
    }
    std::map<unsigned int, std::set<unsigned int>> given = {
        {67, {1, 7, 13, 19, 25, 31}}, {79, {37, 38, 39}}, {80, {40, 41, 42}}, {81, {43, 44, 45}},
        {82, {46, 47, 48}},           {83, {49, 50, 51}}, {84, {60, 61, 63}}, {85, {54, 58, 59}},
        {86, {56, 55, 64}},           {87, {52, 65, 66}}, {88, {53, 62, 57}}};
    // Decorations 1 to 36 form a grid of six by six. Sets 67 to 72 take one from each row, sets 73
    // to 78 a whole row. For chef 2, set 68 holds 2, 8, 14, 20, 26 and 32, and set 74 holds 7 to
    // 12. For chef 1 the loop writes entry 67 again with the same members as above.
    for (unsigned int chef = 1; chef <= kMainChefs; ++chef) {
        std::set<unsigned int> own, group;
        for (unsigned int g = 0; g < 6; ++g) {
            own.insert(g * 6 + chef);
            group.insert((chef - 1) * 6 + g + 1);
        }
        given[66 + chef] = own;
        given[72 + chef] = group;
    }
    for (const auto& [id, members] : given)
        EXPECT_EQ(DatabaseEquipmentSet()->getDataWithID(id).getEquipmentIDs(), members) << id;

    if (DatabaseEquipmentTalk()->getNumData() == 0) return;
    // The single-decoration sets need a line as well, not just the larger ones.
    for (unsigned int set = 1; set <= 88; ++set) {
        EXPECT_FALSE(DatabaseEquipmentTalk()->getMatchedData({set}, VendraTimeBoth, VisitorCategoryAny).empty()) << set;
    }
    for (const CEquipmentTalkData& line : DatabaseEquipmentTalk()->getAllData()) {
        EXPECT_TRUE(line.getVisitorCategory() >= 1 && line.getVisitorCategory() <= kVisitorKinds) << line.getID();
        EXPECT_EQ(line.getMessage().find("<br>"), std::string::npos) << line.getID();
    }
}

TEST(ShippedTablesTest, StoryAndStills) {
    SKIP_WHILE_EMPTY(DatabaseStory());
    EXPECT_EQ(idList(DatabaseStory()->getAllData()), range(1, 46));
    for (const CStoryData& chapter : DatabaseStory()->getAllData())
        EXPECT_EQ(chapter.getEventNo(), 100 + chapter.getID());
    // Compared as a list, so the replayable chapters must also come back in rising order.
    EXPECT_EQ(idList(DatabaseStory()->getReplayableData()), range(1, 21));
    EXPECT_EQ(idList(DatabaseStory()->getDataWithTown(1)), (std::vector<unsigned int>{2, 3, 4}));

    // The story checks above have already run at this point. If there are no stills yet, the test
    // counts as skipped unless one of them failed.
    SKIP_WHILE_EMPTY(DatabaseMemorial());
    ASSERT_EQ(DatabaseMemorial()->getNumData(), 12u);
    // One talk per chef, from the blocks of a hundred ids described by the talk test: 203 is rank
    // 3 of chef 1 and 1304 is rank 4 of chef 12.
    const unsigned int keyTalks[] = {203, 302, 403, 505, 604, 703, 805, 904, 1005, 1104, 1203, 1304};
    for (unsigned int talk : keyTalks) {
        EXPECT_TRUE(DatabaseMemorial()->isKeyTalk(talk)) << talk;
        if (DatabaseTalk()->getNumData()) {
            EXPECT_NE(DatabaseTalk()->getDataWithID(talk).getID(), 0u) << talk;
        }
    }
}

TEST(ShippedTablesTest, Missions) {
    const CDatabaseMission* missions = DatabaseMission();
    SKIP_WHILE_EMPTY(missions);
    ASSERT_EQ(missions->getNumData(), 234u);
    // The last mission id of each type: type 1 covers 1 to 30, type 2 covers 31 to 78, and so on.
    // New missions move the ends of their own block and of those after it, as well as the total
    // count.
    const unsigned int blockEnds[] = {30, 78, 108, 168, 234};
    EXPECT_EQ(idList(missions->getAllData()), range(1, 234));
    std::map<std::pair<unsigned int, unsigned int>, unsigned int> lastTarget;
    for (const CMissionData& mission : missions->getAllData()) {
        const unsigned int id = mission.getID();
        // Finds the first block end above id - 1, which is the first end not below id. Id 30
        // searches for 29 and stops at 30, index 0, type 1; id 31 searches for 30 and stops at 78,
        // index 1, type 2. Without the - 1, id 30 would be taken for type 2.
        const unsigned int type =
            static_cast<unsigned int>(std::upper_bound(std::begin(blockEnds), std::end(blockEnds), id - 1) -
                                      std::begin(blockEnds)) +
            1;
        EXPECT_EQ(mission.getType(), type) << id;
        const unsigned int value = mission.getValue1();
        switch (mission.getType()) {
            case CMissionData::TypeDevelopedFoods:
                // 0 is allowed here, unlike for the skill and job missions below.
                EXPECT_LE(value, kMainChefs) << id;
                break;
            case CMissionData::TypeSkillLevel:
            case CMissionData::TypeJobCount:
                EXPECT_TRUE(value >= 1 && value <= kMainChefs) << id;
                break;
            case CMissionData::TypePicnicCount:
                if (DatabaseCharacter()->getNumData()) {
                    EXPECT_NE(DatabaseCharacter()->getDataWithID(value).getID(), 0u) << id;
                }
                break;
            case CMissionData::TypeTownFanRank:
                if (DatabaseTown()->getNumData()) {
                    EXPECT_NE(DatabaseTown()->getDataWithID(value).getID(), 0u) << id;
                }
                break;
            default:
                // A type without a case fails outright, so a new mission type needs its own rule
                // for value 1 here.
                ADD_FAILURE() << "mission " << id << " has type " << mission.getType();
        }
        // A reference to the entry for this type and subject, created as 0 at first use. Targets
        // of the same kind must grow strictly in order of id, starting above 0: 5, 10, 20 passes,
        // while 5, 10, 10 fails at the third.
        unsigned int& last = lastTarget[{mission.getType(), value}];
        EXPECT_GT(mission.getValue2(), last) << id;
        last = mission.getValue2();
        EXPECT_FALSE(mission.getDescription().empty()) << id;
    }
}

TEST(ShippedTablesTest, Achievements) {
    const CDatabaseAchievement* achievements = DatabaseAchievement();
    SKIP_WHILE_EMPTY(achievements);
    ASSERT_EQ(achievements->getNumData(), 100u);
    EXPECT_EQ(idList(achievements->getAllData()), range(1, 100));
    unsigned int previousType = 0;
    for (const CAchievementData& achievement : achievements->getAllData()) {
        const unsigned int id = achievement.getID();
        // Types may not fall from one id to the next, so the achievements of a type form one
        // unbroken block.
        EXPECT_GE(achievement.getType(), previousType) << id;
        previousType = achievement.getType();
        EXPECT_TRUE(achievement.getRank() >= 1 && achievement.getRank() <= 4) << id;
        EXPECT_TRUE(achievement.getDisplay() >= 1 && achievement.getDisplay() <= 3) << id;
        // Compares two conditions, so it works both ways: achievement 100 must have display 3, and
        // no other may have it.
        EXPECT_EQ(achievement.getDisplay() == 3, id == 100) << id;  // or the last one waits for itself
        switch (achievement.getType()) {
            case CAchievementData::TypeFoodBook:
            case CAchievementData::TypeNeoStuffBook:
            case CAchievementData::TypeFairKinds:
            case CAchievementData::TypeTotalSales:
                EXPECT_EQ(achievement.getDisplay(), 2u) << id;  // their progress shows
                // Value 1 is the goal that the progress is measured against, so it may not be 0.
                EXPECT_NE(achievement.getValue1(), 0u) << id;
                break;
            case CAchievementData::TypeStory:
                if (DatabaseStory()->getNumData()) {
                    EXPECT_NE(DatabaseStory()->getDataWithID(achievement.getValue1()).getID(), 0u) << id;
                }
                break;
            case CAchievementData::TypeTalk:
                if (DatabaseTalk()->getNumData()) {
                    EXPECT_NE(DatabaseTalk()->getDataWithID(achievement.getValue1()).getID(), 0u) << id;
                }
                break;
            default:
                break;
        }
        EXPECT_FALSE(achievement.getTitle().empty() || achievement.getDescription().empty()) << id;
    }
    EXPECT_EQ(achievements->getDataWithID(1).getValue1(), 2u);
    EXPECT_EQ(achievements->getDataWithID(57).getType(), CAchievementData::TypeTotalSales);
    // As the types do not fall with the id, this and the line before fix the border: the sales
    // achievements begin exactly at 57.
    EXPECT_EQ(achievements->getDataWithID(56).getType() < CAchievementData::TypeTotalSales, true);
    EXPECT_EQ(achievements->getDataWithID(57).getDescription(), "累計売上が500,000Gになった");
    EXPECT_EQ(achievements->getDataWithID(100).getType(), CAchievementData::TypeAchievementComplete);
    EXPECT_EQ(achievements->getDataWithType(CAchievementData::TypeStory).size(), 21u);
    EXPECT_EQ(achievements->getDataWithType(CAchievementData::TypeTalk).size(), 12u);
}

TEST(ShippedTablesTest, ChefProfilesCutInsAndCheers) {
    const CDatabaseGameParameter* parameters = DatabaseGameParameter();
    // Tests the text of the profile table itself, in place of the row count that the other tests
    // use to decide on skipping.
    if (masterText(CDatabaseGameParameter::kProfileTableName).empty())
        GTEST_SKIP() << "the chef texts are not written yet";
    for (unsigned int chef = 1; chef <= kMainChefs; ++chef)
        EXPECT_FALSE(parameters->getHistoryText(chef).empty()) << chef;
    for (unsigned int chef = 1; chef <= kChefs; ++chef) {
        // Checks the levels 0, 10, 20, 30 and 40, one for each step of ten, for the main chefs and
        // the partners.
        for (unsigned int level = 0; level < 50; level += 10) {
            const auto message = parameters->getSkillMessage(chef, level);
            // Here a line break is required, whereas the job lines may not contain one.
            EXPECT_NE(message.first.find('\n'), std::string::npos) << chef << " " << level;
            EXPECT_NE(message.second, 0u) << chef << " " << level;
        }
        // The message is drawn anew at each call, so one call could miss an empty entry; thirty
        // make that unlikely.
        for (int draw = 0; draw < 30; ++draw) EXPECT_FALSE(parameters->getSkillVisitorMessage(chef).empty()) << chef;
    }
}
