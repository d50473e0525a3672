/*
 * Takes the save's current town through one battle: background, opening talk, battle window,
 * result and the change to the next scene. Control runs through callbacks: the end of the opening
 * talk opens the window, the window calls back for the closing talk and the tree's growth, and its
 * last call hands over both sales totals. CBattleResult::apply writes the save only then, so the
 * talks and the tree still read the fan rank from before the win, while the reward steps after it
 * get that rank passed along as rankBefore.
 */
#include "Classes/scenes/battle/CBattleScene.h"

#include <fmt/format.h>

#include "Classes/common/event/CEventScreen.h"
#include "Classes/common/window/CMessageWindow.h"
#include "Classes/database/CDatabase.h"
#include "Classes/savedata/CSavedataSections.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/scenes/battle/CBattleRules.h"
#include "Classes/scenes/home/CHomeBackground.h"
#include "Classes/scenes/home/CHomeScene.h"
#include "Classes/scenes/story/CStoryScene.h"
#include "Classes/utility/CPlatformUtility.h"
#include "engine/input/EventDispatcher.h"

using namespace engine;

namespace {
constexpr float kBackgroundRate = -0.5f;
constexpr unsigned kTalkBase = 4000;
constexpr unsigned kTalksPerTown = 100;
// Before and after the first battle of a town, and before and after the one at its last rank.
constexpr unsigned kFirstStartTalk = 1;
constexpr unsigned kFirstWinTalk = 2;
constexpr unsigned kLastStartTalk = 3;
constexpr unsigned kLastWinTalk = 4;
constexpr unsigned kCallsAtTopRank = 4;
constexpr int kTalkZOrder = 1;

// A town has a block of 100 event numbers: the last win talk of town 3 is 3 * 100 + 4000 + 4 =
// 4304.
unsigned talkNumber(unsigned town, unsigned talk) { return town * kTalksPerTown + kTalkBase + talk; }
CTownData currentTown() { return DatabaseTown()->getDataWithID(SaveUser()->getTown()); }
bool hardFinal(const CTownData& town) {
    return town.getID() == CBattleBalance::kFinalTown && SaveConfig()->getHardModeEnable();
}
}  // namespace

bool CBattleScene::init() {
    if (!CBaseScene::init()) return false;
    setFrameType(FrameTypeNone);
    listenForBackKey();
    auto* far = engine::create<Node>();
    auto* tree = engine::create<Node>();
    addChild(far);
    addChild(tree);
    mBackground = CHomeBackground::create();
    // A missing background doesn't stop the battle: mBackground stays null, and showTreeGrowEffect
    // tests for that.
    if (mBackground) {
        mBackground->setup(SaveUser()->getTown(), CHomeBackground::TimeDay, CHomeBackground::TypeNormal, tree, far);
        mBackground->setPosition(0, 0);
        mBackground->scrollFarNode(kBackgroundRate, 0);
        mBackground->scrollTreeNode(kBackgroundRate);
        addChild(mBackground);
    }
    return true;
}

void CBattleScene::onEnter() {
    CBaseScene::onEnter();
    CAnalyticsUtility::reportScreen("バトル画面");
}

void CBattleScene::onEnterTransitionDidFinish() {
    CBaseScene::onEnterTransitionDidFinish();
    // The half second counts from the end of the transition, so no talk opens while the scenes are
    // still changing.
    scheduleOnce(
        [this](float) {
            if (!checkTutorial()) onBattleStartTalk([this] { startBattle(); });
        },
        "start", kStartDelay);
}

void CBattleScene::playTalk(unsigned eventNo, bool dim, std::function<void()> done) {
    auto* screen = CEventScreen::create();
    if (!screen) {
        // `done` must run even when no event screen can be made, since the rest of the battle
        // hangs on it.
        if (done) done();
        return;
    }
    screen->dimOnStart = dim;
    screen->setup(DatabaseEvent()->getDataWithNo(eventNo));
    // The win talk plays while the battle window is still a child of the scene, so it goes in at z
    // order 1. The opening talk comes before that window exists and needs no lift.
    addChild(screen, dim ? kTalkZOrder : 0);
    screen->play(std::move(done));
}

void CBattleScene::onBattleStartTalk(std::function<void()> done) {
    const CTownData town = currentTown();
    const unsigned id = town.getID();
    const unsigned rank = SaveTown()->getFanRank(id);
    const bool retry = SaveTown()->getLastBattleEnemyResult(id) != 0;
    unsigned talk = 0;
    // With a fan rank maximum of 5, ranks 0 and 4 have a talk and ranks 1 to 3 pass straight to
    // `done`. A non-zero last enemy result also drops the talk, so a new try at the same rank
    // doesn't repeat it.
    if (town.getKind() != CTownData::KindVillage && !retry && !hardFinal(town)) {
        if (rank == 0)
            talk = kFirstStartTalk;
        else if (rank + 1 == town.getFanRankMax())
            talk = kLastStartTalk;
    }
    if (talk == 0) {
        if (done) done();
        return;
    }
    playTalk(talkNumber(id, talk), false, std::move(done));
}

void CBattleScene::onBattleWinTalk(std::function<void()> done) {
    const CTownData town = currentTown();
    const unsigned id = town.getID();
    const unsigned rank = SaveTown()->getFanRank(id);
    unsigned talk = 0;
    if (town.getKind() != CTownData::KindVillage) {
        // The win isn't in the save yet, so rank 0 here means the first win is just being
        // celebrated. The hard final battle takes talk 4 at that rank, event 4704, where other
        // battles take talk 2.
        if (rank == 0)
            talk = hardFinal(town) ? kLastWinTalk : kFirstWinTalk;
        else if (rank + 1 == town.getFanRankMax())
            talk = kLastWinTalk;
    }
    if (talk == 0) {
        if (done) done();
        return;
    }
    playTalk(talkNumber(id, talk), true, std::move(done));
}

