#pragma once

#include <functional>
#include <vector>

#include "Classes/database/CDatabaseGameParameter.h"
#include "Classes/database/CTalkData.h"
#include "Classes/database/DatabaseTypes.h"
#include "Classes/savedata/CSavedata.h"
#include "Classes/utility/TSingleton.h"

class CMissionData;

// The outcome of one visitor at a dish slot.
enum VisitorResult : unsigned {
    VisitorResultNoStock = 1,  // nothing to sell there
    VisitorResultSold = 2,     // one piece sold
    VisitorResultCounted = 3,  // counted towards the next sale
};

// The one object through which the game reaches its saved state and the rules that read or change
// more than one section: the clock tick and the day change, visitors and sales, experience, skills and
// jobs, fairs and missions, progress, tutorials, notifications, the new game and purchases. The rules
// read the clock through CDate and draw through CRandom, so a test fixes both; what they tell the
// screen goes through the save-data listener.
class CSavedataUtility : public CSavedata, public TSingleton<CSavedataUtility> {
public:
    // Tutorial numbers the rules test.
    enum Tutorial : unsigned {
        TutorialStory = 15,
        TutorialPicnic = 24,
        TutorialMySet = 29,
        TutorialMissionBadge = 34,
    };
    // Ids of the local notifications.
    enum Notification : unsigned {
        NotificationSoldOut = 1,
        NotificationJobsFinished = 2,
        NotificationUnused = 3,
        NotificationOneDay = 4,
        NotificationThreeDays = 5,
    };

    static constexpr unsigned kChefCount = 6;
    static constexpr unsigned kSkillPointPerSell = 10;

    // The sections of the master data's rows, at their defaults.
    CSavedataUtility();
    explicit CSavedataUtility(CSavedataCatalog catalog);

    bool doSave(bool force) override { return CSavedata::doSave(force); }
    bool doLoad() override { return CSavedata::doLoad(); }

    // The save data need a record for each of these rows.
    static CSavedataCatalog catalogOfMasterData();

    // Clock, day and happiness.
    unsigned getCurrentTime() const;
    void onTimeElapsed();
    void updateTodayData();
    unsigned checkLastDaySales();
    void updateHappy(unsigned seconds);
    void resetHappySpeed();
    unsigned getEquipmentHappyPerHour();
    void updateStoreSale(unsigned seconds);
    void updateTimeChange();
    bool isDayTime() const;
    void onUpdateRankingScore(unsigned score, bool force);

    // Gates.
    bool isStoryTutorialFinished() const;
    bool isMySetEnabled() const;
    bool isPicnicEnabled() const;
    bool isTimeMissionEnabled() const { return true; }
    bool isJobEnabled() const { return true; }
    bool isOmakeMode() const;
    bool isMapEnabled() const;
    bool isStoreMenuOpened(unsigned tab) const;
    unsigned getUsableChefCount() const { return kChefCount; }

    // Visitors, sales and selling in the background.
    unsigned getBasicVisitor() const;
    unsigned getJobBonusVisitor() const;
    unsigned getVisitorNumberPerHour() const;
    float getVisitorInterval() const;
    unsigned getSalesPerHour() const;
    unsigned getMakableFoodCount(unsigned foodID) const;
    VisitorResult onVisitorArrived(VisitorCategory category, int slot, unsigned step, bool force, bool noMission);
    void onAutoSell(VisitorCategory category, unsigned slot, unsigned count, bool noMission);
    unsigned onSellFoodAtDish(unsigned slot, unsigned count);
    unsigned onSellFood(unsigned foodID, unsigned count);
    unsigned getVisitorNumberForTime(unsigned seconds) const;
    unsigned calcAutoSellFinishTime() const;
    float getBackgroundSellTimeRate() const;
    void startAutoSell();
    void finishAutoSell();
    // A slot with pieces left whose dish suits the category (0: any), drawn at random; -1 when none.
    int getRandomFoodSetIndexToSell(VisitorCategory category) const;

    // Experience, skills, jobs and friendship.
    unsigned onGetExp(unsigned chef, unsigned exp);
    unsigned getSkillPointMax(unsigned chef) const;
    float getSkillPointRate(unsigned chef) const;
    unsigned getSkillPointPerSell() const { return kSkillPointPerSell; }
    unsigned getSkillEffectCountMax(unsigned chef) const;
    void onStartSkill(unsigned chef);
    void onEffectSkill(unsigned chef);
    void onStopSkill(unsigned chef);
    unsigned getSkillEggCost(unsigned chef) const;
    void onJobSelected(unsigned chef, unsigned job);
    void updateJobTime(unsigned seconds);
    unsigned getMaxFoodLevel(ShopCategory category) const;
    bool isCharacterUnlocked(unsigned characterID) const;
    bool isChefPartnerEnabled(unsigned chef) const;
    bool areAllPartnersEnabled() const;
    unsigned getNextCharacterID(unsigned characterID) const;
    unsigned getPreviousCharacterID(unsigned characterID) const;
    unsigned getFriendshipRankWithNo(unsigned no) const;
    unsigned getMaxFriendshipRank(unsigned characterID) const;
    // What stands before a character's next friendship rank.
    enum FriendshipState : unsigned {
        FriendshipReachable = 1,     // earned: the next outing raises it
        FriendshipNeedsFans = 2,     // the first base of the character's category needs a higher fan rank
        FriendshipNeedsOutings = 3,  // more outings first
        FriendshipMaximum = 4,
    };
    unsigned getFriendshipState(unsigned characterID) const;
    bool updateTalk(unsigned characterID, CTalkData::TalkOpenCheckSituation situation);
    bool updateTalk(CTalkData::TalkOpenCheckSituation situation);
    bool isTalkPlayable() const;
    bool isTalkConditionCleared(const CTalkData& talk, CTalkData::TalkOpenCheckSituation situation) const;
    // The effect of a job in visitors per hour at its saved mastery.
    unsigned getJobEffectValue(unsigned job) const;

