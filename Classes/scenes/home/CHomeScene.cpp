#include "Classes/scenes/home/CHomeScene.h"

#include "Classes/common/CAchievementManager.h"
#include "Classes/common/CVendraSound.h"
#include "Classes/common/window/CInstantMessageWindow.h"
#include "Classes/common/window/CMessageWindow.h"
#include "Classes/database/CDatabase.h"
#include "Classes/database/CTownData.h"
#include "Classes/savedata/CSavedataChef.h"
#include "Classes/savedata/CSavedataShop.h"
#include "Classes/savedata/CSavedataTime.h"
#include "Classes/savedata/CSavedataTown.h"
#include "Classes/savedata/CSavedataUser.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/scenes/home/CFirstArrivalEffect.h"
#include "Classes/scenes/home/CHomeBackground.h"
#include "Classes/scenes/home/CHomeChef.h"
#include "Classes/scenes/home/CHomeLayer.h"
#include "Classes/scenes/home/CVisitor.h"
#include "Classes/utility/CPlatformUtility.h"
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
constexpr unsigned kPartnerOffset = 6;
constexpr float kTalkNoticeSeconds = 2;

}  // namespace

bool CHomeScene::init() {
    if (!CBaseScene::init()) return false;
    setTimeEnable(true);
    setCockpitEnable(SaveTown()->getArrivedFlag());
    setFrameType(FrameTypeWide);
    mLayer = CHomeLayer::createFromCCB("CHomeLayer");
    if (mLayer) {
        mLayer->setScene(this);
        addChild(mLayer);
    }
    auto* keys = engine::create<KeyListener>();
    keys->released = [](KeyCode key) {
        if (key == KeyCode::Back) CPlatformUtility::onBackKeyPushed();
    };
    addListener(keys);
    return true;
}

void CHomeScene::onEnter() {
    CBaseScene::onEnter();
    playHomeBgm();
    if (!mLayer) return;
    if (!SaveTown()->getArrivedFlag()) {
        mFirstArrival = true;
        mLayer->setupFirstArrival();
        showTownName();
        if (DatabaseTown()->getDataWithID(SaveUser()->getTown()).getCategory() == ShopCategoryNone)
            PlayBgm(kBgmWorldTree);
        return;
    }
    if (mLeaving) return;
    Savedata()->resetEquipmentSets();
    Savedata()->finishAutoSell();
    mLayer->refreshParallax();
    mLayer->setupShopCar();
    mLayer->setupChefs();
    mLayer->setupRewardButton();
    mLayer->setupNew();
    runChecks();
    CAnalyticsUtility::reportScreen("ヴェンドラ画面");
}

void CHomeScene::runChecks() {
    // The first check with something to show stores it; the rest wait for a later entering.
    // The story, the new partners and their windows come with the scenes that show them.
    (void)(checkLastBattleSales() || checkTutorial() || checkLastDaySales() || checkNotification(false) ||
           checkReview() || checkInformation() || checkUrawaza(false));
}

void CHomeScene::onEnterTransitionDidFinish() {
    CBaseScene::onEnterTransitionDidFinish();
    if (mFirstArrival) {
        const unsigned town = SaveUser()->getTown();
        SaveTown()->setArrivedFlag(true);
        SaveTown()->setOpenedFlag(town, true);
        return;
    }
    if (mLeaving) {
        mLeaving = false;
        return;
    }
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
    if (sales > SaveUser()->getRankingScore()) {
        SaveUser()->setRankingScore(sales);
        if (CRankingManager::isAvailable()) CRankingManager::sendScore(kLeaderboard, sales);
    }
    runAction(call([this] {
        if (!mPendingAction) return;
        auto action = std::move(mPendingAction);
        mPendingAction = nullptr;
        action();
    }));
    CAchievementManager::checkAchievementClearWithType(CAchievementData::Type(kAchievementSales));
    CAchievementManager::checkAchievementClearWithType(CAchievementData::Type(kAchievementTown));
}

void CHomeScene::onEnterBackground() {
    CBaseScene::onEnterBackground();
    Savedata()->startAutoSell();
}

void CHomeScene::onResumeFromBackground() {
    CBaseScene::onResumeFromBackground();
    Savedata()->finishAutoSell();
    Savedata()->onTimeElapsed();
    // A square entered for the first arrival has no wagon, chefs or decorations to refresh.
    if (mFirstArrival || !mLayer) return;
    mLayer->getShopCar().updateParameters();
    checkJobFinish();
}

bool CHomeScene::checkLastBattleSales() {
    if (!SaveUser()->getLastBattleMoneyAddFlag()) return false;
    store([this] {
        const unsigned sales = SaveUser()->getLastBattleSales();
        ShowMessageCallback("確認", "ファン争奪バトルで\n" + commaSeparatedStringWithValue(sales) + "Gを\n売り上げた！",
                            [] { PlaySe(CVendraSound::SeRegister); });
        SaveUser()->addMoney(sales);
        SaveUser()->setLastBattleMoneyAddFlag(false);
    });
    return true;
}

