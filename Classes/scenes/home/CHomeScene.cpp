/*
 * Runs the home square from entering to leaving: it builds the layer, looks for something to
 * announce, and answers the buttons with windows or scene changes. onEnter runs the checks, which
 * park an action instead of showing it; onEnterTransitionDidFinish then plays it through
 * runStored, so it does not open during the transition. Callbacks of those actions may run further
 * checks and call runStored again, which chains announcements. Entering takes one of three paths:
 * a first arrival in a town, a return while mLeaving is set, or the ordinary setup. Progress lives
 * in the save data, so handlers write there first and then have the layer read it again.
 */
#include "Classes/scenes/home/CHomeScene.h"

#include "Classes/character/CCharacter.h"
#include "Classes/cockpit/CCockpit.h"
#include "Classes/cockpit/CMainMenuWindow.h"
#include "Classes/common/CAchievementManager.h"
#include "Classes/common/CVendraSound.h"
#include "Classes/common/CVideoAdManager.h"
#include "Classes/common/event/CEventScreen.h"
#include "Classes/common/tutorial/CTutorialWindow.h"
#include "Classes/common/window/CInstantMessageWindow.h"
#include "Classes/common/window/CMessageWindow.h"
#include "Classes/common/window/CTalkWindow.h"
#include "Classes/common/window/CVideoAdWindow.h"
#include "Classes/database/CCharacterData.h"
#include "Classes/database/CDatabase.h"
#include "Classes/database/CEventData.h"
#include "Classes/database/CStoryData.h"
#include "Classes/database/CTownData.h"
#include "Classes/savedata/CSavedataChef.h"
#include "Classes/savedata/CSavedataProgress.h"
#include "Classes/savedata/CSavedataShop.h"
#include "Classes/savedata/CSavedataTime.h"
#include "Classes/savedata/CSavedataTown.h"
#include "Classes/savedata/CSavedataUser.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/scenes/battle/CBattleScene.h"
#include "Classes/scenes/battle/CBattleWindow.h"
#include "Classes/scenes/chef/CTalkListWindow.h"
#include "Classes/scenes/home/CFirstArrivalEffect.h"
#include "Classes/scenes/home/CHomeBackground.h"
#include "Classes/scenes/home/CHomeChef.h"
#include "Classes/scenes/home/CHomeLayer.h"
#include "Classes/scenes/home/CVisitor.h"
#include "Classes/scenes/home/window/CEquipmentWindow.h"
#include "Classes/scenes/home/window/CJobListWindow.h"
#include "Classes/scenes/home/window/CJobWindow.h"
#include "Classes/scenes/home/window/CNewPartnerWindow.h"
#include "Classes/scenes/map/CWorldMapScene.h"
#include "Classes/scenes/picnic/CPicnicScene.h"
#include "Classes/scenes/picnic/CPicnicWindow.h"
#include "Classes/scenes/shop/CShopScene.h"
#include "Classes/scenes/store/CStoreScene.h"
#include "Classes/scenes/story/CEventScene.h"
#include "Classes/scenes/story/CStoryScene.h"
#include "Classes/utility/CPlatformUtility.h"
#include "Classes/utility/CRandom.h"
#include "Classes/utility/CTextHelpers.h"
#include "engine/actions/Actions.h"
#include "engine/input/EventDispatcher.h"

using namespace engine;

namespace {

constexpr unsigned kAchievementSales = 2;
constexpr unsigned kAchievementTown = 19;
constexpr unsigned kTutorialFirst = 1;
constexpr unsigned kTutorialTalks = 16;
constexpr unsigned kTutorialTalkBadge = 41;
constexpr unsigned kTutorialStall = 17;
constexpr unsigned kTutorialBattleHint = 18;
constexpr unsigned kTutorialMap = 20;
constexpr unsigned kTutorialVillage = 22;
constexpr unsigned kTutorialVillageDone = 23;
constexpr unsigned kTutorialPicnic = 24;
constexpr unsigned kTutorialVideo = 25;
constexpr unsigned kTutorialBattle = 44;
constexpr unsigned kTutorialThanks = 45;
constexpr unsigned kTutorialPartner = 47;
constexpr unsigned kTutorialPenalty = 51;
constexpr unsigned kTutorialPenaltyFirst = 52;
constexpr unsigned kThanksCard = 9;
// The gift message spells out 40 in its own text, so this number and that text have to change
// together.
constexpr unsigned kThanksEggs = 40;
constexpr unsigned kFirstTown = 1;
constexpr unsigned kVillageTown = 8;
constexpr unsigned kTownsForPicnic = 6;
// Compared with a strict greater-than: sales of 8999 an hour do not bring the hint, 9000 do.
constexpr unsigned kBattleSalesHint = 8999;
constexpr float kPenaltyFanRate = 0.05f;
// Added to a chef's number to reach the partner's: chef 2 goes with number 8.
constexpr unsigned kPartnerOffset = 6;
constexpr float kTalkNoticeSeconds = 2;
constexpr unsigned kAchievementTalks = 17;
constexpr unsigned kAchievementMemorials = 18;
// Ranks 0 to 2 fall in the lowest outing band, 3 and 4 in the middle one, 5 and up in the highest.
constexpr unsigned kPicnicRankLow = 3;
constexpr unsigned kPicnicRankHigh = 5;
constexpr unsigned kCapsuleSe = 36;
constexpr auto NewFlagStore = CSavedataConfig::Store;
constexpr auto NewFlagMenu = CSavedataConfig::Gallery;
constexpr auto NewFlagPicnicTab = CSavedataConfig::Picnic;
constexpr auto NewFlagBattle = CSavedataConfig::Battle;

// Half of 640 by 1136 is (320, 568). Reward icons start here when no better point on the square is
// known.
glm::vec2 screenCentre() { return {CHomeLayer::kScreenWidth / 2, CHomeLayer::kScreenHeight / 2}; }

}  // namespace

