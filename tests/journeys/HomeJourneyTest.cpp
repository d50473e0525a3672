/*
 * Plays the home square with scripted touches and checks both the scene's nodes and the save data
 * behind them. A test first writes the save sections it needs, then enters the square with "debug
 * home", usually through openSquare, because what is due on entering depends on that data. From
 * then on touches and waiting change the state, and results are read back from the square's layer
 * or the save accessors. The save data is shared by the whole game, so the order of preparing,
 * entering and measuring matters. Pointers to windows and figures belong to the scene.
 */
#include <fmt/format.h>

#include <cmath>

#include "Classes/cockpit/effect/CPopEffect.h"
#include "Classes/database/CCharacterData.h"
#include "Classes/database/CDatabase.h"
#include "Classes/database/CJobData.h"
#include "Classes/database/CStoryData.h"
#include "Classes/savedata/CSavedataChef.h"
#include "Classes/savedata/CSavedataProgress.h"
#include "Classes/savedata/CSavedataSections.h"
#include "Classes/savedata/CSavedataShop.h"
#include "Classes/savedata/CSavedataTime.h"
#include "Classes/savedata/CSavedataTown.h"
#include "Classes/savedata/CSavedataUser.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/scenes/home/CHomeBackground.h"
#include "Classes/scenes/home/CHomeChef.h"
#include "Classes/scenes/home/CHomeLayer.h"
#include "Classes/scenes/home/CHomeScene.h"
#include "Classes/scenes/home/CJobCharacter.h"
#include "Classes/scenes/home/CVisitor.h"
#include "Classes/scenes/home/window/CEquipmentWindow.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "journeys/JourneyFixture.h"

namespace {

// Tutorial numbers for setTutorialFinished, a dish ID (kBread) and a decoration ID (kBench).
// openSquare marks all seven of these tutorials as finished, so that none of them takes the stage
// on entering.
constexpr unsigned kStoryTutorial = 15;
constexpr unsigned kFirstTutorial = 1;
constexpr unsigned kTalkTutorial = 16;
constexpr unsigned kTalkBadgeTutorial = 41;
constexpr unsigned kStallTutorial = 17;
constexpr unsigned kBread = 101;
constexpr unsigned kBattleTutorial = 44;
constexpr unsigned kPartnerTutorial = 47;
constexpr unsigned kBench = 1;

// The home square under the driver, entered straight away.
class HomeJourney : public Journey {
protected:
    // Null whenever another scene is running, so comparing it with null also tells whether the
    // square is still on the stage.
    static CHomeScene* home() { return dynamic_cast<CHomeScene*>(engine::Director::instance().runningScene()); }

    // The stories are behind the player and the cards they bring have been read, so the square keeps the stage.
    static void storiesSeen() {
        for (const CStoryData& story : DatabaseStory()->getAllData()) SaveStory()->setPlayed(story.getID(), true);
        for (unsigned tutorial : {kBattleTutorial, kPartnerTutorial}) SaveUser()->setTutorialFinished(tutorial, true);
    }

