/*
 * Drives the decoration picker with touches sent through the director and checks what it shows,
 * what it chooses and when it closes. The window tests write owned or placed decorations to the
 * saved data first, then open a picker whose callback appends the chosen ID to a list kept by the
 * fixture. Presses are aimed at the buttons' centres on the screen, so opening time and scrolling
 * decide whether they count. The last test sets up the row cell by itself, without a window.
 */
#include <gtest/gtest.h>

#include "Classes/common/WindowFixture.h"
#include "Classes/database/CDatabase.h"
#include "Classes/savedata/CSavedataProgress.h"
#include "Classes/savedata/CSavedataTown.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/scenes/home/window/CEquipmentCell.h"
#include "Classes/scenes/home/window/CEquipmentWindow.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/ScrollView.h"

namespace {

// Frames allowed for the opening motion. A press made before they have run selects nothing.
constexpr int kOpenFrames = 20;
// Held this long a press counts as a long one, while the 2-frame presses below count as taps.
constexpr int kLongPressFrames = 40;

class EquipmentWindowTest : public window_testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        for (const char* atlas : {"ornamentAtlas", "equipmentAtlas", "storeAtlas"})
            engine::SpriteFrameCache::instance().addAtlas(atlas);
        Savedata()->initialize();
        // The group is static and outlives a window, so a test that leaves it on 5 would otherwise
        // decide which group the next test's picker opens with.
        CEquipmentWindowLayer::mGroupID = 0;
    }

    // The first `count` decorations of the table are owned.
    static void own(unsigned count) {
        const auto all = DatabaseEquipment()->getAllData();
        // The second bound stops at the end of the table, so a count larger than the table owns
        // everything and reads nothing past it.
        for (unsigned index = 0; index < count && index < all.size(); ++index)
            SaveEquipment()->setEnabled(all[index].getID(), true);
    }

    CEquipmentWindow* open(unsigned slot = 1) {
        auto* window = engine::create<CEquipmentWindow>();
        EXPECT_NE(window, nullptr);
        window->setup(slot);
        scene->addChild(window);
        // Connected before the window is shown, so no choice can be missed. The list belongs to
        // the fixture and gathers the choices of every window a test opens.
        window->selectedCallback = [this](const CEquipmentData& decoration) { chosen.push_back(decoration.getID()); };
        window->show(true);
        return window;
    }

    // The centre is converted from the face's own space to world space, so it moves with the
    // scroll position. Ask for it again after scrolling instead of keeping an old value.
    static glm::vec2 centreOf(CEquipmentButton* button) {
        auto* face = button->node()->mpBackground;
        return face->convertToWorldSpace(face->contentSize() * 0.5f);
    }

    void press(glm::vec2 at, int holdFrames) {
        auto& input = director.eventDispatcher();
        input.touchBegan(1, at);
        // The frames run between touch down and touch up, so their number alone makes the press a
        // tap or a long press. The extra frame after the release lets its result take effect.
        frames(holdFrames);
        input.touchEnded(1, at);
        frames(1);
    }

    std::vector<unsigned> chosen;
};

TEST_F(EquipmentWindowTest, TheGridHoldsTheOwnedDecorationsInRowsOfThreeAndMarksThePlacedOnes) {
    own(10);
    const unsigned placed = DatabaseEquipment()->getAllData()[4].getID();
    // The fifth of the ten owned decorations stands in place 6 while the picker opens for place 2,
    // so the check mark must not depend on the place being filled.
    SaveTown()->setEquipment(6, placed);
    auto* window = open(2);
    EXPECT_EQ(layoutFaults(), "");
    auto* layer = window->layer();
    // Ten decorations at three to a row need four rows, the last holding one, which gives a
    // content height of 4 * 200 + 40 = 840.
    EXPECT_FLOAT_EQ(layer->getScrollView()->containerSize().y, 4 * 200 + 40);
    EXPECT_FALSE(layer->mpNoItemNode->isVisible());
    const auto buttons = layer->buttons();
    ASSERT_EQ(buttons.size(), 10u);
    for (auto* button : buttons) {
        EXPECT_EQ(button->node()->mpCheckNode->isVisible(), button->getEquipment().getID() == placed)
            << button->getEquipment().getID();
    }
    // Three to a row, 185 apart; the rows 200 apart.
    EXPECT_FLOAT_EQ(buttons[1]->x() - buttons[0]->x(), 185);
    // Button 3 is the first of the second row. As y grows upwards, button 0 has the larger y and
    // the difference is positive.
    EXPECT_FLOAT_EQ(buttons[0]->y() - buttons[3]->y(), 200);
}

