/*
 * Enters the store and checks which entries, badges, tabs and tutorial cards appear as the save
 * data changes. The inherited SetUp marks the store's tutorials as finished, so a test about one
 * of them clears its flag before calling open(). From there the tests use the menu and back
 * handlers and wait out the slides before looking. The store pointer set by open() is what the
 * helpers here search.
 */
#include <gtest/gtest.h>

#include "Classes/common/tutorial/CTutorialWindow.h"
#include "Classes/scenes/store/CStoreCarLayer.h"
#include "Classes/scenes/store/CStoreEquipmentLayer.h"
#include "Classes/scenes/store/CStoreJobLayer.h"
#include "StoreFixture.h"
#include "engine/render/Sprite.h"
#include "engine/ui/ControlButton.h"

namespace {

using namespace store_testing;

class StoreSceneTest : public StoreTest {
protected:
    // Finds a card among the store's direct children, the first if there are several, and gives
    // null when none is up.
    CTutorialWindow* cardOnScreen() const {
        for (auto& child : store->children())
            if (auto* card = dynamic_cast<CTutorialWindow*>(child.get())) return card;
        return nullptr;
    }
    // Goes from the menu to the entry tagged with its kind, then to the part inside it. Neither
    // step is checked for null, so both tags must exist in the layout.
    engine::Node* entry(int kind, int part) const {
        return store->getLayer()->mpMenuNode->childByTag(kind)->childByTag(part);
    }
};

TEST_F(StoreSceneTest, BeforeTheStoryTutorialOnlyTheUpgradeEntryShows) {
    SaveUser()->setTutorialFinished(CSavedataUtility::TutorialStory, false);
    open();
    EXPECT_EQ(layoutFaults(), "");
    EXPECT_TRUE(entry(CStoreScene::MenuKindUpgrade, CStoreLayer::kEntryButtonTag)->isVisible());
    EXPECT_FALSE(entry(CStoreScene::MenuKindJob, CStoreLayer::kEntryButtonTag)->isVisible());
    EXPECT_FALSE(entry(CStoreScene::MenuKindOrnament, CStoreLayer::kEntryButtonTag)->isVisible());
    EXPECT_FALSE(CStoreScene::hasNew());
}

TEST_F(StoreSceneTest, TheSaleMarkShowsWhileAnUnownedJobIsOnSaleBeforeTheTabOpens) {
    SaveJob()->setSaleTime(4, 600);
    open();
    EXPECT_TRUE(store->getLayer()->mpSaleIcon->isVisible());
    SaveJob()->setSaleTime(4, 0);
    // The sale has ended in the save data alone; setting the menu up again makes the mark follow.
    store->getLayer()->setupMenu();
    EXPECT_FALSE(store->getLayer()->mpSaleIcon->isVisible());
}

TEST_F(StoreSceneTest, OpenedOnTheJobTabItIsThereAtOnceWithoutTutorialAndBackLeavesTheStore) {
    SaveUser()->setTutorialFinished(CStoreScene::TutorialJob, false);
    // The position is taken right after opening, so a board still on its way would stand elsewhere
    // a second later.
    const glm::vec2 board = [&] {
        open(CStoreScene::MenuKindJob);
        return store->getLayer()->mpTitleBoard->position();
    }();
    auto* jobs = tab<CStoreJobLayer>();
    ASSERT_NE(jobs, nullptr);
    EXPECT_EQ(jobs->position(), glm::vec2(0, 0));
    EXPECT_FALSE(store->getLayer()->mpMenuNode->isVisible());
    seconds(1);
    EXPECT_EQ(store->getLayer()->mpTitleBoard->position(), board) << "the board does not drop";
    // Opening straight on the tab must not use up its tutorial, which stays due for a later visit.
    EXPECT_FALSE(SaveUser()->getTutorialFinished(CStoreScene::TutorialJob));
    // With no menu to return to, back leaves the store from here, unlike after a tab opened from
    // the menu.
    store->getLayer()->onBackButtonPushed();
    seconds(1);
    // The store is compared by address and not used, since it may be gone by now.
    EXPECT_NE(dynamic_cast<CBaseScene*>(director.runningScene()), store);
}

TEST_F(StoreSceneTest, ATabOpensOnceAndBackClearsItsBadge) {
    open();
    auto* layer = store->getLayer();
    EXPECT_TRUE(entry(CStoreScene::MenuKindUpgrade, CStoreLayer::kEntryBadgeTag)->isVisible());
    store->onMenuButtonPushed(CStoreScene::MenuKindUpgrade);
    // The tab is already current while it still slides in, which is what lets the attempts below
    // be refused.
    auto* first = layer->getCurrentTab();
    ASSERT_NE(dynamic_cast<CStoreCarLayer*>(first), nullptr);
    // A second open during the slide, by code or by a touch on the sliding menu, changes nothing.
    store->changeStoreMenu(CStoreScene::MenuKindJob, true);
    // Touches the menu while it is moving, where an entry could still be hit.
    tap({320, 470});
    seconds(0.5f);
    EXPECT_EQ(layer->getCurrentTab(), first);
    EXPECT_FALSE(layer->mpMenuNode->isVisible());
    EXPECT_TRUE(layer->mpTitle->isVisible());

    layer->onBackButtonPushed();
    seconds(0.5f);
    EXPECT_EQ(layer->getCurrentTab(), nullptr);
    EXPECT_TRUE(layer->mpMenuNode->isVisible());
    EXPECT_EQ(layer->mpMenuNode->position(), glm::vec2(0, 0));
    EXPECT_FALSE(layer->mpTitle->isVisible());
    // The visit clears the mark in the save data too, so the badge stays away when the menu is set
    // up again.
    EXPECT_FALSE(SaveUpgrade()->getNew());
    EXPECT_FALSE(entry(CStoreScene::MenuKindUpgrade, CStoreLayer::kEntryBadgeTag)->isVisible());
}

TEST_F(StoreSceneTest, TheFirstOrnamentVisitShowsItsTutorialThenBothCards) {
    SaveUser()->setTutorialFinished(CStoreScene::TutorialOrnament, false);
    open();
    store->onMenuButtonPushed(CStoreScene::MenuKindOrnament);
    seconds(0.5f);
    // The flag is already set while the cards are still waiting to be closed.
    EXPECT_TRUE(SaveUser()->getTutorialFinished(CStoreScene::TutorialOrnament));
    std::vector<engine::Texture*> cards;
    // One round more than the two cards expected, so that a third would end up in the list and
    // fail the comparison.
    for (int card = 0; card < 3; ++card) {
        auto* window = cardOnScreen();
        if (!window) break;
        cards.push_back(window->layer()->mpImage->texture());
        seconds(2.5f);
        window->onCloseButtonPushed();
        seconds(0.5f);
    }
    auto& textures = engine::TextureCache::instance();
    // Compares textures from the shared cache by pointer, in the order in which the cards came up.
    EXPECT_EQ(cards, (std::vector<engine::Texture*>{textures.texture("pop_tutorial_7.png"),
                                                    textures.texture("pop_tutorial_5.png")}));

    // Not on a later visit.
    store->getLayer()->onBackButtonPushed();
    seconds(0.5f);
    store->onMenuButtonPushed(CStoreScene::MenuKindOrnament);
    seconds(0.5f);
    EXPECT_EQ(cardOnScreen(), nullptr);
}

}  // namespace
