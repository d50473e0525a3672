/*
 * Opens the talk list as a home list or as one character's memories and checks which talks it
 * holds, what its status text says and how it closes. The tests mark talks as enabled or played in
 * the save data before open(), then compare the window's rows with the talk database. Both
 * callbacks write into one shared event log, so the order of a choice and the closing can be
 * checked. Opening and closing take time, so frames have to run before the settled state is read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/common/WindowFixture.h"
#include "Classes/database/CDatabase.h"
#include "Classes/savedata/CSavedataProgress.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/scenes/chef/CTalkListWindow.h"
#include "engine/text/Label.h"

namespace {

constexpr int kFramesPerSecond = 60;
constexpr unsigned kChef = 1;
constexpr unsigned kOtherChef = 2;

class TalkListWindowTest : public window_testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        Savedata()->initialize();
    }
    CTalkListWindow* open(TalkListKind kind, unsigned character) {
        auto* window = CTalkListWindow::create();
        EXPECT_NE(window, nullptr);
        window->setup(kind, character);
        window->talkSelectedCallback = [this](const CTalkData& talk) { events.push_back("chose " + talk.getTitle()); };
        window->closeCallback = [this] { events.push_back("closed"); };
        scene->addChild(window);
        window->show();
        // Half a second, 30 frames, lets the opening motion finish before the layout is measured
        // or a test touches the window.
        frames(kFramesPerSecond / 2);
        EXPECT_EQ(layoutFaults(), "");
        return window;
    }
    static std::vector<unsigned> ids(const CTalkListWindow& window) {
        std::vector<unsigned> shown;
        for (const CTalkData& talk : window.layer()->talks()) shown.push_back(talk.getID());
        return shown;
    }
    // A missing or hidden label reads as an empty string, so comparing with "" means that no
    // status is on show.
    static std::string status(const CTalkListWindow& window) {
        auto* label = window.layer()->mpStatusLabel;
        return label && label->isVisible() ? label->string() : "";
    }
    // The tests pass 0 to get the talks of all characters together.
    static std::vector<CTalkData> talksOf(unsigned character) {
        return DatabaseTalk()->getDataWithCharacter(character);
    }
    std::vector<std::string> events;
};

TEST_F(TalkListWindowTest, TheHomeListHoldsTheUnlockedTalksNotYetPlayed) {
    const auto chefTalks = talksOf(kChef);
    // One talk is needed for each of three states; index 2 is left untouched and so stays locked.
    ASSERT_GE(chefTalks.size(), 3u);
    // Unlocked and new, unlocked and played, locked.
    SaveTalk()->setEnabled(chefTalks[0].getID(), true);
    SaveTalk()->setEnabled(chefTalks[1].getID(), true);
    SaveTalk()->setPlayed(chefTalks[1].getID(), true);
    const auto otherTalks = talksOf(kOtherChef);
    // A second character's talk shows that a home list opened with character 0 is not limited to
    // one chef.
    SaveTalk()->setEnabled(otherTalks[0].getID(), true);

    auto* window = open(TalkListKind::Home, 0);
    EXPECT_EQ(ids(*window), (std::vector<unsigned>{chefTalks[0].getID(), otherTalks[0].getID()}));
    EXPECT_EQ(status(*window), "");
    auto* row = window->layer()->rowAt(0);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->mpTitleLabel->string(), chefTalks[0].getTitle());
    EXPECT_TRUE(row->mpNew->isVisible());
}

TEST_F(TalkListWindowTest, AnEmptyHomeListSaysWhetherEveryTalkIsDone) {
    auto* window = open(TalkListKind::Home, 0);
    EXPECT_TRUE(ids(*window).empty());
    // Only the opening sentence is compared. The prefix is cut by its length in bytes, which suits
    // the multibyte text, and whatever follows it is ignored.
    EXPECT_EQ(status(*window).substr(0, std::string("話題がありません。").size()), "話題がありません。");
    window->removeFromParent();

    // Every talk played but one that is still locked: not complete yet.
    const auto all = talksOf(0);
    for (const CTalkData& talk : all) {
        SaveTalk()->setEnabled(talk.getID(), true);
        SaveTalk()->setPlayed(talk.getID(), true);
    }
    // This talk is played but locked, so the list has nothing to offer and yet must not claim
    // completion.
    SaveTalk()->setEnabled(all.back().getID(), false);
    window = open(TalkListKind::Home, 0);
    EXPECT_NE(status(*window), "コンプリート！");
    window->removeFromParent();

    SaveTalk()->setEnabled(all.back().getID(), true);
    window = open(TalkListKind::Home, 0);
    EXPECT_EQ(status(*window), "コンプリート！");
}

TEST_F(TalkListWindowTest, MemoriesAreTheCharactersPlayedTalksWithoutBadges) {
    auto* window = open(TalkListKind::Memory, kChef);
    EXPECT_TRUE(ids(*window).empty());
    EXPECT_EQ(status(*window), "まだ思い出がありません。");
    window->removeFromParent();

    const auto chefTalks = talksOf(kChef);
    // The talk is marked played without being enabled: memories go by the played flag. The other
    // chef's played talk must stay out of the list.
    SaveTalk()->setPlayed(chefTalks[2].getID(), true);
    SaveTalk()->setPlayed(talksOf(kOtherChef)[0].getID(), true);
    window = open(TalkListKind::Memory, kChef);
    EXPECT_EQ(ids(*window), std::vector<unsigned>{chefTalks[2].getID()});
    EXPECT_EQ(status(*window), "");
    ASSERT_NE(window->layer()->rowAt(0), nullptr);
    EXPECT_FALSE(window->layer()->rowAt(0)->mpNew->isVisible());
}

TEST_F(TalkListWindowTest, AChoiceIsReportedBeforeTheListClosesAndOnlyOnce) {
    const auto chefTalks = talksOf(kChef);
    SaveTalk()->setPlayed(chefTalks[0].getID(), true);
    auto* window = open(TalkListKind::Memory, kChef);
    // The window leaves the scene when it has closed. This reference keeps it alive so that its
    // parent can still be read at the end.
    engine::Ref<CTalkListWindow> keep(window);
    window->onTalkListSelected(window->layer()->talks()[0]);
    // The choice is logged at once, while "closed" is still absent because the closing motion has
    // not run.
    EXPECT_EQ(events, std::vector<std::string>{"chose " + chefTalks[0].getTitle()});
    // A second tap during the closing motion does nothing.
    window->onTalkListSelected(window->layer()->talks()[0]);
    frames(kFramesPerSecond / 2);
    EXPECT_EQ(events, (std::vector<std::string>{"chose " + chefTalks[0].getTitle(), "closed"}));
    EXPECT_EQ(window->parent(), nullptr);
}

TEST_F(TalkListWindowTest, ATapBesideThePanelClosesWithoutAChoice) {
    // One played talk gives the list a row, so the missing choice cannot be put down to an empty
    // list.
    SaveTalk()->setPlayed(talksOf(kChef)[0].getID(), true);
    open(TalkListKind::Memory, kChef);
    tap({320, 20});
    frames(kFramesPerSecond / 2);
    EXPECT_EQ(events, std::vector<std::string>{"closed"});
}

}  // namespace