bool CHomeScene::init() {
    if (!CBaseScene::init()) return false;
    setTimeEnable(true);
    // On a first arrival the flag is still false, so the scene starts with its cockpit disabled.
    // Code that can run on such a square therefore tests getCockpit before using it.
    setCockpitEnable(SaveTown()->getArrivedFlag());
    setFrameType(FrameTypeWide);
    mLayer = addSceneLayer<CHomeLayer>(*this, "CHomeLayer");
    listenForBackKey();
    return true;
}

void CHomeScene::onEnter() {
    CBaseScene::onEnter();
    playHomeBgm();
    if (!mLayer) return;
    if (!SaveTown()->getArrivedFlag()) {
        // Remembered in a member because the save flag is set as soon as the transition ends. From
        // then on the save data can no longer tell that this scene was built without wagon, chefs
        // and decorations.
        mFirstArrival = true;
        mLayer->setupFirstArrival();
        showTownName();
        if (DatabaseTown()->getDataWithID(SaveUser()->getTown()).getCategory() == ShopCategoryNone)
            PlayBgm(kBgmWorldTree);
        return;
    }
    // Set by playTalk when a talk takes over the screen. Neither the setup nor the checks run
    // then, and the flag is cleared once the transition has finished.
    if (mLeaving) return;
    Savedata()->resetEquipmentSets();
    // Closes the selling that startAutoSell opened when the player left for the store, the map or
    // an outing, or put the app in the background. It comes before the layer is set up, so that
    // the wagon and the chefs are built from settled save data.
    Savedata()->finishAutoSell();
    mLayer->refreshParallax();
    mLayer->setupShopCar();
    mLayer->setupChefs();
    mLayer->setupEquipments();
    mLayer->setupRewardButton();
    mLayer->setupNew();
    if (auto* cockpit = getCockpit()) {
        cockpit->enableViewButton();
        cockpit->enableTwitterButton();
        const unsigned town = SaveUser()->getTown();
        // The battle button needs the story tutorial finished and a fan rank still below the
        // town's maximum. onBattleButtonPushed tests the rank again.
        if (Savedata()->isStoryTutorialFinished() &&
            SaveTown()->getFanRank(town) < DatabaseTown()->getDataWithID(town).getFanRankMax())
            cockpit->enableBattleButton();
    }
    runChecks();
    CAnalyticsUtility::reportScreen("ヴェンドラ画面");
}

// The order of the chain is the order of priority, since || stops at the first check that answers
// true. Sales from the last battle go before a due story, for example, and the request for a
// review waits until none of the checks ahead of it has anything. A new check must answer true
// exactly when it has stored something, or it would either block the rest or let them compete for
// the one pending action.
void CHomeScene::runChecks() {
    // The first check with something to show stores it; the rest wait for a later entering.
    (void)(checkLastBattleSales() || checkStory() || checkNewPartner() || checkTutorial() || checkLastDaySales() ||
           checkNotification(false) || checkReview() || checkInformation() || checkUrawaza(false));
}

void CHomeScene::onEnterTransitionDidFinish() {
    CBaseScene::onEnterTransitionDidFinish();
    if (mFirstArrival) {
        const unsigned town = SaveUser()->getTown();
        // The town counts as reached only now, after the transition. The scene that follows the
        // town's name board then finds the flag set and takes the ordinary path.
        SaveTown()->setArrivedFlag(true);
        SaveTown()->setOpenedFlag(town, true);
        return;
    }
    if (mLeaving) {
        mLeaving = false;
        return;
    }
    // Visitors start walking only after the transition and the story tutorial. The job state is
    // brought up to date before the timer starts, so the first visitor is already chosen with it.
    if (mLayer && Savedata()->isStoryTutorialFinished()) {
        if (auto* selector = mLayer->getVisitorSelector()) {
            selector->updateJobState();
            selector->startTimer(true, 0);
        }
    }
    if (Savedata()->isStoryTutorialFinished()) {
        runAction(call([this] {
            checkTalkOpen(CTalkData::SituationEnterHome);
            if (mLayer) mLayer->refreshTalkBadge();
        }));
    }
    const unsigned sales = SaveShop()->getTodaySales();
    // Strictly greater, so coming back with the same total sends nothing: with 5000 recorded, 5000
    // today is ignored and 5001 is recorded and sent.
    if (sales > SaveUser()->getRankingScore()) {
        SaveUser()->setRankingScore(sales);
        if (CRankingManager::isAvailable()) CRankingManager::sendScore(kLeaderboard, sales);
    }
    runAction(call([this] { runStored(); }));
    CAchievementManager::checkAchievementClearWithType(CAchievementData::Type(kAchievementSales));
    CAchievementManager::checkAchievementClearWithType(CAchievementData::Type(kAchievementTown));
}

void CHomeScene::onEnterBackground() {
    CBaseScene::onEnterBackground();
    Savedata()->startAutoSell();
}

void CHomeScene::onResumeFromBackground() {
    CBaseScene::onResumeFromBackground();
    // The save data is settled first, selling and then elapsed time, because the wagon, the
    // decorations and the job check below all show what it holds.
    Savedata()->finishAutoSell();
    Savedata()->onTimeElapsed();
    // A square entered for the first arrival has no wagon, chefs or decorations to refresh.
    if (mFirstArrival || !mLayer) return;
    mLayer->getShopCar().updateParameters();
    mLayer->updateEquipments();
    checkJobFinish();
}