    // A square that has been arrived at, past the opening tutorials, with one dish set out, then the script.
    void openSquare(unsigned stock, const std::string& script = "") {
        // Must be set before the square is entered: without it the entering counts as a first
        // arrival, which hides the interface and the characters.
        SaveTown()->setArrivedFlag(true);
        SaveUser()->setTutorialFinished(kFirstTutorial, true);
        for (unsigned tutorial : {kFirstTutorial, kStoryTutorial, kTalkTutorial, kTalkBadgeTutorial, kStallTutorial})
            SaveUser()->setTutorialFinished(tutorial, true);
        SaveUser()->setNotifyConfirmed(true);
        storiesSeen();
        SaveShop()->setFoodSet(0, {kBread, 1, stock, 0});
        // The decorations and their thumbnails, as the splash loads them.
        for (const char* atlas : {"equipmentAtlas", "ornamentAtlas"})
            engine::SpriteFrameCache::instance().addAtlas(atlas);
        // The caller's script runs one second after the entering, in the same play. Save data that
        // should affect the entering must therefore be set before openSquare is called.
        play("wait 0.5\ndebug home\nwait 1\n" + script);
        // A failed ASSERT returns from this helper alone, and it can be used here because the
        // helper returns void.
        ASSERT_NE(home(), nullptr);
        ASSERT_FALSE(home()->isFirstArrival());
    }
};

TEST_F(HomeJourney, AFirstArrivalShowsOnlyTheTownAndSurvivesGoingAway) {
    ASSERT_FALSE(SaveTown()->getArrivedFlag());
    play("wait 0.5\ndebug home\nwait 1\n");
    ASSERT_NE(home(), nullptr);
    EXPECT_TRUE(home()->isFirstArrival());
    // The flag goes up on entering, while the camera is still panning, so the next entering is an
    // ordinary one even if the player leaves now.
    EXPECT_TRUE(SaveTown()->getArrivedFlag());
    EXPECT_TRUE(SaveTown()->getOpenedFlag(SaveUser()->getTown()));
    auto* layer = home()->getLayer();
    EXPECT_FALSE(layer->getUINode()->isVisible());
    EXPECT_FALSE(layer->getCharacterNode()->isVisible());
    // The camera pans from the second screen towards the fourth.
    EXPECT_LT(layer->getScrollView()->contentOffset().x, -CHomeLayer::kScreenWidth);
    EXPECT_GT(layer->getScrollView()->contentOffset().x, -3 * CHomeLayer::kScreenWidth);
    // Coming back to a square with no wagon, chefs or visitors touches none of them.
    home()->onEnterBackground();
    home()->onResumeFromBackground();
    EXPECT_EQ(layer->getVisitorSelector(), nullptr);
    EXPECT_EQ(layer->getChefManager()->get(1), nullptr);
}

// Back from an outing the heroine holds the partner's flower on the square; a script fails on a missing frame.
TEST_F(HomeJourney, TheHeroineHoldsTheFlowerOfEveryOutingPartner) {
    // Six categories with a chef and another partner each make twelve enterings in one game. The
    // trace names the partner whose flower failed.
    for (unsigned category = 1; category <= 6; ++category) {
        for (bool chef : {true, false}) {
            const auto partner = DatabaseCharacter()->getDataWithCategory(ShopCategory(category), chef);
            SCOPED_TRACE(partner.getNo());
            SaveUser()->setFlowerNo(partner.getNo());
            openSquare(10);
            EXPECT_EQ(driver->takeMissing(), "");
        }
    }
}

TEST_F(HomeJourney, TheTownBoardHandsOverToTheSquare) {
    play("wait 0.5\ndebug home\nwait 3\ntap 320 100\ntap 320 568\nwait 5.5\n");
    ASSERT_NE(home(), nullptr);
    EXPECT_FALSE(home()->isFirstArrival());
    EXPECT_NE(home()->getLayer()->getVisitorSelector(), nullptr);
    // The pan has come to rest exactly two screens in, which is the middle one of the square's
    // five.
    EXPECT_EQ(home()->getLayer()->getScrollView()->contentOffset().x, -2 * CHomeLayer::kScreenWidth);
}

TEST_F(HomeJourney, TheFarViewAndTreeFollowTheScroll) {
    openSquare(10);
    auto* layer = home()->getLayer();
    struct Case {
        float offset, rate;
    };
    // The rate is the offset divided by 2560: -640 gives -0.25, which puts the tree's holder at
    // 1280 - 480 = 800 and the far view at -320. The tree thus moves one and a half times as far
    // as the far view.
    const Case cases[] = {{0, 0}, {-1280, -0.5f}, {-2560, -1}, {-640, -0.25f}};
    for (const auto& test : cases) {
        // No frame is driven between this call and the checks, so the tree and the far view have
        // to be in place without waiting for one.
        layer->getScrollView()->setContentOffset({test.offset, 0});
        EXPECT_FLOAT_EQ(layer->parallaxRate(), test.rate) << test.offset;
        auto* holder = layer->getBackground()->tree().getHolder();
        ASSERT_NE(holder, nullptr);
        EXPECT_FLOAT_EQ(holder->x(), test.rate * 1920 + 1280) << test.offset;
        EXPECT_FLOAT_EQ(layer->getBackground()->getFarNode()->x(), test.rate * 1280) << test.offset;
    }
}

TEST_F(HomeJourney, EveryChefStandsOffTheMiddleScreenWithinReachOfATap) {
    openSquare(10);
    auto* layer = home()->getLayer();
    auto* chefs = layer->getChefManager();
    for (unsigned chef = 1; chef <= Savedata()->getUsableChefCount(); ++chef) {
        auto* figure = chefs->get(chef);
        ASSERT_NE(figure, nullptr) << chef;
        // The shop's own chef stands at the origin of its parent. It skips the range checks below,
        // because an x of 0 counts as the middle screen and would fail them.
        if (SaveShop()->getChef() == chef) {
            EXPECT_EQ(figure->position(), glm::vec2(0, 0)) << chef;
            continue;
        }
        const float x = figure->x();
        EXPECT_TRUE(x < 0 || x > CHomeLayer::kScreenWidth) << chef << " stands on the middle screen at " << x;
        // The middle screen runs from 0 to one screen width, with two more screens on either side.
        // The 140 keeps a figure clear of the square's outer ends.
        EXPECT_TRUE(x >= -2 * CHomeLayer::kScreenWidth + 140 && x <= 3 * CHomeLayer::kScreenWidth - 140) << chef;
    }
}

TEST_F(HomeJourney, BuyersWalkToTheWagonAndBuy) {
    openSquare(5, "wait 40\n");
    EXPECT_GT(SaveShop()->getFoodSet(0).sold, 0u);
    EXPECT_GT(SaveShop()->getVisitorCount(), 0u);
}

TEST_F(HomeJourney, EachEnteringShowsAtMostOneThingAndTheTrickPaysOnce) {
    // Due at once: a tutorial, the notification question and the secret trick's eggs.
    SaveTown()->setArrivedFlag(true);
    // The stall tutorial is left out and the notification question is not confirmed, so both are
    // still due along with the trick.
    for (unsigned tutorial : {kFirstTutorial, kStoryTutorial, kTalkTutorial, kTalkBadgeTutorial})
        SaveUser()->setTutorialFinished(tutorial, true);
    SaveUser()->setUrawazaState(CHomeScene::kUrawazaArmed);
    storiesSeen();
    driver->wait(0.5);
    const unsigned eggs = SaveUser()->getEgg();
    // What must hold after each entering. The eggs are the total gained since the start, not the
    // gain of one entering, so the same amount in the last two rows shows that the fourth entering
    // pays nothing more.
    struct Step {
        bool stall, asked;
        unsigned trick, eggs;
    };
    // One thing changes per row: first the stall tutorial, then the question, then the trick with
    // its eggs, and in the last row nothing.
    const Step steps[] = {
        {true, false, CHomeScene::kUrawazaArmed, 0},
        {true, true, CHomeScene::kUrawazaArmed, 0},
        {true, true, CHomeScene::kUrawazaGranted, CHomeScene::kUrawazaEggs},
        {true, true, CHomeScene::kUrawazaGranted, CHomeScene::kUrawazaEggs},
    };
    for (const auto& step : steps) {
        std::ostringstream output;
        ASSERT_EQ(driver->execute("debug home", output), "");
        driver->wait(2);
        EXPECT_EQ(SaveUser()->getTutorialFinished(kStallTutorial), step.stall);
        EXPECT_EQ(SaveUser()->getNotifyConfirmed(), step.asked);
        EXPECT_EQ(SaveUser()->getUrawazaState(), step.trick);
        EXPECT_EQ(SaveUser()->getEgg(), eggs + step.eggs);
    }
}

TEST_F(HomeJourney, TheTreeGivesItsHappinessOnce) {
    // Charged before the square opens, so the tree is built with it. The second press in the
    // script must find nothing left, or the player would gain 240 instead of 120.
    SaveTown()->setChargedHappy(SaveUser()->getTown(), 120);
    const unsigned before = SaveUser()->getHappy();
    openSquare(5, "press onTreeButtonPushed\nwait 0.5\npress onTreeButtonPushed\nwait 0.5\n");
    EXPECT_EQ(SaveUser()->getHappy(), before + 120);
    EXPECT_EQ(SaveTown()->getChargedHappy(SaveUser()->getTown()), 0u);
}

// Every sprite under a node, the node's own children included.
std::size_t spritesUnder(const engine::Node& node) {
    std::size_t count = 0;
    // The node passed in is not counted itself. A plain node holding two sprites, one of which
    // holds a third, gives 3.
    for (const auto& child : node.children())
        count += (dynamic_cast<const engine::Sprite*>(child.get()) ? 1 : 0) + spritesUnder(*child);
    return count;
}

// A charge far beyond what decorations bring, read back from the save folder: the tree and the hearts collected
// from it stay a few hundred sprites, and every point is credited.
TEST_F(HomeJourney, AHugeChargeFromTheSaveFolderDrawsABoundedTree) {
    // The largest 32-bit unsigned value.
    constexpr unsigned kHuge = 4294967295u;
    constexpr unsigned kMostHappiness = 999999;  // as the user section declares it
    play("wait 0.5\n");
    const unsigned town = SaveUser()->getTown();
    SaveTown()->setChargedHappy(town, kHuge);
    // The charge has to go through the save folder: startAgain brings it back by loading, which
    // may lower it.
    ASSERT_TRUE(Savedata()->doSave(true));
    startAgain();
    play("wait 0.5\n");
    // Read back rather than taken to be kHuge, because the load limits the charge. The checks
    // below use the amount that was really kept.
    const unsigned charge = SaveTown()->getChargedHappy(town);
    ASSERT_GT(charge, 0u);
    const unsigned before = SaveUser()->getHappy();
    openSquare(5);
    const auto& tree = home()->getLayer()->getBackground()->tree();
    ASSERT_NE(tree.getEffectNode(), nullptr);
    EXPECT_EQ(tree.getEffectNode()->childCount(), CHomeTree::iconCount(charge));
    // Even the icon count for the unlimited value bounds the tree, whatever the load made of the
    // charge.
    EXPECT_LE(tree.getEffectNode()->childCount(), CHomeTree::iconCount(kHuge));

    play("press onTreeButtonPushed\nwait 0.5\n");
    const engine::Node* hearts = home()->getCockpit()->getCpEffectNode();
    ASSERT_NE(hearts, nullptr);
    EXPECT_GT(spritesUnder(*hearts), 0u);
    EXPECT_LE(spritesUnder(*hearts), CPopEffect::kMaxIcons);
    // The sum is taken in 64 bits so that it cannot wrap before it is capped: in 32 bits, 1 +
    // 4294967295 would be 0.
    EXPECT_EQ(SaveUser()->getHappy(), std::min<std::uint64_t>(std::uint64_t(before) + charge, kMostHappiness));
    EXPECT_EQ(SaveTown()->getChargedHappy(town), 0u);
    // Long enough for the hearts to finish. Their parent node belongs to the cockpit and is read
    // again afterwards, so the script must not change the scene.
    play("wait 12\n");
    EXPECT_EQ(spritesUnder(*hearts), 0u);
}

TEST_F(HomeJourney, ADragNeverOpensAChefAndTheSquareSurvivesTaps) {
    openSquare(5,
               "drag 500 600 100 600\nwait 1\ndrag 100 600 600 600\nwait 1\ntap 320 500\ntap 320 500\n"
               "tap 100 300\naway 300\nwait 2\n");
    EXPECT_NE(home(), nullptr);
}

// At the square's left end the first two decoration places are on the screen.
constexpr const char* kToLeftEnd = "drag 100 600 600 600\nwait 2\n";

// Searches the running scene depth first with its own stack and returns the first equipment
// window, or null when none is open. A scene must be running. The window stays owned by its parent
// node, so ask again after it has been closed and reopened instead of keeping the pointer.
CEquipmentWindow* openPicker() {
    auto* scene = engine::Director::instance().runningScene();
    std::vector<engine::Node*> nodes{scene};
    while (!nodes.empty()) {
        engine::Node* node = nodes.back();
        nodes.pop_back();
        if (auto* window = dynamic_cast<CEquipmentWindow*>(node)) return window;
        for (const auto& child : node->children()) nodes.push_back(child.get());
    }
    return nullptr;
}

// The middle of the button's face in world coordinates, which the tap command takes. A face of 100
// by 80 has its middle at 50, 40 of its own space, and the conversion adds where the picker has
// placed it. Take it only once the window has settled.
glm::vec2 centreOf(CEquipmentButton* button) {
    auto* face = button->node()->mpBackground;
    return face->convertToWorldSpace(face->contentSize() * 0.5f);
}

TEST_F(HomeJourney, ADecorationPlacedByTouchesFillsTheTreeWhileThePlayerIsAway) {
    // The picker offers what the player owns. With the bench as the one enabled decoration,
    // exactly one button is expected below.
    SaveEquipment()->setEnabled(kBench, true);
    openSquare(5, kToLeftEnd);
    // The place's button can be pressed only when it is on the screen, so the drag must have ended
    // at the very left.
    ASSERT_EQ(home()->getLayer()->getScrollView()->contentOffset().x, 0);
    play("press onEquipmentButtonPushed 1\nwait 0.5\n");
    auto* picker = openPicker();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->getSlot(), 1u);
    auto buttons = picker->layer()->buttons();
    ASSERT_EQ(buttons.size(), 1u);
    const glm::vec2 at = centreOf(buttons[0]);
    play(fmt::format("tap {} {}\nwait 0.5\n", at.x, at.y));
    EXPECT_EQ(SaveTown()->getEquipment(1), kBench);
    EXPECT_FALSE(SaveEquipment()->getNew(kBench));
    auto* place = home()->getLayer()->getEquipmentManager().get(1);
    ASSERT_NE(place, nullptr);
    EXPECT_EQ(place->getEquipment().getID(), kBench);

