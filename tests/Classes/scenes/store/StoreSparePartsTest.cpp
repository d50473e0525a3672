/*
 * Builds store layers, the wagon level-up window and the present strip directly instead of through
 * the shop's menu, then drives them by frames. Save values are set before a layer is created, so
 * its list can be checked against them. Timed steps are checked twice: straight after the call,
 * and again once enough time has run. A layout check covers missing or misplaced nodes.
 */
#include <gtest/gtest.h>

#include "Classes/savedata/CSavedataChef.h"
#include "Classes/scenes/home/CPresentList.h"
#include "Classes/scenes/store/CStoreSpareTabs.h"
#include "Classes/scenes/store/CWagonUpgradeWindow.h"
#include "StoreFixture.h"

namespace {

using namespace store_testing;

class StoreSparePartsTest : public StoreTest {};

TEST_F(StoreSparePartsTest, TheTabsWithoutAnOpenerLoadAndTheWagonTabListsWagonsThatCanGrow) {
    open();
    // Wagon 2 at level 3 has nothing left to gain, so it must drop out of the list the wagon layer
    // builds below.
    SaveChef()->setWagonLevel(2, 3);
    SaveChef()->setWagonNew(1, true);
    auto* presents = engine::create<CStorePresentLayer>();
    auto* stuffs = engine::create<CStoreStuffLayer>();
    auto* wagons = engine::create<CStoreWagonLayer>();
    ASSERT_TRUE(presents && stuffs && wagons);
    EXPECT_EQ(presents->getTableView()->numberOfCells(), 0u);
    EXPECT_EQ(stuffs->getTableView()->numberOfCells(), 0u);
    EXPECT_EQ(stuffs->getTableView()->verticalFillOrder(), engine::FillOrder::BottomUp);
    for (const auto& chef : wagons->getChefs()) EXPECT_NE(chef.getID(), 2u);
    // One less than the full table proves that the other wagons stay; the loop above would also
    // pass on an empty list.
    EXPECT_EQ(wagons->getChefs().size(), DatabaseMainCharacter()->getNumData() - 1);
    EXPECT_EQ(wagons->getTableView()->numberOfCells(), wagons->getChefs().size());
    store->getLayer()->showStoreLayer(wagons, "store_title_upgrade.png", false, nullptr);
    frames(2);
    EXPECT_NE(wagons->rowAt(0), nullptr);
    // Dismissing is what clears the new mark set on wagon 1 above.
    wagons->onDismiss();
    EXPECT_FALSE(SaveChef()->getWagonNew(1));
    EXPECT_NE(CStorePresentNode::createFromCCB("CStorePresentCell"), nullptr);
    EXPECT_NE(CStoreStuffNode::createFromCCB("CStoreStuffCell"), nullptr);
    EXPECT_EQ(layoutFaults(), "");
}

TEST_F(StoreSparePartsTest, TheWagonLevelUpPlaysThenClosesByItself) {
    open();
    auto* window = engine::create<CWagonUpgradeWindow>();
    ASSERT_NE(window, nullptr);
    window->setup(2);
    bool closed = false;
    store->addChild(window);
    window->show([&closed] { closed = true; });
    EXPECT_EQ(layoutFaults(), "");
    // The wagon is still hidden after show() and must appear within the first second. No input
    // follows, so the callback at eight seconds proves the window closes itself.
    EXPECT_FALSE(window->layer()->mpWagonNode->isVisible());
    seconds(1.0f);
    EXPECT_TRUE(window->layer()->mpWagonNode->isVisible());
    EXPECT_EQ(window->getCharacter()->opacity(), 255);
    seconds(7.0f);
    EXPECT_TRUE(closed);
}

TEST_F(StoreSparePartsTest, ThePresentStripSlidesUpAndAwayAndItsArrowsPopTheIcons) {
    open();
    auto* list = engine::create<CPresentList>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(layoutFaults(), "");
    store->addChild(list);
    list->show();
    EXPECT_EQ(list->getNode()->y(), CPresentList::kHiddenY);
    seconds(0.2f);
    EXPECT_EQ(list->getNode()->position(), glm::vec2(0, CPresentList::kShownY));

    list->getNode()->onRightButtonPushed();
    // The arrow hides the icons at once; half a second later they must be back at full scale.
    for (int index = 0; index < CPresentListNode::kIconCount; ++index)
        EXPECT_FALSE(list->getNode()->icon(index)->isVisible()) << index;
    seconds(0.5f);
    for (int index = 0; index < CPresentListNode::kIconCount; ++index) {
        EXPECT_TRUE(list->getNode()->icon(index)->isVisible()) << index;
        EXPECT_FLOAT_EQ(list->getNode()->icon(index)->scale(), 1.0f) << index;
    }

    list->dismiss();
    seconds(0.2f);
    EXPECT_TRUE(list->children().empty());
}

}  // namespace