bool CHomeScene::checkLastBattleSales() {
    if (!SaveUser()->getLastBattleMoneyAddFlag()) return false;
    // The battle's money is booked when this action runs, not when the check finds it. If the
    // scene is left before the action runs, the flag stays set and a later entering finds the
    // sales again.
    store([this] {
        const unsigned sales = SaveUser()->getLastBattleSales();
        ShowMessageCallback("確認", "ファン争奪バトルで\n" + commaSeparatedStringWithValue(sales) + "Gを\n売り上げた！",
                            [this, sales] {
                                PlaySe(CVendraSound::SeRegister);
                                if (auto* cockpit = getCockpit()) cockpit->popMoneyIcon(sales, screenCentre());
                                // runStored emptied the pending action before this ran, so a new
                                // one can be stored: a due tutorial first, a story if there is
                                // none. The runStored below then plays it straight after the
                                // message.
                                if (!checkTutorial()) checkStory();
                                runStored();
                            });
        // Booked next to opening the message and not in its callback, so the money does not depend
        // on the player closing the window. The callback only plays the sound and the icon, then
        // carries on with the checks.
        SaveUser()->addMoney(sales);
        SaveUser()->setLastBattleMoneyAddFlag(false);
    });
    return true;
}

// Looks for two kinds of story: a chapter of the current town, then the one that leads to the
// plaza. Nothing is due before the story tutorial is finished or while the user has no town.
bool CHomeScene::checkStory() {
    const unsigned town = SaveUser()->getTown();
    if (!Savedata()->isStoryTutorialFinished() || town == 0) return false;
    const CTownData record = DatabaseTown()->getDataWithID(town);
    if (record.getKind() == CTownData::KindTown) {
        for (const CStoryData& story : DatabaseStory()->getDataWithTown(town)) {
            // Takes the first unplayed chapter within the fan rank. At rank 2, chapters of rank 0,
            // 1 and 2 qualify and one of rank 3 is passed over.
            if (story.getRank() > SaveTown()->getFanRank(town) || SaveStory()->getPlayed(story.getID())) continue;
            // A chapter above rank 0 waits for the village tutorial to be finished. The whole
            // check ends here, so later chapters and the plaza story are not considered either.
            if (story.getRank() > 0 && !SaveUser()->getTutorialFinished(kTutorialVillageDone)) return false;
            store([this, story] {
                auto* scene = CStoryScene::create();
                scene->setup(story, 0, nullptr);
                changeScene(scene, kStoryFade);
            });
            return true;
        }
    }
    const CTownData plaza = DatabaseTown()->getDataWithCategoryNo(ShopCategoryNone, 1);
    if (Savedata()->isTownVisible(plaza.getID())) return false;
    // The plaza story needs the maximum fan rank in every place that has a shop category; a single
    // place below its maximum ends the check. Places without a category, the plaza among them, are
    // left out, as they would otherwise count against themselves.
    for (const CTownData& place : DatabaseTown()->getAllData()) {
        if (place.getCategory() == ShopCategoryNone) continue;
        if (SaveTown()->getFanRank(place.getID()) < place.getFanRankMax()) return false;
    }
    store([this, plaza] {
        auto* scene = CStoryScene::create();
        const unsigned plazaID = plaza.getID();
        // Runs at the end of the story, when this home scene may be gone, so it captures the story
        // scene and the plaza's ID but not this. The town has to be switched before the new home
        // scene is created, because that scene reads the current town while it is built.
        scene->setup(DatabaseStory()->getDataWithID(kWorldTreeStory), 0, [scene, plazaID] {
            SaveUser()->setTimeChangeCount(0);
            SaveUser()->setTown(plazaID);
            SaveTown()->setHintOpenFlagMain(plazaID, true);
            SaveTown()->setHintOpenFlagSub(plazaID, true);
            scene->changeScene(CHomeScene::create());
        });
        CVendraSound::getInstance()->fadeOut(kMusicFade, nullptr);
        changeScene(scene, kStoryFade);
    });
    return true;
}

// Announces one partner per check. If two are flagged, the second keeps its flag and is found on a
// later entering, since the window's callback goes on with the tutorials and not with this check.
bool CHomeScene::checkNewPartner() {
    for (const CCharacterData& partner : DatabaseCharacter()->getPartnerData()) {
        if (!SaveCharacter()->getNewPartnerWindowFlag(partner.getID())) continue;
        const unsigned id = partner.getID();
        store([this, id] {
            auto* window = engine::create<CNewPartnerWindow>();
            if (!window) return;
            window->setup(id);
            if (auto* node = windowNode()) node->addChild(window);
            // Cleared once the window exists. If it could not be created, the return above leaves
            // the flag set and the partner is announced another time.
            SaveCharacter()->setNewPartnerWindowFlag(id, false);
            window->show([this] {
                checkTutorial();
                runStored();
            });
        });
        return true;
    }
    return false;
}

void CHomeScene::runStored() {
    if (!mPendingAction) return;
    // Moved out and cleared before the call, because the action may itself lead to a new store and
    // runStored. Clearing afterwards would throw away that follow-up. With nothing pending the
    // method does nothing, so callers need not ask first.
    auto action = std::move(mPendingAction);
    mPendingAction = nullptr;
    action();
}

// Windows go under the cockpit's window node, or on the scene itself when there is no cockpit.
// Callers still test the result, as the cockpit's node is passed on as it is.
Node* CHomeScene::windowNode() {
    if (auto* cockpit = getCockpit()) return cockpit->getWindowNode();
    return this;
}

