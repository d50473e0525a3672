/*
 * Checks ingredients, base dishes and chefs, whose records share a pattern: an id for lookup, a
 * separate number that goes into picture names, and a category for filtering. Three small tables
 * supply the rows, and names reduces a result list to its names so that content and order are
 * compared at once. The last test also touches the shared save data, because the player's record
 * takes its name from there.
 */
#include <gtest/gtest.h>

#include "Classes/database/CCharacterData.h"
#include "Classes/database/CStuffData.h"
#include "Classes/savedata/CSavedataSections.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "TableFixture.h"

namespace {
// Accepts a list of any record type with getName and keeps the order of the list.
std::vector<std::string> names(const auto& records) {
    std::vector<std::string> found;
    for (const auto& record : records) found.push_back(record.getName());
    return found;
}

CDatabaseNeoStuff neoStuffs() {
    return CDatabaseNeoStuff(tableText({
        "ID,No,名前,入手街,入手街ID,街内No,必要ランク,食材分類,分類ID,説明文",
        "1,17,大根,オルナイ,1,1,1,野菜,1,さっぱりとした味の野菜。<br>胃に優しい食材。",
        "2,1,じゃがいも,オルナイ,1,2,1,野菜,1,x",
        "3,2,ミルク,オルナイ,1,3,2,動物,3,x",
        "18,8,豚足,ウリロベ,3,6,5,動物,3,x",
        "37,16,ふたば豆,,0,0,0,野菜,1,x",
        "38,38,王都かぼちゃ,,0,0,0,野菜,1,x",
    }));
}

CDatabaseCharacter characters() {
    return CDatabaseCharacter(tableText({
        "ID,No.,名前,種類,,スキル名,キーストーリー,メインサブ",
        "1,1,ユーカリ,パン,1,おかわり天国,0,1",
        "3,3,マジョラム,肉,3,キュートドラゴン,0,1",
        "7,11,ネリネ,パン,1,ビビッとひらめき,3,0",
        "9,13,オレガノ,肉,3,スマートボーイ,9,0",
        "13,17,チューベローズ,なし,0,,0,0",
        "15,302,王子さま,なし,0,,0,0",
    }));
}
}  // namespace

TEST(CStuffDataTest, IngredientsByTownRankAndCategory) {
    const auto stuffs = neoStuffs();
    // The rank must be equal, not merely reached: ミルク is from the same town but needs rank 2.
    EXPECT_EQ(names(stuffs.getDataWithTownRank(1, 1)), (std::vector<std::string>{"大根", "じゃがいも"}));
    EXPECT_TRUE(stuffs.getDataWithTownRank(1, 6).empty());
    // Town 0 with rank 0 selects the ingredients that no town supplies; neither 0 is a wildcard.
    EXPECT_EQ(names(stuffs.getDataWithTownRank(0, 0)), (std::vector<std::string>{"ふたば豆", "王都かぼちゃ"}));
    // The second argument is the ingredient's number within the town, here 6, and not its rank,
    // which is 5.
    EXPECT_EQ(stuffs.getDataWithTown(3, 6).getName(), "豚足");
    // A failed search gives a record with id 0, which callers can test for.
    EXPECT_EQ(stuffs.getDataWithTown(7, 1).getID(), 0u);
    EXPECT_EQ(stuffs.getDataWithCategory(CNeoStuffData::CategoryAll).size(), 6u);
    EXPECT_EQ(names(stuffs.getDataWithCategory(CNeoStuffData::CategoryAnimal)),
              (std::vector<std::string>{"ミルク", "豚足"}));

    const CNeoStuffData radish = stuffs.getDataWithID(1);
    EXPECT_EQ(radish.getImageName(), "stuff_17.png");  // the picture carries the number, not the id
    EXPECT_EQ(radish.getDescription(), "さっぱりとした味の野菜。\n胃に優しい食材。");
    EXPECT_TRUE(stuffs.missingColumns().empty());
}