TEST_F(EquipmentWindowTest, TheChosenTabIsKeptForTheNextPickerAndAnEmptyGroupSaysSo) {
    own(3);  // all of the first group
    auto* window = open();
    frames(kOpenFrames);
    auto* tabs = window->layer()->mpGroupNode;
    // What is owned lies in the first group, so pushing the tab tagged 5 must empty the grid and
    // bring up the no-item node.
    window->layer()->onGroupButtonPushed(*tabs->childByTag(5));
    EXPECT_EQ(CEquipmentWindowLayer::mGroupID, 5u);
    EXPECT_TRUE(window->layer()->buttons().empty());
    EXPECT_TRUE(window->layer()->mpNoItemNode->isVisible());
    window->dismiss(false);
    auto* again = open();
    EXPECT_EQ(CEquipmentWindowLayer::mGroupID, 5u);
    EXPECT_TRUE(again->layer()->mpNoItemNode->isVisible());
}

TEST_F(EquipmentWindowTest, ATapSelectsOnceAndClosesButALongPressOnlyHidesTheNewMark) {
    own(2);
    // The reference keeps the window and its buttons alive after the tap has closed it, since both
    // are still used below.
    engine::Ref<CEquipmentWindow> window(open());
    frames(kOpenFrames);
    auto buttons = window->layer()->buttons();
    ASSERT_EQ(buttons.size(), 2u);
    press(centreOf(buttons[1]), kLongPressFrames);
    EXPECT_TRUE(chosen.empty());
    EXPECT_FALSE(buttons[1]->node()->mpNewNode->isVisible());
    EXPECT_TRUE(SaveEquipment()->getNew(buttons[1]->getEquipment().getID()));  // the opener clears the saved mark
    EXPECT_TRUE(window->isActive());
    const unsigned id = buttons[0]->getEquipment().getID();
    press(centreOf(buttons[0]), 2);
    press(centreOf(buttons[0]), 2);
    // Two taps but one ID: the first starts the closing, and the second reaches a window that no
    // longer selects.
    EXPECT_EQ(chosen, std::vector<unsigned>{id});
    EXPECT_FALSE(window->isActive());
}

TEST_F(EquipmentWindowTest, OnlyAButtonThePlayerCanSeeTakesATouch) {
    own(15);  // five rows: the lower ones lie below the view
    engine::Ref<CEquipmentWindow> window(open());
    auto buttons = window->layer()->buttons();
    ASSERT_EQ(buttons.size(), 15u);
    // While the panel still opens, nothing selects.
    press(centreOf(buttons[0]), 2);
    EXPECT_TRUE(chosen.empty());
    frames(kOpenFrames);
    // Scrolled half way: rows stand above the grid's view, over the tabs, and below it, beside the panel.
    auto* view = window->layer()->getScrollView();
    // Zero and the minimum offset are the two ends of the scroll range, so half of it leaves rows
    // out of view on both sides.
    view->setContentOffset(view->minContainerOffset() * 0.5f);
    const engine::Rect seen = view->viewRectOnScreen();
    CEquipmentButton* above = nullptr;
    CEquipmentButton* below = nullptr;
    for (auto* button : buttons) {
        const glm::vec2 spot = centreOf(button);
        // Takes the first button whose centre is past the view's edge but still between y 0 and
        // 1136. The asserts below stop the test if the layout no longer offers one on each side.
        if (spot.y > seen.y + seen.height && spot.y < 1136 && !above) above = button;
        if (spot.y < seen.y && spot.y > 0 && !below) below = button;
    }
    ASSERT_NE(above, nullptr);
    ASSERT_NE(below, nullptr);
    for (auto* hidden : {above, below}) {
        const glm::vec2 spot = centreOf(hidden);
        press(spot, 2);
        EXPECT_TRUE(chosen.empty()) << "a decoration out of sight was chosen at " << spot.x << "," << spot.y;
    }
    // A tap beside the panel closes the picker and chooses nothing.
    press({320, 20}, 2);
    EXPECT_TRUE(chosen.empty());
    EXPECT_FALSE(window->isActive());
}

TEST_F(EquipmentWindowTest, TheRowFormShowsADecorationAndCoversItWhenChosenOrClosed) {
    own(1);
    auto* cell = engine::create<CEquipmentCell>();
    ASSERT_NE(cell, nullptr);
    const CEquipmentData decoration = DatabaseEquipment()->getAllData().front();
    cell->setup(decoration);
    EXPECT_EQ(layoutFaults(), "");
    EXPECT_EQ(cell->node()->mpNameLabel->string(), decoration.getName());
    EXPECT_TRUE(cell->node()->mpNew->isVisible());
    EXPECT_FALSE(cell->node()->mpCover->isVisible());
    cell->setSelected(true);
    EXPECT_TRUE(cell->node()->mpCover->isVisible());
    // Deselected first, so that the cover seen next can come only from disabling the cell.
    cell->setSelected(false);
    cell->setEnabled(false);
    EXPECT_TRUE(cell->node()->mpCover->isVisible());
}

}  // namespace