// Finds the first tutorial that is due and stores it. The order of the tests is the order in which
// the player meets them: the opening ones, then those that need the story tutorial finished, then
// the battle penalty. Because of the early returns, a later test can rely on the earlier ones
// having found nothing.
bool CHomeScene::checkTutorial() {
    auto* user = SaveUser();
    auto done = [user](unsigned tutorial) { return user->getTutorialFinished(tutorial); };
    // Stores the tutorial and always answers true, so a return of show both ends the check and
    // reports that something is waiting. The optional function is handed on to
    // showTutorialIfNeeded.
    auto show = [this](unsigned tutorial, std::function<void()> then = {}) {
        store([tutorial, then = std::move(then)] { Savedata()->showTutorialIfNeeded(tutorial, then); });
        return true;
    };
    const unsigned town = user->getTown();
    if (!done(kTutorialFirst)) {
        CAnalyticsUtility::reportEvent("チュートリアル開始");
        return show(kTutorialFirst, [this] {
            if (auto* cockpit = getCockpit()) cockpit->disableAllButtons();
            if (mLayer) mLayer->tutorialControl(kTutorialFirst);
        });
    }
    if (!done(CSavedataUtility::TutorialStory)) {
        CAnalyticsUtility::reportEvent("初期チュートリアル終了");
        // The town's opening chapter follows directly: checkStory stores it if one is due and
        // runStored plays it at once, without waiting for another entering.
        return show(CSavedataUtility::TutorialStory, [this] {
            checkStory();
            runStored();
        });
    }
    if (!done(kTutorialTalks)) {
        return show(kTutorialTalks, [this] {
            Savedata()->updateTalk(CTalkData::SituationEnterHome);
            if (mLayer) mLayer->refreshTalkBadge();
            // Passes true because this already runs inside a played action and no runStored
            // follows; a stored question would stay pending.
            checkNotification(true);
        });
    }
    if (Savedata()->isStoryTutorialFinished()) {
        if (!done(kTutorialTalkBadge))
            return show(kTutorialTalkBadge, [this] {
                if (mLayer) mLayer->refreshTalkBadge();
            });
        if (!done(kTutorialBattle))
            return show(kTutorialBattle, [this] {
                SaveConfig()->setNewFlag(NewFlagBattle, true);
                if (auto* cockpit = getCockpit()) cockpit->updateBattleNew();
            });
        // Stated: while the first town stays at rank 0 with good sales, this comes back on every entering.
        if (town == kFirstTown && SaveTown()->getFanRank(kFirstTown) == 0 &&
            Savedata()->getSalesPerHour() > kBattleSalesHint) {
            // Both marks are taken back so that showTutorialIfNeeded has something to show for 18
            // and then for 44. Starting a battle from the battle window sets both to finished
            // again.
            user->setTutorialFinished(kTutorialBattleHint, false);
            user->setTutorialFinished(kTutorialBattle, false);
            return show(kTutorialBattleHint, [] { Savedata()->showTutorialIfNeeded(kTutorialBattle); });
        }
        if (!done(kTutorialMap) && town == kFirstTown && SaveTown()->getFanRank(kFirstTown) > 0)
            return show(kTutorialMap, [this] {
                if (mLayer) mLayer->tutorialControl(kTutorialMap);
            });
        if (!done(kTutorialVillage) && town == kVillageTown && SaveTown()->getFanRank(kVillageTown) == 0)
            return show(kTutorialVillage);
        // The first fan rank in the village ends the main tutorial. Its callback leads through the
        // thanks tutorial and the thanks card to the gift, each step opening from the end of the
        // one before. Finishing this tutorial also lets checkStory play chapters above rank 0.
        if (!done(kTutorialVillageDone) && town == kVillageTown && SaveTown()->getFanRank(kVillageTown) > 0) {
            CAnalyticsUtility::reportEvent("チュートリアル終了");
            return show(kTutorialVillageDone, [] {
                Savedata()->showTutorialIfNeeded(kTutorialThanks, [] {
                    auto* card = engine::create<CTutorialWindow>();
                    if (!card) return;
                    card->setup(kThanksCard);
                    if (auto* parent = StatusBarOrRunningScene()) parent->addChild(card);
                    card->show([] {
                        // A restarted game sees the card but gets neither the message nor the
                        // eggs.
                        if (SaveUser()->getGameRestarted()) return;
                        ShowMessageCallback(
                            "特別プレゼント",
                            "皆さまへ感謝を込めて、<c>金のタマゴ40コ<c>を\n特別プレゼント！\nぜひご活用下さい！", [] {
                                PlaySe(CVendraSound::SeHeart);
                                SaveUser()->addEgg(kThanksEggs);
                                // The scene is looked up when the button is pressed, since these
                                // nested callbacks do not hold the home scene.
                                if (auto* scene = CBaseScene::getCurrentScene())
                                    if (auto* cockpit = scene->getCockpit())
                                        cockpit->popEggIcon(kThanksEggs, screenCentre());
                            });
                    });
                });
            });
        }
        bool anyPartner = false;
        for (unsigned chef = 1; chef <= CSavedataUtility::kChefCount; ++chef)
            anyPartner = anyPartner || Savedata()->isChefPartnerEnabled(chef);
        if (!done(kTutorialPartner) && anyPartner) return show(kTutorialPartner);
        bool allArrived = true;
        // Towns 1 to 6 must all have been reached; one missing town keeps the outings closed.
        for (unsigned id = 1; id <= kTownsForPicnic; ++id) allArrived = allArrived && SaveTown()->getArrivedFlag(id);
        if (!done(kTutorialPicnic) && allArrived)
            return show(kTutorialPicnic, [this] {
                SaveConfig()->setNewFlag(NewFlagPicnicTab, true);
                if (mLayer) mLayer->showPicnicUnlocked();
            });
        // Has no condition of its own, so it comes up as soon as none of the tutorials above is
        // due.
        if (!done(kTutorialStall)) return show(kTutorialStall);
    }
    // Tested outside the story block, so a running penalty is explained even before the story
    // tutorial is finished. The first explanation goes ahead of the second, which also asks for a
    // total fan rate above 0.05.
    const bool penalty = SaveTime()->getBattlePenaltyTime() != 0;
    if (!done(kTutorialPenaltyFirst) && penalty) return show(kTutorialPenaltyFirst);
    if (!done(kTutorialPenalty) && Savedata()->getTotalFanRate() > kPenaltyFanRate && penalty)
        return show(kTutorialPenalty);
    return false;
}

