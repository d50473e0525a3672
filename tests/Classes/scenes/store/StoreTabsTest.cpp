/*
 * Opens the shop on its upgrade, job and decoration tabs and checks what their rows show and what
 * a purchase does to the save data. Each fixture has an openTab() that opens the store on one menu
 * kind and returns the layer found there. Tests usually write money, eggs, fan ranks or partners
 * first, since the tabs read the save when they build their rows. Purchases then go through the
 * tab's selection handler, settle() and a yes answer, or through the decoration's own window.
 * Prices are tried at the exact amount and often one below it.
 */
#include <gtest/gtest.h>

#include "Classes/scenes/store/CEquipmentBuyingWindow.h"
#include "Classes/scenes/store/CStoreCarLayer.h"
#include "Classes/scenes/store/CStoreEquipmentLayer.h"
#include "Classes/scenes/store/CStoreJobLayer.h"
#include "StoreFixture.h"
#include "engine/ui/ControlButton.h"

namespace {

using namespace store_testing;
using engine::Label;

std::string text(Label* label) { return label ? label->string() : "<none>"; }

// ---- upgrades

class UpgradeTabTest : public StoreTest {
protected:
    CStoreCarLayer* openTab() {
        open(CStoreScene::MenuKindUpgrade);
        auto* cars = tab<CStoreCarLayer>();
        // ASSERT macros need a function returning void, so this records the failure and returns
        // the null; callers stop on it with their own ASSERT_NE.
        EXPECT_NE(cars, nullptr);
        return cars;
    }
    static std::string value(CStoreCarNode& row, CarUpgrade kind) {
        // The cookware set is paid in eggs and keeps its value label under the egg node; the other
        // upgrades keep theirs under the money node. The label is found by tag within that group.
        auto* group = kind == CDatabaseGameParameter::CarUpgradeCookware ? row.mpEggNode : row.mpMoneyNode;
        return text(group->childByTag<Label>(CStoreCarNode::kValueTag));
    }
};

TEST_F(UpgradeTabTest, EachRowShowsItsStepItsPriceOrThatItIsComplete) {
    struct Case {
        CarUpgrade kind;
        unsigned current;
        const char *value, *price, *complete;
    };
    // A step that can still rise shows old and new value with a price and no completion text:
    // stock 98 gives "98 → 100" for 2,460,000G. At the limit, such as stock 200, the value stands
    // alone, the price is "-" and the completion text appears. Cookware prices carry no G because
    // they are eggs.
    const Case cases[] = {
        {CDatabaseGameParameter::CarUpgradeSalesSpace, 3, "3種類 → 4種類", "50,000G", ""},
        {CDatabaseGameParameter::CarUpgradeSalesSpace, 6, "6種類", "-", "強化完了！"},
        {CDatabaseGameParameter::CarUpgradeStockSpace, 30, "30 → 32", "1,000G", ""},
        {CDatabaseGameParameter::CarUpgradeStockSpace, 98, "98 → 100", "2,460,000G", ""},
        {CDatabaseGameParameter::CarUpgradeStockSpace, 150, "150 → 152", "3,000,000G", ""},
        {CDatabaseGameParameter::CarUpgradeStockSpace, 20, "20 → 22", "10G", ""},
        {CDatabaseGameParameter::CarUpgradeStockSpace, 200, "200", "-", "強化完了！"},
        {CDatabaseGameParameter::CarUpgradeCookware, 1, "1倍 → 2倍", "200", ""},
        {CDatabaseGameParameter::CarUpgradeCookware, 2, "2倍", "-", "購入済み"},
    };
    auto* cars = openTab();
    ASSERT_NE(cars, nullptr);
    EXPECT_EQ(layoutFaults(), "");
    for (const auto& test : cases) {
        // The two kinds not under test go back to 2 dishes, 30 stock or rate 1, so a row is judged
        // by its own value and not by what an earlier case left behind.
        SaveShop()->setDishMax(test.kind == CDatabaseGameParameter::CarUpgradeSalesSpace ? test.current : 2);
        SaveShop()->setStockMax(test.kind == CDatabaseGameParameter::CarUpgradeStockSpace ? test.current : 30);
        SaveUser()->setFoodExpRate(test.kind == CDatabaseGameParameter::CarUpgradeCookware ? test.current : 1);
        // The save changed behind the table's back, so the rows must be rebuilt before one is
        // fetched. The upgrade kind doubles as the row index.
        cars->getTableView()->reloadData();
        auto* row = cars->rowAt(test.kind);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(value(*row, test.kind), test.value) << test.kind << " at " << test.current;
        EXPECT_EQ(text(row->mpPriceLabel), test.price) << test.kind << " at " << test.current;
        EXPECT_EQ(text(row->mpCompleteLabel), test.complete) << test.kind << " at " << test.current;
        // The completion text decides what is expected: an empty one means the row can still be
        // bought and must be enabled.
        EXPECT_EQ(row->isEnabled(), std::string(test.complete).empty());
        // A complete row shows no pressed look and takes no touch.
        cars->tableCellHighlight(*cars->getTableView(), cars->getTableView()->cellAtIndex(test.kind));
        EXPECT_EQ(row->getCover()->isVisible(), row->isEnabled());
        // Release the press so the next case starts without a highlighted cell.
        cars->tableCellUnhighlight(*cars->getTableView(), cars->getTableView()->cellAtIndex(test.kind));
    }
}

TEST_F(UpgradeTabTest, ExactMoneyIsEnoughAndOneLessIsRefused) {
    auto* cars = openTab();
    ASSERT_NE(cars, nullptr);
    // Going from 2 to 3 kinds costs 10,000, so 9,999 is the largest sum that must still be
    // refused.
    SaveUser()->setMoney(9999);
    cars->onCellSelected(CDatabaseGameParameter::CarUpgradeSalesSpace);
    settle();
    EXPECT_NE(windowTexts().find("お金が足りません！"), std::string::npos);
    EXPECT_FALSE(answerYes(*store)) << "the shortage offers nothing to buy";
    // The shortage message has to go first, or the next windowTexts() and answerYes() could meet
    // it instead of the new question.
    closeMessages();

    SaveUser()->setMoney(10000);
    cars->onCellSelected(CDatabaseGameParameter::CarUpgradeSalesSpace);
    settle();
    EXPECT_NE(windowTexts().find("10,000G"), std::string::npos) << windowTexts();
    // The price asked holds even if the player's money changes meanwhile.
    SaveUser()->setMoney(60000);
    ASSERT_TRUE(answerYes(*store));
    EXPECT_EQ(SaveShop()->getDishMax(), 3u);
    // 60,000 less the 10,000 that was asked leaves 50,000. The next step from 3 to 4 kinds costs
    // 50,000, so charging a price worked out after the purchase would leave 10,000.
    EXPECT_EQ(SaveUser()->getMoney(), 50000u);
    EXPECT_EQ(value(*cars->rowAt(0), CDatabaseGameParameter::CarUpgradeSalesSpace), "3種類 → 4種類");
}

TEST_F(UpgradeTabTest, TheCookwareSetCostsEggsOnceAndTooFewOfferTheEggShop) {
    auto* cars = openTab();
    ASSERT_NE(cars, nullptr);
    // The set costs 200 eggs: 199 brings up the shortage text, while exactly 200 buys it and
    // leaves none.
    SaveUser()->setEgg(199);
    cars->onCellSelected(CDatabaseGameParameter::CarUpgradeCookware);
    settle();
    EXPECT_NE(windowTexts().find("不足しています。"), std::string::npos);
    closeMessages();
    SaveUser()->setEgg(200);
    cars->onCellSelected(CDatabaseGameParameter::CarUpgradeCookware);
    settle();
    ASSERT_TRUE(answerYes(*store));
    EXPECT_EQ(SaveUser()->getFoodExpRate(), 2u);
    EXPECT_EQ(SaveUser()->getEgg(), 0u);
    // The rate is now at its limit of 2, so the same row must have turned itself off without a
    // reload from the test.
    EXPECT_FALSE(cars->rowAt(CDatabaseGameParameter::CarUpgradeCookware)->isEnabled());
}

// ---- jobs

class JobTabTest : public StoreTest {
protected:
    CStoreJobLayer* openTab() {
        open(CStoreScene::MenuKindJob);
        auto* jobs = tab<CStoreJobLayer>();
        EXPECT_NE(jobs, nullptr);
        return jobs;
    }
    // Keeps the order of the jobs, so a comparison checks the sorting as well as the contents.
    static std::vector<unsigned> ids(const std::vector<CJobData>& jobs) {
        std::vector<unsigned> found;
        for (const auto& job : jobs) found.push_back(job.getID());
        return found;
    }
};

TEST_F(JobTabTest, OpenJobsComeFirstAndLockedOnesSayWhy) {
    // Bread's partner has come: its joint job of fan rate 0 opens; the cake chef's stays in preparation.
    unlockPartner(1);
    const auto jobs = CStoreJobLayer::listedJobs();
    // The size has to be settled first, because begin() + 8 below would run past the end of a
    // shorter list.
    ASSERT_GE(jobs.size(), 8u);
    // Ids climb from 1 to 31 and then start over at 2. That break is where the open jobs end: job
    // 2 is checked below as locked until a fan rate of 20%.
    EXPECT_EQ(ids({jobs.begin(), jobs.begin() + 8}), (std::vector<unsigned>{1, 4, 7, 13, 19, 25, 31, 2}));

    auto* tab = openTab();
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(layoutFaults(), "");
    auto* table = tab->getTableView();
    const auto listed = tab->getJobs();
    // Scroll each locked row of interest into view and read it.
    auto rowOf = [&](unsigned id) -> CStoreJobNode* {
        // Returns the row for a job id wherever it stands in the list, or null if the job is not
        // listed. Rows are looked up by list index, so the id must be turned into an index first.
        for (std::size_t index = 0; index < listed.size(); ++index) {
            if (listed[index].getID() != id) continue;
            // The smallest offset shows the top of the list, and adding one row height per index
            // brings that row to the top. The cap at 0 stops the scroll at the list's end, so late
            // rows are reached without overshooting.
            table->setContentOffset(
                {0, std::min(0.0f, table->minContainerOffset().y + float(index) * CStoreJobLayer::kRowHeight)});
            // One frame lets the table set up cells for the new offset before the row is asked
            // for.
            frames(1);
            return tab->rowAt(index);
        }
        return nullptr;
    };
    struct Case {
        unsigned id;
        bool enabled;
        const char* reason;
    };
    const Case cases[] = {{1, true, ""},
                          {2, false, "ファン率20%で入荷"},
                          {10, false, "入荷準備中"},
                          {11, false, "入荷準備中"},
                          {5, false, "ファン率30%で入荷"},
                          {20, false, "ファン率35%で入荷"}};
    for (const auto& test : cases) {
        auto* row = rowOf(test.id);
        ASSERT_NE(row, nullptr) << test.id;
        EXPECT_EQ(row->isEnabled(), test.enabled) << test.id;
        // An open row has no reason to give, so its empty entry in the table is not compared.
        if (!test.enabled) {
            EXPECT_EQ(text(row->mpDisableLabel), test.reason) << test.id;
        }
    }
}

TEST_F(JobTabTest, ASpecialJobOnSaleCostsHalfItsEggsAndItsMarkGoesWhenTheSaleEnds) {
    unlockPartner(1);
    SaveJob()->setSaleTime(5, 0);
    // Two seconds of sale are enough to read "00:02" and the lowered price before the sale is
    // ended by hand below.
    SaveJob()->setSaleTime(4, 2);
    auto* tab = openTab();
    ASSERT_NE(tab, nullptr);
    auto* row = tab->rowAt(1);
    ASSERT_NE(row, nullptr);
    // The checks below depend on the sort order: with the first partner unlocked, job 4 stands
    // right after job 1.
    ASSERT_EQ(row->getJob().getID(), 4u);
    EXPECT_EQ(text(row->mpPriceLabel), "10");
    EXPECT_TRUE(row->mpSaleIcon->isVisible());
    EXPECT_EQ(text(row->mpSaleTimeLabel), "00:02");
    SaveJob()->setSaleTime(4, 0);
    // A little more than one second passes so that the row can notice the ended sale while it is
    // on screen, without the table being reloaded.
    seconds(1.1f);
    EXPECT_FALSE(row->mpSaleIcon->isVisible());
    EXPECT_FALSE(row->mpSaleTimeLabel->isVisible());
    EXPECT_EQ(text(row->mpPriceLabel), "10") << "the price stays as set up";

    // Exactly the eggs asked are enough; the sale's price was asked, and the sale ends with the purchase.
    SaveJob()->setSaleTime(4, 600);
    SaveUser()->setEgg(10);
    tab->onJobSelected(row->getJob());
    settle();
    ASSERT_TRUE(answerYes(*store));
    EXPECT_TRUE(SaveJob()->isEnabled(4));
    EXPECT_EQ(SaveJob()->getSaleTime(4), 0u);
    EXPECT_EQ(SaveUser()->getEgg(), 0u);
    EXPECT_EQ(tab->getJobs().front().getID(), 1u);
    // The bought job has left the list: job 1 is still first, and the second place, where job 4
    // stood, has gone to another.
    EXPECT_NE(ids(tab->getJobs())[1], 4u);
}

TEST_F(JobTabTest, LeavingClearsTheMarksOfOpenJobsOnlyAndAllOwnedLeavesAnEmptyList) {
    open();
    // Entering through the menu button and leaving through the back button runs the real way out,
    // which is where the new marks are cleared.
    store->onMenuButtonPushed(CStoreScene::MenuKindJob);
    seconds(0.5f);
    store->getLayer()->onBackButtonPushed();
    seconds(0.5f);
    EXPECT_FALSE(SaveJob()->isNew(1));
    EXPECT_TRUE(SaveJob()->isNew(2)) << "a locked job keeps its mark";

    // Owned jobs are not listed, so with every job enabled the tab must still open, with an empty
    // table.
    for (const auto& job : DatabaseJob()->getAllData()) SaveJob()->setEnabled(job.getID(), true);
    store->onMenuButtonPushed(CStoreScene::MenuKindJob);
    seconds(0.5f);
    auto* jobs = tab<CStoreJobLayer>();
    ASSERT_NE(jobs, nullptr);
    EXPECT_EQ(jobs->getTableView()->numberOfCells(), 0u);
}

// ---- decorations

class OrnamentTabTest : public StoreTest {
protected:
    CStoreEquipmentLayer* openTab() {
        open(CStoreScene::MenuKindOrnament);
        auto* ornaments = tab<CStoreEquipmentLayer>();
        EXPECT_NE(ornaments, nullptr);
        return ornaments;
    }
    CEquipmentBuyingWindow* buyingWindow() const {
        // Depth-first search from the store, giving the first buying window found or null. The
        // lambda calls itself, so it needs a named std::function that it can capture by reference.
        std::function<CEquipmentBuyingWindow*(engine::Node&)> find = [&](engine::Node& node) {
            if (auto* window = dynamic_cast<CEquipmentBuyingWindow*>(&node)) return window;
            for (auto& child : node.children())
                if (auto* window = find(*child)) return window;
            // The cast gives this return the same type as the others; a bare nullptr would stop
            // the lambda's return type from being deduced.
            return static_cast<CEquipmentBuyingWindow*>(nullptr);
        };
        return find(*store);
    }
};

TEST_F(OrnamentTabTest, TheLevelIconFollowsTheShareOwned) {
    struct Case {
        unsigned owned, total, level;
    };
    // The cases sit on both sides of the quarter marks: 16 of 66 is 24.2% and stays at level 1,
    // while 17 is 25.8% and gives level 2. Half gives 3, 50 of 66 (75.8%) gives 4, and level 5
    // needs the full set, so 65 is still 4.
    const Case cases[] = {{0, 66, 1}, {16, 66, 1}, {17, 66, 2}, {33, 66, 3}, {50, 66, 4}, {65, 66, 4}, {66, 66, 5}};
    for (const auto& test : cases)
        EXPECT_EQ(CStoreEquipmentInformationNode::level(test.owned, test.total), test.level) << test.owned;
}

TEST_F(OrnamentTabTest, UnlockedDecorationsComeFirstAndSpecialOnesWaitForEveryPartner) {
    // Half the fan rate: the 30 % and 40 % decorations open, special ones (40 %) stay in preparation.
    for (const auto& town : DatabaseTown()->getAllData())
        SaveTown()->setFanRank(town.getID(), town.getFanRankMax() / 2);
    const float rate = Savedata()->getTotalFanRate();
    auto* ornaments = openTab();
    ASSERT_NE(ornaments, nullptr);
    EXPECT_EQ(layoutFaults(), "");
    const auto& listed = ornaments->getEquipments();
    bool locked = false;
    for (const auto& decoration : listed) {
        // Once a locked decoration has been met the flag stays set, so an open one further down
        // fails. This checks the order without naming ids.
        const bool open = decoration.getUnlockFanRate() <= rate;
        EXPECT_FALSE(locked && open) << decoration.getID() << " comes after a locked one";
        locked = locked || !open;
    }
    // The row is built on its own, outside the table, so decoration 52 can be read without
    // scrolling to it. Its fan rate need is already met, so the missing partners are what keeps it
    // in preparation.
    auto* row = CStoreEquipmentNode::createFromCCB("CStoreEquipmentCell");
    ASSERT_NE(row, nullptr);
    row->setup(DatabaseEquipment()->getDataWithID(52));
    EXPECT_FALSE(row->isEnabled());
    EXPECT_EQ(text(row->mpDisabledNode->childByTag<Label>(CStoreEquipmentNode::kDisabledLabelTag)), "入荷準備中");

    for (unsigned chef = 1; chef <= CSavedataUtility::kChefCount; ++chef) unlockPartner(chef);
    // A fresh row is set up after the partners have come, because the lock state is worked out
    // from the save during setup().
    row = CStoreEquipmentNode::createFromCCB("CStoreEquipmentCell");
    row->setup(DatabaseEquipment()->getDataWithID(52));
    EXPECT_TRUE(row->isEnabled());
    EXPECT_FALSE(row->mpDisabledNode->isVisible());
}

TEST_F(OrnamentTabTest, TheWindowBuysOnceClosesOnlyFromBesideAndThenTheTabForgetsTheDecoration) {
    SaveUser()->setMoney(1000);
    auto* ornaments = openTab();
    ASSERT_NE(ornaments, nullptr);
    // A copy, because the tab rebuilds its list when the window closes and this decoration is then
    // gone from it.
    const CEquipmentData first = ornaments->getEquipments().front();
    ornaments->onEquipmentSelected(first);
    auto* window = buyingWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(layoutFaults(), "");
    // Neither closes nor buys while it opens.
    window->layer()->mpBuyButton->press();
    tap({10, 10});
    frames(1);
    EXPECT_FALSE(SaveEquipment()->getEnabled(first.getID()));
    // Half a second covers the opening. The window must still be there, so the early tap beside it
    // was dropped and not kept for later.
    seconds(0.5f);
    ASSERT_EQ(buyingWindow(), window);
    EXPECT_EQ(text(window->layer()->mpHappyLabel), "0P/H → 2P/H");

    // A tap on the panel leaves it open; exact money buys; the button goes and a second purchase cannot happen.
    tap({320, 568});
    seconds(0.3f);
    ASSERT_EQ(buyingWindow(), window);
    window->onBuyButtonPushed();
    EXPECT_TRUE(SaveEquipment()->getEnabled(first.getID()));
    EXPECT_EQ(SaveUser()->getMoney(), 0u);
    EXPECT_FALSE(window->layer()->mpBuyButton->isVisible());
    EXPECT_TRUE(window->layer()->mpGetLabel->isVisible());
    // With 1,000 back in hand a second purchase could be paid for, so the unchanged sum shows that
    // the window refuses it because it has already bought.
    SaveUser()->setMoney(1000);
    window->onEquipmentBought();
    EXPECT_EQ(SaveUser()->getMoney(), 1000u);
    EXPECT_EQ(ornaments->getEquipments().front().getID(), first.getID()) << "the list waits for the window";

    tap({10, 10});
    seconds(0.5f);
    EXPECT_EQ(buyingWindow(), nullptr);
    // Closing the window is what refreshes the tab: the bought decoration leaves the front of the
    // list and the owned count becomes one.
    EXPECT_NE(ornaments->getEquipments().front().getID(), first.getID());
    EXPECT_EQ(text(ornaments->getInformation()->getNode()->mpCountLabel), "1種類");
}

TEST_F(OrnamentTabTest, TooFewEggsForASpecialDecorationOfferTheEggShop) {
    // Full fan rate and all partners remove the other conditions, so the eggs are the one thing
    // left to stop this purchase.
    reachFullFanRate();
    for (unsigned chef = 1; chef <= CSavedataUtility::kChefCount; ++chef) unlockPartner(chef);
    SaveUser()->setEgg(39);
    auto* ornaments = openTab();
    ASSERT_NE(ornaments, nullptr);
    ornaments->onEquipmentSelected(DatabaseEquipment()->getDataWithID(56));
    seconds(0.5f);
    auto* window = buyingWindow();
    ASSERT_NE(window, nullptr);
    window->onBuyButtonPushed();
    settle();
    EXPECT_NE(windowTexts().find("金のタマゴが足りません。"), std::string::npos);
    // The refusal must leave both sides alone: no decoration gained and none of the 39 eggs taken.
    EXPECT_FALSE(SaveEquipment()->getEnabled(56));
    EXPECT_EQ(SaveUser()->getEgg(), 39u);
}

}  // namespace
