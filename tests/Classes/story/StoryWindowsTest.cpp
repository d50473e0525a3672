/*
 * Opens the story's replay, next-rank and chapter-list windows on the fixture's scene and drives
 * them through their button handlers, taps and callbacks. Frames run between the steps because a
 * window takes no press until it has opened and leaves the scene only some frames after it closes.
 * The tests hold their windows in a Ref, so a window can still be asked for its parent once the
 * scene has let it go. The last test opens no window and only loads particle files.
 */
#include <gtest/gtest.h>

#include "Classes/common/window/CMessageWindow.h"
#include "Classes/database/CDatabase.h"
#include "Classes/database/CDatabaseGameParameter.h"
#include "Classes/savedata/CSavedataProgress.h"
#include "Classes/savedata/CSavedataSections.h"
#include "Classes/savedata/CSavedataUser.h"
#include "Classes/scenes/story/CReplayWindow.h"
#include "Classes/scenes/story/CStoryListWindow.h"
#include "Classes/scenes/story/CStoryScene.h"
#include "Classes/utility/CTextHelpers.h"
#include "EventFixture.h"
#include "engine/render/ParticleSystem.h"
#include "engine/text/Label.h"

namespace {

using namespace engine;

class StoryWindowsTest : public story_testing::EventTest {};

// Searches depth first, the node itself before its children, and returns the first match or null.
// The pointer is borrowed: the tree still owns the node.
template <class T>
T* findIn(Node& node) {
    if (auto* found = dynamic_cast<T*>(&node)) return found;
    for (const auto& child : node.children())
        if (auto* found = findIn<T>(*child)) return found;
    return nullptr;
}

TEST_F(StoryWindowsTest, ReplayStartsOnlyAfterTheSecondQuestionAndThenCloses) {
    Ref<CReplayWindow> window = create<CReplayWindow>();
    ASSERT_NE(window, nullptr);
    int started = 0;
    window->setCompletion([&] { ++started; });
    scene->addChild(window.get());
    window->onReplayButtonPushed();  // still opening: ignored
    EXPECT_EQ(findIn<CMessageWindow>(*scene), nullptr);
    window->show(true);
    frames(12);
    // This press only brings up the confirming message window; the completion runs from that
    // window's own button, so the count stays 0 until then.
    window->onReplayButtonPushed();
    auto* confirm = findIn<CMessageWindow>(*scene);
    ASSERT_NE(confirm, nullptr);
    frames(12);
    confirm->onAddedButtonPushed();
    EXPECT_EQ(started, 1);
    frames(12);
    EXPECT_EQ(window->parent(), nullptr);
}

TEST_F(StoryWindowsTest, NextRankShowsWhatIsNeededAndClosesBesideOnlyAfterTheTutorial) {
    // The order matters: the flag set in the second pass stays in the save, so the closed-tutorial
    // case has to come first.
    for (bool tutorialOver : {false, true}) {
        Ref<CNextMissionWindow> window = create<CNextMissionWindow>();
        ASSERT_NE(window, nullptr);
        window->setup(2);
        EXPECT_EQ(window->layer()->mpMoneyLabel->string(),
                  commaSeparatedStringWithValue(DatabaseGameParameter()->getMoneyToNextRank(2)) + "G");
        EXPECT_EQ(window->layer()->mpHappyLabel->string(),
                  std::to_string(DatabaseGameParameter()->getHappyToNextRank(2)) + "P");
        if (tutorialOver) SaveUser()->setTutorialFinished(CSavedataUtility::TutorialStory, true);
        int closed = 0;
        scene->addChild(window.get());
        window->show([&] { ++closed; });
        frames(12);
        tap({20, 20});
        frames(12);
        EXPECT_EQ(closed, tutorialOver ? 1 : 0) << tutorialOver;
        // The tap left this window open, so its own button closes it before the next pass adds
        // another to the same scene.
        if (!tutorialOver) {
            window->onCloseButtonPushed();
            frames(12);
            EXPECT_EQ(closed, 1);
        }
    }
}

TEST_F(StoryWindowsTest, TheStoryListHoldsTheReplayableChaptersSeenAndHandsOneOver) {
    std::vector<CStoryData> replayable = DatabaseStory()->getReplayableData();
    ASSERT_GE(replayable.size(), 2u);
    // Zero means that no such chapter was found; otherwise this is the first id that is not
    // replayable. Marked as played below, it must still stay out of the list.
    unsigned unlisted = 0;
    for (unsigned id = 1; id <= CStoryScene::kFirstEpilogue + 6 && !unlisted; ++id)
        if (!DatabaseStory()->getDataWithID(id).isReplayable()) unlisted = id;
    for (bool played : {false, true}) {
        if (played) {
            // Marks the second replayable chapter, not the first, so a list that merely showed the
            // first entry would fail.
            SaveStory()->setPlayed(replayable[1].getID(), true);
            if (unlisted) SaveStory()->setPlayed(unlisted, true);
        }
        Ref<CStoryListWindow> window = create<CStoryListWindow>();
        ASSERT_NE(window, nullptr);
        window->setup();
        const auto& chapters = window->layer()->chapters();
        ASSERT_EQ(chapters.size(), played ? 1u : 0u);
        if (!played) continue;
        EXPECT_EQ(chapters[0].getID(), replayable[1].getID());
        unsigned chosen = 0;
        window->setSelectCallback([&](const CStoryData& chapter) { chosen = chapter.getID(); });
        scene->addChild(window.get());
        window->show(true);
        frames(12);
        window->select(chapters[0]);
        EXPECT_EQ(chosen, replayable[1].getID());
        frames(12);
        EXPECT_EQ(window->parent(), nullptr);
    }
}

// The glints of the legendary fruit, the friendship hearts and the new town's confetti read as emitters.
TEST_F(StoryWindowsTest, TheStoryParticleFilesReadAsEmitters) {
    for (const char* name : {"eat_legend", "present_heart", "town_pop"}) {
        const std::string path = std::string(VENDRA_SOURCE_DIR) + "/assets/particles/" + name + ".xml";
        EXPECT_NE(ParticleSystem::createWithFile(path), nullptr) << name;
    }
}

}  // namespace