// Asks once whether notifications should be on. With now true the window opens at once, for
// callers already inside a played action; otherwise the question is stored. The answer is true in
// both cases, which tells runChecks to stop.
bool CHomeScene::checkNotification(bool now) {
    if (SaveUser()->getNotifyConfirmed()) return false;
    auto ask = [] {
        // Marked before the window is made, so the question counts as asked whatever the player
        // does with it.
        SaveUser()->setNotifyConfirmed(true);
        auto* window = MessageWindowOnRunningScene();
        if (!window) return;
        auto switchTo = [](bool on) {
            SaveConfig()->setJobFinishEnable(on);
            SaveConfig()->setAutoSellsNotificationEnable(on);
            CAnalyticsUtility::reportEvent("通知", on ? "設定 ON" : "設定 OFF", "", 0);
            if (on) CPlatformUtility::registerNotificationPermission();
            // Found again at the moment of the answer, as the question holds no scene. The cast
            // gives null when another kind of scene is showing, and the callback then skips the
            // bonus check.
            auto* scene = dynamic_cast<CHomeScene*>(CBaseScene::getCurrentScene());
            ShowMessageCallback(on ? "通知ON" : "通知OFF", "通知の有無は、メニューの歯車ボタンから変更できます。",
                                [scene] {
                                    if (scene) scene->checkUrawaza(true);
                                });
        };
        window->setup(
            "通知について",
            std::vector<std::string>{"アプリを閉じている間も\nヴェンドラにはお客さんが\n訪れ、料理が売れていきます。",
                                     "通知機能をONにすると、料理が売り切れたときに\n通知を受け取れます！",
                                     "通知機能をONにしますか？"},
            "やめとく", [switchTo] { switchTo(false); });
        window->addButton("ONにする", [switchTo] { switchTo(true); });
        window->show(true);
    };
    if (now)
        ask();
    else
        store(ask);
    return true;
}

bool CHomeScene::checkReview() {
    if (Savedata()->getTotalFanRate() < kReviewFanRate || SaveUser()->getReviewConfirmed()) return false;
    store([] {
        SaveUser()->setReviewConfirmed(true);
        // From iOS 11 on the system's own page is opened directly and the question window below is
        // not used.
        if (CPlatformUtility::isIOS11OrUpper()) {
            CPlatformUtility::openReviewPageIOS11();
            return;
        }
        auto* window = MessageWindowOnRunningScene();
        if (!window) return;
        window->setup("評価のお願い",
                      std::vector<std::string>{"「ほかほかヴェンドラ3」を\n遊んで頂き、ありがとうございます！",
                                               "よろしければ、ストでアプリを評価して頂けないでしょうか？"},
                      "やめとく", [] { CAnalyticsUtility::reportEvent("レビュー", "依頼 書かない", "", 0); });
        window->addButton("評価する", [] {
            CPlatformUtility::openReviewPage();
            CAnalyticsUtility::reportEvent("レビュー", "依頼 書く", "", 0);
            ShowMessage("ありがとうございます", "引き続き、ほかほかヴェンドラ3をお楽しみ下さい！");
        });
        window->show(true);
    });
    return true;
}

// Tells the player about newly opened talks. After a decoration has been placed it also looks for
// a talk that is still closed although its set already stands, and hints at it. At most one
// message appears per call.
void CHomeScene::checkTalkOpen(CTalkData::TalkOpenCheckSituation situation) {
    if (Savedata()->updateTalk(situation)) {
        ShowInstantMessage("新しい会話が増えた！", 0, kTalkNoticeSeconds);
        return;
    }
    if (situation != CTalkData::SituationEquipmentPlaced) return;
    // A decoration set now stands whole on the square, but its talk still waits for something else.
    for (const CTalkData& talk : DatabaseTalk()->getEquipmentTalkData()) {
        if (SaveTalk()->getEnabled(talk.getID())) continue;
        const auto members = DatabaseEquipmentSet()->getDataWithID(talk.getEquipmentSetID()).getEquipmentIDs();
        // An empty set must start as not standing: the loop below would have nothing to refuse and
        // would leave it true. Position 0 means that a decoration stands nowhere, so one such
        // member is enough to rule the set out.
        bool standing = !members.empty();
        for (unsigned member : members) standing = standing && SaveTown()->getEquipmentPosition(member) != 0;
        if (!standing) continue;
        ShowInstantMessage("いずれ、新しい会話が増えそう！", 0, kTalkNoticeSeconds);
        return;
    }
}

void CHomeScene::checkTalkOpen(unsigned chef, CTalkData::TalkOpenCheckSituation situation) {
    // Both results are taken before they are joined, because || on the calls themselves would skip
    // the partner whenever the chef has a new talk. For chef 2 the numbers asked are 2 and 8.
    const bool chefTalks = Savedata()->updateTalk(chef, situation);
    const bool partnerTalks = Savedata()->updateTalk(chef + kPartnerOffset, situation);
    if (chefTalks || partnerTalks) ShowInstantMessage("新しい会話が増えた！", 0, kTalkNoticeSeconds);
}

bool CHomeScene::checkLastDaySales() {
    // Zero means there is nothing to report. The amount is captured here, so the message and the
    // ranking use the same number however late the action runs.
    const unsigned sales = Savedata()->checkLastDaySales();
    if (sales == 0) return false;
    store([sales] {
        ShowMessage("お知らせ",
                    "昨日の料理の売上は\n" + commaSeparatedStringWithValue(sales) + "Gでした。\n今日も頑張ろう！");
        if (CRankingManager::isAvailable()) CRankingManager::sendScore(kLeaderboard, sales);
    });
    return true;
}

