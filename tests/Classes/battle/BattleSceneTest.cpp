/*
 * Runs the battle scene under the real director, from its opening to the scene that follows the
 * result. One test plays a whole losing battle and checks the savedata once the home has been
 * entered. The others call onBattleResult or showTreeGrowEffect directly on a scene whose battle
 * window is not open yet, which skips the fight. The scene takes its town from the global
 * savedata, so that has to be prepared before create() and is reset after each test.
 */
#include <gtest/gtest.h>

#include "Classes/common/WindowPicture.h"
#include "Classes/common/window/CMessageWindow.h"
#include "Classes/database/CDatabase.h"
#include "Classes/savedata/CSavedataSections.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/scenes/battle/CBattleScene.h"
#include "Classes/scenes/congrats/COmakeScene.h"
#include "Classes/scenes/home/CHomeBackground.h"
#include "Classes/scenes/home/CHomeScene.h"
#include "Classes/scenes/mission/CRankRewardWindows.h"
#include "Classes/scenes/story/CStoryScene.h"
#include "Classes/utility/CRandom.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

namespace {

using window_testing::WindowPictureTest;

constexpr unsigned kTown = 2;
constexpr unsigned kBread = 101;
constexpr int kFramesPerSecond = 60;

// A second attempt at town 2 (no talk before it) on a new game with one dish out.
class BattleSceneTest : public WindowPictureTest {
protected:
    void SetUp() override {
        WindowPictureTest::SetUp();
        // A fixed seed makes the random numbers the same on every run, so the rival's figures do
        // not vary.
        CRandom::initRand(7);
        Savedata()->initialize();
        SaveUser()->setTown(kTown);
        SaveUser()->setTutorialFinished(19, true);
        SaveTown()->setLastBattlePlayerResult(kTown, 100);
        // A stored rival result marks the town as fought before, which skips the opening talk.
        SaveTown()->setLastBattleEnemyResult(kTown, 2000);
        SaveFood()->setState(kBread, CSavedataFood::Unit::Developed);
        CSavedataShop::FoodSet set;
        set.foodID = kBread;
        set.stock = 30;
        SaveShop()->setFoodSet(0, set);
    }
    void TearDown() override {
        // The savedata is shared by the whole process, so it is put back to a new game before the
        // next test reads it.
        Savedata()->initialize();
        WindowPictureTest::TearDown();
    }
    // Runs whole frames and cuts off any fraction: 1.5 s is 90 frames.
    void seconds(float time) { frames(int(time * kFramesPerSecond)); }
};

TEST_F(BattleSceneTest, ALostBattleIsRecordedAndGoesHome) {
    auto* battle = CBattleScene::create();
    ASSERT_NE(battle, nullptr);
    // The director lets go of the scene when the home replaces it; this reference keeps the
    // pointers used here alive until the test ends.
    engine::Ref<CBattleScene> keep(battle);
    director.replaceScene(battle);
    scene = battle;
    seconds(1.5f);
    CBattleScreen* screen = nullptr;
    for (auto& child : battle->children())
        if (auto* found = dynamic_cast<CBattleScreen*>(child.get())) screen = found;
    ASSERT_NE(screen, nullptr) << "the battle starts without a talk on a second attempt";
    seconds(15);
    shoot("CBattleScene");

    // The takes are copied while the battle is running, because the screen removes itself when the
    // battle is over.
    const unsigned take = screen->layer()->balance().playerTake;
    const unsigned rivalTake = screen->layer()->balance().rivalTake;
    const unsigned visitors = screen->layer()->balance().visitorsPerSide;
    // Guards the premise: other master data could turn this battle into a win, and the checks
    // below would then fail for a misleading reason.
    ASSERT_LT(visitors * take, visitors * rivalTake) << "this fixture's battle is a loss";
    const unsigned money = SaveUser()->getMoney();
    // With the 15 s above this covers the rest of the 30 s battle, its closing steps and the
    // change to the home.
    seconds(50);
    EXPECT_EQ(SaveUser()->getMoney(), money + visitors * take);
    EXPECT_EQ(SaveUser()->getLastBattleSales(), visitors * take);
    EXPECT_EQ(SaveUser()->getLastBattleTown(), kTown);
    EXPECT_FALSE(SaveUser()->getLastBattleMoneyAddFlag());  // the home has paid the sales on entering
    EXPECT_EQ(SaveLog()->getBattleCount(), 1u);
    EXPECT_EQ(SaveTown()->getLastBattleEnemyResult(kTown), visitors * rivalTake);
    // The home's game time has started to run the penalty down.
    const unsigned penalty = CBattleResult::lossPenalty(Savedata()->getTotalFanPercentage());
    EXPECT_LE(SaveTime()->getBattlePenaltyTime(), penalty);
    // Allows up to 5 s to have run down. Adding 5 on this side, instead of taking it from the
    // penalty, keeps the unsigned values from wrapping below zero.
    EXPECT_GE(SaveTime()->getBattlePenaltyTime() + 5, penalty);
    EXPECT_NE(dynamic_cast<CHomeScene*>(director.runningScene()), nullptr);
}

// The steps after a result, from a battle scene that is left standing (its battle window never opened).
class BattleResultFlowTest : public BattleSceneTest {
protected:
    // Makes a fresh battle scene the running one and stops after 2 frames, well before the battle
    // window appears. Assigning keep releases the scene of an earlier call, so a pointer from that
    // call must not be used afterwards.
    CBattleScene* enter(unsigned town) {
        SaveUser()->setTown(town);
        SaveTown()->setLastBattleEnemyResult(town, 1);  // no talk before
        auto* battle = CBattleScene::create();
        keep = battle;
        director.replaceScene(battle);
        scene = battle;
        frames(2);
        return battle;
    }
    // Plays the given time and pushes the close button of each active message window in the battle
    // scene, as a player would. Once another scene is running the cast gives null and only the
    // frames go on.
    void settle(float time) {
        for (int frame = 0; frame < int(time * kFramesPerSecond); ++frame) {
            frames(1);
            if (auto* running = dynamic_cast<CBattleScene*>(director.runningScene()))
                for (auto& child : running->children())
                    if (auto* window = dynamic_cast<CMessageWindow*>(child.get()); window && window->isActive())
                        window->onCloseButtonPushed();
        }
    }
    engine::Ref<CBattleScene> keep;
};

TEST_F(BattleResultFlowTest, AWonFinalBattleLeadsToTheEndingOrInHardModeTheBonusPicture) {
    const CTownData square = DatabaseTown()->getDataWithID(7);
    enter(7)->onBattleResult(square, 2000, 1000);
    settle(2);
    EXPECT_NE(dynamic_cast<CStoryScene*>(director.runningScene()), nullptr);
    // A normal final win is not paid, so the flag stays off; the hard mode run below differs only
    // in the setting.
    EXPECT_FALSE(SaveUser()->getLastBattleMoneyAddFlag());

    SaveConfig()->setHardModeEnable(true);
    enter(7)->onBattleResult(square, 2000, 1000);
    settle(2);
    EXPECT_NE(dynamic_cast<COmakeScene*>(director.runningScene()), nullptr);
    EXPECT_EQ(SaveLog()->getHardClearCount(), 1u);
    EXPECT_EQ(SaveTown()->getFanRank(7), 0u);
}

TEST_F(BattleResultFlowTest, AWinGrowsTheTownTreeOneStageWithABurstAtTheScreenCentreThenHandsOn) {
    // Rank 1 shows stage 2 of the tree, so the effect has to bring up stage 3.
    SaveTown()->setFanRank(kTown, 1);
    auto* battle = enter(kTown);
    CHomeTree& tree = battle->getBackground()->tree();
    EXPECT_EQ(tree.getSprite()->texture(), engine::TextureCache::instance().texture("tree_home_main_2.png"));
    int handedOn = 0;
    battle->showTreeGrowEffect([&] { ++handedOn; });
    // The picture changes within the call itself; the frames run later only fade it in.
    EXPECT_EQ(tree.getSprite()->texture(), engine::TextureCache::instance().texture("tree_home_main_3.png"));
    engine::ParticleSystem* leaves = nullptr;
    for (auto& child : battle->children())
        if (auto* found = dynamic_cast<engine::ParticleSystem*>(child.get())) leaves = found;
    ASSERT_NE(leaves, nullptr) << "the burst stands in the scene, beside the tree node";
    EXPECT_EQ(leaves->convertToWorldSpace({0, 0}), glm::vec2(320, 700));
    // The two waits bracket the end of the fade: nothing is handed on after 114 frames, and
    // exactly one call has come after 126.
    seconds(1.9f);
    EXPECT_EQ(handedOn, 0) << "the new tree is still fading in";
    seconds(0.2f);
    EXPECT_EQ(handedOn, 1);
    EXPECT_EQ(tree.getHolder()->opacity(), 255);
    EXPECT_EQ(SaveTown()->getFanRank(kTown), 1u) << "the rank is raised by the result, not by the picture";

    // The world-tree square has no tree to grow: the effect hands on at once.
    auto* square = enter(7);
    square->showTreeGrowEffect([&] { ++handedOn; });
    EXPECT_EQ(handedOn, 2);
}

TEST_F(BattleResultFlowTest, AVillageAtItsTopRankTellsOfTheExtraCallBeforeGoingHome) {
    constexpr unsigned kVillage = 8;
    // One rank below the village's top, so this win reaches rank 2 and brings the extra call.
    SaveTown()->setFanRank(kVillage, 1);
    auto* battle = enter(kVillage);
    battle->onBattleResult(DatabaseTown()->getDataWithID(kVillage), 5000, 100);
    frames(2);
    // Finds the first child of the given window type, or null. The type cannot be deduced from an
    // argument, hence the explicit operator() calls below.
    auto windowOf = [&]<class Window>() -> Window* {
        for (auto& child : battle->children())
            if (auto* window = dynamic_cast<Window*>(child.get())) return window;
        return nullptr;
    };
    // The village's new recipes come first; closing them brings the call-count message.
    auto* recipes = windowOf.operator()<CRecipeGetWindow>();
    ASSERT_NE(recipes, nullptr) << "the new recipes";
    seconds(0.5f);
    // Closed by hand rather than through settle, which would also push the message away before the
    // test could see it.
    recipes->onCloseButtonPushed();
    seconds(0.5f);
    ASSERT_NE(windowOf.operator()<CMessageWindow>(), nullptr) << "the call-count message";
    // The rank is already raised while the message is still open, so it does not depend on the
    // windows being closed.
    EXPECT_EQ(SaveTown()->getFanRank(kVillage), 2u);
    settle(2);
    EXPECT_NE(dynamic_cast<CHomeScene*>(director.runningScene()), nullptr);
}

}  // namespace
