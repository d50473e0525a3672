/*
 * Drives the home scene's job windows against a freshly initialised save and checks what they
 * show, what they report and what ends up saved. A test first puts the save into a state, then
 * opens a window through openList or openJobs, calls its handlers or taps it, and lets frames pass
 * before it looks at the scene again. Choices come back through callbacks that append to chosen or
 * reported, so an empty vector means nothing was reported. The second fixture builds on the first
 * and also writes the choice to the save, so that labels can be checked after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/character/CCharacter.h"
#include "Classes/common/WindowFixture.h"
#include "Classes/common/window/CMessageWindow.h"
#include "Classes/database/CDatabase.h"
#include "Classes/savedata/CSavedataSections.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/scenes/home/window/CChefStatusWindow.h"
#include "Classes/scenes/home/window/CJobChefButton.h"
#include "Classes/scenes/home/window/CJobListWindow.h"
#include "Classes/scenes/home/window/CJobSwapWindow.h"
#include "Classes/scenes/home/window/CJobWindow.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/ControlButton.h"

namespace {

constexpr int kFramesPerSecond = 60;
constexpr unsigned kShopChef = 1;
constexpr unsigned kOtherChef = 2;
// Bread jobs: 1 solo and open from the start, 4 joint and sold for golden eggs.
constexpr unsigned kSoloJob = 1;
constexpr unsigned kJointJob = 4;
constexpr unsigned kBreadPartnerStory = 3;
// One mastery point takes 600 seconds of work and 100 points are the cap: 59400 seconds show as
// 99, 60000 as MAX.
constexpr unsigned kFullMasterySeconds = 600 * 100;

// Looks only at direct children of parent and skips those that are no longer active, so a window
// that has closed does not count. The pointers are borrowed from the parent and end with the
// child. The vector is separate from the child list, so a caller may remove the windows while
// looping over the result.
template <class Window>
std::vector<Window*> windowsOn(engine::Node& parent) {
    std::vector<Window*> found;
    for (const auto& child : parent.children())
        if (auto* window = dynamic_cast<Window*>(child.get()); window && window->isActive()) found.push_back(window);
    return found;
}

class JobWindowsTest : public window_testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        Savedata()->initialize();
        SaveShop()->setChef(kShopChef);
    }
    // Attaches the window before showing it, then runs 30 frames, so the layout is checked half a
    // second after opening rather than on the first frame.
    template <class Window>
    Window* showOnScene(Window* window) {
        EXPECT_NE(window, nullptr);
        scene->addChild(window);
        window->show();
        frames(kFramesPerSecond / 2);
        EXPECT_EQ(layoutFaults(), "");
        return window;
    }
    CJobListWindow* openList(unsigned chef, CJobListWindow::Kind kind) {
        auto* list = CJobListWindow::create();
        if (list) {
            list->setup(chef, kind);
            // Appends instead of overwriting, so a job reported twice would show up as two
            // entries.
            list->jobSelectedCallback = [this](unsigned job) { chosen.push_back(job); };
        }
        return showOnScene(list);
    }
    static std::vector<unsigned> rows(const CJobListWindow& list) {
        std::vector<unsigned> ids;
        for (const CJobData& job : list.layer()->jobs()) ids.push_back(job.getID());
        return ids;
    }
    // Takes the last active message among the scene's children. Without one it gives an empty
    // string, so a missing message fails the comparison with a title instead of reading from an
    // empty vector.
    std::string messageTitle() {
        auto messages = windowsOn<CMessageWindow>(*scene);
        return messages.empty() ? "" : messages.back()->layer()->mpTitleLabel->string();
    }
    std::vector<unsigned> chosen;
};

TEST_F(JobWindowsTest, TheListHoldsOwnedAndOpenJobsAndTheChooserStartsWithTheShop) {
    // Row 0 stands for minding the shop. Only the chooser has it; the read-only list further down
    // starts with an owned job.
    auto* chooser = openList(kOtherChef, CJobListWindow::Kind::Chooser);
    // Job 7 is the western-sweets chef's first job; the joint one is neither owned nor open.
    EXPECT_EQ(rows(*chooser), (std::vector<unsigned>{0, 7}));
    chooser->removeFromParent();

    // Enabled in the order 4, 1 but expected as 1, 4: the list does not follow the order in which
    // jobs were gained.
    SaveJob()->setEnabled(kJointJob, true);
    SaveJob()->setEnabled(kSoloJob, true);
    auto* profile = openList(kShopChef, CJobListWindow::Kind::ReadOnly);
    EXPECT_EQ(rows(*profile), (std::vector<unsigned>{kSoloJob, kJointJob}));
    // Owned but joint without the partner: listed, greyed.
    auto* joint = profile->layer()->rowAt(1);
    ASSERT_NE(joint, nullptr);
    EXPECT_TRUE(joint->mpDisableCover->isVisible());
    // The solo job needs no partner, so its row stays uncovered.
    EXPECT_FALSE(profile->layer()->rowAt(0)->mpDisableCover->isVisible());
    // The read-only list reports nothing.
    profile->onJobSelected(kSoloJob);
    EXPECT_TRUE(chosen.empty());
}

TEST_F(JobWindowsTest, ARowShowsTimeBonusAndMastery) {
    SaveJob()->setEnabled(kSoloJob, true);
    auto* list = openList(kOtherChef, CJobListWindow::Kind::Chooser);
    // The shop row has no time limit, no customer bonus and no mastery, hence the fixed texts.
    auto* shop = list->layer()->rowAt(0);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->mpNameLabel->string(), "店番");
    EXPECT_EQ(shop->mpTimeLabel->string(), "無制限");
    EXPECT_EQ(shop->mpBonusLabel->string(), "-");
    EXPECT_EQ(shop->mpMasterLabel->string(), "");
    list->removeFromParent();

    struct Case {
        unsigned useSeconds;
        const char* mastery;
        const char* bonus;
        bool red;
    };
    // The bonus steps up only at the cap: 99 points still give 30 an hour, MAX gives 30 * 1.5 =
    // 45.
    const Case cases[] = {
        {0, "熟練度 0", "30人/H", false},
        {kFullMasterySeconds - 600, "熟練度 99", "30人/H", false},
        {kFullMasterySeconds, "熟練度MAX 集客1.5倍！", "45人/H", true},
    };
    for (const auto& test : cases) {
        // Set before the list is opened, and a new list is opened for each case, so the row is
        // built from this use time.
        SaveJob()->setUseTime(kSoloJob, test.useSeconds);
        list = openList(kShopChef, CJobListWindow::Kind::Chooser);
        auto* row = list->layer()->rowAt(1);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->mpTimeLabel->string(), "4:00:00");
        EXPECT_EQ(row->mpMasterLabel->string(), test.mastery);
        EXPECT_EQ(row->mpBonusLabel->string(), test.bonus);
        const engine::Color3B colour = row->mpMasterLabel->color();
        // Compares two truth values: the red is required at MAX and equally forbidden below it.
        EXPECT_EQ(colour.r == 255 && colour.g == 32 && colour.b == 0, test.red) << test.mastery;
        list->removeFromParent();
    }
}

TEST_F(JobWindowsTest, AJobThatCannotStartSaysWhyAndReportsNothing) {
    struct Case {
        bool owned, partner;
        unsigned job;
        const char* title;
    };
    // The partner is checked before the tool. The second case lacks both and gets the partner
    // title, the third lacks only the tool. The solo job ignores the partner, so the last case
    // complains of the tool.
    const Case cases[] = {
        {true, false, kJointJob, "【パートナー不在】"},
        {false, false, kJointJob, "【パートナー不在】"},
        {false, true, kJointJob, "【道具がありません】"},
        {false, false, kSoloJob, "【道具がありません】"},
    };
    for (const auto& test : cases) {
        // Clears ownership and the story flag of the case before, which would otherwise carry
        // over.
        Savedata()->initialize();
        SaveJob()->setEnabled(test.job, test.owned);
        SaveStory()->setPlayed(kBreadPartnerStory, test.partner);
        // The shop chef: a refusal never asks for a successor.
        auto* list = openList(kShopChef, CJobListWindow::Kind::Chooser);
        // Calls the handler directly because a joint job that is neither owned nor open has no row
        // to tap.
        list->onJobSelected(test.job);
        frames(kFramesPerSecond / 2);
        EXPECT_EQ(messageTitle(), test.title) << test.job << (test.owned ? " owned" : "");
        EXPECT_TRUE(chosen.empty());
        EXPECT_TRUE(windowsOn<CJobSwapWindow>(*scene).empty());
        // Removed so that messageTitle finds only the next case's message.
        for (auto* message : windowsOn<CMessageWindow>(*scene)) message->removeFromParent();
        list->removeFromParent();
    }
}

TEST_F(JobWindowsTest, TheShopChefLeavesOnlyOnceASuccessorIsNamed) {
    SaveJob()->setEnabled(kSoloJob, true);
    // Another chef, or minding the shop, is reported at once.
    auto* list = openList(kOtherChef, CJobListWindow::Kind::Chooser);
    // Neither call needs a successor: the first chef is not the one in the shop, and the second
    // choice is the shop itself. Both arrive in chosen without a frame in between.
    list->onJobSelected(kSoloJob);
    list->onJobSelected(CJobListWindow::kShopJob);
    EXPECT_EQ(chosen, (std::vector<unsigned>{kSoloJob, CJobListWindow::kShopJob}));
    list->removeFromParent();
    chosen.clear();

    list = openList(kShopChef, CJobListWindow::Kind::Chooser);
    list->onJobSelected(kSoloJob);
    frames(kFramesPerSecond / 2);
    EXPECT_TRUE(chosen.empty());
    auto swaps = windowsOn<CJobSwapWindow>(*scene);
    ASSERT_EQ(swaps.size(), 1u);
    auto* buttons = swaps[0]->layer()->mpButtonNode;
    // The buttons are tagged with the chef's number. The chef who is leaving cannot take over from
    // himself, so only that button is disabled.
    for (unsigned chef = 1; chef <= 6; ++chef)
        EXPECT_EQ(buttons->childByTag<engine::ControlButton>(int(chef))->isEnabled(), chef != kShopChef) << chef;

    // Closed without a choice: nothing changes.
    swaps[0]->onCloseButtonPushed();
    frames(kFramesPerSecond / 2);
    EXPECT_TRUE(chosen.empty());
    EXPECT_EQ(SaveShop()->getChef(), kShopChef);

    // Closing the swap window dropped the pending choice, so the job has to be selected again and
    // a new swap window appears.
    list->onJobSelected(kSoloJob);
    frames(kFramesPerSecond / 2);
    swaps = windowsOn<CJobSwapWindow>(*scene);
    ASSERT_EQ(swaps.size(), 1u);
    // Gives the successor a running job, so that the takeover has something to end.
    Savedata()->onJobSelected(kOtherChef, 7);
    // Does everything in one call: names the new shop chef, ends the successor's job and reports
    // the job that was waiting. The checks below run no frames first, so none of this may be put
    // off until the window has closed.
    swaps[0]->onChefSelected(kOtherChef);
    EXPECT_EQ(SaveShop()->getChef(), kOtherChef);
    // Taking over the shop ends the successor's own job.
    EXPECT_EQ(SaveChef()->getCurrentJob(kOtherChef), 0u);
    EXPECT_EQ(chosen, std::vector<unsigned>{kSoloJob});
    frames(kFramesPerSecond / 2);
    EXPECT_TRUE(windowsOn<CJobSwapWindow>(*scene).empty());
}

// Adds the job window to the fixture, with a callback that plays the part of its opener.
class JobWindowTest : public JobWindowsTest {
protected:
    CJobWindow* openJobs(bool tutorialSeen = true) {
        SaveUser()->setTutorialFinished(CJobWindow::kTutorial, tutorialSeen);
        auto* window = CJobWindow::create();
        if (window) {
            window->setup();
            // The order matters: the save takes the job first, then updateParameters redraws from
            // it. Refreshing first would leave the old status on the card. The callback goes
            // through the member jobWindow, which is set only once the window has been shown.
            window->jobSelectedCallback = [this](unsigned chef, unsigned job) {
                Savedata()->onJobSelected(chef, job);
                reported.push_back({chef, job});
                jobWindow->updateParameters();
            };
        }
        jobWindow = showOnScene(window);
        return jobWindow;
    }
    // Half the card's size is its centre in its own coordinates; the touch calls need it in world
    // coordinates.
    static glm::vec2 centreOf(CJobChefButton& button) {
        auto* card = button.node()->mpBackground;
        return card->convertToWorldSpace(card->contentSize() * 0.5f);
    }
    // Counts only children that are characters, so other nodes under the same parent do not
    // disturb the number of figures.
    static std::vector<glm::vec2> figures(CJobChefButton& button) {
        std::vector<glm::vec2> places;
        for (const auto& child : button.node()->mpCharacterNode->children())
            if (dynamic_cast<CCharacter*>(child.get())) places.push_back(child->position());
        return places;
    }
    CJobWindow* jobWindow = nullptr;
    std::vector<std::pair<unsigned, unsigned>> reported;
};

TEST_F(JobWindowTest, EachChefShowsWhatTheyAreDoing) {
    SaveChef()->setLevel(kOtherChef, 12);
    Savedata()->onJobSelected(kOtherChef, 7);
    auto* layer = openJobs()->layer();
    auto* shop = layer->button(kShopChef)->node();
    EXPECT_EQ(shop->mpStatusLabel->string(), "店番");
    EXPECT_EQ(shop->mpTimeLabel->string(), "-:--:--");
    auto* busy = layer->button(kOtherChef)->node();
    EXPECT_EQ(busy->mpStatusLabel->string(), "テーブル掃除");
    EXPECT_EQ(busy->mpTimeLabel->string(), "4:00:00");
    EXPECT_EQ(busy->mpLevelLabel->string(), "Lv.12");
    auto* idle = layer->button(3)->node();
    EXPECT_EQ(idle->mpStatusLabel->string(), "待機中");
    EXPECT_EQ(idle->mpTimeLabel->string(), "-");
    // The refresh follows the time left.
    Savedata()->updateJobTime(60);
    // The time was taken off in the save, not in the window, so the label changes only with the
    // window's own refresh. 72 frames give it a little over a second, and 4:00:00 less 60 seconds
    // reads 3:59:00. The label pointer was fetched earlier, so the refresh has to update the card
    // in place.
    frames(int(1.2f * kFramesPerSecond));
    EXPECT_EQ(busy->mpTimeLabel->string(), "3:59:00");
}

TEST_F(JobWindowTest, AChefWithoutPartnerStandsAloneInTheMiddle) {
    SaveStory()->setPlayed(kBreadPartnerStory, true);
    auto* layer = openJobs()->layer();
    // The story played above brings the shop chef's partner, hence two figures; the other chef has
    // none and stands at the origin.
    EXPECT_EQ(figures(*layer->button(kShopChef)).size(), 2u);
    EXPECT_EQ(figures(*layer->button(kOtherChef)), std::vector<glm::vec2>{glm::vec2(0, 0)});
    // A refresh adds no figures.
    jobWindow->updateParameters();
    EXPECT_EQ(figures(*layer->button(kShopChef)).size(), 2u);
}

TEST_F(JobWindowTest, ATapOpensTheJobListAndItsChoiceReachesTheOpener) {
    SaveJob()->setEnabled(7, true);
    auto* button = openJobs()->layer()->button(kOtherChef);
    tap(centreOf(*button));
    frames(kFramesPerSecond / 2);
    auto lists = windowsOn<CJobListWindow>(*scene);
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(lists[0]->getChef(), kOtherChef);
    lists[0]->onJobSelected(7);
    frames(kFramesPerSecond / 2);
    EXPECT_EQ(reported, (std::vector<std::pair<unsigned, unsigned>>{{kOtherChef, 7}}));
    EXPECT_TRUE(windowsOn<CJobListWindow>(*scene).empty());
    // Shows the whole round trip: the list reported to the job window, its callback saved the job,
    // and the refresh changed this card.
    EXPECT_EQ(button->node()->mpStatusLabel->string(), "テーブル掃除");
}

TEST_F(JobWindowTest, AHeldPressOpensTheStatusAndTheReleaseNothingMore) {
    auto* button = openJobs()->layer()->button(kOtherChef);
    auto& input = director.eventDispatcher();
    const glm::vec2 at = centreOf(*button);
    input.touchBegan(1, at);
    // 36 frames of holding are enough to count as a long press. The status window has to come from
    // the hold, and the release that follows must not be taken for a tap as well.
    frames(int(0.6f * kFramesPerSecond));
    input.touchEnded(1, at);
    frames(kFramesPerSecond / 2);
    EXPECT_EQ(windowsOn<CChefStatusWindow>(*scene).size(), 1u);
    EXPECT_TRUE(windowsOn<CJobListWindow>(*scene).empty());
    // The job window stays open under it.
    EXPECT_TRUE(jobWindow->isActive());
}

TEST_F(JobWindowTest, AFingerThatSlidesOffTheCardCancels) {
    auto* button = openJobs()->layer()->button(kOtherChef);
    auto& input = director.eventDispatcher();
    const glm::vec2 at = centreOf(*button);
    input.touchBegan(1, at);
    // Leaves the card before the hold is long enough. The finger is then kept down for 36 frames
    // and lifted over the card again, so neither the hold nor the release may revive the cancelled
    // press.
    input.touchMoved(1, at + glm::vec2(0, 400));
    frames(int(0.6f * kFramesPerSecond));
    input.touchEnded(1, at);
    frames(kFramesPerSecond / 2);
    EXPECT_TRUE(windowsOn<CChefStatusWindow>(*scene).empty());
    EXPECT_TRUE(windowsOn<CJobListWindow>(*scene).empty());
    // The card must also have its full colour back after the cancelled press.
    EXPECT_EQ(button->node()->mpBackground->color().g, 255);
}

}  // namespace