// Gives the armed bonus, at once or as a stored action. The state is tested here and again inside
// grant, since a stored grant runs later and the bonus may have been given in between.
bool CHomeScene::checkUrawaza(bool now) {
    if (SaveUser()->getUrawazaState() != kUrawazaArmed) return false;
    auto grant = [] {
        // Granted once: the state moves on before anything is shown.
        if (SaveUser()->getUrawazaState() != kUrawazaArmed) return;
        SaveUser()->addEgg(kUrawazaEggs);
        SaveUser()->setUrawazaState(kUrawazaGranted);
        if (auto* scene = CBaseScene::getCurrentScene())
            if (auto* cockpit = scene->getCockpit()) cockpit->updateEgg();
        PlaySe(CVendraSound::SeCall);
        ShowMessage("裏ワザ成功！", "金のタマゴを\n特別に20コ獲得した！");
    };
    if (now)
        grant();
    else
        store(grant);
    return true;
}

void CHomeScene::checkJobFinish() {
    if (!mLayer || !mLayer->getChefManager()) return;
    bool any = false;
    for (unsigned chef = 1; chef <= Savedata()->getUsableChefCount(); ++chef) {
        // The manager still shows the chef at work while the save data has no job left: the job
        // ran out in the meantime. The chef is put back in place, and the selector is told once
        // after the loop, not for each chef.
        if (mLayer->getChefManager()->isDoingJob(chef) && SaveChef()->getCurrentJob(chef) == 0) {
            mLayer->getChefManager()->setupPosition(chef, false);
            any = true;
        }
    }
    if (any && mLayer->getVisitorSelector()) mLayer->getVisitorSelector()->updateJobState();
}

void CHomeScene::onJobChanged(unsigned chef, unsigned job) {
    // Read before onJobSelected, which may put another chef on the wagon. Afterwards both the
    // chosen chef and the former one are placed anew, or the former would stay standing where the
    // new one belongs.
    const unsigned former = SaveShop()->getChef();
    Savedata()->onJobSelected(chef, job);
    if (mLayer && mLayer->getChefManager()) {
        mLayer->getChefManager()->setupPosition(chef, false);
        mLayer->getChefManager()->setupPosition(former, false);
    }
    if (mLayer) mLayer->getShopCar().updateParameters();
    if (mLayer && mLayer->getVisitorSelector()) mLayer->getVisitorSelector()->updateJobState();
    playHomeBgm();
    checkTalkOpen(chef, CTalkData::SituationJobChanged);
}

void CHomeScene::showTownName() {
    // Three screens of 640 give an offset of -1920, which brings the fourth of the five screens
    // into view.
    if (auto* view = mLayer ? mLayer->getScrollView() : nullptr)
        view->setContentOffsetInDuration({-3 * CHomeLayer::kScreenWidth, 0}, kPanSeconds);
    runAction(sequence(delay(kBoardDelay), call([this] {
                           auto* board = CFirstArrivalEffect::create();
                           board->setup(SaveUser()->getTown());
                           addChild(board, kTopZOrder);
                           board->show([this] {
                               // The town's story, when one is due; else the square itself.
                               checkStory();
                               // checkStory only stores, so the pending action tells whether a
                               // chapter is due. If not, a fresh home scene replaces this one
                               // through a white fade; this one was never given its wagon, chefs
                               // and decorations.
                               if (mPendingAction) {
                                   runStored();
                                   return;
                               }
                               changeScene(CHomeScene::create(), kArrivalFade, {255, 255, 255});
                           });
                       })));
}

void CHomeScene::onShopButtonPushed() {
    PlaySe(CVendraSound::SeClick);
    auto* shop = engine::create<CShopScene>();
    if (!shop) return;
    shop->setup(ShopCategory(SaveShop()->getChef()));
    Savedata()->updateTimeChange();
    changeScene(shop);
}

void CHomeScene::onMenuButtonPushed() {
    PlaySe(CVendraSound::SeClick);
    auto* menu = engine::create<CMainMenuWindow>();
    if (!menu) return;
    menu->setParentScene(this);
    if (auto* node = windowNode()) node->addChild(menu);
    menu->show(true);
}

void CHomeScene::onStoreButtonPushed() {
    PlaySe(CVendraSound::SeClick);
    Savedata()->startAutoSell();
    SaveConfig()->setNewFlag(NewFlagStore, false);
    changeScene(CStoreScene::create());
}

void CHomeScene::onMapButtonPushed() {
    PlaySe(CVendraSound::SeClick);
    if (!Savedata()->isMapEnabled()) {
        ShowMessage("確認", "バトル勝利後、他の街へ行けるようになります！");
        return;
    }
    Savedata()->startAutoSell();
    changeScene(CWorldMapScene::create());
}

void CHomeScene::onPicnicButtonPushed() {
    PlaySe(CVendraSound::SeClick);
    if (!Savedata()->isPicnicEnabled()) {
        ShowMessage("確認", "シェフの故郷を一通り\n周ると解放されます！");
        return;
    }
    auto* list = engine::create<CPicnicWindow>();
    if (!list) return;
    if (auto* node = windowNode()) node->addChild(list);
    list->show([this](const CCharacterData& partner) { startPicnic(partner.getID()); });
}

void CHomeScene::startPicnic(unsigned characterID) {
    // Builds the number of the opening script from partner, friendship and chance. Bands 1, 3 and
    // 5 lie two apart, which leaves room for the random 0 or 1. Character 8 at rank 4 gives 80 +
    // 3, so 83 or 84 before kPicnicScriptBase is added.
    const unsigned rank = SaveCharacter()->getFriendshipRank(characterID);
    const unsigned band = rank < kPicnicRankLow ? 1 : rank < kPicnicRankHigh ? 3 : 5;
    const unsigned script = characterID * 10 + band + unsigned(CRandom::makeRandom(0, 1)) + kPicnicScriptBase;
    auto* screen = CEventScreen::create();
    if (!screen) return;
    screen->dimOnStart = true;
    screen->setup(DatabaseEvent()->getDataWithNo(script));
    addChild(screen, kTopZOrder);
    screen->play([this, characterID] {
        Savedata()->startAutoSell();
        SaveUser()->setFlowerNo(0);
        auto* outing = CPicnicScene::create();
        if (!outing) return;
        outing->setup(DatabaseCharacter()->getDataWithID(characterID));
        changeScene(outing, kPicnicFade);
    });
}