TEST(CStuffDataTest, BaseDishesByExactCategory) {
    const CDatabaseBasicStuff bases(tableText(
        {"ID,名前,種類,,説明,人気", "1,コッペパン,パン,1,x,", "2,蒸しパン,パン,1,x,", "4,ミルフィーユ,洋菓子,2,x,"}));
    EXPECT_EQ(names(bases.getDataWithCategory(ShopCategoryBread)),
              (std::vector<std::string>{"コッペパン", "蒸しパン"}));
    // Base dishes compare the category exactly, so ShopCategoryNone finds nothing here, whereas
    // the dish table returns everything for it.
    EXPECT_TRUE(bases.getDataWithCategory(ShopCategoryNone).empty());
    EXPECT_EQ(bases.getDataWithID(2).getImageName(), "basic_stuff_2.png");
    EXPECT_EQ(bases.getDataWithID(2).getPriceString(), "0G");
}

TEST(CCharacterDataTest, ChefsByCategoryNumberAndRole) {
    const auto people = characters();
    // The flag chooses between the two chefs of a category: for meat, true gives main chef 3 and
    // false gives partner 9.
    EXPECT_EQ(people.getDataWithCategory(ShopCategoryMeat, false).getID(), 9u);
    EXPECT_EQ(people.getDataWithCategory(ShopCategoryMeat, true).getName(), "マジョラム");
    // Two rows have no category and are not main chefs; the first in the table is returned.
    EXPECT_EQ(people.getDataWithCategory(ShopCategoryNone, false).getName(), "チューベローズ");
    EXPECT_EQ(people.getDataWithNo(302).getName(), "王子さま");
    // 7 is the id of ネリネ but nobody's number, so a search by number must not fall back on ids.
    EXPECT_EQ(people.getDataWithNo(7).getID(), 0u);
    // Four of the six rows count as usable, so being in the table is not enough.
    EXPECT_EQ(people.getUsableData().size(), 4u);
    EXPECT_EQ(names(people.getPartnerData()), (std::vector<std::string>{"ネリネ", "オレガノ"}));

    const CCharacterData partner = people.getDataWithID(7);
    EXPECT_EQ(partner.getKeyStory(), 3u);
    EXPECT_FALSE(partner.isMain());
    // Pictures are named after the number 11, not the id 7.
    EXPECT_EQ(partner.getPictureImageName(2), "chara_pic_11_2.png");
    EXPECT_EQ(partner.getPictureAttachmentImageName(2, 1), "chara_pic_11_2_attach1.png");
    EXPECT_EQ(partner.getIconImageName(), "icon_category_11_2.png");
}

TEST(CCharacterDataTest, MainChefsAndTheirPosePictures) {
    const CDatabaseMainCharacter chefs(
        tableText({"ID,No.,名前,スキルターゲット,,種類,,パートナーNo", "1,1,ユーカリ,大人男性,3,パン,1,11",
                   "2,2,フェンネル,大人女性,4,洋菓子,2,12"}));
    const CMainCharacterData second = chefs.getDataWithCategory(ShopCategoryWesternSweets);
    EXPECT_EQ(second.getID(), 2u);
    EXPECT_EQ(second.getSkillTarget(), VisitorCategoryWoman);
    EXPECT_EQ(second.getPartnerNo(), 12u);
    // Poses lead to picture numbers that follow no single offset: 1, 2 and 3 become 9, 10 and 11,
    // but 4 becomes 14.
    const std::pair<unsigned int, const char*> poses[] = {
        {2, "chara_pic_2_10.png"}, {3, "chara_pic_2_11.png"}, {4, "chara_pic_2_14.png"}, {1, "chara_pic_2_9.png"}};
    for (const auto& [pose, picture] : poses) EXPECT_EQ(second.getPictureImageNameWithNumber(pose), picture);
    // An unknown id still yields a record, recognisable by this name.
    EXPECT_EQ(chefs.getDataWithID(8).getName(), "invalid");

    // The player stands where a main chef is expected, under the saved name.
    const std::string saved = SaveUser()->getName();
    SaveUser()->setName("ハル");
    const CMainCharacterData player = chefs.getDataWithID(CMainCharacterData::kPlayerID);
    SaveUser()->setName(saved);
    // Main chef ids are separate from those of the character table, where 7 belongs to ネリネ.
    EXPECT_EQ(player.getID(), 7u);
    EXPECT_EQ(player.getName(), "ハル");
    EXPECT_EQ(player.getShopID(), ShopCategoryNone);
    EXPECT_EQ(player.getPartnerNo(), 0u);
    EXPECT_EQ(player.getPictureImageName(2), "chara_pic_7_2.png");
}
