/*
 * Opens the base picker and the ingredient picker directly on the cockpit bar, without the
 * workbench, and checks which tabs and rows they offer. The same ingredient window serves as a
 * chooser and as a book, and its kind decides whether locked ingredients are listed and whether a
 * row can be chosen. What is usable follows the fan ranks in the save data, and how the window
 * closes follows the tutorial flags, so tests set these before they open a window.
 */
#include <gtest/gtest.h>

#include <functional>

#include "Classes/cockpit/CockpitFixture.h"
#include "Classes/cockpit/book/CBookWindow.h"
#include "Classes/database/CDatabase.h"
#include "Classes/scenes/development/CBasicStuffWindow.h"
#include "Classes/scenes/development/CNeoStuffWindow.h"
#include "engine/text/Label.h"
#include "engine/ui/ControlButton.h"

namespace {

constexpr int kOpenFrames = 12;

class StuffPickerTest : public cockpit_testing::CockpitTest {
protected:
    void SetUp() override {
        CockpitTest::SetUp();
        for (const char* atlas : {"stuffAtlas", "foodAtlas"}) engine::SpriteFrameCache::instance().addAtlas(atlas);
        finishTutorials(true);
    }
    // Passing false puts the save data back into the story, where the ingredient picker follows
    // stricter rules. SetUp passes true, so tests start past it.
    static void finishTutorials(bool finished) {
        for (unsigned tutorial = 1; tutorial < CSavedataUser::kTutorialCount; ++tutorial)
            SaveUser()->setTutorialFinished(tutorial, finished);
    }
    // Expects a window that has already been set up. Returns it with its own type, so callers can
    // reach its layer at once.
    template <class Window>
    Window* show(Window* window) {
        bar->getWindowNode()->addChild(window);
        window->show(true);
        frames(kOpenFrames);
        EXPECT_EQ(layoutFaults(), "");
        return window;
    }
    CBasicStuffWindow* basic(ShopCategory category, bool all) {
        auto* window = engine::create<CBasicStuffWindow>();
        window->setup(category, all);
        return show(window);
    }
    CNeoStuffWindow* neo(CNeoStuffWindow::Kind kind) {
        auto* window = engine::create<CNeoStuffWindow>();
        window->setup(kind);
        return show(window);
    }
    // Compares addresses only and never looks into the window, so it can be asked about one that
    // has already been closed and removed.
    bool isOpen(engine::Node* window) const {
        for (const auto& child : bar->getWindowNode()->children())
            if (child.get() == window) return true;
        return false;
    }
    // The vegetable that needs the highest fan rank, with its town below that rank.
    static CNeoStuffData lockedVegetable() {
        // The comparison is strict, so among equals the first one stays. If the highest required
        // rank is 4, the town is set to 3, one short of unlocking it. The subtraction relies on
        // some vegetable needing a rank above 0.
        CNeoStuffData found;
        for (const auto& stuff : DatabaseNeoStuff()->getDataWithCategory(CNeoStuffData::CategoryVegetable))
            if (stuff.getRequiredFanRank() > found.getRequiredFanRank()) found = stuff;
        SaveTown()->setFanRank(found.getTownID(), found.getRequiredFanRank() - 1);
        return found;
    }
};

TEST_F(StuffPickerTest, TheBasePickerOffersOtherShopsOnlyInFreeDevelopment) {
    struct Case {
        bool all;
        int visibleTabs;
    };
    // For shop 3 the restricted picker shows one tab and enables none. In free development all six
    // show, and only the tab of the current shop is disabled.
    for (const auto& test : {Case{false, 1}, Case{true, 6}}) {
        auto* window = basic(ShopCategory(3), test.all);
        auto* tabs = window->layer()->mpCategoryNode;
        int visible = 0;
        for (int tag = 1; tag <= 6; ++tag) {
            auto* tab = tabs->childByTag<engine::ControlButton>(tag);
            visible += tab->isVisible() ? 1 : 0;
            EXPECT_EQ(tab->isEnabled(), test.all && tag != 3) << "tab " << tag;
        }
        EXPECT_EQ(visible, test.visibleTabs);
        for (const auto& stuff : window->layer()->stuffs()) EXPECT_EQ(stuff.getCategory(), ShopCategory(3));
        // The window is closed before the next case, so that two pickers never lie over each other
        // during the layout check.
        window->dismiss(false);
        frames(2);
    }
    // With no base chosen in free development the picker opens on the first shop.
    EXPECT_EQ(basic(ShopCategoryNone, true)->layer()->getCategory(), ShopCategory(1));
}

TEST_F(StuffPickerTest, TheChoosingKindListsOnlyUsableIngredientsAndTheBookShowsTheRestLocked) {
    const CNeoStuffData locked = lockedVegetable();
    auto* choosing = neo(CNeoStuffWindow::KindChoose);
    // Only the absence of the locked vegetable is checked here. The book below must list the same
    // one, which shows that the kind of window makes the difference.
    for (const auto& stuff : choosing->layer()->stuffs()) EXPECT_NE(stuff.getID(), locked.getID());
    choosing->dismiss(false);
    frames(2);

    auto* book = neo(CNeoStuffWindow::KindBook);
    const auto& rows = book->layer()->stuffs();
    const auto at = std::ranges::find(rows, locked.getID(), &CNeoStuffData::getID) - rows.begin();
    ASSERT_LT(at, long(rows.size()));
    EXPECT_TRUE(std::ranges::is_sorted(rows, {}, &CNeoStuffData::getNo));
    auto* list = book->layer()->mpTableView;
    // The list starts at its minimum offset, and each row moves it by 120, so row 5 needs 600
    // more. This brings the locked row into view before its node is asked for.
    list->setContentOffset(list->minContainerOffset() + glm::vec2(0, 120.0f * float(at)));
    frames(2);
    auto* row = book->layer()->row(std::size_t(at));
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->isLocked());
    EXPECT_EQ(row->mpNameLabel->string(), "？？？");
    EXPECT_EQ(row->mpTextLabel->string(), "まだ使えません。");
    // No row of the book can be chosen.
    for (const auto& stuff : rows) EXPECT_FALSE(book->layer()->isChoosable(stuff));
}