void CHomeScene::onJobButtonPushed() {
    PlaySe(CVendraSound::SeClick);
    dismissArrow();
    openJobWindow();
}

void CHomeScene::openJobWindow() {
    auto* window = CJobWindow::create();
    if (!window) return;
    if (auto* node = windowNode()) node->addChild(window);
    window->setup();
    // The window stays open after a choice and shows the new state, so several chefs can be given
    // jobs in a row. The list opened from a tapped chef closes itself instead.
    window->jobSelectedCallback = [this, window](unsigned chef, unsigned job) {
        onJobChanged(chef, job);
        window->updateParameters();
    };
    window->show();
}

void CHomeScene::openJobList(unsigned chef) {
    auto* list = CJobListWindow::create();
    if (!list) return;
    list->setup(chef, CJobListWindow::Kind::Chooser);
    if (auto* node = windowNode()) node->addChild(list);
    list->jobSelectedCallback = [this, chef, list](unsigned job) {
        onJobChanged(chef, job);
        list->dismiss();
    };
    list->show();
}

void CHomeScene::openTalkList() {
    auto* list = CTalkListWindow::create();
    if (!list) return;
    list->setup(CTalkListWindow::Kind::Home, 0);
    if (auto* node = windowNode()) node->addChild(list);
    list->talkSelectedCallback = [this](const CTalkData& talk) { playTalk(talk); };
    list->show();
}

void CHomeScene::onPlayerButtonPushed() {
    PlaySe(CVendraSound::SeClick);
    openTalkList();
}

void CHomeScene::playTalk(const CTalkData& talk) {
    if (talk.getID() == 0) {
        // An entry without a talk is a story chapter: it plays on and goes on as the story does.
        auto* scene = CStoryScene::create();
        if (!scene) return;
        scene->setup(DatabaseStory()->getDataWithID(talk.getStoryID()), 0, nullptr);
        CVendraSound::getInstance()->fadeOut(kMusicFade, nullptr);
        changeScene(scene, kStoryFade);
        return;
    }
    mLeaving = true;
    if (mLayer) mLayer->setLeaving(true);
    auto* scene = engine::create<CTalkScene>();
    if (!scene) return;
    const unsigned id = talk.getID();
    // Captures the talk scene and the ID, because it runs after this scene has been left. The talk
    // is marked as played before the achievement checks, so that it is already counted, and
    // playing any talk also finishes the talk badge tutorial.
    scene->setup(talk.getEventNo(), talk.getTitle(), [scene, id] {
        SaveTalk()->setPlayed(id, true);
        SaveUser()->setTutorialFinished(kTutorialTalkBadge, true);
        if (DatabaseMemorial()->isKeyTalk(id)) SaveConfig()->setNewFlag(NewFlagMenu, true);
        CAchievementManager::checkAchievementClearWithType(CAchievementData::Type(kAchievementTalks));
        CAchievementManager::checkAchievementClearWithType(CAchievementData::Type(kAchievementMemorials));
        scene->changeScene(CHomeScene::create(), kStoryFade);
    });
    changeScene(scene);
}

void CHomeScene::onChefTapped(unsigned chef) {
    // The chef at the wagon does not answer a tap; the others open their job list.
    if (chef == SaveShop()->getChef()) return;
    PlaySe(CVendraSound::SeClick);
    openJobList(chef);
}

void CHomeScene::onTreeCollected(unsigned amount) {
    if (auto* cockpit = getCockpit())
        cockpit->popHappyIcon(
            amount, mLayer && mLayer->getBackground() ? mLayer->getBackground()->getEffectPoint() : screenCentre());
}

void CHomeScene::refreshEquipments() {
    if (!mLayer) return;
    // The layer counts the completed sets again here, so it has to come before the talk check, and
    // the badge comes last to take in any talk just opened.
    mLayer->updateEquipments();
    checkTalkOpen(CTalkData::SituationEquipmentPlaced);
    mLayer->refreshTalkBadge();
}

void CHomeScene::onEquipmentButtonPushed(unsigned slot) {
    PlaySe(CVendraSound::SeClick);
    const unsigned standing = SaveTown()->getEquipment(slot);
    if (standing != kLuckyCapsule) {
        showEquipmentWindow(slot);
        return;
    }
    auto* window = MessageWindowOnRunningScene();
    if (!window) return;
    // Declining to play goes on to the decoration window, so the place can still be changed while
    // the capsule stands there.
    window->setup("確認", DatabaseEquipment()->getDataWithID(standing).getName() + "で\n遊んでみますか？", "やめとく",
                  [this, slot] { showEquipmentWindow(slot); });
    window->addButton("遊んでみる", [this, slot] {
        if (mLayer) mLayer->playSpecialAnimation(slot);
        PlaySe(kCapsuleSe);
        // Touches are blocked while the capsule's animation plays, so the place cannot be changed
        // under it. Then the places are drawn from the save data again and the paper is read out.
        blockTouch(kLuckyCapsuleSeconds, [this] {
            if (mLayer) mLayer->updateEquipments();
            showLuckyCapsuleMessage();
        });
    });
    window->show(true);
}

void CHomeScene::showEquipmentWindow(unsigned slot) {
    auto* window = engine::create<CEquipmentWindow>();
    if (!window) return;
    window->setup(slot);
    if (auto* node = windowNode()) node->addChild(window);
    window->selectedCallback = [this, slot](const CEquipmentData& decoration) {
        onEquipmentSelected(slot, decoration);
    };
    window->show(true);
}

