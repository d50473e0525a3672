/*
 * Opens the pre-battle window of a town over a furnished scene and checks its labels, its buttons
 * and its start callback under different save data. The save data is global, so the fixture
 * initializes it before and after each test, and the tests write straight to its sections to bring
 * the window into the state they want. Buttons are pressed by calling the window's handlers, after
 * which frames are stepped so that opening, countdown and closing can play out. The callback's
 * count in the fixture tells whether a battle began.
 */
#include <gtest/gtest.h>

#include "Classes/common/WindowPicture.h"
#include "Classes/common/window/CMessageWindow.h"
#include "Classes/database/CDatabase.h"
#include "Classes/savedata/CSavedataSections.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/scenes/battle/CBattleWindow.h"
#include "Classes/utility/CTextHelpers.h"
#include "engine/text/Label.h"
#include "engine/ui/ControlButton.h"

namespace {

using window_testing::WindowPictureTest;

constexpr unsigned kTown = 2;

// The pre-battle window of a town on a new game, opened on a furnished square.
class BattleWindowTest : public WindowPictureTest {
protected:
    void SetUp() override {
        WindowPictureTest::SetUp();
        Savedata()->initialize();
        furnishScene();
    }
    void TearDown() override {
        Savedata()->initialize();
        WindowPictureTest::TearDown();
    }
    // The 30 frames give the opening time to play before the caller looks at the window. Callers
    // keep the result in a Ref, so that they can still read it after it has left the scene.
    CBattleWindow* open(unsigned town = kTown) {
        auto* window = engine::create<CBattleWindow>();
        scene->addChild(window);
        window->setup(town);
        window->show([this] { ++starts; });
        frames(30);
        return window;
    }
    // A missing node or label gives an empty string, so a wrong tag shows up as a failed
    // comparison and not as a null dereference.
    static std::string text(engine::Node* node, int tag) {
        auto* label = node ? node->childByTag<engine::Label>(tag) : nullptr;
        return label ? label->string() : "";
    }
    // Sales on one slot so that the forecast is not 0.
    static void putDishOut() {
        constexpr unsigned kBread = 101;
        CSavedataShop::FoodSet set;
        set.foodID = kBread;
        set.stock = 10;
        SaveFood()->setState(kBread, CSavedataFood::Unit::Developed);
        SaveShop()->setFoodSet(0, set);
    }
    int starts = 0;
};

TEST_F(BattleWindowTest, AFirstBattleShowsItsLineAndStarts) {
    putDishOut();
    // With a forecast of 0 the push further down would start nothing, so the test stops here if
    // the dish did not count.
    ASSERT_GT(Savedata()->getSalesPerHour(), 0u);
    engine::Ref<CBattleWindow> window = open();
    auto* layer = window->layer();
    EXPECT_EQ(layer->mpNameLabel->string(), "【" + DatabaseTown()->getDataWithID(kTown).getPlainName() + "】");
    EXPECT_TRUE(layer->mpFirstBattleLabel->isVisible());
    EXPECT_EQ(layer->mpFirstBattleLabel->string(), "ファン率アップをかけて");
    EXPECT_FALSE(layer->mpBattleInfoNode->isVisible());
    EXPECT_FALSE(layer->mpPenaltyNode->isVisible());
    EXPECT_FALSE(layer->mpModeButton->isVisible());
    shoot("CBattleWindow");
    EXPECT_EQ(textFaults(*window, *window->getLayer()->getPanel()), "");
    EXPECT_EQ(layoutFaults(), "");

    window->onBattleButtonPushed();
    EXPECT_EQ(starts, 1);
    window->onBattleButtonPushed();  // a second push while it closes
    EXPECT_EQ(starts, 1);
    // Closing takes time; within these frames the window has to remove itself from its parent.
    frames(30);
    EXPECT_EQ(window->parent(), nullptr);
}

TEST_F(BattleWindowTest, TheFinalBattleHasItsOwnLine) {
    // Town 7 gets the line of the final battle, where kTown gets the ordinary one.
    engine::Ref<CBattleWindow> window = open(7);
    EXPECT_EQ(window->layer()->mpFirstBattleLabel->string(), "最後の決着をつけるため");
}

TEST_F(BattleWindowTest, NoForecastRefusesTheBattle) {
    // No dish was put out, so the push has to leave the callback uncalled and the window open.
    engine::Ref<CBattleWindow> window = open();
    window->onBattleButtonPushed();
    EXPECT_EQ(starts, 0);
    EXPECT_TRUE(window->isActive());
}

TEST_F(BattleWindowTest, ALostBattleShowsBothSalesThePenaltyAndItsPrice) {
    struct Case {
        unsigned player, rival;
        const char *playerWord, *rivalWord;
    };
    // The middle case is a tie, and 3000 against 3000 counts as a loss for the player. The last
    // case is a win, yet it expects the penalty and the disabled button too, because these follow
    // the stored penalty time and not the result.
    for (auto [player, rival, playerWord, rivalWord] :
         {Case{1200, 34500, "LOSE", "WIN"}, Case{3000, 3000, "LOSE", "WIN"}, Case{5000, 3000, "WIN", "LOSE"}}) {
        SaveTown()->setLastBattlePlayerResult(kTown, player);
        SaveTown()->setLastBattleEnemyResult(kTown, rival);
        SaveUser()->setLastBattleSales(player);
        // 1260 seconds are 21 minutes, shown as "21:00".
        SaveTime()->setBattlePenaltyTime(1260);
        engine::Ref<CBattleWindow> window = open();
        auto* layer = window->layer();
        EXPECT_TRUE(layer->mpBattleInfoNode->isVisible());
        EXPECT_FALSE(layer->mpFirstBattleLabel->isVisible());
        EXPECT_EQ(text(layer->mpBattleInfoNode, 1), commaSeparatedStringWithValue(player) + "G");
        EXPECT_EQ(text(layer->mpBattleInfoNode, 2), commaSeparatedStringWithValue(rival) + "G");
        EXPECT_EQ(text(layer->mpBattleInfoNode, 3), playerWord);
        EXPECT_EQ(text(layer->mpBattleInfoNode, 4), rivalWord);
        EXPECT_TRUE(layer->mpPenaltyNode->isVisible());
        EXPECT_EQ(text(layer->mpPenaltyNode, 1), "21:00");
        EXPECT_FALSE(layer->mpBattleButton->isEnabled());
        EXPECT_EQ(layer->mpMoneyCostLabel->string(), commaSeparatedStringWithValue(player) + "G払って今すぐバトル");
        if (player == 1200) {
            shoot("CBattleWindow-lost");
            EXPECT_EQ(textFaults(*window, *window->getLayer()->getPanel()), "");
        }
        window->removeFromParent();
    }
}

TEST_F(BattleWindowTest, TheCountdownRunsOutAndFreesTheBattle) {
    SaveTime()->setBattlePenaltyTime(2);
    engine::Ref<CBattleWindow> window = open();
    EXPECT_FALSE(window->layer()->mpBattleButton->isEnabled());
    // The stored time is dropped to 0 behind the open window's back, which has to notice by
    // itself. At 60 frames a second, 70 frames are enough even for a check made once a second.
    SaveTime()->setBattlePenaltyTime(0);
    frames(70);
    EXPECT_TRUE(window->layer()->mpBattleButton->isEnabled());
    EXPECT_FALSE(window->layer()->mpPenaltyNode->isVisible());
}

TEST_F(BattleWindowTest, PayingNeedsTheMoneyAndClearsThePenalty) {
    SaveUser()->setLastBattleSales(5000);
    SaveTime()->setBattlePenaltyTime(3000);
    // Emptying the purse first makes the balance exactly 4999 whatever a new game starts with, one
    // short of the price of 5000 that comes from the last battle's sales.
    SaveUser()->subMoney(SaveUser()->getMoney());
    SaveUser()->addMoney(4999);
    engine::Ref<CBattleWindow> window = open();
    window->onPayMoneyButtonPushed();
    EXPECT_EQ(SaveUser()->getMoney(), 4999u);
    EXPECT_EQ(SaveTime()->getBattlePenaltyTime(), 3000u);

    // One more G meets the price exactly, and the dish gives the forecast a battle needs.
    SaveUser()->addMoney(1);
    putDishOut();
    window->onPayMoneyButtonPushed();
    frames(30);
    // The confirmation is expected as the scene's last child, so nothing else may be added after
    // the push.
    auto* confirm = dynamic_cast<CMessageWindow*>(scene->children().back().get());
    ASSERT_NE(confirm, nullptr);
    // This one push takes the 5000, clears the penalty and starts the battle, without a further
    // push on the battle button.
    confirm->onAddedButtonPushed();
    EXPECT_EQ(SaveUser()->getMoney(), 0u);
    EXPECT_EQ(SaveTime()->getBattlePenaltyTime(), 0u);
    EXPECT_EQ(starts, 1);
}

TEST_F(BattleWindowTest, HardModeShowsTheDifficultyButtonThatSwitchesIt) {
    SaveConfig()->setHardModeEnable(true);
    engine::Ref<CBattleWindow> window = open(7);
    auto* mode = window->layer()->mpModeButton;
    ASSERT_TRUE(mode->isVisible());
    EXPECT_EQ(mode->title(engine::ControlState::Normal), "現在の難易度：激ムズ");
    shoot("CBattleWindow-hard");
    // The push has to change both the saved flag and the title of the window that is already open.
    window->onModeButtonPushed();
    EXPECT_FALSE(SaveConfig()->getHardModeEnable());
    EXPECT_EQ(mode->title(engine::ControlState::Normal), "現在の難易度：通常");
}

}  // namespace
