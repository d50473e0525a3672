/*
 * Tests the dish picker in its different kinds: filling a slot, browsing the book, choosing the
 * dishes of a fair and developing recipes. A test sets the save data first, then calls open(),
 * which builds the picker and waits for it to slide in, and then touches tiles at their screen
 * positions. Results are read from the picker's callbacks, from its tiles through listed(), or
 * from the save data. The filter and the sort order are static members of the layer and outlive a
 * picker, so SetUp() resets them before each test.
 */
#include <gtest/gtest.h>

#include "Classes/cockpit/food/CCookMenu.h"
#include "Classes/cockpit/food/CFoodButton.h"
#include "Classes/common/window/CMessageWindow.h"
#include "Classes/database/CDatabase.h"
#include "Classes/scenes/home/window/CAddExpWindow.h"
#include "CockpitFixture.h"
#include "engine/text/Label.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/ScrollView.h"

#include <fmt/format.h>

namespace {

using Kind = CookMenuKind;
using State = CSavedataFood::Unit::State;

// Waited after showing a picker and again after a touch that may close it or open another window.
constexpr int kSlideFrames = 16;

class CookMenuTest : public cockpit_testing::CockpitTest {
protected:
    void SetUp() override {
        CockpitTest::SetUp();
        // The tiles draw from this atlas, and some tests create tiles without a picker, so it is
        // added for all of them.
        engine::SpriteFrameCache::instance().addAtlas("foodAtlas");
        // These statics keep what an earlier test chose. A leftover filter or sort would change
        // which dish sits at a given tile index.
        CCookMenuLayer::mCurrentTarget = VisitorCategoryAny;
        CCookMenuLayer::mCurrentSort = CCookMenuLayer::SortNo;
        // Past the story tutorial, so that the picker's own tutorials and the detail windows stay out of the way.
        for (unsigned tutorial = 1; tutorial < CSavedataUser::kTutorialCount; ++tutorial)
            SaveUser()->setTutorialFinished(tutorial, true);
    }
    static void develop(std::initializer_list<unsigned> ids) {
        for (unsigned id : ids) SaveFood()->setState(id, State::Developed);
    }
    // A zero for the excluded dish and an empty fair are the defaults for kinds that need neither.
    // setup() comes before show(), and the layout is checked once the slide has run, with the
    // tiles in place.
    CCookMenu* open(Kind kind, unsigned excluded = 0, const CFairData& fair = CFairData()) {
        auto* menu = engine::create<CCookMenu>();
        EXPECT_NE(menu, nullptr);
        menu->setParentScene(barScene);
        menu->setup(kind, excluded, fair);
        bar->getWindowNode()->addChild(menu);
        menu->show();
        frames(kSlideFrames);
        EXPECT_EQ(layoutFaults(), "");
        return menu;
    }
    static std::vector<unsigned> listed(CCookMenu& menu) {
        std::vector<unsigned> ids;
        // The loop has no bound of its own: it ends at the first index for which tile() returns
        // null. With four dishes listed, indices 0 to 3 give IDs and index 4 ends it.
        for (unsigned index = 0;; ++index) {
            auto* tile = menu.layer()->tile(index);
            if (!tile) return ids;
            ids.push_back(tile->getFood().getID());
        }
    }
    // The middle of a tile on the screen.
    static glm::vec2 centreOf(CFoodButton& tile) { return tile.convertToWorldSpace({0, 0}); }
};

TEST_F(CookMenuTest, TheDishSlotKindListsDevelopedDishesInTheChosenOrder) {
    // Given out of order on purpose, so that the ascending list below comes from the sort and not
    // from the order of development.
    develop({103, 101, 102, 104});
    auto* menu = open(Kind::Dish);
    EXPECT_EQ(listed(*menu), (std::vector<unsigned>{101, 102, 103, 104}));
    // Assigning the sort here presses no button, so the sort buttons keep the state they got at
    // opening, with "No." as the current one. The price order is checked on the list that
    // getFoodData() returns.
    menu->layer()->mCurrentSort = CCookMenuLayer::SortPrice;
    std::vector<CFoodData> byPrice =
        menu->layer()->getFoodData(Kind::Dish, VisitorCategoryAny, CCookMenuLayer::SortPrice);
    // Neighbours must fall in price, and equal prices must rise in number. Prices 200, 150, 150
    // pass if the second 150 has the higher number.
    for (std::size_t index = 1; index < byPrice.size(); ++index) {
        const auto& a = byPrice[index - 1];
        const auto& b = byPrice[index];
        EXPECT_TRUE(a.getCurrentPrice() > b.getCurrentPrice() ||
                    (a.getCurrentPrice() == b.getCurrentPrice() && a.getNo() < b.getNo()));
    }
    // The current sort shows bright and cannot be pressed again.
    auto* sortNo = menu->layer()->mpSortNode->childByTag<engine::ControlButton>(CCookMenuLayer::SortNo);
    EXPECT_FALSE(sortNo->isEnabled());
    EXPECT_EQ(sortNo->title(engine::ControlState::Normal), "No.順");
}

TEST_F(CookMenuTest, TheBookListsEveryDishAndOnlyKnownOnesReact) {
    develop({101});
    auto* menu = open(Kind::Book);
    // The book has a tile for undeveloped dishes too. Tile 0 is dish 101, the one developed here,
    // and shows its number; tile 1 is unknown, so its name is masked and it takes no touch.
    EXPECT_EQ(listed(*menu).size(), DatabaseFood()->getNumData());
    EXPECT_TRUE(menu->layer()->tile(0)->getNode()->enabled);
    EXPECT_FALSE(menu->layer()->tile(1)->getNode()->enabled);
    EXPECT_EQ(menu->layer()->tile(0)->getNode()->mpPriceLabel->string(), "No.1");
    EXPECT_EQ(menu->layer()->tile(1)->getNode()->mpNameLabel->string(), "？？？？？");
}

TEST_F(CookMenuTest, ATabPressedAgainReturnsToEveryTarget) {
    develop({101, 102, 103, 104, 105, 106});
    auto* menu = open(Kind::Dish);
    auto* layer = menu->layer();
    auto* girl = layer->mpCategoryNode->childByTag<engine::ControlButton>(VisitorCategoryGirl);
    ASSERT_NE(girl, nullptr);
    // The first press narrows the list to one target. A dish belongs there if either of its two
    // targets matches, so both are looked at.
    girl->press();
    EXPECT_EQ(CCookMenuLayer::mCurrentTarget, VisitorCategoryGirl);
    for (unsigned id : listed(*menu)) {
        const CFoodData food = DatabaseFood()->getDataWithID(id);
        EXPECT_TRUE(food.getTarget1() == VisitorCategoryGirl || food.getTarget2() == VisitorCategoryGirl) << id;
    }
    EXPECT_TRUE(layer->mpCategoryNode->childByTag(0)->isVisible());
    // Pressing the chosen tab again clears the filter: all six developed dishes return and the
    // child tagged 0, visible while a tab is chosen, is hidden.
    girl->press();
    EXPECT_EQ(CCookMenuLayer::mCurrentTarget, VisitorCategoryAny);
    EXPECT_FALSE(layer->mpCategoryNode->childByTag(0)->isVisible());
    EXPECT_EQ(listed(*menu).size(), 6u);
}

TEST_F(CookMenuTest, ATapPlacesADishWithItsMakableCountAndClosesThePicker) {
    develop({101, 102});
    auto* menu = open(Kind::Dish);
    unsigned chosen = 0, count = 0;
    menu->foodDecideCallback = [&](const CFoodData& food, unsigned pieces) {
        chosen = food.getID();
        count = pieces;
    };
    bool closed = false;
    menu->dismissCallback = [&] { closed = true; };
    // Under the number order tile 0 is dish 101 and tile 1 is dish 102, so this tap must report
    // 102.
    tap(centreOf(*menu->layer()->tile(1)));
    EXPECT_EQ(chosen, 102u);
    EXPECT_EQ(count, Savedata()->getMakableFoodCount(102));
    // The dish is reported at the tap itself, but the picker needs the slide's frames before it
    // reports its dismissal and leaves the window node.
    frames(kSlideFrames);
    EXPECT_TRUE(closed);
    EXPECT_TRUE(bar->getWindowNode()->children().empty());
}

TEST_F(CookMenuTest, TouchesOnTheHeaderOrBelowTheListChooseNothing) {
    // Twelve dishes make a list long enough to scroll a row under the header.
    develop({101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112});
    auto* menu = open(Kind::Dish);
    int chosen = 0;
    menu->foodDecideCallback = [&](const CFoodData&, unsigned) { ++chosen; };
    // Scroll the second row up under the header, then tap the header where its tile now lies.
    auto* list = menu->layer()->mpScrollView;
    // The offset is counted from the lowest one the list allows, so the move is 450 whatever the
    // length of the content.
    list->setContentOffset(list->minContainerOffset() + glm::vec2(0, 450));
    CFoodButton* hidden = menu->layer()->tile(3);
    const glm::vec2 atTile = centreOf(*hidden);
    // Above the tabs and under the panel's top edge: only the tile is there.
    const glm::vec2 onHeader{atTile.x, 920};
    // Without this check the test could pass merely because no tile lay under the finger. It
    // proves that the tile would be hit if the header did not shield it.
    ASSERT_TRUE(hidden->getNode()->mpBackground->hitTest(onHeader));
    tap(onHeader);
    EXPECT_EQ(chosen, 0);
    EXPECT_TRUE(menu->isActive());
}

TEST_F(CookMenuTest, LongTouchReportsOnceAndAMoveReportsNothing) {
    develop({101});
    auto* menu = open(Kind::Dish);
    CFoodButton* tile = menu->layer()->tile(0);
    std::vector<CFoodButton::TouchResult> results;
    tile->touchCallback = [&](CFoodButton::TouchResult result, CFoodButton*) { results.push_back(result); };
    auto& input = director.eventDispatcher();
    const glm::vec2 at = centreOf(*tile);
    input.touchBegan(1, at);
    // Holding for 40 frames is enough for the long touch to be reported. The release that follows
    // must not add a tap to the results.
    frames(40);
    input.touchEnded(1, at);
    EXPECT_EQ(results, (std::vector<CFoodButton::TouchResult>{CFoodButton::TouchResultLongTouch}));
    results.clear();
    input.touchBegan(2, at);
    // A move of 12 cancels the press: neither the long hold nor the release may report anything,
    // or scrolling the list would choose dishes.
    input.touchMoved(2, at + glm::vec2(0, 12));
    frames(40);
    input.touchEnded(2, at);
    EXPECT_TRUE(results.empty());
}

TEST_F(CookMenuTest, LevelsShowUpToThirtyThenMax) {
    develop({101});
    // The two levels lie on either side of the limit: 29 still shows its number, 30 shows the
    // maximum. Just the start of the text is compared, so what follows the slash is left open.
    for (auto [level, text] : {std::pair{29u, "Lv.29/"}, std::pair{30u, "Lv.MAX"}}) {
        SaveFood()->setLevel(101, level);
        auto* tile = engine::create<CFoodButton>();
        tile->setup(DatabaseFood()->getDataWithID(101), Kind::Dish);
        EXPECT_TRUE(tile->getNode()->mpLevelLabel->string().starts_with(text)) << level;
    }
}

// A tutorial step that locks the close button holds against a touch beside the panel, and a step that points at
// a tile that is not there points at nothing.
TEST_F(CookMenuTest, AControlStepKeepsThePickerOpenAndSkipsMissingTiles) {
    // No dish has been developed, so the picker has no tiles and shows its empty label, which
    // gives the tutorial step nothing to point at.
    auto* menu = open(Kind::Dish);
    ASSERT_TRUE(listed(*menu).empty());
    EXPECT_TRUE(menu->layer()->mpNoFoodLabel->isVisible());
    menu->layer()->tutorialControl(11, barScene);
    tap({320, 1100});
    frames(kSlideFrames);
    // Checked after the frames a slide would need, so a picker that had begun to close would be
    // noticed.
    EXPECT_TRUE(menu->isActive());
    EXPECT_EQ(menu->parent(), bar->getWindowNode());
}

TEST_F(CookMenuTest, FairDishesTickFromTheirOwnTouchAndTheSlotsLimitThem) {
    const CFairData fair = DatabaseFair()->getDataWithID(1);
    const unsigned required = fair.getFoodCount();
    for (unsigned id : fair.getFoodIDs()) SaveFood()->setState(id, State::Developed);
    // The slots allow exactly as many dishes as the fair requires, which makes one tick more the
    // first to be refused.
    SaveShop()->setDishMax(required);
    auto* menu = open(Kind::Fair, 0, fair);
    // At least one tile beyond the required number has to exist, because the test taps it later.
    ASSERT_GT(listed(*menu).size(), required);
    auto* state = menu->layer()->mpFairNode->childByTag<engine::Label>(3);
    EXPECT_EQ(state->string(), fmt::format("選択中 0/{}品", required));
    EXPECT_FALSE(menu->layer()->mpActionButton->isEnabled());
    // Each tap redraws the grid from inside the tapped tile's own handler.
    for (unsigned index = 0; index < required; ++index) tap(centreOf(*menu->layer()->tile(index)));
    EXPECT_EQ(menu->getSelectedFoodIDs().size(), required);
    EXPECT_TRUE(menu->layer()->tile(0)->getNode()->mpCheckNode->isVisible());
    EXPECT_EQ(state->string(), fmt::format("開催可能！ {}/{}品", required, required));
    EXPECT_TRUE(menu->layer()->mpActionButton->isEnabled());
    // If three dishes are required, tiles 0 to 2 are ticked and this is tile 3. The tap must leave
    // the selection at three, while the next one, on the ticked tile 0, takes it down to two.
    tap(centreOf(*menu->layer()->tile(required)));
    EXPECT_EQ(menu->getSelectedFoodIDs().size(), required);
    tap(centreOf(*menu->layer()->tile(0)));
    EXPECT_EQ(menu->getSelectedFoodIDs().size(), required - 1);
    std::set<unsigned> decided;
    menu->fairDecideCallback = [&](std::set<unsigned> ids) { decided = std::move(ids); };
    // The handler is called directly, and it must pass on the selection just as it stands after
    // the untick.
    menu->onActionButtonPushed();
    EXPECT_EQ(decided, menu->getSelectedFoodIDs());
}

// With every recipe developed the conversion panel takes the place of the list: 1000 cooking points buy the stall's
// chef 500 experience, which the experience window gives and shows; fewer buy nothing.
TEST_F(CookMenuTest, CookingPointsBuyExperienceThroughTheExperienceWindow) {
    for (const CFoodData& food : DatabaseFood()->getAllData()) SaveFood()->setState(food.getID(), State::Developed);
    const unsigned chef = SaveShop()->getChef();
    const unsigned level = SaveChef()->getLevel(chef);
    // The sum of experience at the end of the test starts from level 1, so any other level would
    // make its result meaningless.
    ASSERT_EQ(level, 1u);
    // One point short of the price, to test the boundary.
    SaveShop()->setCookingPoint(999);
    auto* menu = open(Kind::Develop);
    auto* convert = menu->layer()->mpConvertButton;
    ASSERT_TRUE(menu->layer()->mpConvertNode->isVisible());
    auto press = [&] {
        tap(convert->convertToWorldSpace(convert->contentSize() / 2.0f));
        frames(kSlideFrames);
    };
    // The experience window is a child of the picker. Null means that none is open, which is
    // checked both after the refused press and after the window has closed.
    auto opened = [&]() -> CAddExpWindow* {
        for (const auto& child : menu->children())
            if (auto* window = dynamic_cast<CAddExpWindow*>(child.get())) return window;
        return nullptr;
    };
    press();
    EXPECT_EQ(SaveShop()->getCookingPoint(), 999u);
    EXPECT_EQ(opened(), nullptr);
    // The refusal opens a message on the bar itself, above the window node, and as the newest
    // child it is the last one.
    ASSERT_FALSE(bar->children().empty());
    EXPECT_NE(dynamic_cast<CMessageWindow*>(bar->children().back().get()), nullptr) << "CPが足りません！";
    // Removed so that the second press starts without the message on the bar.
    bar->children().back()->removeFromParent();

    SaveShop()->setCookingPoint(1500);
    press();
    // 1500 points less the price of 1000 leave 500, so one press buys one time only, even though
    // points remain.
    EXPECT_EQ(SaveShop()->getCookingPoint(), 500u);
    ASSERT_NE(opened(), nullptr);
    EXPECT_GT(SaveChef()->getLevel(chef), level) << "the experience is saved as the window opens";
    seconds(8);
    EXPECT_EQ(opened(), nullptr) << "the window closes by itself";
    // From level 1, 100 + 115 + 130 + 145 of the 500 make four levels, given once.
    EXPECT_EQ(SaveChef()->getLevel(chef), level + 4);
}

TEST_F(CookMenuTest, ShotOfThePickerForADishSlot) {
    furnishScene();
    develop({101, 102, 103, 104, 105, 106});
    // The dish placed in slot 0 is the same one that is passed to open() as excluded.
    SaveShop()->setFoodSet(0, {103, 0, 10, 0});
    auto* menu = open(Kind::Dish, 103);
    shoot("cook_menu_dish");
    EXPECT_EQ(textFaults(*menu->layer()->getPanel(), *menu->layer()->getPanel()), "");
}

}  // namespace
