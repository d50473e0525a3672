#include <gtest/gtest.h>

#include "Classes/cockpit/effect/CPopEffect.h"
#include "Classes/common/CVendraSound.h"
#include "Classes/common/WindowPicture.h"
#include "Classes/common/window/CTalkWindow.h"
#include "Classes/savedata/CSavedataSections.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/scenes/battle/CBattleScreen.h"
#include "Classes/scenes/battle/CBattleVisitor.h"
#include "Classes/utility/CRandom.h"
#include "engine/scene/Director.h"
#include "engine/text/Label.h"

namespace {

using window_testing::WindowPictureTest;

constexpr unsigned kTown = 2;
constexpr unsigned kBread = 101;
constexpr int kFramesPerSecond = 60;
// The start banner: eight letters of its title at 0.15 s, 2.5 s of hold and 0.2 s of slide, after the 0.6 s opening.
constexpr float kStartSeconds = 0.6f + 8 * 0.15f + 2.7f;

// What the battle asked of its scene, in order.
struct Stage : CBattleStage {
    std::vector<std::string> asked;
    void onBattleStartTalk(std::function<void()> done) override { answer("start", done); }
    void onBattleWinTalk(std::function<void()> done) override { answer("win", done); }
    void onBattleLoseTalk(std::function<void()> done) override { answer("lose", done); }
    void showTreeGrowEffect(std::function<void()> done) override { answer("tree", done); }
    void answer(const char* what, const std::function<void()>& done) {
        asked.emplace_back(what);
        if (done) done();
    }
};

// A battle at a town on a new game with one dish out, the first-battle tutorial already seen.
class BattleScreenTest : public WindowPictureTest {
protected:
    void SetUp() override {
        WindowPictureTest::SetUp();
        // The wagon's back and its front frames come from the square's atlas, which the game loads at the start.
        engine::SpriteFrameCache::instance().addAtlas("homeAtlas");
        CRandom::initRand(20261229);
        Savedata()->initialize();
        SaveUser()->setTutorialFinished(19, true);
        SaveFood()->setState(kBread, CSavedataFood::Unit::Developed);
        CSavedataShop::FoodSet set;
        set.foodID = kBread;
        set.stock = 30;
        SaveShop()->setFoodSet(0, set);
        furnishScene();
    }
    void TearDown() override {
        Savedata()->initialize();
        WindowPictureTest::TearDown();
    }
    CBattleScreen* open(unsigned town = kTown) {
        auto* screen = engine::create<CBattleScreen>();
        scene->addChild(screen);
        screen->setup(town);
        screen->setStage(&stage);
        screen->show([this](unsigned player, unsigned rival) { results.emplace_back(player, rival); });
        return screen;
    }
    void seconds(float time) { frames(int(time * kFramesPerSecond)); }

    Stage stage;
    std::vector<std::pair<unsigned, unsigned>> results;
};

TEST_F(BattleScreenTest, EveryVisitorPaysItsTakeAndTheResultIsReportedOnce) {
    // Held here: the screen removes itself once the street is empty, before the counts are read.
    engine::Ref<CBattleScreen> screen = open();
    engine::Ref<CBattleScreenLayer> layer = screen->layer();
    const CBattleBalance balance = layer->balance();
    ASSERT_GT(balance.playerTake, 0u);
    seconds(kStartSeconds - 0.3f);
    EXPECT_EQ(layer->selector()->playerSpawned(), 0u);
    shoot("CBattleScreen-start");
    seconds(12);
    EXPECT_GT(layer->selector()->rivalSpawned(), 0u);
    shoot("CBattleScreen");
    EXPECT_EQ(layoutFaults(), "");

    seconds(30);
    EXPECT_EQ(layer->selector()->playerSpawned(), balance.visitorsPerSide);
    EXPECT_EQ(layer->selector()->rivalSpawned(), balance.visitorsPerSide);
    seconds(20);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].first, balance.visitorsPerSide * balance.playerTake);
    EXPECT_EQ(results[0].second, balance.visitorsPerSide * balance.rivalTake);
    const bool won = results[0].first > results[0].second;
    const std::vector<std::string> asked =
        won ? std::vector<std::string>{"win", "tree"} : std::vector<std::string>{"lose"};
    EXPECT_EQ(stage.asked, asked);
    EXPECT_EQ(screen->parent(), nullptr);
}

