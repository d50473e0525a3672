/*
 * Draws the chef's and job windows with save data chosen to give long texts, saves a picture of
 * each and checks that no text leaves its place. SetUp prepares the jobs, the partner's story and
 * the scene behind, and each test adds what its own windows need. A window is created and set up
 * by the test, then handed to check, which puts it on the scene and shows it. One test stands
 * apart and looks at the button colours of the swap window without showing it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Classes/common/WindowPicture.h"
#include "Classes/database/CDatabase.h"
#include "Classes/savedata/CSavedataSections.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/scenes/chef/CTalkListWindow.h"
#include "Classes/scenes/home/window/CChefHistoryWindow.h"
#include "Classes/scenes/home/window/CChefStatusWindow.h"
#include "Classes/scenes/home/window/CJobListWindow.h"
#include "Classes/scenes/home/window/CJobSwapWindow.h"
#include "Classes/scenes/home/window/CJobWindow.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/ControlButton.h"

namespace {

constexpr int kFramesPerSecond = 60;
constexpr unsigned kChef = 1;
constexpr unsigned kBreadPartnerStory = 3;
constexpr unsigned kLongestJobName = 5;  // こんがりオーブン

// The chef's and job windows drawn with the longest texts they hold: no text leaves its box or its panel, or lies
// over other text.
class ChefWindowPicture : public window_testing::WindowPictureTest {
protected:
    void SetUp() override {
        WindowPictureTest::SetUp();
        // Has to come first, since it would wipe the tutorial, story and job settings made below.
        Savedata()->initialize();
        SaveUser()->setTutorialFinished(CJobWindow::kTutorial, true);
        SaveStory()->setPlayed(kBreadPartnerStory, true);
        for (const CJobData& job : DatabaseJob()->getDataWithCategory(ShopCategory(kChef)))
            SaveJob()->setEnabled(job.getID(), true);
        // The time for one level of mastery multiplied by the highest level gives the longest job
        // name its full mastery as well.
        SaveJob()->setUseTime(kLongestJobName, CSavedataJob::kSecondsPerMastery * CSavedataJob::kMasteryMaximum);
        Savedata()->onJobSelected(2, 7);
        furnishScene();
        engine::SpriteFrameCache::instance().addAtlas("characterAtlas");
    }
    // Expects a window that has been set up but not yet added to the scene. It stays there
    // afterwards, so a test removes it before the next one, whose picture and layout check would
    // otherwise include it. Texts are measured against the window's own panel, the layout over the
    // whole scene.
    void check(const std::string& name, CWindowBase* window) {
        ASSERT_NE(window, nullptr);
        scene->addChild(window);
        window->show(true);
        frames(kFramesPerSecond);
        shoot(name);
        EXPECT_EQ(textFaults(*window, *window->getLayer()->getPanel()), "") << name;
        EXPECT_EQ(layoutFaults(), "") << name;
    }
};

TEST_F(ChefWindowPicture, TheJobWindowsHoldTheirTexts) {
    auto* jobs = CJobWindow::create();
    jobs->setup();
    check("CJobWindow", jobs);
    jobs->removeFromParent();
    auto* list = CJobListWindow::create();
    list->setup(kChef, CJobListWindow::Kind::Chooser);
    check("CJobListWindow", list);
    list->removeFromParent();
    auto* swap = CJobSwapWindow::create();
    swap->setup();
    check("CJobSwapWindow", swap);
}

// Among those who could take over the shop, the chef already keeping it cannot be chosen, and her face says so:
// greyed well below the light tint of a pressed button, which reads as no change on a coloured portrait.
TEST_F(ChefWindowPicture, TheSwapShowsTheKeeperGreyedAndTheOthersPlain) {
    constexpr unsigned kClearlyGreyed = 160;
    // Set before setup, which decides from it which button to disable.
    SaveShop()->setChef(kChef);
    auto* swap = CJobSwapWindow::create();
    swap->setup();
    for (unsigned chef = 1; chef <= Savedata()->getUsableChefCount(); ++chef) {
        auto* button = swap->layer()->mpButtonNode->childByTag<engine::ControlButton>(int(chef));
        ASSERT_NE(button, nullptr);
        const bool keeper = chef == kChef;
        EXPECT_EQ(button->isEnabled(), !keeper) << chef;
        // The keeper's button is disabled and so draws its own sprite for that state. Asking for
        // the normal one would miss the grey.
        auto* face = button->backgroundSprite(keeper ? engine::ControlState::Disabled : engine::ControlState::Normal);
        ASSERT_NE(face, nullptr);
        // Checks both directions at once: the keeper's red value must be below 160 and everyone
        // else's at least 160.
        EXPECT_EQ(face->color().r < kClearlyGreyed, keeper) << chef;
    }
}

TEST_F(ChefWindowPicture, TheChefWindowsHoldTheirTexts) {
    // The top level and the top friendship rank switch the window to the texts it shows at the
    // maximum.
    SaveChef()->setLevel(kChef, 50);
    SaveCharacter()->setFriendshipRank(kChef, 6);
    auto* status = CChefStatusWindow::create();
    status->setup(kChef);
    check("CChefStatusWindow", status);
    status->removeFromParent();
    // Each chef has a history text of her own, so all six are drawn, each under its own picture
    // name.
    for (unsigned chef = 1; chef <= 6; ++chef) {
        auto* history = CChefHistoryWindow::create();
        history->setup(chef);
        check("CChefHistoryWindow_" + std::to_string(chef), history);
        history->removeFromParent();
    }
    // Enables every talk filed under character 0, the same number setup receives below, so that
    // the list is as full as it can get.
    for (const CTalkData& talk : DatabaseTalk()->getDataWithCharacter(0)) SaveTalk()->setEnabled(talk.getID(), true);
    auto* talks = CTalkListWindow::create();
    talks->setup(TalkListKind::Home, 0);
    check("CTalkListWindow", talks);
}

}  // namespace
