/*
 * Checks what the town, village, fair and world-list panels show for a given state of the save. A
 * test puts a rank, hint flag or arrival flag into the save where it needs one, sets the panel up
 * from database data, hangs it in the scene and steps frames until the animation reaches the
 * moment of interest. Nodes are then read directly: visibility, opacity, label text. The save is
 * shared by all these tests, so the fixture resets it on both sides of each one.
 */
#include <gtest/gtest.h>

#include "Classes/common/WindowPicture.h"
#include "Classes/database/CDatabase.h"
#include "Classes/savedata/CSavedataSections.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/scenes/map/CTownFairWindow.h"
#include "Classes/scenes/map/CTownInformationCell.h"
#include "Classes/scenes/map/CWorldInfoListWindow.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/text/Label.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/TableView.h"

namespace {

using window_testing::WindowPictureTest;

constexpr unsigned kTown = 1;
constexpr unsigned kSquare = 7;
constexpr unsigned kVillage = 8;
constexpr unsigned kFourRecipeVillage = 19;
constexpr int kFramesPerSecond = 60;
// Opacity of a picture whose rank is not reached yet; a lit one has 255 and an empty slot 0.
constexpr std::uint8_t kLocked = 180;

// Adds a reset save, the picture atlases and a furnished scene to the window fixture. The base
// class is set up first and torn down last, because the scene used here belongs to it.
class TownPanelsTest : public WindowPictureTest {
protected:
    void SetUp() override {
        WindowPictureTest::SetUp();
        for (const char* atlas : {"stuffAtlas", "foodAtlas"}) engine::SpriteFrameCache::instance().addAtlas(atlas);
        Savedata()->initialize();
        furnishScene();
    }
    void TearDown() override {
        // Ranks and flags written by a test would otherwise still be there for whichever test runs
        // next.
        Savedata()->initialize();
        WindowPictureTest::TearDown();
    }
    // Turns time into whole frames and drops the fraction: 0.25 s gives 15 frames, 0.5 s gives 30.
    void seconds(float time) { frames(int(time * kFramesPerSecond)); }
    static CTownData base(unsigned id) { return DatabaseTown()->getDataWithID(id); }
    // The picture of slot `slot` under a panel's row of ingredients or recipes.
    static engine::Node* picture(engine::Node* row, unsigned slot) {
        // Slots are child tags counted from 1. A missing row or slot gives null, so a caller that
        // can't be sure of the slot has to test the result.
        engine::Node* holder = row ? row->childByTag(int(slot)) : nullptr;
        return holder ? holder->childByTag(CInformationNodeBase::TagPicture) : nullptr;
    }
    CWorldInformationCellBase* panelFor(unsigned id, CWorldInformationCellBase::Type type) {
        // The base's data decides which panel is built, so callers cast node() to the town or
        // village kind they expect. The scene holds the panel afterwards; the returned pointer is
        // only for looking at it.
        CWorldInformationCellBase* panel = CWorldInformationCellBase::createFor(base(id));
        panel->setup(base(id), type);
        panel->setPosition(320, 568);
        scene->addChild(panel);
        return panel;
    }
};

TEST_F(TownPanelsTest, ATownShowsItsIngredientsDarkUntilTheirRankAndTheSquareShowsNone) {
    // Rank 1 is set before the panel is set up, so an ingredient needing rank 1 shows at 255 and
    // one needing rank 2 at 180.
    SaveTown()->setFanRank(kTown, 1);
    auto* town =
        dynamic_cast<CTownInformationNode*>(panelFor(kTown, CWorldInformationCellBase::TownInfoTypeMap)->node());
    ASSERT_NE(town, nullptr);
    ASSERT_EQ(layoutFaults(), "");
    // The same number picks the database entry and the slot's tag, so both sides must count from
    // 1.
    for (unsigned number = 1; number <= CTownInformationNode::kIngredients; ++number) {
        const unsigned needed = DatabaseNeoStuff()->getDataWithTown(kTown, number).getRequiredFanRank();
        engine::Node* shown = picture(town->mpStuffNode, number);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->opacity(), needed > 1 ? kLocked : 255) << number;
    }
    EXPECT_TRUE(town->filledStar(1)->isVisible());
    EXPECT_FALSE(town->filledStar(2)->isVisible());
    shoot("CTownInformationCell");

    auto* square =
        dynamic_cast<CTownInformationNode*>(panelFor(kSquare, CWorldInformationCellBase::TownInfoTypeMap)->node());
    // The square goes through the same node class as a town; it differs by hiding the ingredient
    // and fan rows and by swapping one background for the other.
    EXPECT_FALSE(square->mpStuffNode->isVisible());
    EXPECT_FALSE(square->mpFanRateNode->isVisible());
    EXPECT_TRUE(square->mpVendraBackground->isVisible());
    EXPECT_FALSE(square->mpBackground->isVisible());
}

TEST_F(TownPanelsTest, AVillageWithFourRecipesLeavesTheFifthMarkEmptyAndTheRankUpLightsTheNextStar) {
    auto* village = dynamic_cast<CVillageInformationNode*>(
        panelFor(kFourRecipeVillage, CWorldInformationCellBase::TownInfoTypeBattle)->node());
    ASSERT_NE(village, nullptr);
    EXPECT_EQ(picture(village->mpRecipeNode, 4)->opacity(), kLocked);
    // The fifth slot still exists as a node and is merely transparent, which is why its opacity
    // can be read at all.
    EXPECT_EQ(picture(village->mpRecipeNode, 5)->opacity(), 0);
    EXPECT_FALSE(village->mpFairButton->isVisible()) << "the battle board has no fair button";
    // No fan rank is written to the save in this test, so the star and the recipe checked below
    // change through this call alone.
    village->showRankUpEffect();
    seconds(0.25f);
    EXPECT_TRUE(village->filledStar(1)->isVisible());
    EXPECT_EQ(village->filledStar(1)->opacity(), 255) << "lit at the flash's peak";
    // 0.75 s into the effect in total: the flash is past its peak and the new recipe has finished
    // lighting up.
    seconds(0.5f);
    shoot("CVillageInformationCell-rankup");
    EXPECT_EQ(picture(village->mpRecipeNode, 1)->opacity(), 255) << "the recipe of the new rank is lit";
    EXPECT_EQ(picture(village->mpRecipeNode, 3)->opacity(), kLocked) << "the recipe of a later rank is not";
}