    // What the first hours brought is collected; two more hours away bring the bench's two an hour again.
    const unsigned town = SaveUser()->getTown();
    play("press onTreeButtonPushed\nwait 1\n");
    // The tree starts again from nothing, so the charge read next comes from the time away alone.
    EXPECT_EQ(SaveTown()->getChargedHappy(town), 0u);
    play("away 7200\nwait 1\n");
    const unsigned charged = SaveTown()->getChargedHappy(town);
    // 7200 seconds are two hours, hence twice the hourly speed. The short waits around them must
    // not add a point.
    EXPECT_EQ(charged, 2 * DatabaseEquipment()->getDataWithID(kBench).getSpeed());
    // Coming back keeps the decoration standing where it was put.
    EXPECT_EQ(home()->getLayer()->getEquipmentManager().get(1)->getEquipment().getID(), kBench);
    const unsigned before = SaveUser()->getHappy();
    play("press onTreeButtonPushed\nwait 1\n");
    EXPECT_EQ(SaveUser()->getHappy(), before + charged);
    EXPECT_EQ(SaveTown()->getChargedHappy(town), 0u);
}

TEST_F(HomeJourney, PickingTheDecorationOfThisPlaceTakesItAwayAndAnotherPlacesOneAsksFirst) {
    SaveEquipment()->setEnabled(kBench, true);
    // The bench already stands in place 2, so choosing it for place 1 would move it and has to be
    // confirmed.
    SaveTown()->setEquipment(2, kBench);
    openSquare(5, kToLeftEnd);
    play("press onEquipmentButtonPushed 1\nwait 0.5\n");
    auto* picker = openPicker();
    ASSERT_NE(picker, nullptr);
    const glm::vec2 at = centreOf(picker->layer()->buttons().at(0));
    play(fmt::format("tap {} {}\nwait 0.5\n", at.x, at.y));
    // It stands in place 2: the question comes, and "やめとく" leaves both places as they were.
    EXPECT_EQ(SaveTown()->getEquipment(2), kBench);
    play("press onCancelButtonPushed\nwait 0.5\n");
    EXPECT_EQ(SaveTown()->getEquipment(2), kBench);
    EXPECT_EQ(SaveTown()->getEquipment(1), 0u);
    play("press onEquipmentButtonPushed 1\nwait 0.5\n");
    // Looked up anew, since the picker was opened again and the earlier pointer may no longer be
    // valid.
    const glm::vec2 again = centreOf(openPicker()->layer()->buttons().at(0));
    play(fmt::format("tap {} {}\nwait 0.5\npress onAddedButtonPushed\nwait 0.5\n", again.x, again.y));
    // A decoration stands in one place at a time: agreeing empties place 2, where 0 means nothing
    // is set, and fills place 1.
    EXPECT_EQ(SaveTown()->getEquipment(2), 0u);
    EXPECT_EQ(SaveTown()->getEquipment(1), kBench);
    // Picked again for its own place, it goes.
    play("press onEquipmentButtonPushed 1\nwait 0.5\n");
    const glm::vec2 last = centreOf(openPicker()->layer()->buttons().at(0));
    play(fmt::format("tap {} {}\nwait 0.5\n", last.x, last.y));
    EXPECT_EQ(SaveTown()->getEquipment(1), 0u);
}