    // Fairs and missions.
    std::vector<unsigned> getFairIDs(const std::vector<unsigned>& foodIDs, unsigned townID) const;
    std::vector<unsigned> getCurrentFairIDs() const;
    float getFairBonusRate(const std::vector<unsigned>& fairIDs, unsigned townID) const;
    float getCurrentFairBonusRate() const;
    bool isFairReady(unsigned fairID, const std::vector<unsigned>& foodIDs) const;
    std::vector<unsigned> getReadyFairIDs(const std::vector<unsigned>& foodIDs) const;
    unsigned openFairHintRandomly();
    void updateShopMission();
    unsigned onShopMissionCleared();
    void updatePrinceMission();
    void updatePrinceMissionTime(unsigned seconds);
    bool checkPrinceMissionFailure();
    void onPrinceMissionCleared();
    void onPrinceMissionFailed(bool giveUp);
    // The player's present value for a normal mission's condition, which its target is compared with.
    unsigned getMissionValue(const CMissionData& mission) const;
    bool isMissionAbleToClear(unsigned missionID) const;
    bool isClearableMissionExists() const;

    // Tutorials, notifications, the new game and purchases.
    bool showTutorialIfNeeded(unsigned tutorial, std::function<void()> done = {});
    // The message-window part of a tutorial, which follows its event script.
    void showTutorialMessage(unsigned tutorial, std::function<void()> done);
    void setNotifications();
    void removeNotifications();
    void onStartGame();
    void onEggPurchased(ShopEggKind kind);

    // Progress.
    bool isTownVisible(unsigned townID) const;
    ShopCategory getCurrentAreaCategory() const;
    void onFanRankUpped(unsigned townID);
    float getTotalFanRate() const;
    unsigned getTotalFanPercentage() const;
    unsigned getAdditionalBattleCallCount(unsigned townID) const;
    bool isStuffUsable(unsigned stuffID) const;
    unsigned getUsableStuffCount() const;
    bool isFoodReadyToOpen(unsigned foodID) const;
    void onDevelopFood(unsigned foodID);
    unsigned getVisibleFoodCount(ShopCategory category) const;
    float getBookProgressRate(ShopCategory category) const;
    float getBookProgressRate() const;
    unsigned getEquipmentCount() const;
    void resetEquipmentSets();

    // What the store offers now: the fan rate is reached, and the partners a joint job or a special
    // decoration needs have joined.
    bool isJobOpened(unsigned jobID) const;
    bool isEquipmentOpened(unsigned decorationID) const;
    // Badges of the store, with the master data's view of what is open.
    bool hasNewJob();
    bool hasNewEquipment();

    // Rule state that is not saved.
    unsigned getHappyPerHourCache() const { return mHappyPerHourCache; }
    unsigned getLastDaySales() const { return mLastDaySales; }
    std::vector<unsigned>& getLevelUpFoodIDs() { return mLevelUpFoodIDs; }
    const std::vector<unsigned>& getMatchedEquipmentSetIDs() const { return mMatchedEquipmentSetIDs; }

protected:
    void onInitialized() override;

private:
    unsigned currentDayKey() const;
    unsigned foodPrice(unsigned foodID) const;

    unsigned mHappyPerHourCache = 0;
    unsigned mLastDaySales = 0;
    std::vector<unsigned> mLevelUpFoodIDs;
    std::vector<unsigned> mMatchedEquipmentSetIDs;
};

// The rules object, created on first use with every section at its defaults.
CSavedataUtility* Savedata();

CSavedataUser* SaveUser();
CSavedataTown* SaveTown();
CSavedataStory* SaveStory();
CSavedataShop* SaveShop();
CSavedataChef* SaveChef();
CSavedataCharacter* SaveCharacter();
CSavedataJob* SaveJob();
CSavedataFair* SaveFair();
CSavedataMission* SaveMission();
CSavedataPrinceMission* SavePrinceMission();
CSavedataUpgrade* SaveUpgrade();
CSavedataEquipment* SaveEquipment();
CSavedataNeoStuff* SaveStuff();
CSavedataFood* SaveFood();
CSavedataTalk* SaveTalk();
CSavedataTime* SaveTime();
CSavedataLog* SaveLog();
CSavedataAchievement* SaveAchievement();
CSavedataConfig* SaveConfig();
CSavedataMySet* SaveMySet();