TEST_F(TownPanelsTest, FairHintsStayHiddenUntilOpenAndTheRevealCannotBeCutShort) {
    // Only the main hint is opened, and before setup(); the other hint has to stay masked in the
    // same window.
    SaveTown()->setHintOpenFlagMain(kVillage, true);
    auto* window = engine::create<CTownFairWindow>();
    ASSERT_NE(window, nullptr);
    // The window takes itself off the scene when it closes, and this reference keeps it alive for
    // the parent() check afterwards.
    engine::Ref<CTownFairWindow> keepWindow(window);
    window->setup(base(kVillage), CTownFairWindow::TownFairKindBattle);
    scene->addChild(window);
    window->show(nullptr);
    seconds(0.5f);
    ASSERT_EQ(layoutFaults(), "");
    shoot("CTownFairWindow");
    EXPECT_NE(window->layer()->hintLabel(true)->string(), CTownFairWindowLayer::kHidden);
    EXPECT_EQ(window->layer()->hintLabel(false)->string(), CTownFairWindowLayer::kHidden);
    ASSERT_EQ(window->layer()->mpInfoLayer->childCount(), 1u);
    auto* panel = dynamic_cast<CVillageInformationCell*>(window->layer()->mpInfoLayer->children()[0].get());
    ASSERT_NE(panel, nullptr) << "a village's panel";
    EXPECT_FALSE(panel->node()->mpFairButton->isVisible());
    window->onCloseButtonPushed();
    seconds(0.5f);
    EXPECT_EQ(window->parent(), nullptr);

    bool closed = false;
    auto* reveal = engine::create<CTownFairWindow>();
    engine::Ref<CTownFairWindow> keep(reveal);
    // Set up while the second hint's flag is still off, then shown with the flag on: that order is
    // what this reveal starts from.
    reveal->setup(base(kVillage), CTownFairWindow::TownFairKindHint, false);
    SaveTown()->setHintOpenFlagSub(kVillage, true);  // the opener sets the flag once the window is set up
    scene->addChild(reveal);
    reveal->show([&closed] { closed = true; });
    // One second in, a push on the close button and a tap both come during the reveal. At 1.3 s
    // the callback must still not have run; at 1.9 s the reveal is over and the next push closes
    // the window within 0.3 s.
    seconds(1);
    reveal->onCloseButtonPushed();
    tap({20, 20});
    seconds(0.3f);
    EXPECT_FALSE(closed) << "closed during the reveal";
    seconds(0.6f);
    // A half-revealed text would already differ from kHidden, so the check looks for any question
    // mark that is left.
    EXPECT_EQ(reveal->layer()->hintLabel(false)->string().find("？"), std::string::npos);
    reveal->onCloseButtonPushed();
    seconds(0.3f);
    EXPECT_TRUE(closed);
}

TEST_F(TownPanelsTest, TheWorldListShowsOnlyReachedBasesOfTheChosenTab) {
    // Two towns and one village are reached, so the town tab must list 2 bases and the village tab
    // 1.
    for (unsigned id : {kTown, 2u, kVillage}) SaveTown()->setArrivedFlag(id, true);
    auto* window = engine::create<CWorldInfoListWindow>();
    ASSERT_NE(window, nullptr);
    window->setup();
    scene->addChild(window);
    window->show(true);
    seconds(0.5f);
    ASSERT_EQ(layoutFaults(), "");
    shoot("CWorldInfoListWindow");
    CWorldInfoListWindowLayer* layer = window->layer();
    ASSERT_EQ(layer->bases().size(), 2u);
    EXPECT_EQ(layer->bases()[0].getID(), kTown);
    // The tab buttons are tagged with the kind they select.
    auto* townTab = layer->mpTabNode->childByTag<engine::ControlButton>(CTownData::KindTown);
    auto* villageTab = layer->mpTabNode->childByTag<engine::ControlButton>(CTownData::KindVillage);
    // The tab of the kind shown reads as chosen: its picture is the brighter one.
    auto bright = [](engine::ControlButton* tab) { return tab->backgroundSprite(tab->state())->color().r; };
    EXPECT_FALSE(townTab->isEnabled());
    EXPECT_TRUE(villageTab->isEnabled());
    // The chosen tab is the disabled one, so each tab is compared by the picture of the state it
    // is in at that moment. The red channel alone stands for brightness.
    EXPECT_GT(bright(townTab), bright(villageTab));
    // Setting the layer up again with another kind is what switches the list; the same window and
    // the same tab buttons are then checked the other way round.
    layer->setup(CTownData::KindVillage);
    ASSERT_EQ(layer->bases().size(), 1u);
    EXPECT_EQ(layer->bases()[0].getID(), kVillage);
    EXPECT_TRUE(townTab->isEnabled());
    EXPECT_GT(bright(villageTab), bright(townTab));
    // The table has to follow the rebuilt list, or it would still offer rows for bases that are
    // gone.
    EXPECT_EQ(layer->table()->numberOfCells(), 1u);
}

}  // namespace
