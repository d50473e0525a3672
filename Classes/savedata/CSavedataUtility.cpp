/*
 * Moves the save data forward in time and gives the rest of the game short access to its sections.
 * The constructor builds the ID catalogue from the master data and hands it to CSavedata.
 * onTimeElapsed() measures the seconds since the stored update time, handles a change of day,
 * passes the seconds to the separate updates and countdowns, and then stores the new time. The
 * hourly happiness is cached, with 0 meaning not computed, so resetHappySpeed() must follow a
 * change of the enabled decorations for the rate to change.
 */
#include "Classes/savedata/CSavedataUtility.h"

#include <cstdint>

#include "Classes/database/CDatabase.h"
#include "Classes/savedata/CSavedataListener.h"
#include "Classes/savedata/CSavedataSections.h"
#include "Classes/utility/CDate.h"

namespace {

// A clock set back by up to 599 seconds is tolerated; 600 is the first step that is reported.
constexpr int kToleratedClockRewind = -599;
constexpr unsigned kSecondsPerHour = 3600;
// Charged happiness waits for at most this many hours of production.
constexpr unsigned kChargedHappyHours = 4;
constexpr unsigned kTimeChangeLast = 10;
constexpr unsigned kFirstNightStep = 8;
constexpr unsigned kBonusStory = 22;
constexpr unsigned kStoreTabAlways = 1;
constexpr unsigned kStoreTabLastGated = 3;

// Keeps the order of the records. CSavedataShop searches the food IDs by halves, so the food table
// has to be in ascending ID order.
template <class Record>
CSavedataIDs idsOf(const std::vector<Record>& records) {
    CSavedataIDs ids;
    for (const Record& record : records) ids.push_back(record.getID());
    return ids;
}

}  // namespace

CSavedataUtility::CSavedataUtility() : CSavedataUtility(catalogOfMasterData()) {}

CSavedataUtility::CSavedataUtility(CSavedataCatalog catalog) : CSavedata(std::move(catalog)) {}

CSavedataCatalog CSavedataUtility::catalogOfMasterData() {
    CSavedataCatalog catalog;
    for (unsigned chef = 1; chef <= kChefCount; ++chef) catalog.chefs.push_back(chef);
    for (unsigned id = 1; id <= DatabaseCharacter()->getNumData(); ++id) catalog.characters.push_back(id);
    catalog.foods = idsOf(DatabaseFood()->getAllData());
    catalog.stuffs = idsOf(DatabaseNeoStuff()->getAllData());
    catalog.towns = idsOf(DatabaseTown()->getAllData());
    catalog.fairs = idsOf(DatabaseFair()->getAllData());
    catalog.jobs = idsOf(DatabaseJob()->getAllData());
    catalog.equipments = idsOf(DatabaseEquipment()->getAllData());
    catalog.stories = idsOf(DatabaseStory()->getAllData());
    catalog.talks = idsOf(DatabaseTalk()->getAllData());
    catalog.missions = idsOf(DatabaseMission()->getAllData());
    catalog.achievements = idsOf(DatabaseAchievement()->getAllData());
    return catalog;
}

// Clears the values kept only in memory, so that none from an earlier state lives on. The zeroed
// cache makes the next happiness update add up the decorations again.
void CSavedataUtility::onInitialized() {
    mHappyPerHourCache = 0;
    mLastDaySales = 0;
    mLevelUpFoodIDs.clear();
    mMatchedEquipmentSetIDs.clear();
}

unsigned CSavedataUtility::getCurrentTime() const { return static_cast<unsigned>(CDate::secondFrom1970()); }

unsigned CSavedataUtility::currentDayKey() const { return CDate::dayCountFrom1970(); }

