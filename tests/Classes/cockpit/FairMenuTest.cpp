/*
 * Tests the fair menu, from its list of fairs through the dish picker it opens to the report of
 * the chosen dishes, and then the window that announces a new fair. Whether a fair can be held
 * depends on save data: its visibility, its developed dishes and the free slots, all set before
 * the menu opens. Rows are reached through the table view and touched at their screen positions,
 * while the sort rule is checked directly through a static comparison. The announcement window is
 * tested against time, since it ignores a tap that comes too early.
 */
#include <gtest/gtest.h>

#include "Classes/cockpit/fair/CFairMenu.h"
#include "Classes/cockpit/fair/CNewFairWindow.h"
#include "Classes/cockpit/food/CCookMenu.h"
#include "Classes/cockpit/food/CFoodButton.h"
#include "Classes/database/CDatabase.h"
#include "CockpitFixture.h"
#include "engine/ui/TableView.h"

#include <fmt/format.h>

namespace {

constexpr int kSlideFrames = 16;

class FairMenuTest : public cockpit_testing::CockpitTest {
protected:
    // The tutorials are marked as finished so that they do not step in. The sort order is static
    // and would carry over from another test, and several tests count on the ID order to know
    // which fair is in which row.
    void SetUp() override {
        CockpitTest::SetUp();
        engine::SpriteFrameCache::instance().addAtlas("foodAtlas");
        for (unsigned tutorial = 1; tutorial < CSavedataUser::kTutorialCount; ++tutorial)
            SaveUser()->setTutorialFinished(tutorial, true);
        CFairMenuLayer::mCurrentSort = CFairMenuLayer::FairSortID;
    }
    CFairMenu* openMenu() {
        auto* menu = engine::create<CFairMenu>();
        EXPECT_NE(menu, nullptr);
        EXPECT_EQ(layoutFaults(), "");
        // The menu gets its data and parent scene before it is attached and shown. The frames then
        // let it slide in, so that later taps meet rows at rest.
        menu->setup();
        menu->setParentScene(barScene);
        bar->getWindowNode()->addChild(menu);
        menu->show();
        frames(kSlideFrames);
        return menu;
    }
    // The picker is opened as a child of the menu's layer, not of the window node. Null means that
    // it has not opened.
    CCookMenu* picker(CFairMenu& menu) const {
        for (const auto& child : menu.layer()->children())
            if (auto* found = dynamic_cast<CCookMenu*>(child.get())) return found;
        return nullptr;
    }
};

TEST_F(FairMenuTest, NothingFoundShowsAnEmptyList) {
    auto* menu = openMenu();
    EXPECT_TRUE(menu->layer()->fairs().empty());
    EXPECT_TRUE(menu->layer()->mpNoFairLabel->isVisible());
    // No fair is marked as visible in this test, so the progress stands at zero out of the whole
    // table.
    EXPECT_EQ(menu->layer()->mpProgressLabel->string(), fmt::format("0/{}", DatabaseFair()->getNumData()));
}

// A fair set out from the fair menu: its row opens the picker, the dishes are ticked, and "決定" reports them.
TEST_F(FairMenuTest, AFairIsSetOutFromTheMenu) {
    const CFairData fair = DatabaseFair()->getDataWithID(1);
    SaveFair()->setVisible(fair.getID(), true);
    // The fair can be held once its dishes are developed and the slots below are enough for the
    // number it requires.
    for (unsigned id : fair.getFoodIDs()) SaveFood()->setState(id, CSavedataFood::Unit::Developed);
    SaveShop()->setDishMax(fair.getFoodCount());
    auto* menu = openMenu();
    ASSERT_FALSE(menu->layer()->fairs().empty());
    EXPECT_EQ(menu->layer()->fairs().front().getID(), fair.getID());
    std::set<unsigned> decided;
    // A flag of its own tells a report with an empty set apart from no report at all.
    bool reported = false, closed = false;
    menu->fairDecideCallback = [&](std::set<unsigned> dishes) {
        decided = std::move(dishes);
        reported = true;
    };
    menu->dismissCallback = [&] { closed = true; };
    auto* cell = menu->layer()->mpTableView->cellAtIndex(0);
    ASSERT_NE(cell, nullptr);
    // The point lies inside the row in the cell's own coordinates and is converted because tap()
    // works on the screen.
    tap(cell->convertToWorldSpace(glm::vec2(320, 85)));
    frames(kSlideFrames);
    CCookMenu* dishes = picker(*menu);
    ASSERT_NE(dishes, nullptr);
    for (unsigned index = 0; index < fair.getFoodCount(); ++index)
        tap(dishes->layer()->tile(index)->convertToWorldSpace({0, 0}));
    // The dishes must all be ticked before the action is called, so a missed tap shows up here and
    // not as a wrong report.
    ASSERT_EQ(dishes->getSelectedFoodIDs().size(), fair.getFoodCount());
    dishes->onActionButtonPushed();
    // Deciding closes the picker and the menu behind it, and both have to be gone before the
    // window node is checked.
    frames(kSlideFrames);
    EXPECT_TRUE(reported);
    EXPECT_EQ(decided.size(), fair.getFoodCount());
    EXPECT_TRUE(closed);
    EXPECT_TRUE(bar->getWindowNode()->children().empty());
}

// Three rows under the ID order: a fair on sale, one the free slots cannot hold and one not yet discovered. Only the
// two discovered ones take the pressed look.
TEST_F(FairMenuTest, RowsCoverWhatCannotBeHeldOrChosen) {
    const CFairData rows[] = {DatabaseFair()->getDataWithID(1), DatabaseFair()->getDataWithID(2),
                              DatabaseFair()->getDataWithID(3)};
    const CFairData &onSale = rows[0], &noRoom = rows[1];
    // The dishes of all three fairs are developed, the undiscovered one included, so its cover
    // below is due to its missing visibility and not to unknown dishes.
    for (const CFairData& fair : rows)
        for (unsigned id : fair.getFoodIDs()) SaveFood()->setState(id, CSavedataFood::Unit::Developed);
    SaveFair()->setVisible(onSale.getID(), true);
    SaveFair()->setVisible(noRoom.getID(), true);
    SaveShop()->setDishMax(CSavedataShop::kSlotCount);
    // The first fair's dishes fill all but one slot's worth of what the second needs.
    const unsigned placed = CSavedataShop::kSlotCount - noRoom.getFoodCount() + 1;
    // The loop below steps through the first fair's dishes once per slot and must not run past
    // their end.
    ASSERT_GE(onSale.getFoodIDs().size(), placed);
    auto dish = onSale.getFoodIDs().begin();
    for (unsigned slot = 0; slot < placed; ++slot) SaveShop()->setFoodSet(slot, {*dish++, 1, 5, 0});
    auto* menu = openMenu();
    // Other fairs that the same dishes could hold follow the three.
    ASSERT_GE(menu->layer()->fairs().size(), 3u);
    // The cases are matched to rows by index, so the order has to be certain before any row is
    // examined.
    for (std::size_t index = 0; index < std::size(rows); ++index)
        ASSERT_EQ(menu->layer()->fairs()[index].getID(), rows[index].getID());
    // A row that the table has not built gives a null cell; the cast keeps it null and the
    // caller's assertion reports it.
    auto row = [&](std::size_t index) {
        auto* cell = dynamic_cast<CCCBTableCell<CFairListNode>*>(menu->layer()->mpTableView->cellAtIndex(index));
        return cell ? cell->row() : nullptr;
    };
    struct Case {
        const char* state;
        bool covered;
        // Compared just for covered rows, so the 0 of the fair on sale is not checked.
        std::uint8_t opacity;
        bool pressable;
    };
    const Case cases[] = {
        {"開催中", false, 0, true},
        {"枠不足", true, CFairListNode::kNoRoomCoverOpacity, true},
        {"", true, CFairListNode::kUndiscoveredCoverOpacity, false},
    };
    auto& input = director.eventDispatcher();
    for (std::size_t index = 0; index < std::size(cases); ++index) {
        SCOPED_TRACE(index);
        CFairListNode* node = row(index);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->mpStateLabel->string(), cases[index].state);
        EXPECT_EQ(node->mpDisableCover->isVisible(), cases[index].covered);
        if (cases[index].covered) {
            EXPECT_EQ(node->mpDisableCover->opacity(), cases[index].opacity);
        }
        EXPECT_FALSE(node->mpCover->isVisible());
        const glm::vec2 at = node->convertToWorldSpace({320, 85});
        // The touch is held for a frame, which is enough for the pressed look to appear. The row
        // short of slots still takes it, because its fair is discovered even though it cannot be
        // held.
        input.touchBegan(1, at);
        frames(1);
        EXPECT_EQ(node->mpCover->isVisible(), cases[index].pressable);
        // The touch is taken back, so that nothing is chosen.
        input.touchCancelled(1, at);
        frames(1);
        EXPECT_FALSE(node->mpCover->isVisible());
    }
}

