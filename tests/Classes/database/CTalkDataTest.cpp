/*
 * Checks how spoken lines are selected: talks by their conditions, chef lines by situation and
 * value range, visitor lines by age and occasion, and decoration lines by set, time and visitor.
 * The plain queries return matching rows, while the random ones pick a single line from such a
 * match. The chef table also remembers its last pick, so the order of calls affects what it
 * returns.
 */
#include "Classes/database/CTalkData.h"

#include <gtest/gtest.h>

#include "Classes/utility/CRandom.h"
#include "TableFixture.h"

namespace {
const std::string kShopHeader = "ID,キャラ,種類,,最小値,最大値,表情,,メッセージ";
}  // namespace

TEST(CTalkDataTest, TalkConditionsAreRead) {
    const CDatabaseTalk talks(tableText({
        "ID,キャラID,タイトル,イベントNo,前提会話1,前提会話2,仲良し,拠点,対応営業,営業熟練度,対応飾りセット,"
        "対応営業会話,"
        "必要キャラ1,必要キャラ2,必要キャラ3,必要キャラ4,必要キャラ5,名前",
        "203,1,みんなのおねぇさん【3】,203,202,,3,1,0,0,0,0,7,,,,,ネリネ",
        "2101,1,ひみつのポケット,2101,,,0,0,1,0,0,5,,,,,,",
        "2102,7,ひらめきは<br>突然に,2102,2101,,0,0,1,100,0,0,7,,,,,",
        "4001,1,筋トレのあとは,4001,,,0,0,0,0,67,0,,,,,,",
    }));
    const CTalkData third = talks.getDataWithID(203);
    // Blank prerequisite cells are dropped, so the list holds real talk ids and its length varies;
    // the same goes for the five character columns.
    EXPECT_EQ(third.getRequiredTalkIDs(), (std::vector<unsigned int>{202}));
    EXPECT_EQ(third.getRequiredCharacterIDs(), (std::vector<unsigned int>{7}));
    EXPECT_EQ(third.getFriendshipRank(), 3u);
    EXPECT_EQ(third.getStoryID(), 0u);
    EXPECT_EQ(talks.getDataWithID(2102).getTitle(), "ひらめきは\n突然に");
    EXPECT_EQ(talks.getDataWithID(2102).getJobMastery(), 100u);

    EXPECT_EQ(ids(talks.getDataWithCharacter(1)), (std::vector<unsigned int>{203, 2101, 4001}));
    // Character 0 asks for the talks of everybody.
    EXPECT_EQ(talks.getDataWithCharacter(0).size(), 4u);
    // Talk 4001 is the one row that names a decoration set, number 67.
    EXPECT_EQ(ids(talks.getEquipmentTalkData()), (std::vector<unsigned int>{4001}));
    // Talks 2101 and 2102 both belong to job 1, but 2101 has 5 in the 対応営業会話 column and 2102 has
    // 0.
    EXPECT_EQ(talks.getJobTalkData(1).getID(), 2101u);  // the talk of the pair that names a line
    EXPECT_EQ(talks.getJobTalkData(2).getID(), 0u);
    EXPECT_TRUE(talks.missingColumns().empty());
}