bool CHomeScene::checkTutorial() {
    auto* user = SaveUser();
    auto show = [this](unsigned tutorial, std::function<void()> then = {}) {
        store([tutorial, then = std::move(then)] { Savedata()->showTutorialIfNeeded(tutorial, then); });
        return true;
    };
    if (!user->getTutorialFinished(kTutorialFirst)) {
        CAnalyticsUtility::reportEvent("チュートリアル開始");
        return show(kTutorialFirst);
    }
    if (!user->getTutorialFinished(CSavedataUtility::TutorialStory)) {
        CAnalyticsUtility::reportEvent("初期チュートリアル終了");
        return show(CSavedataUtility::TutorialStory);
    }
    // The rest waits for the story tutorial; these only need the tutorials themselves.
    if (!user->getTutorialFinished(kTutorialTalks)) {
        return show(kTutorialTalks, [this] {
            Savedata()->updateTalk(CTalkData::SituationEnterHome);
            if (mLayer) mLayer->refreshTalkBadge();
            checkNotification(true);
        });
    }
    if (!user->getTutorialFinished(kTutorialTalkBadge))
        return show(kTutorialTalkBadge, [this] {
            if (mLayer) mLayer->refreshTalkBadge();
        });
    if (!user->getTutorialFinished(kTutorialStall)) return show(kTutorialStall);
    return false;
}

bool CHomeScene::checkNotification(bool now) {
    if (SaveUser()->getNotifyConfirmed()) return false;
    auto ask = [] {
        SaveUser()->setNotifyConfirmed(true);
        auto* window = MessageWindowOnRunningScene();
        if (!window) return;
        auto switchTo = [](bool on) {
            SaveConfig()->setJobFinishEnable(on);
            SaveConfig()->setAutoSellsNotificationEnable(on);
            CAnalyticsUtility::reportEvent("通知", on ? "設定 ON" : "設定 OFF", "", 0);
            if (on) CPlatformUtility::registerNotificationPermission();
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

void CHomeScene::checkTalkOpen(CTalkData::TalkOpenCheckSituation situation) {
    if (Savedata()->updateTalk(situation)) ShowInstantMessage("新しい会話が増えた！", 0, kTalkNoticeSeconds);
}

void CHomeScene::checkTalkOpen(unsigned chef, CTalkData::TalkOpenCheckSituation situation) {
    const bool chefTalks = Savedata()->updateTalk(chef, situation);
    const bool partnerTalks = Savedata()->updateTalk(chef + kPartnerOffset, situation);
    if (chefTalks || partnerTalks) ShowInstantMessage("新しい会話が増えた！", 0, kTalkNoticeSeconds);
}

bool CHomeScene::checkLastDaySales() {
    const unsigned sales = Savedata()->checkLastDaySales();
    if (sales == 0) return false;
    store([sales] {
        ShowMessage("お知らせ",
                    "昨日の料理の売上は\n" + commaSeparatedStringWithValue(sales) + "Gでした。\n今日も頑張ろう！");
    });
    return true;
}

bool CHomeScene::checkUrawaza(bool now) {
    if (SaveUser()->getUrawazaState() != kUrawazaArmed) return false;
    auto grant = [] {
        // Granted once: the state moves on before anything is shown.
        if (SaveUser()->getUrawazaState() != kUrawazaArmed) return;
        SaveUser()->addEgg(kUrawazaEggs);
        SaveUser()->setUrawazaState(kUrawazaGranted);
        PlaySe(CVendraSound::SeKira);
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
        if (mLayer->getChefManager()->isDoingJob(chef) && SaveChef()->getCurrentJob(chef) == 0) {
            mLayer->getChefManager()->setupPosition(chef, false);
            any = true;
        }
    }
    if (any && mLayer->getVisitorSelector()) mLayer->getVisitorSelector()->updateJobState();
}

void CHomeScene::onJobChanged(unsigned chef, unsigned job) {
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
    if (auto* view = mLayer ? mLayer->getScrollView() : nullptr)
        view->setContentOffsetInDuration({-3 * CHomeLayer::kScreenWidth, 0}, kPanSeconds);
    runAction(sequence(delay(kBoardDelay), call([this] {
                           auto* board = CFirstArrivalEffect::create();
                           board->setup(SaveUser()->getTown());
                           addChild(board, kTopZOrder);
                           board->show([this] {
                               if (mPendingAction) {
                                   auto action = std::move(mPendingAction);
                                   mPendingAction = nullptr;
                                   action();
                                   return;
                               }
                               changeScene(CHomeScene::create(), kArrivalFade, {255, 255, 255});
                           });
                       })));
}

void CHomeScene::onChefTapped(unsigned chef) {
    // The shop chef minds the wagon; the job list of the others belongs to the job windows.
    if (chef == SaveShop()->getChef()) return;
    PlaySe(CVendraSound::SeClick);
}

void CHomeScene::onTreeCollected(unsigned) {}

void CHomeScene::onMapButtonPushed() {
    PlaySe(CVendraSound::SeClick);
    if (!Savedata()->isMapEnabled()) ShowMessage("確認", "バトル勝利後、他の街へ行けるようになります！");
}

void CHomeScene::onPicnicButtonPushed() {
    PlaySe(CVendraSound::SeClick);
    if (!Savedata()->isPicnicEnabled()) ShowMessage("確認", "シェフの故郷を一通り\n周ると解放されます！");
}

void CHomeScene::onViewButtonPushed() {
    if (auto* ui = mLayer ? mLayer->getUINode() : nullptr) ui->setVisible(!ui->isVisible());
}
