/*
 * Enters the status scene over prepared save data and checks the texts on its labels. The tests
 * write their totals before enter(), since nothing here refreshes the labels afterwards. enter()
 * creates the scene, checks its layout, makes it the running one and hands it back, so the tests
 * read the labels straight from its layer.
 */
#include <gtest/gtest.h>

#include "Classes/cockpit/CockpitFixture.h"
#include "Classes/database/CDatabase.h"
#include "Classes/savedata/CSavedataFood.h"
#include "Classes/scenes/status/CStatusScene.h"
#include "engine/text/Label.h"

namespace {

class StatusSceneTest : public cockpit_testing::CockpitTest {
protected:
    CStatusScene* enter() {
        auto* status = CStatusScene::create();
        EXPECT_NE(status, nullptr);
        EXPECT_EQ(layoutFaults(), "");
        director.replaceScene(status);
        frames(2);
        // The fixture's own scene pointer has to follow, as the former scene is no longer the
        // running one.
        scene = status;
        return status;
    }
};

TEST_F(StatusSceneTest, AFreshGameShowsZeroes) {
    CStatusLayer& layer = *enter()->getLayer();
    EXPECT_EQ(layer.mpNameLabel->string(), SaveUser()->getName());
    EXPECT_EQ(layer.mpTownLabel->string(), "0ヶ所");
    EXPECT_EQ(layer.mpFanLabel->string(), "0%");
    EXPECT_EQ(layer.mpSalesLabel->string(), "0G");
}

TEST_F(StatusSceneTest, LargeTotalsAreGroupedExceptTheBattleAndTownCounts) {
    const auto towns = DatabaseTown()->getAllData();
    ASSERT_GE(towns.size(), 2u);
    SaveTown()->setArrivedFlag(towns[0].getID(), true);
    SaveTown()->setArrivedFlag(towns[1].getID(), true);
    // The same digits as the picnic total below, to show the difference: battles read 1234,
    // picnics 1,234.
    SaveLog()->setBattleCount(1234);
    const auto partners = DatabaseCharacter()->getUsableData();
    // Split over the first and the last usable partner, 1000 + 234 = 1234, so the total must be a
    // sum that reaches the end of the list.
    SaveCharacter()->setPicnicCount(partners[0].getID(), 1000);
    SaveCharacter()->setPicnicCount(partners.back().getID(), 234);
    const auto foods = DatabaseFood()->getAllData();
    SaveFood()->setState(foods[0].getID(), CSavedataFood::Unit::Developed);
    SaveFood()->setLevel(foods[0].getID(), 12);
    // A dish not yet developed counts for nothing.
    SaveFood()->setLevel(foods[1].getID(), 30);
    // Set on the developed dish, whose level of 12 is also the whole level total: the 30 of the
    // other dish would make it 42.
    SaveFood()->setTotalSellCount(foods[0].getID(), 4321);
    SaveShop()->setTotalSales(1234567);
    SaveShop()->setVisitorCount(98765);

    CStatusLayer& layer = *enter()->getLayer();
    EXPECT_EQ(layer.mpTownLabel->string(), "2ヶ所");
    EXPECT_EQ(layer.mpBattleLabel->string(), "1234回");
    EXPECT_EQ(layer.mpPicnicLabel->string(), "1,234回");
    EXPECT_EQ(layer.mpLevelLabel->string(), "12");
    EXPECT_EQ(layer.mpSellLabel->string(), "4,321コ");
    EXPECT_EQ(layer.mpSalesLabel->string(), "1,234,567G");
    EXPECT_EQ(layer.mpVisitorLabel->string(), "98,765人");
}

TEST_F(StatusSceneTest, ShotOfTheTotals) {
    SaveShop()->setTotalSales(1234567);
    auto* status = enter();
    // Lets the scene run on for a while before its picture is taken.
    frames(30);
    shoot("status");
    // The two buttons stand below the panel.
    EXPECT_EQ(textFaults(*status->getLayer(), *status->getLayer()), "");
}

}  // namespace
