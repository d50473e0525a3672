/*
 * Covers the tutorial table, the tutorial card, the pointing hand, the short notices and the
 * listener that leads to them. A tutorial number may have a script, message pages or neither.
 * Animations are timed by stepping frames at 60 a second. The notice is one shared object that
 * each new message reuses, and it has to stay in front of later arrivals and clear of ribbons and
 * banners.
 */
#include <gtest/gtest.h>

#include <limits>
#include <set>

#include "Classes/common/CColorLabel.h"
#include "Classes/common/achievement/CAchievementNotification.h"
#include "Classes/common/tutorial/CTutorialArrow.h"
#include "Classes/common/tutorial/CTutorialText.h"
#include "Classes/common/tutorial/CTutorialWindow.h"
#include "Classes/common/window/CCommonWindows.h"
#include "Classes/common/window/CInstantMessageWindow.h"
#include "Classes/common/window/CMessageWindow.h"
#include "Classes/common/window/CWindowBase.h"
#include "Classes/savedata/CSavedataListener.h"
#include "Classes/savedata/CSavedataUser.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/utility/CScreen.h"
#include "WindowFixture.h"
#include "engine/render/Sprite.h"
#include "engine/ui/ControlButton.h"

namespace {

using namespace engine;

constexpr glm::vec2 kBesideCard{40, 60};

TEST(TutorialTextTest, ScriptsAndMessagesOfTheTable) {
    // Pairs of tutorial number and expected script number; 0 means that there is no script to
    // play.
    const std::pair<unsigned, unsigned> scripts[] = {{0, 0}, {1, 1}, {8, 4}, {18, 20}, {28, 19}, {29, 0}, {100, 0}};
    for (auto [tutorial, script] : scripts) EXPECT_EQ(CTutorialText::getEventNo(tutorial), script) << tutorial;

    // A tutorial without messages gives found = false and no pages, which lets a caller tell it
    // from one that has a window to show.
    EXPECT_FALSE(CTutorialText::getMessages(5).found);
    EXPECT_TRUE(CTutorialText::getMessages(5).pages.empty());
    auto hints = CTutorialText::getMessages(22);
    EXPECT_TRUE(hints.found);
    EXPECT_EQ(hints.title, "レシピヒントの獲得");
    ASSERT_EQ(hints.pages.size(), 2u);
    EXPECT_EQ(hints.pages[0], "シェフの故郷以外の村で\nバトルに勝利すると、\n<c>レシピヒント<c>が手に入ります。");
    EXPECT_EQ(CTutorialText::getMessages(45).pages.size(), 1u);
}

class TutorialWindowTest : public window_testing::WindowTest {
protected:
    CTutorialWindow* card() {
        auto* window = create<CTutorialWindow>();
        EXPECT_NE(window, nullptr);
        EXPECT_EQ(layoutFaults(), "");
        window->setup(8);
        scene->addChild(window);
        window->show([this] { ++closed; });
        return window;
    }
    int closed = 0;
};

TEST_F(TutorialWindowTest, ClosesOnlyOnceItsCloseButtonHasPoppedIn) {
    SaveUser()->setGameRestarted(false);
    auto* window = card();
    frames(60);  // 1 s
    tap(kBesideCard);
    EXPECT_EQ(closed, 0);
    EXPECT_FALSE(window->isActive());
    // The 152 frames in all are 2.53 s, two frames past the 150 that the sequence needs.
    frames(60 + 32);  // 0.3 s opening, 2.0 s pause, 0.2 s pop: 2.5 s in all
    EXPECT_TRUE(window->isActive());
    EXPECT_FLOAT_EQ(window->getLayer()->getCloseButton()->scale(), 1.0f);
    Ref<CTutorialWindow> keep(window);
    tap(kBesideCard);
    // The callback waits for the closing animation, so the count is still 0 right after the tap.
    EXPECT_EQ(closed, 0);
    frames(8);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(window->parent(), nullptr);
}

TEST_F(TutorialWindowTest, InARestartedGameTheCloseButtonComesAtOnce) {
    SaveUser()->setGameRestarted(true);
    auto* window = card();
    // 34 frames are 0.57 s against the 0.5 s needed; with the 2 s pause the window would still be
    // inactive.
    frames(20 + 14);  // 0.3 s opening, 0.2 s pop
    EXPECT_TRUE(window->isActive());
    SaveUser()->setGameRestarted(false);
}

TEST_F(TutorialWindowTest, TheHandRestsAboveTheSpotAndTapsIt) {
    auto* arrow = create<CTutorialArrow>();
    scene->addChild(arrow);
    arrow->showPointArrow({200, 300});
    frames(30);
    // The hand rests 40 above the spot: 300 + 40 = 340.
    EXPECT_EQ(arrow->getHand()->position(), glm::vec2(200, 340));
    EXPECT_EQ(arrow->getHand()->opacity(), 255);
    frames(24);  // past 0.8 s: tilted on the spot
    EXPECT_EQ(arrow->getHand()->position(), glm::vec2(200, 300));
    EXPECT_FLOAT_EQ(arrow->getHand()->rotation(), -10.0f);
    arrow->showPointArrow({50, 60});  // the same hand moves and starts again
    frames(2);
    EXPECT_EQ(arrow->getHand()->position(), glm::vec2(50, 100));
    EXPECT_EQ(arrow->childCount(), 1u);
    arrow->dismiss();
    frames(14);
    EXPECT_FALSE(arrow->getHand()->isVisible());
}

TEST_F(TutorialWindowTest, ANoticeDropsInStaysAndIsReplacedByTheNext) {
    auto* notice = CInstantMessageWindow::getInstance();
    // Height 0 picks the default place. Further down, 500 lands at 400, as a requested height is
    // lowered by the ad offset.
    ShowInstantMessage("新しいフェアを発見！", 0, 2.0f);
    EXPECT_EQ(notice->parent(), scene);
    EXPECT_EQ(notice->position(), glm::vec2(320, 796));
    EXPECT_EQ(notice->getLabel()->highlightColor, (Color3B{255, 32, 32}));
    frames(60);
    ShowInstantMessageKind(CInstantMessageWindow::KindFriendship, "<c>友好度<c>アップ！", 500, 2.0f);
    EXPECT_EQ(notice->position(), glm::vec2(320, 400));
    EXPECT_EQ(notice->getLabel()->highlightColor, (Color3B{255, 255, 255}));
    EXPECT_FLOAT_EQ(notice->scale(), 3.0f);
    // The second message restarts the clock: 6 frames to drop in, 120 to stay, about 6 to leave.
    // The first one's time would have run out by now, 186 frames after it came.
    frames(6 + 120);
    EXPECT_EQ(notice->parent(), scene);
    frames(8);  // 2.2 s in all
    EXPECT_EQ(notice->parent(), nullptr);
}

// A tutorial script, a talk box or a status bar that arrives after a notice does not cover it; a second notice
// keeps the first in sight too.
TEST_F(TutorialWindowTest, ANoticeStaysInFrontOfWhatArrivesAfterIt) {
    auto* bar = create<Node>();
    scene->addChild(bar, 1, kStatusBarName);
    ShowInstantMessage("新しい会話が増えた！", 0, 2.0f);
    auto* notice = CInstantMessageWindow::getInstance();
    EXPECT_EQ(notice->parent(), scene);
    auto* script = create<Node>();
    // The highest possible order, so the notice cannot stay in front just by having a larger
    // number.
    scene->addChild(script, std::numeric_limits<int>::max());
    auto* banner = create<Node>();
    AddNoticeToRunningScene(banner);
    frames(1);
    const auto& drawn = scene->children();
    ASSERT_GE(drawn.size(), 3u);
    // A set, since the notice and the banner may stand in either order; what counts is that both
    // are drawn last.
    const std::set<Node*> lastTwo{drawn[drawn.size() - 2].get(), drawn.back().get()};
    EXPECT_EQ(lastTwo, (std::set<Node*>{notice, banner}));
    EXPECT_EQ(notice->position(), glm::vec2(320, 796));
}

// A notice asked onto an open window's ribbon stands clear of it, on the screen, and glides back to its own height
// once the window has gone; one asked onto a banner that came first stands clear of the banner.
TEST_F(TutorialWindowTest, NoticesStandClearOfAWindowsRibbonAndOfAnEarlierBanner) {
    // The notice covers y - below to y + above. With 30 each way, one at 500 covers 470 to 530:
    // clear of a band from 530 to 600, since touching is allowed, but not of one from 520 to 600.
    const auto apart = [](float y, float below, float above, float low, float high) {
        return y + above <= low || y - below >= high;
    };
    auto* notice = CInstantMessageWindow::getInstance();
    const float below = CInstantMessageWindow::kTapeBelow, above = CInstantMessageWindow::kTapeAbove;

    auto* window = MessageWindowOnRunningScene();
    ASSERT_NE(window, nullptr);
    window->setup("確認", "このお話を\nスキップしますか？", "やめとく", nullptr);
    window->show(false);
    frames(2);
    const Node* ribbon = window->getLayer()->getPanel()->children().front().get();  // the panel's first part
    // The ribbon lies inside the panel, so its edges are converted to screen heights before they
    // are compared with the notice.
    const float low = ribbon->convertToWorldSpace({0, 0}).y;
    const float high = ribbon->convertToWorldSpace({0, ribbon->contentSize().y}).y;
    // Asks for the middle of the ribbon, where the overlap would be greatest. The offset is added
    // because the request is lowered by it.
    ShowInstantMessage("新しい会話が増えた！", (low + high) / 2 + AdOffset(), 2.0f);
    frames(1);
    EXPECT_TRUE(apart(notice->y(), below, above, low, high)) << notice->y();
    EXPECT_GE(notice->y() - below, 0.0f);
    EXPECT_LE(notice->y() + above, ScreenHeight());
    window->dismiss(false);
    // Half a second to glide back, well within the 2 s that the notice stays.
    frames(30);
    EXPECT_NEAR(notice->y(), (low + high) / 2, 1.0f);

    auto* banner = create<CAchievementNotification>();
    ASSERT_GT(banner->reachBelow(), 0.0f);
    banner->show();
    AddNoticeToRunningScene(banner);
    ShowInstantMessage("新しい会話が増えた！", banner->y() + AdOffset(), 2.0f);
    frames(1);
    EXPECT_TRUE(
        apart(notice->y(), below, above, banner->y() - banner->reachBelow(), banner->y() + banner->reachAbove()))
        << notice->y() << " beside a banner at " << banner->y();
}

}  // namespace