// Three cases, for decoration 12 chosen at place 3: if it stands at 3 it is taken away, if it
// stands nowhere it is put there, and if it stands at 5 the player is asked whether to move it.
// Whatever stood at place 3 before is replaced.
void CHomeScene::onEquipmentSelected(unsigned slot, const CEquipmentData& decoration) {
    const unsigned id = decoration.getID();
    const unsigned standing = SaveTown()->getEquipmentPosition(id);
    SaveEquipment()->setNew(id, false);
    if (standing == slot) {
        SaveTown()->setEquipment(slot, 0);
        refreshEquipments();
        return;
    }
    if (standing == 0) {
        SaveTown()->setEquipment(slot, id);
        refreshEquipments();
        return;
    }
    auto* window = MessageWindowOnRunningScene();
    if (!window) return;
    window->setup("確認", decoration.getName() + "は\nすでに設置しています。ここに移動しますか？", "やめとく", nullptr);
    window->addButton("移動する", [this, slot, standing, id] {
        // The old place is emptied first, so the decoration never holds two places.
        SaveTown()->setEquipment(standing, 0);
        SaveTown()->setEquipment(slot, id);
        refreshEquipments();
    });
    window->show(true);
}

void CHomeScene::showLuckyCapsuleMessage() {
    const std::string player = SaveUser()->getName();
    const std::string paper = "書かれた文字";
    std::vector<CTalkWindow::MessageUnit> lines{{player, "何か書かれた紙が入ってる！\nえ〜っと、なになに……？", {}}};
    bool anyLocked = false;
    bool lucky = false;
    // Looks for the first talk still closed whose whole set the player owns, and names its members
    // as the lucky items. Owning is what counts here, while checkTalkOpen asks whether the set is
    // standing. With closed talks but no full set the paper advises collecting more; with none
    // closed it only wishes luck.
    for (const CTalkData& talk : DatabaseTalk()->getEquipmentTalkData()) {
        if (SaveTalk()->getEnabled(talk.getID())) continue;
        anyLocked = true;
        const auto members = DatabaseEquipmentSet()->getDataWithID(talk.getEquipmentSetID()).getEquipmentIDs();
        bool owned = !members.empty();
        for (unsigned member : members) owned = owned && SaveEquipment()->getEnabled(member);
        if (!owned) continue;
        lucky = true;
        lines.push_back({paper, "『あなたのラッキーアイテムは……』", {}});
        for (unsigned member : members)
            lines.push_back({paper, "『" + DatabaseEquipment()->getDataWithID(member).getName() + "』", {}});
        lines.push_back({paper, "『広場に飾ると、\n幸運が訪れるでしょう。』", {}});
        break;
    }
    if (!lucky)
        lines.push_back({paper,
                         anyLocked ? "『より多くの飾りを集めると、\n幸運が訪れるでしょう。』"
                                   : "『今日もあなたに\n幸運が訪れますように。』",
                         {}});
    lines.push_back({player, "……だって！", {}});
    auto* window = TalkWindowOnRunningScene();
    if (!window) return;
    window->setup(0, lines, nullptr);
    window->show(true);
}

void CHomeScene::onBonusButtonPushed() {
    if (!CVideoAdManager::getInstance()->canShowAds()) return;
    PlaySe(CVendraSound::SeClick);
    // The explanation comes before the first bonus window; once it is finished, the window opens
    // directly.
    if (SaveUser()->getTutorialFinished(kTutorialVideo)) {
        showBonusWindow();
        return;
    }
    Savedata()->showTutorialIfNeeded(kTutorialVideo, [this] { showBonusWindow(); });
}

void CHomeScene::showBonusWindow() {
    auto* window = engine::create<CVideoAdWindow>();
    if (!window) return;
    if (auto* cockpit = getCockpit())
        cockpit->addChild(window);
    else
        addChild(window);
    // The reward goes to the chef at the wagon when the video ends, whose skill gauge is filled.
    // The waiting time is set before setupRewardButton runs, so the button is set up with the new
    // time.
    window->setVideoPlayedCallback([this] {
        const unsigned chef = SaveShop()->getChef();
        SaveChef()->setSkillPoint(chef, Savedata()->getSkillPointMax(chef));
        SaveTime()->setVideoAdTime(SaveConfig()->getVideoAdFrequency());
        PlaySe(CVendraSound::SeHeart);
        if (mLayer) {
            mLayer->getShopCar().updateParameters();
            mLayer->setupRewardButton();
        }
        ShowInstantMessage("スキルゲージがMAXになった！", 0, kTalkNoticeSeconds);
    });
    window->show(true);
}

void CHomeScene::onBattleButtonPushed() {
    const unsigned town = SaveUser()->getTown();
    // A town at its maximum fan rank has no battle left to offer, so the press is ignored.
    if (SaveTown()->getFanRank(town) >= DatabaseTown()->getDataWithID(town).getFanRankMax()) return;
    SaveConfig()->setNewFlag(NewFlagBattle, false);
    auto* window = engine::create<CBattleWindow>();
    if (!window) return;
    window->setup(town);
    if (auto* node = windowNode()) node->addChild(window);
    window->show([this] {
        // Marked when the battle is actually started, not when the window opens, so closing the
        // window leaves the hints due.
        SaveUser()->setTutorialFinished(kTutorialBattleHint, true);
        SaveUser()->setTutorialFinished(kTutorialBattle, true);
        SaveUser()->setTimeChangeCount(0);
        changeScene(CBattleScene::create(), kBattleFade);
    });
}

void CHomeScene::onViewButtonPushed() {
    // Each press hides or shows the layer's interface; without a layer or its node nothing
    // happens.
    if (auto* ui = mLayer ? mLayer->getUINode() : nullptr) ui->setVisible(!ui->isVisible());
}
