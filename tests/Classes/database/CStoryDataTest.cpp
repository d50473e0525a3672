/*
 * Checks the tables behind story progress and visitors: chapters, stills, missions, achievements
 * and visitor records. Each table is built from a few rows and then queried by id or by one of its
 * attributes. The cases concentrate on how cells are read, such as blank ids, line breaks, commas
 * inside a description and numbers beyond 32 bits, and on which filter values mean no filter.
 */
#include "Classes/database/CStoryData.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "TableFixture.h"

TEST(CStoryDataTest, ChaptersByBaseAndReplay) {
    const CDatabaseStory chapters(tableText({
        "ID,拠点,ランク,タイトル,イベントNo,スキップ可,リプレイ可",
        "1,0,0,サフランへの手紙,101,0,1",
        "2,1,0,工房の街オルナイ【1】,102,1,1",
        ",,,メモの行,,,",
        "3,1,1,工房の街オルナイ【2】,103,1,1",
        "22,7,1,ラスボス戦_勝利,122,1,0",
    }));
    EXPECT_EQ(chapters.getNumData(), 4u);  // the row whose id reads 0 is skipped
    EXPECT_EQ(ids(chapters.getDataWithTown(1)), (std::vector<unsigned int>{2, 3}));
    // Base 0 is matched exactly and returns the one chapter stored under it, not the whole table.
    EXPECT_EQ(ids(chapters.getDataWithTown(0)), (std::vector<unsigned int>{1}));
    EXPECT_EQ(ids(chapters.getReplayableData()), (std::vector<unsigned int>{1, 2, 3}));
    EXPECT_FALSE(chapters.getDataWithID(1).isSkippable());
    EXPECT_EQ(chapters.getDataWithID(22).getEventNo(), 122u);
}

TEST(CStoryDataTest, StillsMissionsAndAchievements) {
    const CDatabaseMemorial stills(
        tableText({"ID,ファイル名,キー会話", "1,eventstill_1_1.png,203", "3,eventstill_2_1.png,302"}));
    // The argument is compared with the talk number in the last column, not with the id of the
    // still.
    EXPECT_TRUE(stills.isKeyTalk(203));
    EXPECT_FALSE(stills.isKeyTalk(204));
    EXPECT_EQ(stills.getDataWithID(1).getButtonImageName(), "button_eventstill_1_1.png");

    const CDatabaseMission missions(tableText({
        "ID,条件,,条件値１,条件値２,説明",
        "1,店別料理開発数,1,1,3,ユーカリと一緒に<br>ネオ料理を3種類開発する",
        "169,拠点別ファン率,5,1,1,オルナイで<br>1回バトルに勝利する",
    }));
    const CMissionData first = missions.getDataWithID(1);
    // The type comes from the number beside the condition's name. Row 1 reads type 1, then values
    // 1 and 3.
    EXPECT_EQ(first.getType(), CMissionData::TypeDevelopedFoods);
    EXPECT_EQ(first.getValue2(), 3u);
    EXPECT_EQ(first.getDescription(), "ユーカリと一緒に\nネオ料理を3種類開発する");
    EXPECT_EQ(ids(missions.getDataWithType(CMissionData::TypeTownFanRank)), (std::vector<unsigned int>{169}));

    const CDatabaseAchievement achievements(tableText({
        "ID,項目名,ランク,表示,条件,,条件値1,条件値2,説明",
        "1,職人の街にて,1,1,ストーリー,1,2,,オルナイでヴェンドラを開いた",
        "57,駆け出し経営者,1,2,総売上,13,500000,,累計売上が500,000Gになった",
        "60,大富豪,4,2,総売上,13,50000000000,,累計売上が50,000,000,000Gになった",
        "100,称号マスター,4,3,称号コンプリート,25,0,,すべての称号を獲得した",
    }));
    // The commas of the amount also separate cells, so 500,000 arrives in two pieces. The
    // description must be joined again from the remaining cells of the row, commas included.
    EXPECT_EQ(achievements.getDataWithID(57).getDescription(), "累計売上が500,000Gになった");
    EXPECT_EQ(achievements.getDataWithID(60).getDescription(), "累計売上が50,000,000,000Gになった");
    // This amount is far above 4,294,967,295, the largest 32-bit unsigned value, so the condition
    // value must stay 64 bits wide.
    EXPECT_EQ(achievements.getDataWithID(60).getValue1(), 50000000000ull);
    EXPECT_EQ(ids(achievements.getDataWithType(CAchievementData::TypeTotalSales)), (std::vector<unsigned int>{57, 60}));
    EXPECT_EQ(ids(achievements.getOpenData()), (std::vector<unsigned int>{1, 57, 60}));
    // Achievement 100 has 3 in the 表示 column. Row 60 shares its rank of 4 and still counts as
    // open, so rank does not separate the two lists.
    EXPECT_EQ(ids(achievements.getSecretData()), (std::vector<unsigned int>{100}));

    const CDatabasePrinceMission prince(
        tableText({"ID,No,条件,,条件値1,名,条件値2,説明", "1,1,a,1,5,x,0,ひとつめ", "4,3,b,2,2,x,9,x"}));
    // The highest number is 3 although the table has two rows and a largest id of 4, so it can
    // stand in for neither the row count nor the id.
    EXPECT_EQ(prince.getMaxNo(), 3u);
    EXPECT_EQ(prince.getDataWithID(4).getValue2(), 9u);
}

