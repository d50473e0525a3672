/*
 * Opens the game's common windows over a furnished scene, lets their opening run for some frames
 * and draws each one. Where a test calls textFaults(), the check works on the positions of the
 * labels in the node tree and not on pixels, so it also holds when no picture is saved.
 */
#include "Classes/common/achievement/CAchievementNotification.h"
#include "Classes/common/tutorial/CTutorialArrow.h"
#include "Classes/common/tutorial/CTutorialWindow.h"
#include "Classes/common/window/CInstantMessageWindow.h"
#include "Classes/common/window/CMessageWindow.h"
#include "Classes/common/window/CTalkWindow.h"
#include "Classes/common/window/CVideoAdWindow.h"
#include "Classes/database/CDatabase.h"
#include "WindowPicture.h"

namespace {

using window_testing::WindowPictureTest;

TEST_F(WindowPictureTest, MessageWindow) {
    furnishScene();
    auto* window = MessageWindowOnRunningScene();
    ASSERT_NE(window, nullptr);
    // The same tag stands on both sides of the marked words; there is no separate closing form in
    // these texts.
    window->setup("新メニュー", "<c>メロンパン<c>ができました！\nお店にならべますか？", "とじる", nullptr);
    window->addButton("ならべる", [] {});
    window->show(true);
    frames(20);
    shoot("CMessageWindow");
    // Text boxes are estimated from the font size. At size 20, a character reaches from 4 below
    // its pen to 16 above it, and 18 to the right.
    EXPECT_EQ(textFaults(*window, *window->getLayer()->getPanel()), "");
    EXPECT_EQ(layoutFaults(), "");
}

// The second page holds the five lines that the panel is made for.
TEST_F(WindowPictureTest, MessageWindowWithPages) {
    furnishScene();
    auto* window = MessageWindowOnRunningScene();
    window->setup("飾り付けストア",
                  std::vector<std::string>{"ここでは、ヴェンドラに\n設置する飾りを購入できます。",
                                           "飾りを購入すると、\n<c>まんぞくポイント<c>"
                                           "の\n貯まるスピードが\nアップします！\n広場をにぎやかにしましょう。"},
                  "オッケー", nullptr);
    window->show(true);
    frames(20);
    shoot("CMessageWindow-page1");
    EXPECT_EQ(textFaults(*window, *window->getLayer()->getPanel()), "");
    // This is the middle of the 640 x 1136 screen. The tap turns the page, so the text has to be
    // measured again afterwards.
    tap({320, 568});
    frames(20);
    shoot("CMessageWindow-page2");
    EXPECT_EQ(textFaults(*window, *window->getLayer()->getPanel()), "");
}

TEST_F(WindowPictureTest, TalkWindow) {
    furnishScene();
    auto* window = TalkWindowOnRunningScene();
    ASSERT_NE(window, nullptr);
    window->setup(
        1, CTalkWindow::MessageUnit{"ユーカリ", "きょうも<c>ほかほか<c>のパンで\nみんなを笑顔にしようね！", nullptr},
        nullptr);
    window->show(true);
    frames(120);
    shoot("CTalkWindow");
    // Only characters that the layout marks as drawn are measured. A label with none passes, so
    // the message has to be showing by this frame.
    EXPECT_EQ(textFaults(*window, *window->getLayer()->getPanel()), "");
    EXPECT_EQ(layoutFaults(), "");
}

TEST_F(WindowPictureTest, TutorialWindowAndHand) {
    furnishScene();
    auto* window = engine::create<CTutorialWindow>();
    ASSERT_NE(window, nullptr);
    window->setup(8);
    scene->addChild(window);
    window->show(nullptr);
    auto* arrow = engine::create<CTutorialArrow>();
    scene->addChild(arrow);
    arrow->showPointArrow({584, 956});
    frames(170);
    shoot("CTutorialWindow");
    EXPECT_EQ(layoutFaults(), "");
}

// The picture is the only result here: the window is not kept, and neither its text nor its layout
// is checked.
TEST_F(WindowPictureTest, InstantMessage) {
    furnishScene();
    ShowInstantMessage("<c>メロンパン<c>が3個売れました！", 0, 2.0f);
    frames(30);
    shoot("CInstantMessageWindow");
}

TEST_F(WindowPictureTest, VideoAdWindow) {
    furnishScene();
    auto* window = engine::create<CVideoAdWindow>();
    ASSERT_NE(window, nullptr);
    // The window is added to the scene by hand, unlike those from the OnRunningScene helpers.
    scene->addChild(window);
    window->show(true);
    frames(30);
    shoot("CVideoAdWindow");
    EXPECT_EQ(textFaults(*window, *window->getLayer()->getPanel()), "");
    EXPECT_EQ(layoutFaults(), "");
}

TEST_F(WindowPictureTest, AchievementBanner) {
    furnishScene();
    // The manager is reached through getInstance() and not owned by the test, which therefore ends
    // by running frames until no banner is shown.
    auto& banners = *CAchievementNotificationManager::getInstance();
    // the longest title and description of the table
    CAchievementData longest;
    for (unsigned index = 0; index < DatabaseAchievement()->getNumData(); ++index) {
        auto achievement = DatabaseAchievement()->getDataWithIndex(index);
        // Only descriptions are compared. The ID test takes the first row even if its description
        // is empty, and equal lengths keep the earlier row.
        if (achievement.getDescription().size() > longest.getDescription().size() || longest.getID() == 0)
            longest = achievement;
    }
    banners.add(longest);
    frames(60);
    shoot("CAchievementNotification");
    ASSERT_NE(banners.getShown(), nullptr);
    // The banner's own layer serves as the panel that its text must stay within.
    EXPECT_EQ(textFaults(*banners.getShown(), *banners.getShown()->getView()->mpLayer), "");
    EXPECT_EQ(layoutFaults(), "");
    while (banners.getShown()) frames(1);
}

}  // namespace