// Each sale throws its coins out of the side that made it, at three quarters of their size.
TEST_F(BattleScreenTest, EverySalePopsItsCoinsAtItsSide) {
    engine::Ref<CBattleScreenLayer> layer = open()->layer();
    seconds(kStartSeconds + 12);
    const CBattleBalance& balance = layer->balance();
    for (auto [side, take] :
         {std::pair{layer->mpCarNode, balance.playerTake}, {layer->mpGomanNode, balance.rivalTake}}) {
        std::vector<CMoneyPopEffect*> coins;
        for (auto& child : side->children())
            if (auto* effect = dynamic_cast<CMoneyPopEffect*>(child.get())) coins.push_back(effect);
        ASSERT_FALSE(coins.empty());
        for (CMoneyPopEffect* effect : coins) {
            EXPECT_FLOAT_EQ(effect->scaleX(), 0.75f);
            EXPECT_EQ(effect->getStartPoint(), glm::vec2(0, 0));
            unsigned paid = 0;
            for (const auto& icon : effect->icons()) paid += icon.value;
            EXPECT_EQ(paid, take);
        }
    }
    const unsigned sales = layer->playerSales() / balance.playerTake + layer->rivalSales() / balance.rivalTake;
    unsigned pops = 0;
    for (engine::Node* side : {layer->mpCarNode, layer->mpGomanNode})
        for (auto& child : side->children()) pops += dynamic_cast<CMoneyPopEffect*>(child.get()) ? 1 : 0;
    EXPECT_EQ(pops, sales);
}

TEST_F(BattleScreenTest, TheBalloonCallsVisitorsAndKeepsTheRecord) {
    engine::Ref<CBattleScreenLayer> layer = open()->layer();
    seconds(kStartSeconds + 0.5f);
    ASSERT_EQ(layer->balloon().level(), 1u);
    // Real touches on the balloon, through the window that swallows the rest.
    const glm::vec2 balloon = layer->mpBalloonNode->convertToWorldSpace({0, -30});
    for (int touch = 0; touch < 10; ++touch) {
        tap(balloon);
        seconds(0.2f);
    }
    EXPECT_EQ(layer->balloon().level(), 2u);
    EXPECT_EQ(layer->calledTotal(), 15u);
    EXPECT_EQ(SaveLog()->getBattleCallVisitorCountMax(), 15u);
    seconds(1);
    shoot("CBattleScreen-called");
    seconds(60);
    ASSERT_EQ(results.size(), 1u);
    // 16 called visitors, each paying the called amount, on top of the ordinary ones.
    const auto& balance = layer->balance();
    EXPECT_EQ(results[0].first, balance.visitorsPerSide * balance.playerTake + 16 * balance.playerPayment(true));
}

TEST_F(BattleScreenTest, TheRiggedFirstBattleIsWonWithFireworksAndTheTree) {
    constexpr unsigned kFirstTown = 1;
    engine::Ref<CBattleScreenLayer> layer = open(kFirstTown)->layer();
    const auto& balance = layer->balance();
    EXPECT_EQ(balance.playerPotential, balance.rivalSales + 1000);
    // The battle, the time-up banner and the last visitors leaving, up to the win talk.
    for (int frame = 0; frame < 60 * kFramesPerSecond && stage.asked.empty(); ++frame) frames(1);
    ASSERT_EQ(stage.asked, std::vector<std::string>{"win"});
    seconds(0.8f);
    shoot("CBattleScreen-win");
    seconds(0.9f);
    shoot("CBattleScreen-fireworks");
    // After the tree the rank-up board shows the town's panel with its new star, then the window closes.
    seconds(6);
    EXPECT_TRUE(results.empty());
    shoot("CBattleScreen-board");
    seconds(5);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_GT(results[0].first, results[0].second);
    EXPECT_EQ(stage.asked, (std::vector<std::string>{"win", "tree"}));
}