void CSavedataUtility::onTimeElapsed() {
    CSavedataTime* time = getTime();
    const unsigned now = getCurrentTime();
    // The unsigned difference is read as signed, so a clock set back gives a negative number: from
    // 1300 to 1000 is -300.
    const auto dt = static_cast<std::int32_t>(now - time->getLastUpdateTime());
    if (dt < 0) {
        if (dt < kToleratedClockRewind) {
            SavedataListener().reportEvent("時間巻き戻し");
            getUser()->setRankingScore(0);
            getShop()->setTodaySales(0);
        }
        // The new clock is accepted after any rewind and no time is credited; the next step counts
        // from here.
        time->setLastUpdateTime(now);
        return;
    }
    const auto elapsed = static_cast<unsigned>(dt);

    // A clock set before the day the save was created has no day number: the day check waits.
    const unsigned today = currentDayKey();
    if (today >= time->getStartDay()) {
        const unsigned d = today - time->getStartDay();
        // Days are numbered from 1: with start day 100 and today 103, d is 3 and n is 4.
        const unsigned n = d + 1;
        if (n > time->getPlayDay()) {
            getLog()->addLoginCount(1);
            // PlayDay still holds the last counted day. If it equals d, that was yesterday and the
            // run of logins goes on; a smaller value means a day was missed, and the run restarts
            // at 1. This must be tested before PlayDay is set to n.
            if (time->getPlayDay() == d) {
                getLog()->addSequencialLoginCount(1);
            } else {
                getLog()->setSequencialLoginCount(1);
            }
            time->setPlayDay(n);
            updateTodayData();
        }
    }
    updateHappy(elapsed);
    updateStoreSale(elapsed);
    updatePrinceMissionTime(elapsed);
    updateJobTime(elapsed);
    time->addPicnicTime(elapsed);
    // The value from before the subtraction is kept so that the badge is raised only on the step
    // that brings the penalty to 0, not on each later step that finds it there.
    const unsigned penalty = time->getBattlePenaltyTime();
    time->subBattlePenaltyTime(elapsed);
    if (penalty > 0 && time->getBattlePenaltyTime() == 0) getConfig()->setNewFlag(CSavedataConfig::Battle, true);
    if (getUser()->getTownAdviceFlag()) time->addBattleLoseTime(elapsed);
    time->subScoreSendTime(elapsed);
    time->subVideoAdTime(elapsed);
    time->setLastUpdateTime(now);
}

// The old sales are copied before they are cleared, and the shop missions are renewed in between.
// A prince mission already started is kept over the change of day.
void CSavedataUtility::updateTodayData() {
    mLastDaySales = getShop()->getTodaySales();
    getUser()->setRankingScore(0);
    updateShopMission();
    getShop()->setTodaySales(0);
    if (!getPrinceMission()->getStarted()) updatePrinceMission();
}

// Hands the figure out once; a second call gives 0 until the next change of day.
unsigned CSavedataUtility::checkLastDaySales() { return std::exchange(mLastDaySales, 0); }

void CSavedataUtility::updateHappy(unsigned seconds) {
    if (mHappyPerHourCache == 0) resetHappySpeed();
    // With no productive decoration the rate stays 0, and the division below must not be reached.
    if (mHappyPerHourCache == 0) return;
    CSavedataTown* town = getTown();
    const unsigned here = getUser()->getTown();
    town->addHappyTime(here, seconds);
    // Whole seconds per point of happiness: a rate of 50 gives 72. With 150 seconds gathered, k is
    // 2 and 6 seconds remain for the next call. A rate above 3600 gives a period of 0, which the
    // next line catches before it divides.
    const unsigned period = kSecondsPerHour / mHappyPerHourCache;
    if (period == 0 || town->getHappyTime(here) < period) return;
    const unsigned k = town->getHappyTime(here) / period;
    // At a rate of 50 the charge stops at 200.
    const unsigned cap = kChargedHappyHours * getEquipmentHappyPerHour();
    town->setChargedHappy(here, std::min(CSavedataBase::saturatingAdd(town->getChargedHappy(here), k), cap));
    // The time is used up even when the cap cut the points off, so a full town does not store time
    // for later.
    town->setHappyTime(here, town->getHappyTime(here) - k * period);
}

void CSavedataUtility::resetHappySpeed() {
    unsigned sum = 0;
    for (const CEquipmentData& decoration : DatabaseEquipment()->getAllData()) {
        if (getEquipment()->getEnabled(decoration.getID())) sum += decoration.getSpeed();
    }
    mHappyPerHourCache = sum;
}