TEST_F(HomeJourney, AJobThatEndsWhileAwayLeavesNothingBehindThatSwallowsTaps) {
    const CJobData job = DatabaseJob()->getDataWithCategory(ShopCategory(2)).front();
    // Chef 1 keeps the shop while chef 2 is sent on the job, so chef 2 can appear on the square as
    // half of a working pair.
    SaveShop()->setChef(1);
    Savedata()->onJobSelected(2, job.getID());
    // The job's pictures are drawn elsewhere; here each act has one clear frame.
    auto& cache = engine::SpriteFrameCache::instance();
    cache.addAtlas("uiAtlas");
    // Chef 2 and this partner each need a frame for acts 1 and 2. For a job with number 3, the
    // chef's first would be chara2/chara2_0_demo3_act1_0.png. All of them reuse the placeholder
    // picture, and they must be in the cache before the square is opened.
    const unsigned partner = DatabaseMainCharacter()->getDataWithID(2).getPartnerNo();
    for (unsigned figure : {2u, partner})
        for (unsigned act = 1; act <= 2; ++act)
            cache.addFrame(fmt::format("chara{}/chara{}_0_demo{}_act{}_0.png", figure, figure, job.getNo(), act),
                           cache.frame(CJobCharacter::kPlaceholder));
    openSquare(5);
    auto* chefs = home()->getLayer()->getChefManager();
    ASSERT_TRUE(chefs->isDoingJob(2));
    // Taken while the job still runs and used after it has ended, so the pair has to outlive its
    // job.
    auto* pair = chefs->get(2)->getJobPair();
    // The job's time runs out while the game is in the background.
    SaveChef()->setCurrentJob(2, 0);
    play("away 60\nwait 1\n");
    EXPECT_FALSE(chefs->isDoingJob(2));
    // Both figures must be fully stopped: neither animating nor still attached to the script of
    // the job.
    for (auto kind : {CJobCharacter::CharacterMain, CJobCharacter::CharacterSub}) {
        EXPECT_FALSE(pair->figure(kind)->isAnimating()) << kind;
        EXPECT_FALSE(pair->figure(kind)->isScriptAttached()) << kind;
    }
    // The square still hears the player.
    SaveTown()->setChargedHappy(SaveUser()->getTown(), 30);
    // The proof that touches still get through: the charge of 30 can only fall to 0 if the tree
    // hears this press.
    play("press onTreeButtonPushed\nwait 0.5\n");
    EXPECT_EQ(SaveTown()->getChargedHappy(SaveUser()->getTown()), 0u);
}

