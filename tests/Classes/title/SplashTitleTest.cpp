/*
 * Follows the launch from the splash to the title, then the title's start button and its notices.
 * The tests step the director frame by frame and ask which scene is running, since a scene change
 * takes effect only in a later frame. Scene factories and the platform host are shared by the
 * whole process, so a test installs its own and they are taken out again afterwards. Saved values
 * choose the path: the initialized flag decides between chapter and home, and the last shown
 * notice number decides whether a notice appears.
 */
#include <gtest/gtest.h>

#include "../story/EventFixture.h"
#include "Classes/CGameApplication.h"
#include "Classes/common/CVendraSound.h"
#include "Classes/common/window/CMessageWindow.h"
#include "Classes/savedata/CSavedataSections.h"
#include "Classes/scenes/story/CStoryHandover.h"
#include "Classes/scenes/story/CStoryScene.h"
#include "Classes/scenes/title/CSplashScene.h"
#include "Classes/scenes/title/CTitleScene.h"
#include "Classes/utility/CPlatformHost.h"
#include "engine/scene/Director.h"
#include "engine/text/Label.h"

namespace {

using namespace engine;

class SplashTitleTest : public story_testing::EventTest {
protected:
    // The factories capture locals of the test bodies by reference. Those locals are gone by now,
    // so a factory left in place would write through dead references in a later test.
    void TearDown() override {
        StoryHandover::setHomeSceneFactory(nullptr);
        CGameApplication::setFirstSceneFactory(nullptr);
        EventTest::TearDown();
    }
    template <class T>
    T* running() {
        return dynamic_cast<T*>(director.runningScene());
    }
    // Runs frames until a scene of that class runs, at most `seconds`; the time it took.
    template <class T>
    float until(float seconds) {
        float time = 0;
        // The condition is checked before each step, so a scene already running costs no time.
        // Running out of time is not reported here: callers have to check the running scene
        // themselves.
        for (; time < seconds && !running<T>(); time += engine::testing::kFrame) frames(1);
        return time;
    }
};

TEST_F(SplashTitleTest, TheSplashLoadsOnItsSecondFrameAndFadesToTheTitleInOneSecond) {
    CSplashScene::install();
    ASSERT_TRUE(CGameApplication::hasFirstSceneFactory());
    // Nothing loaded but what the splash loads itself.
    SpriteFrameCache::instance().removeAll();
    Diagnostics::clear();
    // Stores 0.7, then changes only the value in memory to 0.1. The sound volume can end at 0.7
    // only if the splash reads the save again.
    SaveConfig()->setBgmVolume(0.7f);
    SaveConfig()->doSave(true);
    SaveConfig()->setBgmVolume(0.1f);
    // The launch's scene change takes effect at the next frame: keep the splash the factory makes.
    CSplashScene* splash = nullptr;
    CGameApplication::setFirstSceneFactory([&splash]() -> engine::Scene* {
        splash = engine::create<CSplashScene>();
        return splash;
    });
    ASSERT_TRUE(CGameApplication::instance().applicationDidFinishLaunching());
    ASSERT_NE(splash, nullptr);
    EXPECT_FALSE(splash->isSetUp());  // the launch picture is drawn first
    // From the frame that loads everything, the title takes its one-second white fade.
    int setUpFrame = -1, enteredFrame = -1;
    CTitleScene* title = nullptr;
    for (int frame = 0; frame < 600 && enteredFrame < 0; ++frame) {
        frames(1);
        if (setUpFrame < 0 && splash->isSetUp()) setUpFrame = frame;
        if (!title) title = running<CTitleScene>();
        // The title is already the running scene during the fade and counts as entered only when
        // the fade is over, so this frame marks the fade's end.
        if (title && title->isEntered()) enteredFrame = frame;
    }
    ASSERT_GE(setUpFrame, 0);
    ASSERT_NE(title, nullptr);
    ASSERT_GE(enteredFrame, 0);
    // With frames of a sixtieth of a second, set up at frame 2 and entered at frame 62 gives 60
    // frames, or one second; the tolerance allows about six frames either way.
    EXPECT_NEAR((enteredFrame - setUpFrame) * engine::testing::kFrame, CSplashScene::kTitleFade, 0.1f);
    // The saves were read again and their volume set.
    EXPECT_FLOAT_EQ(CVendraSound::getInstance()->getBgmVolume(), 0.7f);
    auto* layer = title->getLayer();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layoutFaults(), "");
    ASSERT_NE(layer->mpVersionLabel, nullptr);
    EXPECT_EQ(layer->mpVersionLabel->string().substr(0, 1), "v");
    ASSERT_NE(layer->mpStartButton, nullptr);
    EXPECT_FLOAT_EQ(layer->mpStartButton->x(), 320);
    // The logo unfolds and the start button pops up once the fade has ended.
    frames(60);
    EXPECT_FLOAT_EQ(layer->mpLogo->scaleX(), 1.0f);
    EXPECT_TRUE(layer->mpStartButton->isVisible());
    EXPECT_FLOAT_EQ(layer->mpStartButton->scaleX(), 1.0f);
    EXPECT_FALSE(layer->mpRestartButton->isEnabled());
}