void CBattleScene::onBattleLoseTalk(std::function<void()> done) {
    if (done) done();
}

void CBattleScene::showTreeGrowEffect(std::function<void()> done) {
    // Asked during the win effect, before the rank is raised: the tree grows from the rank just won to the next.
    const unsigned town = SaveUser()->getTown();
    // The win effect passes a null `done`, hence the test before the call.
    if (town == CBattleBalance::kFinalTown || !mBackground) {
        if (done) done();
        return;
    }
    const unsigned rank = SaveTown()->getFanRank(town);
    mBackground->growTree(rank, rank + 1, std::move(done));
}

void CBattleScene::startBattle() {
    const CTownData town = currentTown();
    if (SaveTown()->getFanRank(town.getID()) >= town.getFanRankMax()) return;
    auto* screen = engine::create<CBattleScreen>();
    if (!screen) return;
    screen->setup(town.getID());
    screen->setStage(this);
    addChild(screen);
    // The callback holds the scene, the scene holds the window, and the window holds the callback.
    // CBattleScreen::onScreenDismissed moves the callback out before calling it, which breaks this
    // circle. The town is captured by value, so the result goes to the town the battle began with.
    Ref<CBattleScene> self(this);
    screen->show([self, town](unsigned player, unsigned rival) { self->onBattleResult(town, player, rival); });
}

void CBattleScene::onBattleResult(const CTownData& town, unsigned playerSales, unsigned rivalSales) {
    unsigned rankBefore = 0;
    // The save is written before any reward window opens. rankBefore keeps the old rank, because
    // the rewards are looked up by the rank just won, rankBefore + 1.
    const CBattleResult::Next next = CBattleResult::apply(*Savedata(), town, playerSales, rivalSales, &rankBefore);
    if (next == CBattleResult::Next::Home)
        onLoseBattle(playerSales, rivalSales);
    else
        onWinBattle(town, rankBefore, next);
}

void CBattleScene::onLoseBattle(unsigned, unsigned) { goHome(); }

void CBattleScene::onWinBattle(const CTownData& town, unsigned rankBefore, CBattleResult::Next next) {
    switch (next) {
        case CBattleResult::Next::Home:
            goHome();
            break;
        case CBattleResult::Next::Rewards: {
            // Reward windows may hang on the status bar instead of this scene, so their callbacks
            // hold it weakly and do nothing once it is gone.
            WeakRef<CBattleScene> self(this);
            auto rewarded = [self] {
                if (auto scene = self.lock()) scene->showCallCountUpWindowIfNeeded();
            };
            // A win at rank 2 looks up the rewards of rank 3. An empty ingredient list or an empty
            // recipe list opens no window and goes straight to `rewarded`.
            if (town.getKind() == CTownData::KindTown) {
                std::vector<unsigned> ingredientIds;
                for (const CNeoStuffData& stuff : DatabaseNeoStuff()->getDataWithTownRank(town.getID(), rankBefore + 1))
                    ingredientIds.push_back(stuff.getID());
                showNewStuffWindow(std::move(ingredientIds), 0, rewarded);
            } else if (const auto recipes = town.getRecipeIDsWithFanRank(rankBefore + 1); !recipes.empty()) {
                showRecipeGetWindow(recipes, rewarded);
            } else {
                rewarded();
            }
            break;
        }
        case CBattleResult::Next::EndingStory:
            if (auto* story = engine::create<CStoryScene>()) {
                story->setup(DatabaseStory()->getDataWithID(kEndingStory), 0, nullptr);
                changeScene(story, kFinalFade);
            }
            break;
        case CBattleResult::Next::BonusPicture:
            if (auto* bonus = createBonusPictureScene())
                changeScene(bonus, kFinalFade);
            else
                goHome();
            break;
    }
}

void CBattleScene::showNewStuffWindow(std::vector<unsigned> ingredientIds, std::size_t index,
                                      std::function<void()> done) {
    if (index >= ingredientIds.size()) {
        if (done) done();
        return;
    }
    // Read the id before the list is moved into the callback below. That callback moves the list
    // and `done` on again, so it can serve only one closing; with three ids, index 3 ends the
    // chain and calls `done`.
    const unsigned id = ingredientIds[index];
    WeakRef<CBattleScene> self(this);
    showStuffGetWindow(id, [self, ids = std::move(ingredientIds), index, done = std::move(done)]() mutable {
        if (auto scene = self.lock()) scene->showNewStuffWindow(std::move(ids), index + 1, std::move(done));
    });
}

void CBattleScene::showCallCountUpWindowIfNeeded() {
    const CTownData town = currentTown();
    // The rank has already been raised by now, so this holds after the win that takes a village to
    // its top rank. Other wins go home without the message.
    const bool topVillage =
        town.getKind() == CTownData::KindVillage && SaveTown()->getFanRank(town.getID()) >= town.getFanRankMax();
    if (!topVillage) {
        goHome();
        return;
    }
    const CTownData main = DatabaseTown()->getDataWithCategoryNo(town.getCategory(), 1);
    const unsigned calls = Savedata()->getAdditionalBattleCallCount(main.getID());
    Ref<CBattleScene> self(this);
    ShowMessageCallback("呼び込み回数UP！",
                        fmt::format("{}のバトルで、\nお客さんを呼び込める\n最大回数がUPした!\n<c>({} → {})<c>",
                                    main.getPlainName(), calls + kCallsAtTopRank, calls + kCallsAtTopRank + 1),
                        [self] { self->goHome(); });
}

void CBattleScene::goHome() {
    if (auto* home = CHomeScene::create()) changeScene(home, kHomeFade);
}