TEST_F(HomeJourney, ABattleResultComesFirstAndTheNewPartnerOnTheNextEntering) {
    const CCharacterData partner = DatabaseCharacter()->getPartnerData().front();
    // The battle result and the new partner are both due, so the first entering has to choose
    // between them.
    SaveUser()->setLastBattleMoneyAddFlag(true);
    SaveUser()->setLastBattleSales(12345);
    SaveCharacter()->setNewPartnerWindowFlag(partner.getID(), true);
    const unsigned money = SaveUser()->getMoney();
    openSquare(5, "wait 1\nstate\n");
    EXPECT_NE(lastOutput.find("12,345Gを"), std::string::npos);
    EXPECT_EQ(lastOutput.find("CNewPartnerWindow"), std::string::npos);
    // The sales are credited and the flag is cleared while the message is still open, before
    // anyone has read it.
    EXPECT_EQ(SaveUser()->getMoney(), money + 12345);
    EXPECT_FALSE(SaveUser()->getLastBattleMoneyAddFlag());
    // The partner's flag stays up because its window has not been shown. It is what brings the
    // window on the next entering.
    EXPECT_TRUE(SaveCharacter()->getNewPartnerWindowFlag(partner.getID()));

    // read closes the battle message, then the square is entered again. The partner's flag drops
    // as soon as the window appears, not when it is closed.
    play("read\ndebug home\nwait 1.5\nstate\n");
    EXPECT_NE(lastOutput.find("CNewPartnerWindow"), std::string::npos);
    EXPECT_NE(lastOutput.find(partner.getName() + "が仲間に加わった！"), std::string::npos);
    EXPECT_FALSE(SaveCharacter()->getNewPartnerWindowFlag(partner.getID()));
    // Its close button comes after two seconds; a tap beside the panel does nothing meanwhile.
    play("tap 20 20\nwait 2\npress mpCloseButton\nwait 0.5\nstate\n");
    EXPECT_EQ(lastOutput.find("CNewPartnerWindow"), std::string::npos);
    // Two enterings later the sales have still been added just once.
    EXPECT_EQ(SaveUser()->getMoney(), money + 12345);
}

