#pragma once

#include "Classes/savedata/CSavedataCatalog.h"
#include "Classes/savedata/CSavedataFields.h"

// The player's own state: name, current town, money, golden eggs, happiness, the finished tutorials and
// the one-time confirmations of dialogs.
class CSavedataUser : public CSavedataBase {
public:
    static constexpr unsigned kTutorialCount = 53;
    // The last state of the title's secret: its eggs have been given.
    static constexpr unsigned kUrawazaRewarded = 2;

    explicit CSavedataUser(const CSavedataCatalog& catalog) : mTownIDs(catalog.towns) {}
    std::string getFilename() const override { return "user.dat"; }

private:
    CSavedataIDs mTownIDs;

public:
    SAVED_TEXT(Name, "nam", "ランチ")
    SAVED_NUMBER(Town, "twn", 1, kNoLimit, KnownIDOnLoad(mTownIDs))
    SAVED_COUNTER(Money, "mny", 5000, 99999999)
    SAVED_COUNTER(Egg, "egg", 0, 99999)
    SAVED_COUNTER(Happy, "hpy", 0, 999999)
    SAVED_COUNTER(FoodExpRate, "fxr", 1, 2)
    SAVED_COUNTER(LastBattleTown, "lbt", 0, 99999999)
    SAVED_COUNTER(LastBattleSales, "lbs", 0, 99999999)
    SAVED_COUNTER(TimeChangeCount, "tcc", 0, 99999999)
    SAVED_COUNTER(TutorialRank, "rnkt", 0, 99)
    SAVED_COUNTER(RankingScore, "rsc", 0, 99999999)
    SAVED_TEXT(RankingName, "rkn", "名も無きアドバイザー")
    SAVED_TEXT(UserID, "usid", "")
    SAVED_COUNTER(SupportAddEgg, "spe", 0, 99999)
    SAVED_NUMBER(UrawazaState, "uwz", 0, kUrawazaRewarded)
    SAVED_FLAG(GameInitialized, "ini", false)
    SAVED_FLAG(LastBattleMoneyAddFlag, "lbm", false)
    SAVED_FLAG(TownAdviceFlag, "adv", false)
    SAVED_FLAG(GameRestarted, "clr", false)
    SAVED_FLAG(NotifyConfirmed, "ntf", false)
    SAVED_FLAG(ReviewConfirmed, "rvw", false)
    SAVED_FLAG(PlusOneConfirmed, "plso", false)
    SAVED_FLAG(RankingConfirmed, "rkc", false)
    // Tutorial n (1 to 53) is bit n - 1, stored as trl_(n - 1).
    SAVED_FLAG_LIST(TutorialFinished, "trl", kTutorialCount, 1)
    // Stored and never changed.
    SAVED_COUNTER_LIST(BonusValue, "bns", 1, 0, 99999999)

    // Not stored: the outing partner whose flower the home shows, lost when the game restarts.
    unsigned getFlowerNo() const { return mFlowerNo; }
    void setFlowerNo(unsigned number) {
        mFlowerNo = number;
        markChanged();
    }

private:
    unsigned mFlowerNo = 0;
};