TEST_F(StuffPickerTest, ClosingReportsNothingAndDuringTheStoryOnlyAChoiceCloses) {
    bool reported = false;
    auto* window = neo(CNeoStuffWindow::KindChoose);
    window->selectCallback = [&](const CNeoStuffData&) { reported = true; };
    // The point lies near the corner of the screen, beside the panel.
    tap({4, 4});
    frames(kOpenFrames);
    EXPECT_FALSE(isOpen(window)) << "a tap beside the panel closes it";
    EXPECT_FALSE(reported);

    finishTutorials(false);
    window = neo(CNeoStuffWindow::KindChoose);
    tap({4, 4});
    frames(kOpenFrames);
    EXPECT_TRUE(isOpen(window)) << "the story tutorial waits for a choice";
    // During the story a single ingredient, ID 37, can be chosen, and every other listed row must
    // refuse.
    for (const auto& stuff : window->layer()->stuffs())
        EXPECT_EQ(window->layer()->isChoosable(stuff), stuff.getID() == 37u) << stuff.getName();
}

TEST_F(StuffPickerTest, TheBooksIngredientButtonOpensTheIngredientBook) {
    auto* book = engine::create<CBookWindow>();
    book->setup();
    show(book);
    book->onStuffButtonPushed();
    frames(kOpenFrames);
    CNeoStuffWindow* opened = nullptr;
    std::function<void(engine::Node&)> walk = [&](engine::Node& node) {
        if (auto* found = dynamic_cast<CNeoStuffWindow*>(&node)) opened = found;
        for (const auto& child : node.children()) walk(*child);
    };
    // Starts at the bar itself, so the ingredient book is found wherever beneath it the window was
    // added.
    walk(*bar);
    ASSERT_NE(opened, nullptr);
    EXPECT_TRUE(opened->isActive());
    // The count equals all vegetables in the database, so the book opens on that category and
    // leaves out none that are still locked.
    EXPECT_EQ(opened->layer()->stuffs().size(),
              DatabaseNeoStuff()->getDataWithCategory(CNeoStuffData::CategoryVegetable).size());
}

}  // namespace