TEST_F(HomeJourney, TheStoreButtonLeadsToTheStoreAndClearsItsMark) {
    SaveConfig()->setNewFlag(CSavedataConfig::Store, true);
    openSquare(5);
    play("press onStoreButtonPushed\nwait 1.5\nstate\n");
    // The failure message is cut to its first 300 characters, as a full state line is long.
    EXPECT_NE(lastOutput.find("\"scene\":\"CStoreScene\""), std::string::npos) << lastOutput.substr(0, 300);
    EXPECT_FALSE(SaveConfig()->getNewFlag(CSavedataConfig::Store));
}

TEST_F(HomeJourney, TheTutorialOfTheMomentIsTheOneShown) {
    struct Case {
        const char* when;
        unsigned town, fanRank;
        bool allArrived, penalty;
        unsigned shown;
    };
    // Past the story tutorial, the first of the table's rows that matches is shown.
    const Case cases[] = {
        {"the first town has gained a rank", 1, 1, false, false, 20},
        {"the village is new", 8, 0, false, false, 22},
        {"every home town has been reached", 2, 0, true, false, 24},
        {"a lost battle's penalty runs", 2, 0, false, true, 52},
    };
    for (const auto& test : cases) {
        // The tutorial finished by one case must not remain finished in the next, or the check of
        // the other numbers at the end would fail.
        Savedata()->initialize();
        storiesSeen();
        for (unsigned tutorial : {kFirstTutorial, kStoryTutorial, kTalkTutorial, kTalkBadgeTutorial, kStallTutorial})
            SaveUser()->setTutorialFinished(tutorial, true);
        SaveUser()->setNotifyConfirmed(true);
        SaveUser()->setTown(test.town);
        SaveTown()->setFanRank(test.town, test.fanRank);
        // Flags are written for all eight towns, false ones included. The case of town 8 sets that
        // one alone; the third case, in town 2, sets 1 to 6 and leaves 7 and 8 unreached.
        for (unsigned town = 1; town <= 8; ++town)
            SaveTown()->setArrivedFlag(town, town == test.town || (test.allArrived && town <= 6));
        if (test.penalty) SaveTime()->setBattlePenaltyTime(600);
        std::ostringstream output;
        ASSERT_EQ(driver->execute("debug home", output), "") << test.when;
        driver->wait(2);
        // A tutorial counts as finished once it has been shown, so this flag tells which one the
        // entering picked.
        EXPECT_TRUE(SaveUser()->getTutorialFinished(test.shown)) << test.when;
        for (unsigned other : {20u, 22u, 24u, 52u})
            if (other != test.shown) {
                // Only one row may match per entering: when 20 is shown, 22, 24 and 52 must all
                // remain open.
                EXPECT_FALSE(SaveUser()->getTutorialFinished(other)) << test.when << " " << other;
            }
    }
}

}  // namespace
