/*
 * Plays the development workbench through its own handlers: a test opens the scene for a target
 * dish or for free development, fills the slots through their pickers, and then reads the make
 * button, the message windows or the running scene. Handlers are called directly instead of
 * sending touches, and frames are run after each step so that scene changes and windows can
 * settle. Usable ingredients, developed dishes and opened answers all come from the shared save
 * data, which a test prepares before it opens the scene. Windows are found by searching the node
 * tree of the running scene.
 */
#include <gtest/gtest.h>

#include <functional>

#include "Classes/cockpit/CockpitFixture.h"
#include "Classes/common/window/CMessageWindow.h"
#include "Classes/database/CDatabase.h"
#include "Classes/scenes/cooking/CCookingScene.h"
#include "Classes/scenes/development/CBasicStuffWindow.h"
#include "Classes/scenes/development/CDevelopmentScene.h"
#include "Classes/scenes/development/CNeoStuffWindow.h"
#include "engine/text/Label.h"
#include "engine/ui/ControlButton.h"

namespace {

using State = CSavedataFood::Unit::State;

// The two dishes are picked for the size of their recipes, one and two ingredients besides the
// base. The first test asserts those counts, so a change in the database shows up there.
constexpr unsigned kOneIngredientDish = 101;
constexpr unsigned kTwoIngredientDish = 111;
constexpr int kSettleFrames = 20;

// The workbench over a running stall-like scene, past every tutorial.
class DevelopmentTest : public cockpit_testing::CockpitTest {
protected:
    void SetUp() override {
        CockpitTest::SetUp();
        for (const char* atlas : {"stuffAtlas", "foodAtlas"}) engine::SpriteFrameCache::instance().addAtlas(atlas);
        // Tutorial numbers start at 1 and stay below kTutorialCount.
        for (unsigned tutorial = 1; tutorial < CSavedataUser::kTutorialCount; ++tutorial)
            SaveUser()->setTutorialFinished(tutorial, true);
    }
    // Target 0 opens free development, any other number the recipe of that dish. The new scene
    // replaces the running one, so a pointer from an earlier call should not be used after the
    // next. The layout is checked on each opening, whatever the test is about.
    CDevelopmentScene* open(unsigned target) {
        auto* development = CDevelopmentScene::create();
        development->setup(DatabaseFood()->getDataWithID(target));
        director.replaceScene(development);
        frames(kSettleFrames);
        EXPECT_EQ(layoutFaults(), "");
        return development;
    }
    // The last window of that class anywhere on the running scene.
    template <class Window>
    static Window* openWindow() {
        // The walk goes depth first and overwrites earlier matches, so the window visited last
        // wins. The result is null when no such window is open.
        Window* found = nullptr;
        std::function<void(engine::Node&)> walk = [&](engine::Node& node) {
            if (auto* window = dynamic_cast<Window*>(&node)) found = window;
            for (const auto& child : node.children()) walk(*child);
        };
        if (auto* running = engine::Director::instance().runningScene()) walk(*running);
        return found;
    }
    // Taps a slot and chooses in its picker, as the player does.
    void chooseBasic(CDevelopmentScene& development, unsigned id) {
        // The pushed button tells the layer which slot is meant. A failed ASSERT leaves only this
        // helper, and the calling test goes on with the slot unfilled.
        auto* layer = development.getLayer();
        layer->onStuffButtonPushed(*layer->mpBasicStuffButton);
        frames(kSettleFrames);
        auto* picker = openWindow<CBasicStuffWindow>();
        ASSERT_NE(picker, nullptr);
        picker->onBasicStuffSelected(DatabaseBasicStuff()->getDataWithID(id));
        frames(kSettleFrames);
    }
    // Pushes the button of an ingredient slot and returns the picker that opens, or null when the
    // slot has no button or no picker is found. A filled slot is emptied by the same push, so this
    // also serves to clear one.
    CNeoStuffWindow* tapNeoSlot(CDevelopmentScene& development, int slot) {
        auto* layer = development.getLayer();
        engine::ControlButton* button = nullptr;
        // The button is not a named member, so it is looked for among the children of the slot
        // node; the last one found is used.
        for (const auto& child : layer->mpStuffNode->childByTag(slot)->children())
            if (auto* found = dynamic_cast<engine::ControlButton*>(child.get())) button = found;
        if (!button) return nullptr;
        layer->onStuffButtonPushed(*button);
        frames(kSettleFrames);
        return openWindow<CNeoStuffWindow>();
    }
    void chooseNeo(CDevelopmentScene& development, int slot, unsigned id) {
        auto* picker = tapNeoSlot(development, slot);
        ASSERT_NE(picker, nullptr);
        picker->onNeoStuffSelected(DatabaseNeoStuff()->getDataWithID(id));
        frames(kSettleFrames);
    }
    static bool makeEnabled(CDevelopmentScene& development) {
        return development.getLayer()->mpMakeButton->isEnabled();
    }
    // Gives an empty string both when no message window is open and when it has no title label, so
    // comparing with "" means that no titled message shows.
    static std::string messageTitle() {
        auto* message = openWindow<CMessageWindow>();
        return message && message->layer()->mpTitleLabel ? message->layer()->mpTitleLabel->string() : "";
    }
    // Raises the fan rank of each ingredient's town to just what the ingredient requires.
    // Usability is asked afresh for every ID, after the ranks set for earlier ones, so an
    // ingredient that is already available leaves its town's rank alone. ID 0 means no ingredient
    // and is skipped.
    void makeUsable(const CFoodData& food) {
        for (unsigned id : food.getNeoStuffIDs()) {
            const CNeoStuffData stuff = DatabaseNeoStuff()->getDataWithID(id);
            if (id != 0 && !Savedata()->isStuffUsable(id))
                SaveTown()->setFanRank(stuff.getTownID(), stuff.getRequiredFanRank());
        }
    }
};

TEST_F(DevelopmentTest, MakeWaitsForTheIngredientsTheTargetNeeds) {
    const CFoodData one = DatabaseFood()->getDataWithID(kOneIngredientDish);
    const CFoodData two = DatabaseFood()->getDataWithID(kTwoIngredientDish);
    ASSERT_EQ(one.getNeoStuffCount(), 1u);
    ASSERT_EQ(two.getNeoStuffCount(), 2u);
    makeUsable(two);
    struct Case {
        unsigned target;  // 0: free development
        unsigned basic;
        std::vector<unsigned> neos;
        bool enabled;
    };
    // Free development needs a base and at least one ingredient, and either alone keeps the button
    // off. A target asks for its full recipe: dish 111 with one of its two ingredients stays
    // disabled, and with both it is enabled.
    const Case cases[] = {
        {0, one.getBasicStuffID(), {}, false},
        {0, one.getBasicStuffID(), {one.getNeoStuffIDs()[0]}, true},
        {0, 0, {one.getNeoStuffIDs()[0]}, false},
        {kOneIngredientDish, one.getBasicStuffID(), {one.getNeoStuffIDs()[0]}, true},
        {kTwoIngredientDish, two.getBasicStuffID(), {two.getNeoStuffIDs()[0]}, false},
        {kTwoIngredientDish, two.getBasicStuffID(), {two.getNeoStuffIDs()[0], two.getNeoStuffIDs()[1]}, true},
    };
    for (const auto& test : cases) {
        auto* development = open(test.target);
        if (test.basic != 0) chooseBasic(*development, test.basic);
        // Relies on the ingredient slots having consecutive tags: neos[0] goes to SlotNeo1 and
        // neos[1] to the tag after it.
        for (std::size_t slot = 0; slot < test.neos.size(); ++slot)
            chooseNeo(*development, CDevelopmentLayer::SlotNeo1 + int(slot), test.neos[slot]);
        EXPECT_EQ(makeEnabled(*development), test.enabled)
            << "target " << test.target << " with " << test.neos.size() << " ingredients";
    }
    auto* development = open(kOneIngredientDish);
    EXPECT_FALSE(development->getLayer()->mpStuffNode->childByTag(CDevelopmentLayer::SlotNeo2)->isVisible())
        << "a one-ingredient recipe has no third slot";
}

TEST_F(DevelopmentTest, TappingAFilledSlotEmptiesItAndThePickerGreysWhatTheOtherSlotHolds) {
    const CFoodData two = DatabaseFood()->getDataWithID(kTwoIngredientDish);
    makeUsable(two);
    auto* development = open(0);
    chooseBasic(*development, two.getBasicStuffID());
    chooseNeo(*development, CDevelopmentLayer::SlotNeo1, two.getNeoStuffIDs()[0]);
    ASSERT_TRUE(makeEnabled(*development));

    // Slot 2 again: it is empty at once, and stays so when its picker closes without a choice.
    auto* picker = tapNeoSlot(*development, CDevelopmentLayer::SlotNeo1);
    ASSERT_NE(picker, nullptr);
    // SlotNeo1 is index 0 of neoStuffs, and ID 0 marks an empty slot.
    EXPECT_EQ(development->getLayer()->getComboUnit().neoStuffs[0].getID(), 0u);
    EXPECT_FALSE(makeEnabled(*development));
    picker->onCloseButtonPushed();
    frames(kSettleFrames);
    EXPECT_EQ(openWindow<CNeoStuffWindow>(), nullptr);
    EXPECT_FALSE(makeEnabled(*development));

    // With slot 2 filled, the picker of slot 3 lists slot 2's ingredient but will not let it be chosen.
    chooseNeo(*development, CDevelopmentLayer::SlotNeo1, two.getNeoStuffIDs()[0]);
    picker = tapNeoSlot(*development, CDevelopmentLayer::SlotNeo2);
    ASSERT_NE(picker, nullptr);
    const CNeoStuffData held = DatabaseNeoStuff()->getDataWithID(two.getNeoStuffIDs()[0]);
    // The list follows the category given to setup, so the picker is turned to the held
    // ingredient's category before it is searched for. The rows are read only after this call.
    picker->layer()->setup(CNeoStuffWindow::KindChoose, held.getCategory());
    const auto& rows = picker->layer()->stuffs();
    const auto at = std::ranges::find(rows, held.getID(), &CNeoStuffData::getID);
    ASSERT_NE(at, rows.end()) << "listed";
    EXPECT_FALSE(picker->layer()->isChoosable(*at));
    // The row node may be absent, and then the greyed look is not checked; isChoosable above has
    // already tested the rule itself.
    if (auto* row = picker->layer()->row(std::size_t(at - rows.begin()))) {
        EXPECT_FALSE(row->isEnabled());
        EXPECT_TRUE(row->mpCover->isVisible()) << "greyed";
    }
}

// The kind tabs along the picker's top all stand clear of its close button, which would otherwise take taps meant
// for the last tab.
TEST_F(DevelopmentTest, ThePickersKindTabsStandClearOfItsCloseButton) {
    auto* development = open(0);
    auto* picker = tapNeoSlot(*development, CDevelopmentLayer::SlotNeo1);
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(picker->layer()->getCloseButton() && picker->layer()->mpCategoryNode);
    // Converts two opposite corners instead of adding the size to the position, so the scale of
    // the parents is included. The box is right only for nodes that are neither rotated nor
    // mirrored.
    const auto worldBox = [](const engine::Node& node) {
        const glm::vec2 low = node.convertToWorldSpace({0, 0}), high = node.convertToWorldSpace(node.contentSize());
        return engine::Rect{low.x, low.y, high.x - low.x, high.y - low.y};
    };
    const engine::Rect close = worldBox(*picker->layer()->getCloseButton());
    std::size_t tabs = 0;
    for (const auto& child : picker->layer()->mpCategoryNode->children()) {
        const engine::Rect tab = worldBox(*child);
        ++tabs;
        // Two boxes overlap when their spans overlap on both axes. The comparisons are strict, so
        // touching edges pass: a tab from 440 to 500 beside a button from 500 to 560 is clear,
        // since 500 < 500 is false.
        EXPECT_FALSE(close.x < tab.x + tab.width && tab.x < close.x + close.width && close.y < tab.y + tab.height &&
                     tab.y < close.y + close.height)
            << "tab " << child->tag();
    }
    // Guards the loop above, which would pass without checking anything if the node had no tabs.
    EXPECT_EQ(tabs, 4u);
}

TEST_F(DevelopmentTest, AnOpenedAnswerFillsTheWorkbench) {
    const CFoodData two = DatabaseFood()->getDataWithID(kTwoIngredientDish);
    // Set before the scene is opened, because the slots are expected to be filled without a single
    // push.
    SaveFood()->setAnswerOpened(kTwoIngredientDish, true);
    auto* development = open(kTwoIngredientDish);
    const CComboUnit& combo = development->getLayer()->getComboUnit();
    EXPECT_EQ(combo.basicStuff.getID(), two.getBasicStuffID());
    EXPECT_EQ(combo.neoStuffIDs(), two.getNeoStuffIDs());
    EXPECT_TRUE(makeEnabled(*development));
}

TEST_F(DevelopmentTest, AnAlreadyDevelopedDishIsConfirmedFirstAndCookedOnlyOnRequest) {
    const CFoodData one = DatabaseFood()->getDataWithID(kOneIngredientDish);
    SaveFood()->setState(kOneIngredientDish, State::Developed);
    auto* development = open(0);
    chooseBasic(*development, one.getBasicStuffID());
    chooseNeo(*development, CDevelopmentLayer::SlotNeo1, one.getNeoStuffIDs()[0]);
    // Calls the scene's handler with the layer's current combination, so the enabled state of the
    // make button plays no part here.
    development->onMakeButtonPushed(development->getLayer()->getComboUnit());
    frames(kSettleFrames);
    EXPECT_EQ(messageTitle(), "【確認】");
    auto* confirm = openWindow<CMessageWindow>();
    ASSERT_NE(confirm, nullptr);
    confirm->onCloseButtonPushed();
    frames(kSettleFrames);
    EXPECT_EQ(CBaseScene::getCurrentScene(), development) << "やめとく keeps the workbench";

    // The combination is still on the workbench after the refusal, so the second attempt needs no
    // new choices. This time the added button is pushed, which accepts.
    development->onMakeButtonPushed(development->getLayer()->getComboUnit());
    frames(kSettleFrames);
    confirm = openWindow<CMessageWindow>();
    ASSERT_NE(confirm, nullptr);
    confirm->onAddedButtonPushed();
    frames(kSettleFrames);
    EXPECT_NE(dynamic_cast<CCookingScene*>(director.runningScene()), nullptr) << "それでも作る cooks it";
}

TEST_F(DevelopmentTest, APartnersDishWaitsForThePartnerInEitherKindOfDevelopment) {
    CFoodData partnered;
    // Takes the first dish that has a second taste text and whose category has no partner enabled
    // yet. If there is none, partnered keeps ID 0 and the assertion below stops the test.
    for (const CFoodData& food : DatabaseFood()->getAllData())
        if (!food.getTasteText2().empty() && !Savedata()->isChefPartnerEnabled(food.getCategory())) {
            partnered = food;
            break;
        }
    ASSERT_NE(partnered.getID(), 0u);
    makeUsable(partnered);
    // The same dish is tried in free development and as the target. Both must show the notice and
    // leave the workbench running.
    for (unsigned target : {0u, partnered.getID()}) {
        auto* development = open(target);
        chooseBasic(*development, partnered.getBasicStuffID());
        for (unsigned n = 0; n < partnered.getNeoStuffCount(); ++n)
            chooseNeo(*development, CDevelopmentLayer::SlotNeo1 + int(n), partnered.getNeoStuffIDs()[n]);
        development->onMakeButtonPushed(development->getLayer()->getComboUnit());
        frames(kSettleFrames);
        EXPECT_EQ(messageTitle(), "【ちょっと待って！】") << "target " << target;
        EXPECT_EQ(director.runningScene(), development);
    }
}

TEST_F(DevelopmentTest, EnteringTellsWhenNothingMoreCanBeDevelopedYet) {
    // Whatever the usable ingredients make is developed; the rest waits for ingredients, or is developed too.
    for (bool rest : {false, true}) {
        for (const CFoodData& food : DatabaseFood()->getAllData()) {
            // A dish that is already visible counts as ready too, so the first pass locks only
            // what is neither visible nor ready to open. In the second pass rest alone decides,
            // and every dish becomes developed.
            const bool ready = Savedata()->isFoodReadyToOpen(food.getID()) || SaveFood()->isVisible(food.getID());
            SaveFood()->setState(food.getID(), ready || rest ? State::Developed : State::Locked);
        }
        open(0);
        // The notice is due only while locked dishes remain. With everything developed no message
        // may open, which messageTitle reports as an empty string.
        EXPECT_EQ(messageTitle(), rest ? "" : "【お知らせ】");
    }
}

}  // namespace
