/*
 * Checks the gallery of stills: how its thumbnails are laid out, which touches open a still full
 * screen, and which must not. A still is unlocked by marking its key talk as played, which the
 * tests do before they open the gallery. Touches go through the director's event dispatcher, and a
 * still counts as open when a CStillViewer hangs directly under the running scene.
 */
#include <gtest/gtest.h>

#include "Classes/cockpit/CockpitFixture.h"
#include "Classes/database/CDatabase.h"
#include "Classes/scenes/gallery/CStillListButton.h"
#include "Classes/scenes/gallery/CStillListWindow.h"
#include "engine/ui/ScrollView.h"

namespace {

class StillListWindowTest : public cockpit_testing::CockpitTest {
protected:
    CStillListWindow* open() { return openWindow<CStillListWindow>(); }
    static glm::vec2 centreOf(CStillListButton& button) { return button.convertToWorldSpace({0, 0}); }
    // Looks only at direct children of the running scene; null means that no still is open.
    CStillViewer* viewer() const {
        for (const auto& child : director.runningScene()->children())
            if (auto* found = dynamic_cast<CStillViewer*>(child.get())) return found;
        return nullptr;
    }
    // The index follows the order of the memorial table, which the tests also use for buttonAt. An
    // index past the end throws.
    void unlock(unsigned index) {
        SaveTalk()->setPlayed(DatabaseMemorial()->getAllData().at(index).getKeyTalkID(), true);
    }
};

TEST_F(StillListWindowTest, TwelveStillsMakeSixRowsFromTheTop) {
    auto* window = open();
    engine::ScrollView* view = window->layer()->getScrollView();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(DatabaseMemorial()->getAllData().size(), 12u);
    // Two stills share a row, so 12 make six rows 160 apart, which is 960 within a container 1000
    // high. The first row lies at 910 and the third still, which starts the second row, at 750.
    EXPECT_FLOAT_EQ(view->containerSize().y, 1000);
    EXPECT_EQ(view->contentOffset(), view->minContainerOffset());
    CStillListButton* first = window->layer()->buttonAt(0);
    CStillListButton* second = window->layer()->buttonAt(1);
    CStillListButton* third = window->layer()->buttonAt(2);
    EXPECT_FLOAT_EQ(second->x() - first->x(), 250);
    EXPECT_FLOAT_EQ(first->y() - third->y(), 160);
    EXPECT_FLOAT_EQ(first->y(), 910);
}

TEST_F(StillListWindowTest, AnUnlockedStillOpensFullScreenAndATapAnywhereClosesIt) {
    unlock(0);
    auto* window = open();
    CStillListButton& first = *window->layer()->buttonAt(0);
    EXPECT_TRUE(first.isEnabled());
    auto& input = director.eventDispatcher();
    // Press and release are sent separately, so that the cover can be checked while the finger is
    // down.
    input.touchBegan(1, centreOf(first));
    EXPECT_TRUE(first.node()->mpCover->isVisible());
    input.touchEnded(1, centreOf(first));
    EXPECT_FALSE(first.node()->mpCover->isVisible());
    ASSERT_NE(viewer(), nullptr);
    frames(2);
    EXPECT_TRUE(viewer()->isShown());
    tap({20, 20});
    EXPECT_EQ(viewer(), nullptr);
    // The gallery stays open beneath.
    EXPECT_TRUE(window->isActive());
}

TEST_F(StillListWindowTest, ALockedStillNeitherLightsNorOpensAndADragCancelsATap) {
    unlock(0);
    auto* window = open();
    CStillListButton& locked = *window->layer()->buttonAt(1);
    EXPECT_FALSE(locked.isEnabled());
    auto& input = director.eventDispatcher();
    input.touchBegan(1, centreOf(locked));
    EXPECT_FALSE(locked.node()->mpCover->isVisible());
    input.touchEnded(1, centreOf(locked));
    EXPECT_EQ(viewer(), nullptr);

    CStillListButton& first = *window->layer()->buttonAt(0);
    const glm::vec2 at = centreOf(first);
    input.touchBegan(1, at);
    // A move of 10 is enough to count as a drag: the cover goes off at once, and the release opens
    // nothing.
    input.touchMoved(1, at + glm::vec2{0, 10});
    EXPECT_FALSE(first.node()->mpCover->isVisible());
    input.touchEnded(1, at + glm::vec2{0, 10});
    EXPECT_EQ(viewer(), nullptr);
}

TEST_F(StillListWindowTest, AThumbnailScrolledOutOfViewTakesNoTap) {
    // Every still is unlocked, so a tap that reached any thumbnail would open a viewer and could
    // not go unnoticed.
    for (unsigned index = 0; index < 12; ++index) unlock(index);
    auto* window = open();
    engine::ScrollView* view = window->layer()->getScrollView();
    // Scrolled to the end, the first row lies above the list, under the ribbon and beyond the panel.
    view->setContentOffset(view->maxContainerOffset(), false);
    frames(1);
    CStillListButton& first = *window->layer()->buttonAt(0);
    // Makes sure that the scrolling really took the thumbnail out of view; otherwise the tap would
    // test nothing.
    ASSERT_FALSE(view->viewContains(centreOf(first)));
    tap(centreOf(first));
    EXPECT_EQ(viewer(), nullptr);
}

TEST_F(StillListWindowTest, NothingOpensWhileTheGalleryOpensOrCloses) {
    unlock(0);
    // Built by hand instead of through open, so that the tap arrives one frame after show, while
    // the gallery is still opening.
    auto* window = engine::create<CStillListWindow>();
    bar->getWindowNode()->addChild(window);
    window->show(true);
    frames(1);
    tap(centreOf(*window->layer()->buttonAt(0)));
    EXPECT_EQ(viewer(), nullptr);
}

TEST_F(StillListWindowTest, ShotOfTheGallery) {
    furnishScene();
    unlock(0);
    // Unlocking two of the twelve puts both open and locked thumbnails in the picture.
    unlock(3);
    auto* window = open();
    shoot("still_list");
    tap(centreOf(*window->layer()->buttonAt(0)));
    frames(2);
    shoot("still_open");
}

}  // namespace
