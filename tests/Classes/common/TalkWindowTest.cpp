/*
 * Plays conversations in the talk window and follows its state from typing to waiting and on to
 * the next line or the close. A unit carries a speaker, a text and a callback for the start of its
 * line. The tests step a few frames at a time and press the next button directly. What a tap does
 * depends on the state and on the skip, autoplay and guard settings, which are made before the
 * window opens.
 */
#include <gtest/gtest.h>

#include "Classes/character/CCharacter.h"
#include "Classes/common/CColorLabel.h"
#include "Classes/common/window/CTalkWindow.h"
#include "Classes/savedata/CSavedataUser.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "WindowFixture.h"
#include "engine/ui/ControlButton.h"

namespace {

using namespace engine;
using Unit = CTalkWindow::MessageUnit;

class TalkWindowTest : public window_testing::WindowTest {
protected:
    CTalkWindow* talk(std::vector<Unit> units, unsigned characterId = 0) {
        auto* window = TalkWindowOnRunningScene();
        EXPECT_NE(window, nullptr);
        EXPECT_EQ(layoutFaults(), "");
        window->setup(characterId, std::move(units), [this] { ++finished; });
        return window;
    }
    static CColorLabel& text(CTalkWindow& window) { return *dynamic_cast<CColorLabel*>(window.layer()->mpTextLabel); }
    // Counts code points, since a kana takes three bytes in UTF-8. A hidden label counts as 0
    // whatever text it holds.
    static unsigned shown(CTalkWindow& window) {
        auto& label = text(window);
        return label.isVisible() ? static_cast<unsigned>(utf8ToUtf32(label.string()).size()) : 0;
    }
    static void tapNext(CTalkWindow& window) { static_cast<ControlButton*>(window.layer()->mpNextButton)->press(); }
    // Frames until the window is open and the line has begun.
    void open(CTalkWindow& window) {
        window.show(true);
        // Six frames are 0.1 s, the opening; the first character comes with the next frame.
        frames(6);
    }
    int finished = 0;
};

TEST_F(TalkWindowTest, TypesACharacterEveryTickAndATapCompletesTheLine) {
    auto* window = talk({{"ユーカリ", "いらっしゃいませ！", nullptr}, {"ユーカリ", "次の行", nullptr}});
    open(*window);
    ASSERT_EQ(window->getState(), CTalkWindow::TalkStateTyping);
    EXPECT_EQ(shown(*window), 0u);
    frames(1);
    EXPECT_EQ(shown(*window), 1u);  // the first character on the first frame
    frames(1);
    EXPECT_EQ(shown(*window), 1u);  // then one every 0.03 s, never two in a frame
    frames(1);
    EXPECT_EQ(shown(*window), 2u);
    // Seven frames in, 6/60 s = 0.1 s have passed since the first character: 0.03, 0.06 and 0.09 s
    // are reached, so 1 + 3 = 4 are shown.
    frames(4);
    EXPECT_EQ(shown(*window), 4u);

    // The tap alone changes nothing on screen; the frames after it reveal the rest, 9 characters
    // in all.
    tapNext(*window);
    EXPECT_EQ(shown(*window), 4u);
    frames(2);
    EXPECT_EQ(shown(*window), 9u);
    EXPECT_EQ(window->getState(), CTalkWindow::TalkStateWaiting);
    EXPECT_TRUE(window->layer()->mpArrow->isVisible());

    // In the waiting state the same button moves on to the second line.
    tapNext(*window);
    EXPECT_EQ(window->layer()->mpNameLabel->string(), "ユーカリ");
    EXPECT_EQ(window->getState(), CTalkWindow::TalkStateTyping);
    EXPECT_FALSE(window->layer()->mpArrow->isVisible());
}

TEST_F(TalkWindowTest, AnEmptyLineCompletesAndTheWindowCloses) {
    auto* window = talk({{"", "", nullptr}});
    open(*window);
    tapNext(*window);  // while typing nothing
    frames(3);
    EXPECT_EQ(window->getState(), CTalkWindow::TalkStateWaiting);
    Ref<CTalkWindow> keep(window);
    tapNext(*window);
    frames(8);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(window->parent(), nullptr);
}

TEST_F(TalkWindowTest, WithoutTextSkipTapsWhileTypingDoNothing) {
    auto* window = talk({{"", "ゆっくり話すね", nullptr}});
    window->textSkipEnabled = false;
    open(*window);
    frames(3);
    const unsigned before = shown(*window);
    // With skipping on, this tap would have brought out all 7 characters; here the line just types
    // one more in two frames.
    tapNext(*window);
    frames(2);
    EXPECT_EQ(shown(*window), before + 1);
}

TEST_F(TalkWindowTest, AutomaticPlayAdvancesASecondAfterEachLineAndIgnoresTaps) {
    std::vector<int> started;
    auto* window = talk({{"", "あ", [&] { started.push_back(1); }}, {"", "い", [&] { started.push_back(2); }}});
    window->autoPlay = true;
    window->textSkipEnabled = false;
    open(*window);
    EXPECT_EQ(started, std::vector<int>{1});
    frames(2);
    EXPECT_EQ(window->getState(), CTalkWindow::TalkStateWaiting);
    tapNext(*window);
    // With the two frames before, this makes 52 frames or 0.87 s, still short of the one-second
    // wait. Twelve more make 64, or 1.07 s, and the second line has started.
    frames(50);
    EXPECT_EQ(started, std::vector<int>{1});
    frames(12);
    EXPECT_EQ(started, (std::vector<int>{1, 2}));
    EXPECT_FALSE(window->layer()->mpArrow->isVisible());
    Ref<CTalkWindow> keep(window);
    frames(80);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(window->parent(), nullptr);
}

TEST_F(TalkWindowTest, AGuardKeepsTheWindowOpenAndMayReplaceItselfFromInside) {
    auto* window = talk({{"", "一", nullptr}});
    int asked = 0;
    // Returning false keeps the window open. The lambda goes on using its captures after clearing
    // closeGuard, so the window must not run the guard out of closeGuard itself.
    window->closeGuard = [&] {
        ++asked;
        // as the event player does: its next command sets the window up again and drops the guard
        window->closeGuard = nullptr;
        window->setup(0, Unit{"", "二", nullptr}, [this] { ++finished; });
        window->show(false);
        return false;
    };
    open(*window);
    frames(3);
    tapNext(*window);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(window->parent(), scene);
    frames(3);
    EXPECT_EQ(text(*window).string(), "二");
    Ref<CTalkWindow> keep(window);
    tapNext(*window);
    frames(8);
    // Both setups pass a counting callback, yet the count is 1: the second setup replaced the
    // first one's.
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(window->parent(), nullptr);
}

TEST_F(TalkWindowTest, NamesThePlayerAndKeepsOrReplacesThePortrait) {
    SaveUser()->setName("ミント");
    auto* window = talk({{"", "<username>さん、<c><username><c>さん！", nullptr}}, 1);
    auto* portrait = window->getPortrait();
    ASSERT_NE(portrait, nullptr);
    EXPECT_FALSE(portrait->getShadow()->isVisible());
    // With the same character id the portrait object is kept, not rebuilt. Id 0 below means no
    // portrait.
    window->setup(1, Unit{"", "同じ人", nullptr}, nullptr);
    EXPECT_EQ(window->getPortrait(), portrait);
    window->setup(0, Unit{"", "だれもいない", nullptr}, nullptr);
    EXPECT_EQ(window->getPortrait(), nullptr);

    window->setup(1, Unit{"", "<username>さん、<c><username><c>さん！", nullptr}, nullptr);
    open(*window);
    frames(40);  // the portrait slides in, then the line types
    EXPECT_EQ(text(*window).string(), "ミントさん、ミントさん！");
    // Index 6 is the first letter of the second name: ミントさん、 fills 0 to 5, and tags take no index.
    EXPECT_EQ(text(*window).letter(6)->color(), text(*window).highlightColor);
    EXPECT_FLOAT_EQ(window->getPortrait()->x(), 0.0f);
}

}  // namespace
