/*
 * Builds the game parameters from three small tables (profiles, skill messages and cheers) and
 * checks the level curves, upgrade prices and text lookups. Many cases sit on either side of a
 * limit or use a value outside the range, where the expected answer is 0, an empty string or a
 * substitute row.
 */
#include "Classes/database/CDatabaseGameParameter.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <set>

#include "Classes/utility/CRandom.h"
#include "TableFixture.h"

namespace {
// The fifteen cheers all belong to character 1 and all differ, from 声0 to 声14, so they can be
// counted later. Their table is put together by hand with two lines before the header.
CDatabaseGameParameter parameters() {
    std::vector<std::string> cheers = {"ID,キャラID,セリフ"};
    for (unsigned int i = 0; i < 15; ++i) cheers.push_back(fmt::format("{},1,声{}", i + 1, i));
    std::string cheerText = "skill_cheer_list,<EOL>,<EOL>";
    for (const auto& row : cheers) cheerText += row + "<EOL>";
    return CDatabaseGameParameter(
        tableText({"ID,キャラ,プロフィール", "1,ユーカリ,明るくて朗らかなパン屋さん。<br>二行目", "6,リンドウ,六人目"}),
        tableText({"ID,キャラ,キャラID,段階,画像,メッセージ", "1,x,1,0,3,たくさん<br>出来ました〜♥", "5,x,1,4,2,最後",
                   "60,x,12,0,7,……あ？<br>なんか出来たな"}),
        cheerText);
}
}  // namespace

TEST(CDatabaseGameParameterTest, CurvesAndTables) {
    const auto p = parameters();
    struct Case {
        unsigned int value, expected;
    };
    // The argument is the present level, and the top level needs nothing more. The skill points
    // fit 85 + 15 x level: level 49 gives 820 and level 50 gives 0. The food points fit 6 + 4 x
    // level up to 100: level 23 gives 98, level 24 would give 102 and stops at 100, and level 30
    // gives 0.
    for (const Case& c :
         {Case{p.getNeedExpForSkillLevelUp(0), 85}, Case{p.getNeedExpForSkillLevelUp(49), 820},
          Case{p.getNeedExpForSkillLevelUp(50), 0}, Case{p.getNeedExpForFoodLevelUp(0), 6},
          Case{p.getNeedExpForFoodLevelUp(23), 98}, Case{p.getNeedExpForFoodLevelUp(24), 100},
          Case{p.getNeedExpForFoodLevelUp(29), 100}, Case{p.getNeedExpForFoodLevelUp(30), 0},
          Case{p.getSkillEffectCountMax(1), 15}, Case{p.getMoneyToNextRank(9), 8000000},
          Case{p.getMoneyToNextRank(11), 0}, Case{p.getPicnicCountToNextFriendshipRank(5), 15},
          Case{p.getTownRankToNextFriendshipRank(3), 3}, Case{p.getPointToNextFriendship(9), 2000},
          Case{p.getShopEggValue(ShopEggKind3), 560}, Case{p.getShopEggExtraValue(ShopEggKind3), 160},
          Case{p.getShopEggValue(ShopEggKindNone), 1200}, Case{p.getShopEggExtraValue(ShopEggKindNone), 400}}) {
        EXPECT_EQ(c.value, c.expected);
    }
}

TEST(CDatabaseGameParameterTest, UpgradePrices) {
    using P = CDatabaseGameParameter;
    const auto p = parameters();
    struct Case {
        P::CarUpgrade kind;
        unsigned int level, price;
    };
    // Levels 30 and 31 share a price and 32 starts the next, as 98 and 99 share one before the
    // flat price from 100 to 199. Kind 3 is none of the named upgrades and costs 0.
    const Case cases[] = {{P::CarUpgradeStockSpace, 29, 10},
                          {P::CarUpgradeStockSpace, 30, 1000},
                          {P::CarUpgradeStockSpace, 31, 1000},
                          {P::CarUpgradeStockSpace, 32, 2000},
                          {P::CarUpgradeStockSpace, 98, 2460000},
                          {P::CarUpgradeStockSpace, 99, 2460000},
                          {P::CarUpgradeStockSpace, 100, 3000000},
                          {P::CarUpgradeStockSpace, 199, 3000000},
                          {P::CarUpgradeStockSpace, 200, 0},
                          {P::CarUpgradeSalesSpace, 2, 10000},
                          {P::CarUpgradeSalesSpace, 6, 0},
                          {P::CarUpgradeCookware, 1, 200},
                          {P::CarUpgrade(3), 0, 0}};
    for (const Case& c : cases) EXPECT_EQ(p.getCostForCarUpgrade(c.kind, c.level), c.price) << c.kind << " " << c.level;
    EXPECT_EQ(p.getTitleForCarUpgrade(P::CarUpgradeCookware), "王宮職人の調理器具セット");
    EXPECT_EQ(p.getTextForCarUpgrade(P::CarUpgradeStockSpace), "料理別最大在庫");
    EXPECT_EQ(p.getTitleForCarUpgrade(P::CarUpgrade(3)), "");
}

TEST(CDatabaseGameParameterTest, ChefTexts) {
    const auto p = parameters();
    EXPECT_EQ(p.getTargetName(VisitorCategoryOldWoman), "熟年女性");
    EXPECT_EQ(p.getTargetName(VisitorCategoryAny), "");
    EXPECT_EQ(p.getTargetName(VisitorCategory(7)), "");

    EXPECT_EQ(p.getHistoryText(0), "");
    EXPECT_EQ(p.getHistoryText(1), "明るくて朗らかなパン屋さん。\n二行目");
    // Character numbers are not row IDs: character 7 takes the text of the row with ID 6.
    EXPECT_EQ(p.getHistoryText(7), "六人目");
    EXPECT_EQ(p.getHistoryText(12), p.getHistoryText(6));

    EXPECT_EQ(p.getSkillMessage(1, 0), (CDatabaseGameParameter::SkillMessage{"たくさん\n出来ました〜♥", 3}));
    EXPECT_EQ(p.getSkillMessage(1, 55).first, "最後");
    // Levels 49 and 55 both give the row of stage 4, the highest stage that character 1 has here.
    EXPECT_EQ(p.getSkillMessage(1, 49).first, "最後");
    // Characters 0 and 13 have no rows, and both get the last one, ID 60, with picture 7.
    EXPECT_EQ(p.getSkillMessage(0, 0).second, 7u);
    EXPECT_EQ(p.getSkillMessage(13, 0).first, "……あ？\nなんか出来たな");

    // The fixed seed makes the draws repeatable. With even odds, 300 draws would miss one of 15
    // cheers about once in 65 million runs.
    CRandom::initRand(5);
    std::set<std::string> heard;
    for (int i = 0; i < 300; ++i) heard.insert(p.getSkillVisitorMessage(1));
    EXPECT_EQ(heard.size(), 15u);
    EXPECT_EQ(p.getHappyToNextRank(3), 0u);
}