TEST(CTalkDataTest, ChefLinesAvoidTheLineSaidLast) {
    // The table is not const because a random pick stores the line it returned.
    CDatabaseShopTalk lines(tableText({
        kShopHeader,
        "1,1,入店,1,0,2,通常,1,なんでしょう〜？",
        "2,1,入店,1,0,2,喜,3,いらっしゃい",
        "5,1,入店,1,6,6,喜,3,<username>さん♪",
        "6,11,入店,1,0,6,通常,1,ひとりだけ",
    }));
    // Both ends of the range are included, so 0 fits the rows running from 0 to 2. Row 6 also
    // covers 0 but belongs to character 11.
    EXPECT_EQ(ids(lines.getDataWithParameters(1, CShopTalkData::KindOpen, 0)), (std::vector<unsigned int>{1, 2}));
    EXPECT_EQ(ids(lines.getDataWithParameters(1, CShopTalkData::KindOpen, 6)), (std::vector<unsigned int>{5}));
    EXPECT_TRUE(lines.getDataWithParameters(1, CShopTalkData::KindSold, 0).empty());
    // The player's name is not filled in at this level; the marker stays in the message.
    EXPECT_EQ(lines.getDataWithID(5).getMessage(), "<username>さん♪");
    EXPECT_EQ(lines.getDataWithID(5).getExpression(), 3u);

    CRandom::initRand(9);
    unsigned int previous = lines.getRandomDataWithParameters(1, CShopTalkData::KindOpen, 0).getID();
    for (int i = 0; i < 20; ++i) {
        const unsigned int next = lines.getRandomDataWithParameters(1, CShopTalkData::KindOpen, 0).getID();
        EXPECT_NE(next, previous);
        previous = next;
    }
    // A single candidate is said again once the draws run out.
    EXPECT_EQ(lines.getRandomDataWithParameters(11, CShopTalkData::KindOpen, 0).getID(), 6u);
    EXPECT_EQ(lines.getRandomDataWithParameters(11, CShopTalkData::KindOpen, 0).getID(), 6u);
    EXPECT_EQ(CShopTalkData().getMessage(), "");
}

TEST(CTalkDataTest, VisitorLinesMatchAgeAndFallBackToTheFirstRow) {
    const CDatabaseVisitorTalk lines(tableText({
        "お店,,ID,性別,,種類,,タイミング,,8文字まで",
        "子ども,1,1,男女,0,なし,0,来店時,1,おいしそ〜！",
        "子ども,1,2,女,2,パン,1,購入時,2,パンだ！",
        "老人,3,3,男,1,なし,0,来店時,1,ほう",
    }));
    // Row 2 is for girls, so sex 2 finds it and sex 1 in the next query does not.
    EXPECT_EQ(ids(lines.getDataWithParameters(1, 2, ShopCategoryBread, CVisitorTalkData::KindBuy)),
              (std::vector<unsigned int>{2}));
    EXPECT_TRUE(lines.getDataWithParameters(1, 1, ShopCategoryBread, CVisitorTalkData::KindBuy).empty());
    // Row 3 has category 0, which suits any shop, meat included.
    EXPECT_EQ(ids(lines.getDataWithParameters(3, 1, ShopCategoryMeat, CVisitorTalkData::KindArrive)),
              (std::vector<unsigned int>{3}));
    // No row is written for age 2, so the pick falls back to the first row of the table even
    // though that row is for age 1.
    EXPECT_EQ(lines.getRandomDataWithParameters(2, 1, ShopCategoryMeat, CVisitorTalkData::KindArrive).getMessage(),
              "おいしそ〜！");
}

TEST(CTalkDataTest, DecorationLinesBySetTimeAndVisitor) {
    const CDatabaseEquipmentTalk lines(tableText({
        "ID,セットID,セット名,時間帯,,客層,,セリフ",
        "1,1,リラックスベンチ,昼夜,0,男の子,1,やすらぐ〜",
        "2,1,リラックスベンチ,昼夜,0,女の子,2,ピンク！",
        "3,67,ユーカリセット,夜,2,男の子,1,よるだ",
        "4,1,リラックスベンチ,昼,1,男の子,1,ひるだ",
    }));
    const CEquipmentTalkData first = lines.getDataWithID(1);
    // Set 0, both times and any visitor are wildcards when passed as arguments.
    EXPECT_TRUE(first.isMatch(0, VendraTimeBoth, VisitorCategoryAny));
    // The line itself is for both times, so a query for night accepts it.
    EXPECT_TRUE(first.isMatch(1, VendraTimeNight, VisitorCategoryBoy));
    EXPECT_FALSE(first.isMatch(1, VendraTimeNight, VisitorCategoryGirl));
    EXPECT_FALSE(first.isMatch(2, VendraTimeBoth, VisitorCategoryBoy));

    EXPECT_EQ(ids(lines.getMatchedData({67, 1}, VendraTimeNight, VisitorCategoryBoy)),
              (std::vector<unsigned int>{3, 1}));
    EXPECT_EQ(ids(lines.getMatchedData({1}, VendraTimeDay, VisitorCategoryBoy)), (std::vector<unsigned int>{1, 4}));
}