TEST_F(FairMenuTest, UndiscoveredFirstPutsOpenHintsAheadOfTheRest) {
    const auto all = DatabaseFair()->getAllData();
    ASSERT_GE(all.size(), 3u);
    // Three states are set up: the first fair is discovered, the third has an open hint and the
    // second has neither. The undiscovered sort must give third, second, first, the reverse of the
    // ID order.
    SaveFair()->setVisible(all[0].getID(), true);
    SaveFair()->setHintOpen(all[2].getID(), true);
    using Layer = CFairMenuLayer;
    EXPECT_TRUE(Layer::before(Layer::FairSortUndiscovered, all[2], all[1]));
    EXPECT_TRUE(Layer::before(Layer::FairSortUndiscovered, all[1], all[0]));
    EXPECT_TRUE(Layer::before(Layer::FairSortID, all[0], all[1]));
    EXPECT_FALSE(Layer::before(Layer::FairSortRank, all[1], all[0]));
}

TEST_F(FairMenuTest, ShotOfTheFairMenu) {
    furnishScene();
    const auto all = DatabaseFair()->getAllData();
    for (std::size_t index = 0; index < all.size() && index < 3; ++index)
        SaveFair()->setVisible(all[index].getID(), true);
    auto* menu = openMenu();
    shoot("fair_menu");
    EXPECT_EQ(textFaults(*menu->layer()->getPanel(), *menu->layer()->getPanel()), "");
}

}  // namespace

