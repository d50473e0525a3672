/*
 * Presses the debug menu's buttons by calling its static apply with a tag, without building a
 * scene, and checks what that leaves in the save data. Every test works on the one shared save
 * data behind Savedata, SaveUser and the other accessors, so the fixture initializes it before and
 * after each of them. The checks cover the message apply returns, the stored values and the
 * figures Savedata caches from them.
 */
#include <gtest/gtest.h>

#include "Classes/database/CDatabase.h"
#include "Classes/savedata/CSavedataSections.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/scenes/debug/CDebugMenuScene.h"

namespace {

using Tag = CDebugMenuLayer::Tag;

class DebugMenuTest : public ::testing::Test {
protected:
    void SetUp() override { Savedata()->initialize(); }
    void TearDown() override { Savedata()->initialize(); }
};

TEST_F(DebugMenuTest, EachButtonReportsWhatItDidAndUnknownTagsDoNothing) {
    // The money check is relative to the starting amount, while the sales check expects exactly
    // 1000000 and so relies on a fresh save having sold nothing.
    const unsigned money = SaveUser()->getMoney();
    EXPECT_STREQ(CDebugMenuLayer::apply(Tag::TagMoney), "お金を増加しました。");
    EXPECT_EQ(SaveUser()->getMoney(), money + 1000000);
    EXPECT_EQ(SaveShop()->getTotalSales(), 1000000u);
    // The setters' maxima hold.
    for (int i = 0; i < 200; ++i) CDebugMenuLayer::apply(Tag::TagEggs);
    EXPECT_EQ(SaveUser()->getEgg(), 99999u);
    EXPECT_STREQ(CDebugMenuLayer::apply(Tag::TagJobs), "全営業を獲得しました。");
    for (const CJobData& job : DatabaseJob()->getAllData()) EXPECT_TRUE(SaveJob()->isEnabled(job.getID()));
    EXPECT_STREQ(CDebugMenuLayer::apply(7), "");
    EXPECT_STREQ(CDebugMenuLayer::apply(Tag::TagTitle), "");
}

// Owning every decoration takes effect on the happiness rate at once, not at the next purchase.
TEST_F(DebugMenuTest, EveryDecorationRaisesTheHappinessRateAtOnce) {
    Savedata()->resetHappySpeed();
    // The baseline is read after a reset. Nothing here resets the rate again after apply, so apply
    // itself has to refresh the cache.
    const unsigned before = Savedata()->getHappyPerHourCache();
    CDebugMenuLayer::apply(Tag::TagDecorations);
    for (const CEquipmentData& decoration : DatabaseEquipment()->getAllData())
        EXPECT_TRUE(SaveEquipment()->getEnabled(decoration.getID()));
    EXPECT_GT(Savedata()->getHappyPerHourCache(), before);
}

TEST_F(DebugMenuTest, JustBeforeTheEndEveryBaseIsAtTopRankButTheFirstAndTheWorldTree) {
    CDebugMenuLayer::apply(Tag::TagBeforeEnding);
    const auto towns = DatabaseTown()->getAllData();
    ASSERT_FALSE(towns.empty());
    for (const CTownData& town : towns) {
        // The later rule wins, so the first town overrides the category rule. With a maximum of 5
        // the first town expects 4, a town without a category 0 and the others 5.
        unsigned expected = town.getFanRankMax();
        if (town.getCategory() == ShopCategoryNone) expected = 0;
        if (town.getID() == towns.front().getID()) expected = town.getFanRankMax() - 1;
        EXPECT_EQ(SaveTown()->getFanRank(town.getID()), expected) << town.getID();
    }
}

// A fresh save replaces every stored section at the next save, and the rules forget the old game.
TEST_F(DebugMenuTest, ANewGameMarksEverySectionChangedAndForgetsTheCaches) {
    CDebugMenuLayer::apply(Tag::TagDecorations);
    // Without a rate above 0 here, the check for 0 after the new game would prove nothing.
    ASSERT_GT(Savedata()->getHappyPerHourCache(), 0u);
    EXPECT_STREQ(CDebugMenuLayer::apply(Tag::TagNewGame), "セーブデータを初期化しました。");
    for (CSavedataBase* section : Savedata()->getSections())
        EXPECT_TRUE(section->isChanged()) << section->getFilename();
    EXPECT_EQ(Savedata()->getHappyPerHourCache(), 0u);
    EXPECT_EQ(Savedata()->getLastDaySales(), 0u);
    EXPECT_TRUE(Savedata()->getLevelUpFoodIDs().empty());
    EXPECT_TRUE(Savedata()->getMatchedEquipmentSetIDs().empty());
}

}  // namespace
