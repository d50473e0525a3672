/*
 * Drives the message window from creation on the running scene through paging and button presses
 * to its removal. The tests step frames by hand until the opening is over, then read the layer's
 * labels and buttons or send taps at screen points. Callbacks count into locals of the test and
 * run at the press, before the closing animation takes the window out of the tree.
 */
#include <gtest/gtest.h>

#include "Classes/common/CColorLabel.h"
#include "Classes/common/window/CMessageWindow.h"
#include "WindowFixture.h"
#include "engine/render/Sprite.h"
#include "engine/ui/ControlButton.h"

namespace {

using namespace engine;

constexpr glm::vec2 kOnPanel{320, 600};
constexpr glm::vec2 kBesidePanel{320, 150};
constexpr int kOpenFrames = 8;
constexpr int kCloseFrames = 8;

class MessageWindowTest : public window_testing::WindowTest {
protected:
    // Sets the window up but leaves it unshown, so a test can still add a second button before
    // calling show. The fault check comes right after creation, ahead of text or callbacks.
    CMessageWindow* message(std::vector<std::string> pages, std::function<void()> close = nullptr) {
        auto* window = MessageWindowOnRunningScene();
        EXPECT_NE(window, nullptr);
        EXPECT_EQ(layoutFaults(), "");
        window->setup("お知らせ", std::move(pages), "とじる", std::move(close));
        return window;
    }
    static std::string shownText(CMessageWindow& window) {
        // string() gives the text without its colour tags. A wrong label type fails the
        // expectation and yields an empty string, so the test goes on instead of reading through
        // null.
        auto* label = dynamic_cast<CColorLabel*>(window.layer()->mpTextLabel);
        EXPECT_NE(label, nullptr);
        return label ? label->string() : "";
    }
};

TEST_F(MessageWindowTest, OnePageShowsItsButtonsAtOnceWithoutTheArrow) {
    auto* window = ShowMessage("初期化エラー", "データを読み込めませんでした。");
    ASSERT_NE(window, nullptr);
    auto* layer = window->layer();
    // The caller's title comes out wrapped in 【】, and the button gets its text without the caller
    // naming one.
    EXPECT_EQ(layer->mpTitleLabel->string(), "【初期化エラー】");
    EXPECT_EQ(layer->mpCancelButton->title(ControlState::Normal), "オッケー");
    EXPECT_EQ(layer->mpCancelButton->titleFont(), "AokaneStd-EB.otf");
    EXPECT_EQ(layer->mpCancelButton->titleLabel()->fontName(), "AokaneStd-EB.otf");
    frames(kOpenFrames);
    EXPECT_EQ(shownText(*window), "データを読み込めませんでした。");
    EXPECT_TRUE(layer->mpButtonNode->isVisible());
    EXPECT_FLOAT_EQ(layer->mpCancelButton->scale(), 1.0f);
    EXPECT_FLOAT_EQ(layer->mpCancelButton->x(), 0.0f);
    EXPECT_FALSE(layer->mpAddedButton->isVisible());
    EXPECT_FALSE(layer->mpArrow->isVisible());
}

TEST_F(MessageWindowTest, LinesStandOneFontSizeApartAndFiveFitInTheBox) {
    auto* window = message({"いち\nにい\nさん\nよん\nごお"});
    window->show(false);
    auto* text = window->layer()->mpTextLabel;
    EXPECT_FLOAT_EQ(text->lineHeight(), text->fontSize());
    // Four line breaks make five lines; a sixth width here would mean that one of them had
    // wrapped.
    EXPECT_EQ(text->layout().lineWidths.size(), 5u);
    EXPECT_LE(5 * text->lineHeight(), text->dimensions().y);
}

TEST_F(MessageWindowTest, PagesTurnWithATapOnThePanelAndTheButtonsPopInOnTheLast) {
    int closed = 0;
    auto* window = message({"一枚目", "二枚目", "<c>三枚目<c>"}, [&] { ++closed; });
    window->show(true);
    auto* layer = window->layer();
    frames(kOpenFrames);
    EXPECT_EQ(shownText(*window), "一枚目");
    EXPECT_TRUE(layer->mpArrow->isVisible());
    EXPECT_FALSE(layer->mpButtonNode->isVisible());

    tap(kBesidePanel);  // beside the panel before the last page: swallowed, nothing happens
    EXPECT_EQ(closed, 0);
    tap(kOnPanel);
    EXPECT_EQ(shownText(*window), "二枚目");
    EXPECT_TRUE(layer->mpArrow->isVisible());
    tap(kOnPanel);
    EXPECT_EQ(shownText(*window), "三枚目");
    EXPECT_FALSE(layer->mpArrow->isVisible());
    EXPECT_TRUE(layer->mpButtonNode->isVisible());
    // The button node is visible at once, but the button in it starts at scale 0 and grows over
    // the following frames.
    EXPECT_FLOAT_EQ(layer->mpCancelButton->scale(), 0.0f);
    frames(8);
    EXPECT_FLOAT_EQ(layer->mpCancelButton->scale(), 1.0f);

    tap(kOnPanel);  // on the last page a tap on the panel does nothing
    EXPECT_EQ(closed, 0);
    EXPECT_TRUE(window->isActive());
    // Closing detaches the window from the scene, so this reference keeps it alive for the
    // parent() check below.
    Ref<CMessageWindow> keep(window);
    tap(kBesidePanel);
    EXPECT_EQ(closed, 1);
    frames(kCloseFrames);
    EXPECT_EQ(window->parent(), nullptr);
}

TEST_F(MessageWindowTest, TwoButtonsStandApartAndEachRunsItsCallbackOnceBeforeClosing) {
    std::vector<std::string> calls;
    auto* window = message({"ストーリーをスキップしますか？"}, [&] { calls.push_back("close"); });
    window->addButton("スキップ", [&] {
        EXPECT_NE(window->parent(), nullptr);  // still on screen
        calls.push_back("added");
    });
    window->show(true);
    auto* layer = window->layer();
    EXPECT_EQ(layer->mpAddedButton->title(ControlState::Normal), "スキップ");
    EXPECT_FLOAT_EQ(layer->mpCancelButton->x(), -110.0f);
    EXPECT_FLOAT_EQ(layer->mpAddedButton->x(), 110.0f);
    EXPECT_TRUE(layer->mpAddedButton->isVisible());

    layer->mpAddedButton->press();  // while opening: nothing
    EXPECT_TRUE(calls.empty());
    frames(kOpenFrames);
    Ref<CMessageWindow> keep(window);
    // The first press wins: it runs its callback and begins the closing. The repeat and the cancel
    // button are then ignored, so "close" is not recorded.
    layer->mpAddedButton->press();
    layer->mpAddedButton->press();
    layer->mpCancelButton->press();
    EXPECT_EQ(calls, std::vector<std::string>{"added"});
    frames(kCloseFrames);
    EXPECT_EQ(window->parent(), nullptr);
}

TEST_F(MessageWindowTest, AnEmptyListOfPagesIsOneEmptyPage) {
    int closed = 0;
    // With no pages given, the first page is also the last, so the buttons appear without a tap.
    auto* window = message({}, [&] { ++closed; });
    window->show(true);
    frames(kOpenFrames);
    EXPECT_EQ(shownText(*window), "");
    EXPECT_TRUE(window->layer()->mpButtonNode->isVisible());
    window->layer()->mpCancelButton->press();
    EXPECT_EQ(closed, 1);
}

TEST_F(MessageWindowTest, GoesOnTheStatusBarWhenTheSceneHasOne) {
    auto* plain = MessageWindowOnRunningScene();
    EXPECT_EQ(plain->parent(), scene);
    auto* bar = create<Node>();
    // The bar is found by this name when a window is created, so it must be in the scene before
    // the second call.
    scene->addChild(bar, 0, kStatusBarName);
    EXPECT_EQ(MessageWindowOnRunningScene()->parent(), bar);
}

}  // namespace