namespace {

class NewFairWindowTest : public cockpit_testing::CockpitTest {};

// This fixture adds no setup of its own, so the test loads its atlas and finishes the tutorials
// itself.
TEST_F(NewFairWindowTest, ClosesOnlyOnceTheCrackerHasFinished) {
    engine::SpriteFrameCache::instance().addAtlas("fairEffectAtlas");
    for (unsigned tutorial = 1; tutorial < CSavedataUser::kTutorialCount; ++tutorial)
        SaveUser()->setTutorialFinished(tutorial, true);
    auto* window = engine::create<CNewFairWindow>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(layoutFaults(), "");
    // Closing takes the window off its parent, which would otherwise hold the last reference. This
    // one keeps it alive so that its parent can still be read at the end.
    engine::Ref<CNewFairWindow> keep(window);
    bar->getWindowNode()->addChild(window);
    window->setup(DatabaseFair()->getDataWithID(1));
    int closed = 0;
    window->show([&] { ++closed; });
    seconds(0.5f);
    // At half a second the effect is still running, so this tap must change nothing, not even
    // after the time in which a closing window would have gone.
    tap({320, 60});
    seconds(0.3f);
    EXPECT_EQ(window->parent(), bar->getWindowNode());
    // Brings the total to 2.0 seconds (0.5 + 0.3 + 1.2), by which time the window accepts a tap.
    seconds(1.2f);
    EXPECT_TRUE(window->isActive());
    furnishScene();
    shoot("new_fair");
    EXPECT_EQ(textFaults(*window->layer()->getPanel(), *window->layer()->getPanel()), "");
    tap({320, 60});
    seconds(0.3f);
    // Counted, not flagged, so that the early tap and the later one together must give a single
    // callback.
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(window->parent(), nullptr);
}

}  // namespace
