/*
 * Drives the window for saved table sets and checks registering, deleting, applying and renaming
 * in both the save data and the rows shown. SetUp puts dishes 101, 102 and 103 on a table of
 * three, which is what a registration stores. Tests pass a unit from the layer's list to
 * onMySetSelected: the free row, an invalid unit at the end, registers the table, while a valid
 * unit is applied and arrives in applied. The saved sets are addressed by ids that start at 1.
 */
#include <gtest/gtest.h>

#include "Classes/cockpit/CockpitFixture.h"
#include "Classes/scenes/shop/CMySetWindow.h"
#include "engine/scene/Director.h"

namespace {

constexpr int kOpenFrames = 20;
// The rows of the list are 150 high and the list shows 530 of them.
constexpr float kScrollPastFirstRow = 400;

class MySetWindowTest : public cockpit_testing::CockpitTest {
protected:
    void SetUp() override {
        CockpitTest::SetUp();
        engine::SpriteFrameCache::instance().addAtlas("foodAtlas");
        SaveShop()->setDishMax(3);
        for (unsigned slot = 0; slot < 3; ++slot) SaveShop()->setFoodSet(slot, {101 + slot, 1, 10, 0});
    }
    CMySetWindow* open() {
        auto* window = engine::create<CMySetWindow>();
        EXPECT_NE(window, nullptr);
        bar->addChild(window);
        window->setup();
        // The units are copied into the fixture, so they can still be read after the window has
        // gone.
        window->setApplyCallback([this](const CSavedataMySet::Unit& unit) { applied.push_back(unit); });
        window->show(true);
        frames(kOpenFrames);
        EXPECT_EQ(layoutFaults(), "");
        return window;
    }
    // Registers the table as it is through the free row, the list's last.
    static void registerTable(CMySetWindow& window) { window.onMySetSelected(window.layer()->units().back()); }
    static std::vector<std::string> names() {
        std::vector<std::string> result;
        for (const auto& unit : SaveMySet()->getValidUnits()) result.push_back(unit.name);
        return result;
    }

    std::vector<CSavedataMySet::Unit> applied;
};

TEST_F(MySetWindowTest, SetsAreNumberedOnceAndDeletingCompactsThem) {
    auto* window = open();
    for (int n = 0; n < 3; ++n) registerTable(*window);
    EXPECT_EQ(names(), (std::vector<std::string>{"マイセット1", "マイセット2", "マイセット3"}));
    // A set has six places; those beyond the three dishes on the table are filled with 0.
    EXPECT_EQ(SaveMySet()->getFoods(1), (std::vector<unsigned>{101, 102, 103, 0, 0, 0}));
    window->onDeleteButtonPushed(2);
    EXPECT_EQ(names(), (std::vector<std::string>{"マイセット1", "マイセット3"}));
    // Numbers are never given twice.
    registerTable(*window);
    EXPECT_EQ(names().back(), "マイセット4");
    const auto& rows = window->layer()->units();
    // Sets 1, 3 and 4 and the free row make four.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_FALSE(rows.back().isValid()) << "the free row comes last";
}

TEST_F(MySetWindowTest, TenSetsLeaveNoFreeRowAndAnEmptyTableRegistersNothing) {
    auto* window = open();
    for (unsigned n = 0; n < CSavedataMySet::kSetCount; ++n) registerTable(*window);
    // A free row would make the list one longer than kSetCount, so the size and the valid last
    // unit together show that it is gone.
    EXPECT_EQ(window->layer()->units().size(), CSavedataMySet::kSetCount);
    EXPECT_TRUE(window->layer()->units().back().isValid());

    // Deleting one set brings the free row back. Without it registerTable() would pass a valid set
    // and apply that instead of trying to register.
    window->onDeleteButtonPushed(1);
    for (unsigned slot = 0; slot < 3; ++slot) SaveShop()->setFoodSet(slot, {});
    registerTable(*window);
    EXPECT_EQ(SaveMySet()->getValidUnits().size(), CSavedataMySet::kSetCount - 1);
}

TEST_F(MySetWindowTest, ATapOnASetAppliesItAndCloses) {
    auto* window = open();
    // The bar holds the window, and closing releases it. A plain pointer would then dangle, while
    // the weak one turns null.
    engine::WeakRef<CMySetWindow> held(window);
    registerTable(*window);
    window->onMySetSelected(window->layer()->units().front());
    ASSERT_EQ(applied.size(), 1u);
    EXPECT_EQ(applied.front().foods, SaveMySet()->getFoods(1));
    frames(kOpenFrames);
    EXPECT_EQ(held.get(), nullptr) << "the window has closed and gone";
}

TEST_F(MySetWindowTest, ARenameIsCutToElevenKeptWhenEmptyAndSurvivesScrolling) {
    struct Case {
        const char* typed;
        const char* stored;
    };
    // The order matters: the empty case expects the name that the first case stored.
    const Case cases[] = {
        {"ランチ", "ランチ"},
        {"", "ランチ"},                                            // an empty box keeps the name
        {"あいうえおかきくけこさしす", "あいうえおかきくけこさ"},  // the box takes 12, the name keeps 11
    };
    auto* window = open();
    // Five sets and the free row are 6 x 150 = 900 high against 530 in view, so there is something
    // to scroll.
    for (int n = 0; n < 5; ++n) registerTable(*window);
    CMySetWindowLayer& list = *window->layer();
    for (const auto& test : cases) {
        // Looked up anew in each round, since scrolling takes the row's cell away.
        auto* cell = list.cellAt(0);
        ASSERT_NE(cell, nullptr);
        cell->startEdit();
        auto* box = cell->node()->editBox();
        ASSERT_TRUE(box->isEditing());
        EXPECT_FALSE(cell->isEnabled()) << "a row being renamed takes no taps";
        // The typed text is expected to stand alone, with nothing of the former name left in front
        // of it.
        box->insertText(test.typed);
        box->closeKeyboard();
        frames(2);
        EXPECT_TRUE(cell->isEnabled());
        EXPECT_EQ(SaveMySet()->getName(1), test.stored) << test.typed;
        // The box has to show the stored name, not what was typed: the old name after an empty
        // entry, the cut one after a long entry.
        EXPECT_EQ(box->text(), test.stored);
        // Scrolled out of view and back, the row is set up again from the list's own copy.
        const glm::vec2 top = list.tableView()->contentOffset();
        list.tableView()->setContentOffset(top + glm::vec2{0, kScrollPastFirstRow});
        frames(2);
        EXPECT_EQ(list.cellAt(0), nullptr) << "the first row is out of view";
        list.tableView()->setContentOffset(top);
        frames(2);
        ASSERT_NE(list.cellAt(0), nullptr);
        // A rename has to reach the list's own units as well as the save data, or the row would
        // come back with its old name.
        EXPECT_EQ(list.units().front().name, test.stored);
        EXPECT_EQ(list.cellAt(0)->node()->editBox()->text(), test.stored);
    }
}

}  // namespace