unsigned CSavedataUtility::getEquipmentHappyPerHour() {
    if (mHappyPerHourCache == 0) resetHappySpeed();
    return mHappyPerHourCache;
}

// Sales that have ended are skipped, and only special jobs are counted down.
void CSavedataUtility::updateStoreSale(unsigned seconds) {
    for (const CJobData& job : DatabaseJob()->getSpecialData()) {
        if (getJob()->getSaleTime(job.getID()) != 0) getJob()->subSaleTime(job.getID(), seconds);
    }
}

// Steps through 0 to 10 and then returns to 0. isDayTime() takes 0 to 7 as day and 8 to 10 as
// night.
void CSavedataUtility::updateTimeChange() {
    CSavedataUser* user = getUser();
    user->setTimeChangeCount(user->getTimeChangeCount() >= kTimeChangeLast ? 0 : user->getTimeChangeCount() + 1);
}

bool CSavedataUtility::isDayTime() const { return getUser()->getTimeChangeCount() < kFirstNightStep; }

// Without force the score can only rise; force also lets a lower one replace it.
void CSavedataUtility::onUpdateRankingScore(unsigned score, bool force) {
    if (force || score > getUser()->getRankingScore()) getUser()->setRankingScore(score);
}

bool CSavedataUtility::isStoryTutorialFinished() const { return getUser()->getTutorialFinished(TutorialStory); }

bool CSavedataUtility::isMySetEnabled() const { return getUser()->getTutorialFinished(TutorialMySet); }

bool CSavedataUtility::isPicnicEnabled() const { return getUser()->getTutorialFinished(TutorialPicnic); }

bool CSavedataUtility::isOmakeMode() const { return getStory()->getPlayed(kBonusStory); }

bool CSavedataUtility::isMapEnabled() const { return getTown()->getFanRank(CSavedataTown::kHomeTown) > 0; }

// Tab 1 is open from the start, tabs 2 and 3 open with the story tutorial, and other numbers stay
// closed.
bool CSavedataUtility::isStoreMenuOpened(unsigned tab) const {
    if (tab == kStoreTabAlways) return true;
    return tab > kStoreTabAlways && tab <= kStoreTabLastGated && isStoryTutorialFinished();
}

// The shortcuts below go through this instance on each call and keep no section pointer of their
// own.
CSavedataUtility* Savedata() { return CSavedataUtility::getInstance(); }

CSavedataUser* SaveUser() { return Savedata()->getUser(); }
CSavedataTown* SaveTown() { return Savedata()->getTown(); }
CSavedataStory* SaveStory() { return Savedata()->getStory(); }
CSavedataShop* SaveShop() { return Savedata()->getShop(); }
CSavedataChef* SaveChef() { return Savedata()->getChef(); }
CSavedataCharacter* SaveCharacter() { return Savedata()->getCharacter(); }
CSavedataJob* SaveJob() { return Savedata()->getJob(); }
CSavedataFair* SaveFair() { return Savedata()->getFair(); }
CSavedataMission* SaveMission() { return Savedata()->getMission(); }
CSavedataPrinceMission* SavePrinceMission() { return Savedata()->getPrinceMission(); }
CSavedataUpgrade* SaveUpgrade() { return Savedata()->getUpgrade(); }
CSavedataEquipment* SaveEquipment() { return Savedata()->getEquipment(); }
CSavedataNeoStuff* SaveStuff() { return Savedata()->getStuff(); }
CSavedataFood* SaveFood() { return Savedata()->getFood(); }
CSavedataTalk* SaveTalk() { return Savedata()->getTalk(); }
CSavedataTime* SaveTime() { return Savedata()->getTime(); }
CSavedataLog* SaveLog() { return Savedata()->getLog(); }
CSavedataAchievement* SaveAchievement() { return Savedata()->getAchievement(); }
CSavedataConfig* SaveConfig() { return Savedata()->getConfig(); }
CSavedataMySet* SaveMySet() { return Savedata()->getMySet(); }
