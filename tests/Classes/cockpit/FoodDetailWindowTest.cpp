/*
 * Tests the window with a dish's details, opened directly for a given kind or by a long touch in
 * the picker. The kind decides which page comes first and whether the sell button is shown. The
 * tests turn pages through the tab buttons, follow the action back to the picker's callback, and
 * check that it also puts away the tutorial hand of the running scene. SetUp() develops dishes 101
 * to 103, so these can be opened and listed in the picker.
 */
#include <gtest/gtest.h>

#include "Classes/cockpit/food/CCookMenu.h"
#include "Classes/cockpit/food/CFoodButton.h"
#include "Classes/cockpit/food/CFoodDetailWindow.h"
#include "Classes/common/tutorial/CTutorialArrow.h"
#include "Classes/database/CDatabase.h"
#include "CockpitFixture.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/ControlButton.h"

namespace {

// Also waited after the long touch, which opens the window from the picker.
constexpr int kOpenFrames = 16;
using Page = CFoodDetailWindowLayer::Page;

class FoodDetailWindowTest : public cockpit_testing::CockpitTest {
protected:
    void SetUp() override {
        CockpitTest::SetUp();
        // Dishes and ingredients are drawn from separate atlases, and this window shows both.
        for (const char* atlas : {"foodAtlas", "stuffAtlas"}) engine::SpriteFrameCache::instance().addAtlas(atlas);
        for (unsigned tutorial = 1; tutorial < CSavedataUser::kTutorialCount; ++tutorial)
            SaveUser()->setTutorialFinished(tutorial, true);
        for (unsigned id : {101u, 102u, 103u}) SaveFood()->setState(id, CSavedataFood::Unit::Developed);
    }
    // The window is attached before its setup() and shown after it. The layout is checked before
    // the dish's data goes in.
    CFoodDetailWindow* detail(unsigned id, CookMenuKind kind) {
        auto* window = engine::create<CFoodDetailWindow>();
        EXPECT_NE(window, nullptr);
        EXPECT_EQ(layoutFaults(), "");
        bar->getWindowNode()->addChild(window);
        window->setup(DatabaseFood()->getDataWithID(id), kind);
        window->show(true);
        frames(kOpenFrames);
        return window;
    }
};

TEST_F(FoodDetailWindowTest, TheBookReadsTheRecipeAndAChoosingKindStartsOnSales) {
    auto* book = detail(101, CookMenuKind::Book);
    EXPECT_EQ(book->layer()->currentPage(), Page::PageRecipe);
    EXPECT_FALSE(book->layer()->mpSellButtonNode->isVisible());
    // Opening the details is enough to take the dish's "new" mark away.
    EXPECT_FALSE(SaveFood()->isNew(101));
    // A dish with one special ingredient has no third recipe row.
    EXPECT_FALSE(book->layer()->mpPageNode->childByTag(Page::PageRecipe)->childByTag(3)->isVisible());
    // Opened on top of the book's window, which stays in place. Dish 102 with a choosing kind has
    // to start on the other page and offer the sell button.
    auto* slot = detail(102, CookMenuKind::Dish);
    EXPECT_EQ(slot->layer()->currentPage(), Page::PageInfo);
    EXPECT_TRUE(slot->layer()->mpSellButtonNode->isVisible());
    auto* tab = slot->layer()->mpPageButtonNode->childByTag<engine::ControlButton>(Page::PageTarget);
    tab->press();
    EXPECT_EQ(slot->layer()->currentPage(), Page::PageTarget);
    slot->layer()->mpPageButtonNode->childByTag<engine::ControlButton>(Page::PageInfo)->press();
    tab->press();
    EXPECT_EQ(slot->layer()->buildCount(Page::PageTarget), 2);  // shown twice, built once

    // The chosen card is drawn in front, with its tab raised over the others; the matching targets stand
    // together around the middle of the column, whichever of the six they are.
    EXPECT_EQ(slot->layer()->mpPageNode->children().back().get(),
              slot->layer()->mpPageNode->childByTag(Page::PageTarget));
    constexpr int kTab = 100, kRaised = 1, kResting = 2;
    // Walks over all pages, so it relies on PageRecipe and PageInfo being the first and last
    // values of the enum. A tab shows one of its two looks at a time: raised for the chosen page,
    // resting for the others.
    for (int page = Page::PageRecipe; page <= Page::PageInfo; ++page) {
        auto* tab = slot->layer()->mpPageNode->childByTag(page)->childByTag(kTab);
        EXPECT_EQ(tab->childByTag(kRaised)->isVisible(), page == Page::PageTarget);
        EXPECT_EQ(tab->childByTag(kResting)->isVisible(), page != Page::PageTarget);
    }
    std::vector<float> heights;
    for (int target = 1; target <= 6; ++target) {
        auto* line = slot->layer()->mpPageNode->childByTag(Page::PageTarget)->childByTag(target);
        // Lines of targets that do not match are hidden and left out, so the heights belong to the
        // visible ones, from top to bottom.
        if (line->isVisible()) heights.push_back(line->y());
    }
    ASSERT_FALSE(heights.empty());
    constexpr float kColumnMiddle = 171, kStep = 50;  // the layout's six places, 296 down to 46
    // Three visible lines would stand at 221, 171 and 121, two at 196 and 146: the first and last
    // always average 171 and neighbours are 50 apart. All six give 296 down to 46, with the same
    // middle.
    EXPECT_FLOAT_EQ((heights.front() + heights.back()) / 2, kColumnMiddle);
    for (std::size_t index = 1; index < heights.size(); ++index)
        EXPECT_FLOAT_EQ(heights[index - 1] - heights[index], kStep);
}

TEST_F(FoodDetailWindowTest, ALongTouchInThePickerOpensItAndItsActionPlacesTheDish) {
    auto* picker = engine::create<CCookMenu>();
    picker->setParentScene(barScene);
    picker->setup(CookMenuKind::Dish);
    unsigned placed = 0, pieces = 0;
    picker->foodDecideCallback = [&](const CFoodData& food, unsigned count) {
        placed = food.getID();
        pieces = count;
    };
    bar->getWindowNode()->addChild(picker);
    picker->show();
    frames(kOpenFrames);
    // The picker lists 101, 102 and 103, so index 1 is dish 102.
    CFoodButton* tile = picker->layer()->tile(1);
    auto& input = director.eventDispatcher();
    const glm::vec2 at = tile->convertToWorldSpace({0, 0});
    input.touchBegan(1, at);
    // Held long enough to count as a long touch, which opens the details; a short tap would place
    // the dish at once.
    frames(40);
    input.touchEnded(1, at);
    frames(kOpenFrames);
    CFoodDetailWindow* window = nullptr;
    // The picker adds the detail window to itself, so it is not found in the window node.
    for (const auto& child : picker->children())
        if (auto* found = dynamic_cast<CFoodDetailWindow*>(child.get())) window = found;
    ASSERT_NE(window, nullptr);
    // The count given to the handler has to arrive unchanged at the picker's callback, together
    // with the dish of the window.
    window->onSellButtonPushed(SaveShop()->getStockMax());
    EXPECT_EQ(placed, 102u);
    EXPECT_EQ(pieces, SaveShop()->getStockMax());
}

// The action button takes the running scene's tutorial hand away, also where no picker is there to do it.
TEST_F(FoodDetailWindowTest, TheActionButtonDismissesTheRunningScenesTutorialHand) {
    // Both kinds are opened without a picker, so hiding the hand has to come from the detail
    // window itself.
    for (CookMenuKind kind : {CookMenuKind::Dish, CookMenuKind::Fair}) {
        SCOPED_TRACE(int(kind));
        barScene->showPointArrow({320, 300});
        CTutorialArrow* arrow = nullptr;
        // The search keeps the last match, so if an arrow from the previous round is still there,
        // the one added later is used.
        for (const auto& child : barScene->children())
            if (auto* found = dynamic_cast<CTutorialArrow*>(child.get())) arrow = found;
        ASSERT_NE(arrow, nullptr);
        auto* window = detail(102, kind);
        // The hand has to be visible with the window already open, or the check after the tap
        // would prove nothing.
        ASSERT_TRUE(arrow->getHand()->isVisible());
        engine::ControlButton* action = nullptr;
        for (const auto& child : window->layer()->mpSellButtonNode->children())
            if (auto* button = dynamic_cast<engine::ControlButton*>(child.get())) action = button;
        ASSERT_NE(action, nullptr);
        // A real tap in the middle of the button, so the button's own connection to its handler is
        // tested as well.
        tap(action->convertToWorldSpace(action->contentSize() * 0.5f));
        seconds(0.3f);
        EXPECT_FALSE(arrow->getHand()->isVisible());
        // Removed so that the next kind starts without this window in the way.
        window->removeFromParent();
    }
}

TEST_F(FoodDetailWindowTest, ShotOfTheDetail) {
    furnishScene();
    auto* window = detail(103, CookMenuKind::Dish);
    shoot("food_detail");
    EXPECT_EQ(textFaults(*window->layer()->getPanel(), *window->layer()->getPanel()), "");
}

}  // namespace
