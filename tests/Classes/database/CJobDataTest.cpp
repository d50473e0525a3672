/*
 * Checks the job table, the lines chefs say while working and the lines of outings. Jobs are plain
 * records with a few calculations on them. Lines are filed under a chain of keys that ends in a
 * group number, and a lookup returns the group's lines in table order. A lookup throws when the
 * keys lead nowhere, which is why the has... queries are tested beside it.
 */
#include "Classes/database/CJobData.h"

#include <gtest/gtest.h>

#include <set>

#include "Classes/utility/CRandom.h"
#include "TableFixture.h"

namespace {
CDatabaseJob jobs() {
    return CDatabaseJob(tableText({
        "ID,No,名前,種類,,営業種類,,効果,時間,価格G,価格E,特殊確率,必要ファン率,",
        "2,2,試食案内,パン,1,独立,1,60,7200,50000,0,0.1,20,",
        "3,3,ブレイクタイム,パン,1,共同,2,90,1800,300000,0,0.1,50,",
        "4,4,パン生地づくり,パン,1,共同,2,60,14400,0,20,0.1,0,",
        "12,6,誕生日ケーキ作り,洋菓子,2,共同,2,180,1800,0,60,0.1,65,",
    }));
}

const std::string kJobEventHeader =
    "ID,シェフ,営業番号,メインサブ,アクション番号,グループ番号,コマ,話者,メッセージ,表示時間(秒),アニメ待機";

// The three groups of action 2 are listed as 1, 3, 2 and hold one line apiece, so the id of a line
// is enough to tell which group was returned.
CDatabaseJobEvent jobLines() {
    return CDatabaseJobEvent(tableText({
        kJobEventHeader,
        "1,1,1,1,1,1,0,ユーカリ,よいしょ,1,0",
        "2,1,1,1,1,1,4,ユーカリ,ふぅ<br>きれい,0.5,0",
        "5,1,1,1,2,1,1,ユーカリ,……ヘッ！,1,1",
        "6,1,1,1,2,3,0,ユーカリ,三,1,0",
        "7,1,1,1,2,2,0,ユーカリ,二,1,0",
    }));
}
}  // namespace

TEST(CJobDataTest, FieldsAndPureOperations) {
    const auto all = jobs();
    const CJobData tasting = all.getDataWithID(2);
    EXPECT_EQ(tasting.getJobType(), CJobData::JobTypeSolo);
    // The required fan rate is written as a percentage, 20 for 0.2, while the special rate is
    // already a fraction in the table.
    EXPECT_FLOAT_EQ(tasting.getRequiredFanRate(), 0.2f);
    EXPECT_FLOAT_EQ(tasting.getSpecialRate(), 0.1f);
    EXPECT_EQ(all.getDataWithID(3).getEffectValueAtMastery(99), 90u);
    // Full mastery raises the effect by half, 90 to 135, and 99 still gives the plain value.
    EXPECT_EQ(all.getDataWithID(3).getEffectValueAtMastery(100), 135u);
    EXPECT_EQ(all.getDataWithID(4).getEggPriceOnSale(false), 20u);
    EXPECT_EQ(all.getDataWithID(4).getEggPriceOnSale(true), 10u);
    EXPECT_TRUE(all.getDataWithID(4).isSpecial());
    EXPECT_EQ(ids(all.getSpecialData()), (std::vector<unsigned int>{4, 12}));
    EXPECT_EQ(ids(all.getDataWithCategory(ShopCategoryBread)), (std::vector<unsigned int>{2, 3, 4}));

    // Tending the shop has no row in the table; the record comes ready-made with id 0.
    const CJobData shop = all.getShopJobData();
    EXPECT_EQ(shop.getID(), 0u);
    EXPECT_EQ(shop.getName(), "店番");
    EXPECT_EQ(shop.getImageName(false), "sam_store_job0.png");
}

TEST(CJobDataTest, LinesAreFiledByTheirFiveKeys) {
    const auto lines = jobLines();
    const auto group = lines.getScriptWithParameter(1, 1, 1, 1, 1);
    EXPECT_EQ(ids(group), (std::vector<unsigned int>{1, 2}));
    EXPECT_EQ(group[1].getMessage(), "ふぅ\nきれい");
    EXPECT_FLOAT_EQ(group[1].getSeconds(), 0.5f);
    EXPECT_TRUE(lines.getDataWithID(5).isWait());
    // A missing key is an error rather than an empty script, unlike the list queries of the job
    // table.
    EXPECT_THROW(lines.getScriptWithParameter(1, 1, 2, 1, 1), std::out_of_range);

    // Leaving out the group asks whether the action has lines in some group.
    EXPECT_TRUE(lines.hasScriptWithParameter(1, 1, 1, 2));
    EXPECT_FALSE(lines.hasScriptWithParameter(1, 1, 2, 1));
    EXPECT_FALSE(lines.hasScriptWithParameter(2, 1, 1, 1));
    // With the group, the key of a script lookup exactly: the previewer's script button stops where this is false.
    EXPECT_TRUE(lines.hasScriptWithParameter(1, 1, 1, 1, 1));
    // Group 2 exists under action 2 but not under action 1, so the group must be looked up inside
    // its action.
    EXPECT_FALSE(lines.hasScriptWithParameter(1, 1, 1, 1, 2));
    EXPECT_FALSE(lines.hasScriptWithParameter(1, 1, 2, 1, 1));
}

TEST(CJobDataTest, RandomScriptDrawsEveryGroup) {
    const auto lines = jobLines();
    CRandom::initRand(3);
    std::set<unsigned int> firstLines;
    // Sixty draws make it very unlikely that one of three groups stays out, and the seed keeps the
    // outcome the same on each run.
    for (int i = 0; i < 60; ++i) firstLines.insert(lines.getRandomScriptWithParameter(1, 1, 1, 2).front().getID());
    EXPECT_EQ(firstLines, (std::set<unsigned int>{5, 6, 7}));
}

// The third row reuses id 1, which does no harm because outing lines are found by partner,
// animation and group.
TEST(CJobDataTest, OutingLinesByPartnerAnimationAndGroup) {
    const CDatabasePicnicEvent lines(tableText({
        "ID,おでかけキャラ,アニメ番号,グループ番号,コマ,話者,メッセージ,アニメ待機",
        "1,1,1,1,1,ユーカリ,ごくごく〜♪,0",
        "2,1,1,1,3,主人公,おいしい,1",
        "1,1,1,2,0,ユーカリ,べつの,0",
    }));
    const auto group = lines.getScriptWithParameter(1, 1, 1);
    ASSERT_EQ(group.size(), 2u);
    EXPECT_EQ(group[0].getMessage(), "ごくごく〜♪");
    EXPECT_TRUE(group[1].isWait());
    EXPECT_TRUE(lines.hasScriptWithParameter(1, 1));
    EXPECT_FALSE(lines.hasScriptWithParameter(1, 2));
    EXPECT_TRUE(lines.hasScriptWithParameter(1, 1, 2));
    EXPECT_FALSE(lines.hasScriptWithParameter(1, 1, 3));
    EXPECT_FALSE(lines.hasScriptWithParameter(2, 1, 1));
    // Either group may be drawn, and both belong to partner 1, so this holds without a seed.
    EXPECT_EQ(lines.getRandomScriptWithParameter(1, 1).front().getCharacter(), 1u);
    EXPECT_THROW(lines.getScriptWithParameter(2, 1, 1), std::out_of_range);
}
