/*
 * Opens the achievement and book windows on the fixture's bar and checks what their labels, rows
 * and tab buttons show for a given state of the save data. The tests write save data before the
 * window that should reflect it is created, since open() creates, sets up, attaches and shows a
 * window in one go. A test that needs a second window closes the first and runs the same number of
 * frames before going on. The last test saves screenshots and looks for text faults.
 */
#include <gtest/gtest.h>

#include "Classes/cockpit/achievement/CAchievementWindow.h"
#include "Classes/cockpit/book/CBookWindow.h"
#include "Classes/cockpit/food/CCookMenu.h"
#include "Classes/database/CDatabase.h"
#include "Classes/utility/CTextHelpers.h"
#include "CockpitFixture.h"
#include "engine/text/Label.h"
#include "engine/ui/ControlButton.h"

namespace {

constexpr int kOpenFrames = 12;

class CollectionWindowsTest : public cockpit_testing::CockpitTest {
protected:
    template <class Window>
    Window* open() {
        // The layout is checked right after creation, before setup() fills in data. The null check
        // is an EXPECT because gtest's ASSERT macros return without a value, which a function
        // returning a pointer does not allow.
        auto* window = engine::create<Window>();
        EXPECT_NE(window, nullptr);
        EXPECT_EQ(layoutFaults(), "");
        window->setup();
        bar->getWindowNode()->addChild(window);
        window->show(true);
        frames(kOpenFrames);
        return window;
    }
};

TEST_F(CollectionWindowsTest, SecretAchievementsAppearOnlyOnceCleared) {
    const auto secrets = DatabaseAchievement()->getSecretData();
    ASSERT_FALSE(secrets.empty());
    const unsigned secret = secrets.front().getID();
    auto listed = [&](const CAchievementWindowLayer& layer) {
        for (const auto& row : layer.rows())
            if (row.getID() == secret) return true;
        return false;
    };
    auto* window = open<CAchievementWindow>();
    EXPECT_FALSE(listed(*window->layer()));
    // Copied as a string because the label belongs to this first window, which is closed before
    // the comparison.
    const std::string before = window->layer()->mpProgressLabel->string();
    window->onCloseButtonPushed();
    frames(kOpenFrames);

    SaveAchievement()->setCleared(secret, true);
    window = open<CAchievementWindow>();
    EXPECT_TRUE(listed(*window->layer()));
    EXPECT_NE(window->layer()->mpProgressLabel->string(), before);
    // Setting the same layer up again with another filter rebuilds its rows: the secret is now
    // cleared, so it drops out of the uncleared ones.
    window->layer()->setup(CAchievementWindowLayer::NotCleared);
    EXPECT_FALSE(listed(*window->layer()));
    EXPECT_FALSE(window->layer()->mpTabNode->childByTag<engine::ControlButton>(3)->isEnabled());
}

TEST_F(CollectionWindowsTest, ProgressTextsOfUnclearedAchievements) {
    SaveShop()->setTotalSales(1234567);
    for (const CAchievementData& achievement : DatabaseAchievement()->getAllData()) {
        // The first achievement of type 13 is checked and ends the test. A table without one leads
        // to a skip, not a failure.
        if (unsigned(achievement.getType()) != 13) continue;
        EXPECT_EQ(CAchievementNode::progressText(achievement),
                  "1,234,567G/" + commaSeparatedStringWithValue(achievement.getValue1()) + "G");
        return;
    }
    GTEST_SKIP() << "no total-sales achievement in the table";
}

TEST_F(CollectionWindowsTest, TheBookShowsEachCategorysShareAndOpensTheDishList) {
    // With each bread dish developed, category 1 reaches 100% while category 2 stays at 0%, so the
    // shares are counted separately.
    for (const CFoodData& food : DatabaseFood()->getDataWithParameters(ShopCategoryBread, VisitorCategoryAny))
        SaveFood()->setState(food.getID(), CSavedataFood::Unit::Developed);
    auto* book = open<CBookWindow>();
    auto share = [&](int category) {
        return book->layer()->mpFoodNode->childByTag(category)->childByTag<engine::Label>(2)->string();
    };
    EXPECT_EQ(share(1), "100%");
    EXPECT_EQ(share(2), "0%");
    book->onFoodButtonPushed();
    frames(kOpenFrames);
    CCookMenu* picker = nullptr;
    // The dish list is added beside the book in the window node, not under it, so the search runs
    // over that node's children.
    for (const auto& child : bar->getWindowNode()->children())
        if (auto* found = dynamic_cast<CCookMenu*>(child.get())) picker = found;
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->getKind(), CookMenuKind::Book);
}

TEST_F(CollectionWindowsTest, ShotsOfTheAchievementsAndTheBook) {
    furnishScene();
    const auto all = DatabaseAchievement()->getAllData();
    // The size check comes first so that a table with fewer than three achievements is not read
    // past its end.
    for (std::size_t index = 0; index < all.size() && index < 3; ++index)
        SaveAchievement()->setCleared(all[index].getID(), true);
    auto* achievements = open<CAchievementWindow>();
    shoot("achievements");
    EXPECT_EQ(textFaults(*achievements->layer()->getPanel(), *achievements->layer()->getPanel()), "");
    achievements->onCloseButtonPushed();
    frames(kOpenFrames);
    auto* book = open<CBookWindow>();
    shoot("book");
    EXPECT_EQ(textFaults(*book->layer()->getPanel(), *book->layer()->getPanel()), "");
}

}  // namespace
