/*
 * Builds decoration and decoration-set tables from short inline texts, then checks picture names,
 * unit conversion and lookups against the rows. Records are fetched by id, by group or by the ids
 * of the placed decorations, and the lists come back in table order. The first test gets its text
 * from tableText, while the second assembles the marked-up text itself.
 */
#include "Classes/database/CEquipmentData.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "TableFixture.h"

TEST(CEquipmentDataTest, PictureNamesByVariant) {
    const CDatabaseEquipment decorations(tableText({
        "ID,名前,ファイル名,グループID,Speed,金額,タマゴ,昼夜,ギミック,アニメディレイ,解放ファン率",
        "1,リラックスベンチ,dec_a_1,1,2,1000,0,0,0,0,0",
        "37,カフェ風看板,dec_g_a,7,8,128000,0,0,0,0,30",
        "52,快眠ハンモック,dec_h_1,8,80,0,40,1,0,0,0",
        "54,キラキラステンドグラス,dec_h_2,8,80,0,40,1,0,3,0",
    }));
    const CEquipmentData hammock = decorations.getDataWithID(52);
    EXPECT_EQ(hammock.getDayImageName(0), "dec_h_1_1_0.png");
    EXPECT_EQ(hammock.getNightImageName(0), "dec_h_1_2_0.png");
    EXPECT_EQ(hammock.getDaySpecialImageName(2), "dec_h_1_3_2.png");
    EXPECT_EQ(hammock.getNightSpecialImageName(1), "dec_h_1_4_1.png");
    EXPECT_TRUE(hammock.isSpecial());
    const CEquipmentData bench = decorations.getDataWithID(1);
    // The bench has 0 in the 昼夜 column, so day and night share variant 0, whereas the hammock's 1
    // gives it variants 1 to 4.
    EXPECT_EQ(bench.getNightImageName(0), bench.getDayImageName(0));
    EXPECT_EQ(bench.getNightImageName(0), "dec_a_1_0_0.png");
    EXPECT_EQ(bench.getThumbnailImageName(), "sam_store_ornament_a_1.png");
    // The table holds a percentage, so 30 reads as 0.3.
    EXPECT_FLOAT_EQ(decorations.getDataWithID(37).getUnlockFanRate(), 0.3f);
    EXPECT_FLOAT_EQ(decorations.getDataWithID(54).getAnimationDelay(), 3.0f);
    EXPECT_EQ(ids(decorations.getDataWithGroupID(8)), (std::vector<unsigned int>{52, 54}));
    // Group 0 matches any decoration, though no row carries that number.
    EXPECT_EQ(decorations.getDataWithGroupID(0).size(), 4u);
}

TEST(CEquipmentDataTest, PlacedDecorationsCompleteSetsInTableOrder) {
    std::vector<std::string> rows = {
        "ID,セット名,飾りID1,名前1,飾りID2,名前2,飾りID3,名前3,飾りID4,名前4,飾りID5,名前5,飾りID6,名前6"};
    for (unsigned int id : {1, 7, 13, 19, 25, 31, 2}) rows.push_back(fmt::format("{0},単品{0},{0},x,,,,,,,,,,", id));
    rows.push_back("67,ユーカリセット,1,a,7,b,13,c,19,d,25,e,31,f");
    rows.push_back("68,途中まで,2,a,0,b,13,c,,,,,,");
    std::string text = "equipment_set_list,<EOL>,<EOL>";
    for (const auto& row : rows) text += row + "<EOL>";
    const CDatabaseEquipmentSet sets(text);

    EXPECT_EQ(sets.getDataWithID(68).getEquipmentIDs(), (std::set<unsigned int>{2}));  // reading stops at 0
    // The single sets need just the decoration with their own id and 67 needs the six together;
    // sets 2 and 68 stay out because decoration 2 is not placed.
    EXPECT_EQ(ids(sets.getMatchedDataWithEquipmentIDs({1, 7, 13, 19, 25, 31})),
              (std::vector<unsigned int>{1, 7, 13, 19, 25, 31, 67}));
    EXPECT_TRUE(sets.getMatchedDataWithEquipmentIDs({}).empty());
}
