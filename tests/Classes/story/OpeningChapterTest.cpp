#include <gtest/gtest.h>

#include "Classes/CGameApplication.h"
#include "Classes/common/event/CNameEntryWindow.h"
#include "Classes/common/event/COpeningLetter.h"
#include "Classes/common/window/CMessageWindow.h"
#include "Classes/savedata/CSavedataProgress.h"
#include "Classes/savedata/CSavedataSections.h"
#include "Classes/scenes/story/CStoryHandover.h"
#include "Classes/scenes/story/CStoryScene.h"
#include "Classes/scenes/title/CTitleScene.h"
#include "EventFixture.h"
#include "engine/scene/Director.h"

namespace {

using namespace engine;

// The first chapter as a new player meets it: from the title's start button through the letter and a typed name,
// to the scene the story hands over to.
class OpeningChapterTest : public story_testing::EventTest {
protected:
    void TearDown() override {
        StoryHandover::setHomeSceneFactory(nullptr);
        EventTest::TearDown();
    }

    // One reader's touch on whatever waits for one: a finished line, the letter's prompt, the name entry, the
    // confirmation.
    void touchWhatWaits(Node& node) {
        const std::vector<Ref<Node>> children = node.children();  // a touch may add or remove windows
        for (const auto& child : children) touchWhatWaits(*child);
        if (auto* talk = dynamic_cast<CTalkWindow*>(&node);
            talk && talk->isActive() && talk->getState() == CTalkWindow::TalkStateWaiting) {
            static_cast<ControlButton*>(talk->layer()->mpNextButton)->press();
        } else if (auto* letter = dynamic_cast<COpeningLetterLayer*>(&node); letter && letter->isAcceptingTaps()) {
            if (letterTaps == 0) {
                // Away and back while the letter waits: nothing is lost and the letter still waits.
                CGameApplication::instance().applicationDidEnterBackground();
                CGameApplication::instance().applicationWillEnterForeground();
                ASSERT_TRUE(letter->isAcceptingTaps());
            }
            ++letterTaps;
            letter->onTouched();  // a double tap: the second does nothing

            letter->onTouched();
        } else if (auto* entry = dynamic_cast<CNameEntryWindow*>(&node); entry && entry->isActive() && !typed) {
            typed = true;
            EditBox* box = entry->layer()->getEditBox();
            ASSERT_NE(box, nullptr);
            box->openKeyboard();
            box->setComposingText("ゆうき");
            box->insertText(typedName);
            EXPECT_EQ(box->text(), "ゆうきりんご");  // a seventh character never shows
            box->submit();
            entry->onOKButtonPushed();
        } else if (auto* message = dynamic_cast<CMessageWindow*>(&node); message && message->isActive()) {
            message->onAddedButtonPushed();
        }
    }

    std::string typedName = "ゆうきりんごあめ";
    bool typed = false;
    int letterTaps = 0;
};

TEST_F(OpeningChapterTest, ANewPlayerReadsTheLetterSignsATypedNameAndArrivesWhereTheStoryHandsOver) {
    Scene* home = nullptr;
    StoryHandover::setHomeSceneFactory([&] { return home = create<CBaseScene>(); });
    auto* title = create<CTitleScene>();
    director.replaceScene(title);
    frames(60);
    title->onStartButtonPushed();
    for (float time = 0; time < 240 && !(home && director.runningScene() == home); time += engine::testing::kFrame) {
        frames(1);
        if (auto* running = CBaseScene::getCurrentScene()) touchWhatWaits(*running);
    }
    auto* story = dynamic_cast<CStoryScene*>(CBaseScene::getCurrentScene());
    ASSERT_NE(home, nullptr) << "stopped at row "
                             << (story && story->getScreen() ? story->getScreen()->getNextRow() : 0) << " letter taps "
                             << letterTaps << " typed " << typed;
    EXPECT_EQ(director.runningScene(), home);
    EXPECT_EQ(letterTaps, 2);
    EXPECT_TRUE(typed);
    // The box takes six of the eight characters typed, and the name keeps them.
    EXPECT_EQ(SaveUser()->getName(), "ゆうきりんご");
    EXPECT_TRUE(SaveStory()->getPlayed(1));
    EXPECT_TRUE(SaveUser()->getGameInitialized());
}

}  // namespace
