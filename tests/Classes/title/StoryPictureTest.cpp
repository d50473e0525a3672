/*
 * Puts the title, opening letter, name entry, event, partner choice, message log and staff roll
 * into a live scene, steps them frame by frame, saves pictures and checks where their text lies.
 * The usual path is create, check the layout, add to the scene, show, advance frames until the
 * animation has settled, shoot, then compare the text with its panel. Frames must run between show
 * and shoot, since the windows open and reveal their text over time. The fixture gives every test
 * its own save folder, so saved data does not carry over from one test to the next.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include <fmt/format.h>

#include "../common/WindowPicture.h"
#include "Classes/common/event/CEventScreen.h"
#include "Classes/common/event/CNameEntryWindow.h"
#include "Classes/common/event/COpeningLetter.h"
#include "Classes/common/event/CStaffRoll.h"
#include "Classes/common/window/CTalkWindow.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/scenes/story/CMessageLogWindow.h"
#include "Classes/scenes/story/CPartnerSelectWindow.h"
#include "Classes/scenes/title/CTitleScene.h"
#include "engine/storage/TemporaryFolder.h"
#include "engine/storage/UserDefaults.h"
#include "engine/ui/ControlButton.h"

namespace {

using namespace engine;

// The title, the letter and the name entry drawn off screen (saved for a person to look at with VENDRA_SHOT_DIR),
// and their text checked against their panels.
class StoryPictureTest : public window_testing::WindowPictureTest {
protected:
    // The writable path and the defaults file are pointed at the new folder before the save data
    // is initialised. In the other order, initialisation would work on whatever folder was set
    // before.
    void SetUp() override {
        WindowPictureTest::SetUp();
        // mkdtemp overwrites the six X characters in place, so the pattern has to be a modifiable
        // string and is passed through data().
        std::string pattern = (std::filesystem::temp_directory_path() / "story-shot-XXXXXX").string();
        mSaves = ::mkdtemp(pattern.data());
        FileUtils::instance().setWritablePath(mSaves);
        UserDefaults::instance().setFilePath(mSaves + "/defaults.xml");
        Savedata()->initialize();
    }
    // Undone in reverse order: the base class first, then the folder that the scene's objects were
    // using.
    void TearDown() override {
        WindowPictureTest::TearDown();
        engine::testing::removeSaveFolder(mSaves);
    }
    // This test's own folder, made in SetUp and removed in TearDown.
    std::string mSaves;
};

TEST_F(StoryPictureTest, TitleShowsItsLogoStartButtonAndVersion) {
    SpriteFrameCache::instance().addAtlas("homeAtlas");  // the splash has loaded the wagon's pictures
    auto* layer = CTitleLayer::createFromCCB("CTitleLayer");
    ASSERT_NE(layer, nullptr);
    // The faults come back as text and an empty string means none, so a failure prints what was
    // found.
    EXPECT_EQ(layoutFaults(), "");
    scene->addChild(layer);
    // A fixed text keeps the picture the same whatever version is being built.
    layer->mpVersionLabel->setString("v1.0.0");
    layer->startLogoAnimation();
    layer->showButton();
    frames(50);
    shoot("title");
    // The title has no separate panel, so the layer serves both as the holder of the text and as
    // the area it must stay in.
    EXPECT_EQ(textFaults(*layer, *layer), "");
}

TEST_F(StoryPictureTest, TheLetterRevealsItsFirstPageAndItsPrompt) {
    // Order -10 puts the plain backdrop behind the letter, which is added at the default order.
    scene->addChild(create<LayerColor>(Color4B{52, 58, 110, 255}), -10);
    auto* letter = create<COpeningLetter>();
    ASSERT_NE(letter, nullptr);
    EXPECT_EQ(layoutFaults(), "");
    scene->addChild(letter);
    letter->show();
    // Waits for the page to finish revealing, for at most 1200 frames, so a letter that never
    // becomes ready fails the assertion below instead of hanging the test.
    for (int frame = 0; frame < 1200 && !letter->layer()->isAcceptingTaps(); ++frame) frames(1);
    ASSERT_TRUE(letter->layer()->isAcceptingTaps());
    frames(40);
    shoot("letter_page1");
    EXPECT_EQ(textFaults(*letter, *letter->layer()->getPanel()), "");
    // The tap has to switch isAcceptingTaps off at once, otherwise the wait below ends without
    // running a frame. The page number then proves that the tap turned the page.
    letter->layer()->onTouched();
    for (int frame = 0; frame < 1200 && !letter->layer()->isAcceptingTaps(); ++frame) frames(1);
    EXPECT_EQ(letter->layer()->getPage(), 2u);
    frames(40);
    shoot("letter_page2");
    EXPECT_EQ(textFaults(*letter, *letter->layer()->getPanel()), "");
}

TEST_F(StoryPictureTest, TheNameEntryShowsTheBoxThePictureAndTheButton) {
    furnishScene();
    auto* entry = create<CNameEntryWindow>();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(layoutFaults(), "");
    scene->addChild(entry);
    // The callback is empty because the test never confirms a name.
    entry->show([] {});
    frames(12);
    EXPECT_TRUE(entry->isActive());
    // The text is typed only after the window is active; two more frames let it reach the picture.
    entry->layer()->getEditBox()->setText("ゆうき");
    frames(2);
    shoot("name_entry");
    EXPECT_EQ(textFaults(*entry, *entry->layer()->getPanel()), "");
}

TEST_F(StoryPictureTest, AnEventShowsItsSquareFiguresPortraitAndLine) {
    // Builds one event row: the command code goes in column 3, its parameters in columns 4 to 7,
    // and unused parameters stay empty.
    auto row = [](unsigned code, std::string p1, std::string p2 = "", std::string p3 = "", std::string p4 = "") {
        return CEventData(std::vector<std::string>{"0", "1", "", std::to_string(code), p1, p2, p3, p4});
    };
    auto* screen = CEventScreen::create();
    // The rows are played in this order: background, the two figures, then the message that the
    // picture is about.
    screen->setup({row(CEventScreen::CodeChangeBg, "ユーカリ"),
                   row(CEventScreen::CodePlaceCharacter, "主人公", "200", "300", "右"),
                   row(CEventScreen::CodePlaceCharacter, "ユーカリ", "420", "300", "左"),
                   row(CEventScreen::CodeShowMessage, "ユーカリ", "右", "楽", "あら〜？\n見かけないお顔ですね。")});
    scene->addChild(screen);
    screen->play(nullptr);
    frames(90);
    auto* talk = screen->getTalkWindow();
    ASSERT_NE(talk, nullptr);
    // Guards the picture: within 90 frames the event must have passed the first three rows and
    // brought the talk window to its waiting state.
    EXPECT_EQ(talk->getState(), CTalkWindow::TalkStateWaiting);
    shoot("event");
    EXPECT_EQ(textFaults(*talk, *talk->layer()->getPanel()), "");
}

TEST_F(StoryPictureTest, ThePartnerChoiceShowsSevenFiguresWithTheDistantOnesInShadow) {
    furnishScene();
    auto* window = create<CPartnerSelectWindow>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(layoutFaults(), "");
    scene->addChild(window);
    // The kind is set before show, so the window opens with its figures already chosen.
    window->setup(CPartnerSelectWindow::KindCalledBy);
    window->show([](unsigned) {});
    frames(12);
    shoot("partner_select");
    EXPECT_EQ(textFaults(*window, *window->layer()->getPanel()), "");
}

TEST_F(StoryPictureTest, TheLogListsTheLinesReadAndOpensAtTheNewest) {
    furnishScene();
    auto* window = create<CMessageLogWindow>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(layoutFaults(), "");
    scene->addChild(window);
    std::vector<CEventLogUnit> lines;
    for (int index = 1; index <= 10; ++index)
        lines.push_back(
            {index % 2 ? "ユーカリ" : "ランチ", fmt::format("{}行目のせりふ。\nつづきの行もあります。", index)});
    window->setup(lines);
    window->show(true);
    frames(12);
    shoot("message_log");
    // The row cut by the top of the list leaves the screen by design; no text may lie over another.
    EXPECT_EQ(textFaults(*window, *window->layer()->getPanel()).find("lies over"), std::string::npos);
    auto* table = window->layer()->getTable();
    // Cells count from 0, so index 9 is the tenth line. A cell there is taken as the sign that the
    // list opened at its end.
    EXPECT_NE(table->cellAtIndex(9), nullptr);
}

TEST_F(StoryPictureTest, TheStaffRollShowsAPageHeadingAndItsLine) {
    scene->addChild(create<LayerColor>(Color4B{52, 58, 110, 255}), -10);
    auto* roll = create<CStaffRoll>();
    ASSERT_NE(roll, nullptr);
    EXPECT_EQ(layoutFaults(), "");
    scene->addChild(roll);
    roll->show(nullptr);
    // Waits until the second page has come up, again for at most 1200 frames.
    for (int frame = 0; frame < 1200 && roll->layer()->getCurrentPage() < 2; ++frame) frames(1);
    frames(150);  // the page has faded in and its first line is held
    shoot("staff_roll");
    // Every line stands at the same place and shows alone; each must fit the screen.
    const std::string faults = textFaults(*roll, *scene);
    // Only text leaving the screen counts here. Overlaps are expected, because the lines share one
    // place.
    EXPECT_EQ(faults.find("leaves"), std::string::npos) << faults;
}

}  // namespace