TEST_F(SplashTitleTest, ANewGameStartsTheOpeningChapterAndAStartedOneGoesHome) {
    Scene* home = nullptr;
    StoryHandover::setHomeSceneFactory([&] { return home = create<CBaseScene>(); });
    auto* title = create<CTitleScene>();
    director.replaceScene(title);
    frames(30);
    title->onStartButtonPushed();
    title->onStartButtonPushed();  // a double tap starts one chapter
    until<CStoryScene>(3);
    auto* story = running<CStoryScene>();
    ASSERT_NE(story, nullptr);
    EXPECT_EQ(story->getStory().getID(), CTitleScene::kOpeningChapter);
    while (!story->isEntered()) frames(1);

    // The flag is what turns the same button from the opening chapter to home. The loop above has
    // let the chapter finish entering, so the new title does not replace it in the middle of a
    // change.
    SaveUser()->setGameInitialized(true);
    auto* again = create<CTitleScene>();
    director.replaceScene(again);
    frames(30);
    again->onStartButtonPushed();
    frames(30);
    EXPECT_NE(home, nullptr);
    EXPECT_EQ(director.runningScene(), home);
}

TEST_F(SplashTitleTest, ANoticeLinkOpensOnlyForWebPages) {
    struct Case {
        const char* link;
        bool opens;
    };
    for (const Case& test :
         {Case{"https://example.org/news", true}, Case{"HTTP://example.org", true}, Case{"file:///etc/passwd", false},
          Case{"/usr/bin/xterm", false}, Case{"javascript:alert(1)", false}, Case{"", false},
          Case{"-e https://x", false}, Case{"ftp://example.org", false}})
        EXPECT_EQ(CTitleScene::isOpenableLink(test.link), test.opens) << test.link;
}

// The host's link opener, as the notice's button reaches it.
struct LinkHost : CPlatformHost {
    std::vector<std::string> opened;
    void openUrl(const std::string& url) override { opened.push_back(url); }
};

CMessageWindow* findMessage(Node& node) {
    if (auto* window = dynamic_cast<CMessageWindow*>(&node)) return window;
    for (const auto& child : node.children())
        if (auto* window = findMessage(*child)) return window;
    return nullptr;
}

TEST_F(SplashTitleTest, ANoticeShowsOnceEvenWithoutPagesAndOpensOnlyWebLinks) {
    LinkHost host;
    SetPlatformHost(&host);
    auto* title = create<CTitleScene>();
    director.replaceScene(title);
    frames(30);

    // The window is in the running title as soon as the call returns; the frames after it only let
    // it open far enough to take a press.
    CTitleScene::showInformation(3, "おしらせ", {}, "ひらく", "file:///etc/passwd");
    auto* window = findMessage(*title);
    ASSERT_NE(window, nullptr);
    frames(12);
    EXPECT_EQ(window->getPageIndex(), 1u);  // the one empty page
    EXPECT_EQ(SaveConfig()->getShownInformationNo(), 3u);
    window->onAddedButtonPushed();
    frames(12);
    EXPECT_TRUE(host.opened.empty());
    EXPECT_EQ(findMessage(*title), nullptr);

    // Number 3 was recorded when the first notice appeared, so this one stays away although it has
    // a page to show.
    CTitleScene::showInformation(3, "おしらせ", {"同じ番号"}, "", "");
    EXPECT_EQ(findMessage(*title), nullptr);

    // A new number shows again, and the link reaches the host as one unchanged string, its space
    // included.
    CTitleScene::showInformation(4, "おしらせ", {"新しい"}, "ひらく", "https://example.org/a b");
    window = findMessage(*title);
    ASSERT_NE(window, nullptr);
    frames(12);
    window->onAddedButtonPushed();
    ASSERT_EQ(host.opened.size(), 1u);
    EXPECT_EQ(host.opened[0], "https://example.org/a b");
    SetPlatformHost(nullptr);
}

}  // namespace