namespace {

// Hears what the common windows pass on.
class RecordingListener : public CSavedataListener {
public:
    void reportEvent(const std::string& action) override { events.push_back(action); }
    void showInstantMessage(const std::string&, unsigned, float, float) override { events.push_back("notice"); }
    std::vector<std::string> events;
};

TEST_F(TutorialWindowTest, TheRulesReachTheWindowsAndTheRestGoesOn) {
    RecordingListener before;
    SetSavedataListener(&before);
    // Installed after the recording listener, which the new one keeps and passes events on to.
    InstallCommonWindows();
    SavedataListener().reportEvent("時間巻き戻し");
    SavedataListener().showInstantMessage("時間制限ミッション失敗……", 3, 0, 2);
    EXPECT_EQ(before.events, (std::vector<std::string>{"時間巻き戻し", "notice"}));

    std::vector<unsigned> scripts;
    // Records the script and finishes it at once; the tutorial's own callback hangs on this call
    // to then.
    SetTutorialScriptPlayer([&](unsigned event, std::function<void()> then) {
        scripts.push_back(event);
        then();
    });
    int done = 0;
    SavedataListener().showTutorial(5, [&] { ++done; });  // neither script nor messages
    EXPECT_EQ(done, 1);
    SavedataListener().showTutorial(18, [&] { ++done; });  // a script, no messages
    EXPECT_EQ(scripts, std::vector<unsigned>{20});
    EXPECT_EQ(done, 2);

    SavedataListener().showTutorial(22, [&] { ++done; });
    CMessageWindow* window = nullptr;
    // showTutorial gives no window back, so it is searched for among the scene's children.
    for (const auto& child : scene->children())
        if (auto* found = dynamic_cast<CMessageWindow*>(child.get())) window = found;
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->layer()->mpTitleLabel->string(), "【レシピヒントの獲得】");
    frames(8);
    // Turns the first of the two pages, so the button press comes on the last page and ends the
    // tutorial.
    tap({320, 568});
    window->layer()->mpCancelButton->press();
    EXPECT_EQ(done, 3);
    // The player refers to locals of this test and the listener is one, so both are unset before
    // those go out of scope.
    SetTutorialScriptPlayer(nullptr);
    SetSavedataListener(nullptr);
}

}  // namespace