// The panel of the last talk window under `node`, where a tap reads on.
engine::Node* talkPanel(engine::Node& node) {
    engine::Node* found = nullptr;
    for (auto& child : node.children()) {
        if (!child->isVisible()) continue;
        if (auto* talk = dynamic_cast<CTalkWindow*>(child.get()); talk && talk->getLayer())
            found = talk->getLayer()->getPanel();
        if (auto* deeper = talkPanel(*child)) found = deeper;
    }
    return found;
}

// Reads through the event the battle plays while paused, and waits out the cut-in after it.
bool readWhilePaused(CBattleScreenLayer& layer, engine::Scene& scene, const std::function<void(int)>& frames,
                     const std::function<bool()>& done) {
    for (int step = 0; step < 600 && !done(); ++step) {
        frames(6);
        if (auto* panel = talkPanel(scene)) {
            const glm::vec2 centre = panel->convertToWorldSpace(panel->contentSize() / 2.0f);
            auto& input = engine::Director::instance().eventDispatcher();
            input.touchBegan(1, centre);
            input.touchEnded(1, centre);
        }
    }
    return done();
}

TEST_F(BattleScreenTest, TheFinalBattleTakesBothTurnsWhenThePlayerIsStrong) {
    constexpr unsigned kFinal = 7;
    engine::Ref<CBattleScreen> screen = open(kFinal);
    engine::Ref<CBattleScreenLayer> layer = screen->layer();
    // A player whose sales per hour reach 80 % of the rival's goal.
    CBattleBalance::Inputs strong;
    strong.townID = kFinal;
    strong.salesPerHour = 80000;
    strong.rivalGoal = 100000;
    layer->setupBattle(CBattleBalance::compute(strong), screen->town());
    auto balance = layer->balance();
    EXPECT_EQ(balance.phase, unsigned(CBattleBalance::PhaseRivalSkillPending));
    EXPECT_FLOAT_EQ(balance.timeLimit, 60);
    auto step = [this](int count) { frames(count); };
    seconds(kStartSeconds + 30.5f);
    ASSERT_TRUE(layer->isPaused()) << "the rival's turn at 30 s left";
    // Its turn fades the battle's music out over a second rather than cutting it.
    auto* sound = CVendraSound::getInstance();
    EXPECT_EQ(sound->getCurrentBgm(), unsigned(CVendraSound::BgmBattle));
    EXPECT_EQ(sound->getFadeMode(), int(CSoundPlayer::FadeOut));
    EXPECT_GT(sound->getFadeFactor(), 0.0f);
    ASSERT_TRUE(readWhilePaused(*layer, *scene, step, [layer] { return !layer->isPaused(); }));
    EXPECT_EQ(layer->balance().phase, unsigned(CBattleBalance::PhaseRivalSkill));
    seconds(15);
    ASSERT_TRUE(layer->isPaused()) << "the player's turn at 15 s left";
    EXPECT_EQ(sound->getCurrentBgm(), unsigned(CVendraSound::BgmSerious));
    EXPECT_EQ(sound->getFadeMode(), int(CSoundPlayer::FadeOut));
    ASSERT_TRUE(readWhilePaused(*layer, *scene, step, [layer] { return layer->mpVendraSkillNode->isVisible(); }));
    seconds(0.5f);
    shoot("CBattleScreen-skill");
    layer->onVendraSkillButtonPushed();
    seconds(6);
    EXPECT_FALSE(layer->isPaused());
    EXPECT_EQ(layer->balance().phase, unsigned(CBattleBalance::PhasePlayerSkill));
    EXPECT_TRUE(layer->balloon().isEndless());
    seconds(40);
    ASSERT_EQ(results.size(), 1u);
}

}  // namespace