TEST(CStoryDataTest, VisitorsByKindAndArea) {
    const CDatabaseVisitor visitors(tableText({
        "ID,名前,キャラID,種類,,地域1,,地域2,,地域3,,地域4,,地域5,,地域6,",
        "1,オルナイ男の子1,101,男の子,1,パン,1,洋菓子,2,肉,3,魚,4,おにぎり,5,和菓子,6",
        "2,テシカ女性,102,大人女性,4,洋菓子,2,,,,,,,,,,",
        "3,旅のおじいさん,103,熟年男性,5,,,,,,,,,,,,",
    }));
    // Both arguments are wildcards here, so even the visitor without an area is found.
    EXPECT_EQ(visitors.getDataWithCategoryAndArea(VisitorCategoryAny, ShopCategoryNone).size(), 3u);
    // Once an area is named, visitor 3 drops out, because blank area cells do not mean everywhere.
    EXPECT_EQ(ids(visitors.getDataWithCategoryAndArea(VisitorCategoryAny, ShopCategoryBread)),
              (std::vector<unsigned int>{1}));
    EXPECT_EQ(ids(visitors.getDataWithCategoryAndArea(VisitorCategoryWoman, ShopCategoryWesternSweets)),
              (std::vector<unsigned int>{2}));
    EXPECT_EQ(visitors.getDataWithID(1).getAreas().size(), 6u);
    // One visitor fits this kind, which makes the random pick predictable without a seed.
    EXPECT_EQ(visitors.getRandomDataWithCategoryAndArea(VisitorCategoryOldMan, ShopCategoryNone).getID(), 3u);

    struct Case {
        VisitorCategory kind;
        unsigned int age, sex;
    };
    // The kinds run in pairs of male and female for each age: kind 5 gives age 3 and sex 1, kind 6
    // gives age 3 and sex 2. The wildcard kind has neither.
    const Case kinds[] = {{VisitorCategoryBoy, 1, 1},   {VisitorCategoryGirl, 1, 2},   {VisitorCategoryMan, 2, 1},
                          {VisitorCategoryWoman, 2, 2}, {VisitorCategoryOldMan, 3, 1}, {VisitorCategoryOldWoman, 3, 2},
                          {VisitorCategoryAny, 0, 0}};
    const std::string header = "ID,種類,";
    for (const Case& c : kinds) {
        // A table with just the id and the kind is enough; the code is taken from the unnamed
        // column to the right of 種類.
        const CDatabaseVisitor one(tableText({header, fmt::format("1,x,{}", unsigned(c.kind))}));
        EXPECT_EQ(one.getDataWithID(1).getAge(), c.age) << c.kind;
        EXPECT_EQ(one.getDataWithID(1).getSex(), c.sex) << c.kind;
    }
    // The bonus visitor is not one of the rows above and has no age group.
    const CVisitorData bonus = visitors.getBonusVisitor();
    EXPECT_TRUE(bonus.isBonusVisitor());
    EXPECT_EQ(bonus.getCharacterID(), 302u);
    EXPECT_EQ(bonus.getAge(), 0u);
}
