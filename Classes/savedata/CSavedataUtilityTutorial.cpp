/*
 * Decides when tutorials, reminders and purchase messages reach the player, and sets up a new
 * game. What has to be remembered goes into the save data, and what has to be shown goes through
 * SavedataListener. setNotifications and removeNotifications form a pair over the same
 * notification ids, so an id added to the first has to be added to the second.
 */
#include <algorithm>
#include <string>

#include "Classes/database/CDatabase.h"
#include "Classes/savedata/CSavedataListener.h"
#include "Classes/savedata/CSavedataSections.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "engine/storage/UserDefaults.h"

namespace {

constexpr unsigned kOneDay = 86400;
constexpr unsigned kThreeDays = 259200;
constexpr unsigned kFirstRecipes[] = {101, 202, 603};
const std::string kPurchasedEggsKey = "iap_value";

}  // namespace

// Returns true when the tutorial is shown. On false `done` is dropped without being called, so the
// caller has to carry on by itself.
bool CSavedataUtility::showTutorialIfNeeded(unsigned tutorial, std::function<void()> done) {
    if (getUser()->getTutorialFinished(tutorial)) return false;
    // Marked first: a tutorial cut short by leaving the scene is not shown again.
    getUser()->setTutorialFinished(tutorial, true);
    SavedataListener().showTutorial(tutorial, std::move(done));
    return true;
}

// Neither reads nor sets the finished flag, so the same message can be shown again.
void CSavedataUtility::showTutorialMessage(unsigned tutorial, std::function<void()> done) {
    SavedataListener().showTutorialMessage(tutorial, std::move(done));
}

void CSavedataUtility::setNotifications() {
    CSavedataListener& listener = SavedataListener();
    const unsigned now = getCurrentTime();
    const CSavedataConfig* config = getConfig();
    if (config->getAutoSellsNotificationEnable()) {
        const unsigned finish = getShop()->getAutoSellsFinishTime();
        // The last test also keeps the unsigned `finish - now` below from wrapping round once the
        // finish time has passed.
        if (finish != 0 && finish != CSavedataBase::kNoLimit && now < finish) {
            listener.setNotification("料理が全部売り切れたよ！", finish - now, NotificationSoldOut);
        }
    }
    if (config->getJobFinishEnable()) {
        // One reminder covers all chefs and comes with the last job to end: jobs with 600 and 1800
        // seconds left give a single reminder after 1800.
        unsigned longest = 0;
        for (unsigned chef = 1; chef <= kChefCount; ++chef) {
            if (getChef()->getCurrentJob(chef) != 0) longest = std::max(longest, getChef()->getJobTime(chef));
        }
        if (longest > 0) listener.setNotification("全員の営業が終わったよ！", longest, NotificationJobsFinished);
    }
    // These two share the switch of the sold-out reminder and are set only while the total fan
    // rate is below 1.
    if (config->getAutoSellsNotificationEnable() && getTotalFanRate() < 1.0f) {
        listener.setNotification("ほかほかヴェンドラは、本日も営業中！", kOneDay, NotificationOneDay);
        listener.setNotification("お客さんが待ってるよー！", kThreeDays, NotificationThreeDays);
    }
}

void CSavedataUtility::removeNotifications() {
    // NotificationUnused is removed along with the rest, although setNotifications does not set
    // it.
    for (unsigned id : {NotificationSoldOut, NotificationJobsFinished, NotificationUnused, NotificationOneDay,
                        NotificationThreeDays}) {
        SavedataListener().removeNotification(id);
    }
}

// Chefs start with full skill points, each up to its own maximum. Once the game is marked as
// initialized and the story tutorial is finished, CBaseScene::onEnter starts saving.
void CSavedataUtility::onStartGame() {
    getUser()->setTutorialRank(0);
    getUser()->setGameInitialized(true);
    for (unsigned chef = 1; chef <= kChefCount; ++chef) getChef()->setSkillPoint(chef, getSkillPointMax(chef));
    for (unsigned food : kFirstRecipes) getFood()->setState(food, CSavedataFood::Unit::RecipeAvailable);
    resetHappySpeed();
}

void CSavedataUtility::onEggPurchased(ShopEggKind kind) {
    // Kind 4 stands for no pack: an unknown product credits nothing.
    if (kind >= ShopEggKindNone) return;
    const unsigned eggs = DatabaseGameParameter()->getShopEggValue(kind);
    getUser()->addEgg(eggs);
    // The eggs are saved before the total below is touched and before the player is told of them.
    doSave(true);
    auto& store = engine::UserDefaults::instance();
    // A running total of bought eggs, kept apart from the save data: 500 stored and 120 bought
    // leave 620.
    store.setInteger(kPurchasedEggsKey, store.getInteger(kPurchasedEggsKey) + eggs);
    store.flush();
    CSavedataListener& listener = SavedataListener();
    listener.refreshEggCounter();
    listener.reportEvent("アプリ内課金", "購入", "", eggs);
    listener.showMessage("購入成功！", "金のタマゴを" + std::to_string(eggs) + "コ獲得しました！");
}
