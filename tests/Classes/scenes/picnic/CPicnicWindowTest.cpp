/*
 * Puts the picnic window into a running scene and checks what it shows, asks and writes for a
 * given amount of saved picnic time. Each test starts with open(), which stores the time before
 * creating the window, then acts through the window's handlers or a tap and lets frames pass
 * before looking. A partner handed on by the window's callback lands in picked, where 0 means none
 * so far. The save data is shared, so it is reset before and after each test.
 */
#include <gtest/gtest.h>

#include "../../common/WindowPicture.h"
#include "Classes/common/window/CMessageWindow.h"
#include "Classes/savedata/CSavedataSections.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/scenes/home/window/CPicnicConfirmWindow.h"
#include "Classes/scenes/picnic/CPicnicWindow.h"
#include "Classes/utility/CTextHelpers.h"
#include "engine/text/Label.h"

namespace {

constexpr unsigned kHour = 3600;

class PicnicWindowTest : public window_testing::WindowPictureTest {
protected:
    void SetUp() override {
        WindowPictureTest::SetUp();
        Savedata()->initialize();
        furnishScene();
    }
    // The reference goes first, so this fixture no longer keeps the window alive when the base
    // class tears down.
    void TearDown() override {
        window = nullptr;
        Savedata()->initialize();
        WindowPictureTest::TearDown();
    }
    // The returned layer is a plain pointer and lives through the window member. That reference
    // also lets a test ask window->parent() after the window has left the scene.
    CPicnicWindowLayer* open(unsigned picnicSeconds) {
        SaveTime()->setPicnicTime(picnicSeconds);
        window = engine::create<CPicnicWindow>();
        scene->addChild(window.get());
        window->show(CPicnicWindow::Picked([this](const CCharacterData& partner) { picked = partner.getID(); }));
        frames(30);
        return window->layer();
    }
    // Looks at the direct children of the running scene alone. A later match overwrites an earlier
    // one, so the newest window of the type wins; null means none is open.
    template <class Window = CMessageWindow>
    static Window* message() {
        Window* found = nullptr;
        for (auto& child : engine::Director::instance().runningScene()->children())
            if (auto* candidate = dynamic_cast<Window*>(child.get())) found = candidate;
        return found;
    }

    engine::Ref<CPicnicWindow> window;
    unsigned picked = 0;
};

TEST_F(PicnicWindowTest, WithNoOutingReadyTheRowsAreCoveredAndTheCountdownRuns) {
    // 1234 seconds fall short of one outing of 3600, so the count is 0 and the countdown shows
    // 3600 - 1234 = 2366 seconds.
    CPicnicWindowLayer* layer = open(1234);
    shoot("CPicnicWindow-used-up");
    ASSERT_EQ(layoutFaults(), "");
    EXPECT_EQ(layer->mpCountLabel->string(), "おでかけ回数 0/3回");
    EXPECT_EQ(layer->mpEggCostLabel->string(), "3コ使って今すぐ1回復する");
    EXPECT_EQ(layer->mpTimeLabel->string(), timeStringWithSecond(kHour - 1234));
    EXPECT_TRUE(layer->mpEggButtonNode->isVisible());
    ASSERT_FALSE(layer->partners().empty());
    ASSERT_NE(layer->rowAt(0), nullptr);
    EXPECT_FALSE(layer->rowAt(0)->isEnabled());
    EXPECT_TRUE(layer->rowAt(0)->mpCover->isVisible());
}

TEST_F(PicnicWindowTest, AChosenPartnerIsAskedAboutAndOnlyOKHandsItOn) {
    CPicnicWindowLayer* layer = open(kHour);
    ASSERT_FALSE(layer->partners().empty());
    const CCharacterData partner = layer->partners().front();
    window->onPicnicSelected(partner);
    frames(30);
    auto* question = message<CPicnicConfirmWindow>();
    ASSERT_NE(question, nullptr);
    shoot("CPicnicConfirmWindow");
    EXPECT_EQ(question->layer()->mpTextLabel->string(), partner.getName() + "と一緒に\nおでかけしますか？");
    // Closing the question must leave picked at 0 and the picnic window in the scene, so that the
    // same partner can be asked about again below.
    question->onCloseButtonPushed();
    frames(30);
    EXPECT_EQ(message<CPicnicConfirmWindow>(), nullptr);
    EXPECT_EQ(picked, 0u);
    EXPECT_NE(window->parent(), nullptr);
    window->onPicnicSelected(partner);
    frames(30);
    question = message<CPicnicConfirmWindow>();
    ASSERT_NE(question, nullptr);
    // Keeps the question alive for the second push, should the first one take it out of the scene.
    engine::Ref<CPicnicConfirmWindow> keep(question);
    question->onOKButtonPushed();
    question->onOKButtonPushed();
    frames(30);
    EXPECT_EQ(picked, partner.getID());
    EXPECT_EQ(window->parent(), nullptr);
}

TEST_F(PicnicWindowTest, RestoringWithExactlyThreeEggsLeavesNoneAndOpensTheList) {
    // Three is the exact price: 3 - 3 leaves 0 eggs, and the picnic time goes from 0 to 3600, one
    // outing.
    SaveUser()->setEgg(3);
    CPicnicWindowLayer* layer = open(0);
    window->onEggButtonPushed();
    frames(30);
    CMessageWindow* ask = message();
    ASSERT_NE(ask, nullptr);
    ask->onAddedButtonPushed();
    frames(30);
    EXPECT_EQ(SaveUser()->getEgg(), 0u);
    EXPECT_EQ(SaveTime()->getPicnicTime(), kHour);
    EXPECT_TRUE(layer->isListEnabled());
    // One outing out of three is enough to hide the egg button, as restoring is offered at a count
    // of 0.
    EXPECT_FALSE(layer->mpEggButtonNode->isVisible());
    ASSERT_NE(layer->rowAt(0), nullptr);
    EXPECT_TRUE(layer->rowAt(0)->isEnabled());
}

TEST_F(PicnicWindowTest, WithThreeOutingsReadyThereIsNoCountdownAndATapBesideCloses) {
    CPicnicWindowLayer* layer = open(3 * kHour);
    shoot("CPicnicWindow");
    EXPECT_EQ(layer->mpCountLabel->string(), "おでかけ回数 3/3回");
    EXPECT_EQ(layer->mpTimeLabel->string(), "");
    EXPECT_FALSE(layer->mpNextLabel->isVisible());
    EXPECT_FALSE(layer->mpEggButtonNode->isVisible());
    tap({320, 850});  // on the panel, above the list
    frames(30);
    EXPECT_NE(window->parent(), nullptr);
    tap({320, 40});  // beside it
    frames(30);
    EXPECT_EQ(window->parent(), nullptr);
    EXPECT_EQ(picked, 0u);
}

}  // namespace
