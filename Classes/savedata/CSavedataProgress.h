#pragma once

#include "Classes/savedata/CSavedataCatalog.h"
#include "Classes/savedata/CSavedataFields.h"

// Flags of the story chapters.
class CSavedataStory : public CSavedataBase {
public:
    explicit CSavedataStory(const CSavedataCatalog& catalog) : CSavedataBase(catalog.stories) {}
    std::string getFilename() const override { return "story.dat"; }

    UNIT_FLAG(get, Played, "ply", false)
    UNIT_FLAG(get, SkipEnabled, "skp", false)
};

// Flags of the talks.
class CSavedataTalk : public CSavedataBase {
public:
    explicit CSavedataTalk(const CSavedataCatalog& catalog) : CSavedataBase(catalog.talks) {}
    std::string getFilename() const override { return "talk.dat"; }

    UNIT_FLAG(get, Enabled, "enb", false)
    UNIT_FLAG(get, Played, "ply", false)
    UNIT_FLAG(get, Memorial, "mmr", false)

    // Some talk is unlocked and not yet played.
    bool hasPlayable() const;
};

// A mission or achievement id with its cleared flag.
struct CSavedataClearUnit {
    unsigned id = 0;
    bool cleared = false;
    bool operator==(const CSavedataClearUnit&) const = default;
};

// The normal missions whose bonus has been taken.
class CSavedataMission : public CSavedataBase {
public:
    using Unit = CSavedataClearUnit;

    explicit CSavedataMission(const CSavedataCatalog& catalog) : CSavedataBase(catalog.missions) {}
    std::string getFilename() const override { return "mission.dat"; }

    UNIT_FLAG(get, Cleared, "c", false)

    std::vector<Unit> getUnClearedUnits() const;
};

// The achievements reached.
class CSavedataAchievement : public CSavedataBase {
public:
    using Unit = CSavedataClearUnit;

    explicit CSavedataAchievement(const CSavedataCatalog& catalog) : CSavedataBase(catalog.achievements) {}
    std::string getFilename() const override { return "achievement.dat"; }

    UNIT_FLAG(get, Cleared, "cleared", false)

    unsigned getAllUnitCount() const { return static_cast<unsigned>(getUnitIDs().size()); }
    unsigned getClearedUnitCount() const { return static_cast<unsigned>(getClearedUnits().size()); }
    std::vector<Unit> getAllUnits() const;
    std::vector<Unit> getClearedUnits() const;
    std::vector<Unit> getUnClearedUnits() const;
};

// Ownership, mastery and badges of the jobs, with cached answers to whether a badge or a sale is due.
class CSavedataJob : public CSavedataBase {
public:
    static constexpr unsigned kSecondsPerMastery = 600;
    static constexpr unsigned kMasteryMaximum = 100;

    explicit CSavedataJob(const CSavedataCatalog& catalog) : CSavedataBase(catalog.jobs) {}
    std::string getFilename() const override { return "job.dat"; }

    UNIT_COLUMN(unsigned, SaleTime, "sal", 0u, 99999999u)
    unsigned getSaleTime(unsigned id) const { return mSaleTime.get(id); }
    // Drops the sale cache when the time changes between 0 and not 0.
    void setSaleTime(unsigned id, unsigned seconds);
    void subSaleTime(unsigned id, unsigned seconds) { setSaleTime(id, CSavedataLess(getSaleTime(id), seconds)); }

    UNIT_NUMBER(UseTime, "tim", 0, 99999999)
    UNIT_FLAG(is, Enabled, "enb", false)
    UNIT_COLUMN(bool, New, "new", true)
    bool isNew(unsigned id) const { return mNew.get(id); }
    void setNew(unsigned id, bool badged) {
        mNew.set(id, badged);
        resetNewCache();
    }
    void addUseTime(unsigned id, unsigned seconds) { setUseTime(id, saturatingAdd(getUseTime(id), seconds)); }

    unsigned getMastery(unsigned id) const { return std::min(getUseTime(id) / kSecondsPerMastery, kMasteryMaximum); }
    unsigned getAverageMastery() const;

    void resetNewCache() { mHasNewValid = false; }
    // A job not owned whose badge is set and that the store offers (`openedInStore(jobID)`; without
    // it, the job records of the master data answer).
    bool hasNew(const std::function<bool(unsigned)>& openedInStore);
    bool hasNew();
    bool hasSale();
    // Owned jobs that are not special, and owned special jobs (`special(jobID)`, or the job records).
    unsigned getNormalEnableCount(const std::function<bool(unsigned)>& special) const;
    unsigned getSpecialEnableCount(const std::function<bool(unsigned)>& special) const;
    unsigned getNormalEnableCount() const;
    unsigned getSpecialEnableCount() const;

private:
    bool mHasNewValid = false;
    bool mHasNew = false;
    bool mHasSaleValid = false;
    bool mHasSale = false;
};

// Ownership and badges of the decorations.
class CSavedataEquipment : public CSavedataBase {
public:
    struct Unit {
        unsigned id = 0;
        bool enabled = false;
        bool isNew = true;
    };

    explicit CSavedataEquipment(const CSavedataCatalog& catalog) : CSavedataBase(catalog.equipments) {}
    std::string getFilename() const override { return "equipment.dat"; }

    UNIT_FLAG(get, Enabled, "enb", false)
    UNIT_COLUMN(bool, New, "new", true)
    bool getNew(unsigned id) const { return mNew.get(id); }
    void setNew(unsigned id, bool badged) {
        mNew.set(id, badged);
        resetNewCache();
    }
    void resetNewCache() { mHasNewValid = false; }
    // `counts(decorationID)`: the decoration is open to the player now (fan rate, partners); without it,
    // the rules object of the game answers.
    bool hasNew(const std::function<bool(unsigned)>& counts);
    bool hasNew();
    std::vector<Unit> getAllUnits() const;

private:
    bool mHasNewValid = false;
    bool mHasNew = false;
};

// The current set of three time-limited missions.
class CSavedataPrinceMission : public CSavedataBase {
public:
    enum Type : unsigned { None = 0, TargetVisitor = 1, TargetStuff = 2 };
    static constexpr unsigned kTypeMaximum = TargetStuff;
    static constexpr unsigned kUnitCount = 3;

    struct Unit {
        unsigned id = 0;
        unsigned type = None;
        unsigned value1 = 0;
        unsigned value2 = 0;
        unsigned progress = 0;
        bool cleared = false;
        bool clearSeen = false;
    };

    CSavedataPrinceMission() : CSavedataBase({1, 2, 3}) {}
    std::string getFilename() const override { return "prince_mission.dat"; }

    SAVED_COUNTER(ClearCount, "cnt", 0, 99999999)
    SAVED_COUNTER(Time, "tim", 0, 99999999)
    SAVED_NUMBER(TimeMax, "timm", 0, 99999999)
    SAVED_NUMBER(RewardExp, "exp", 0, 99999999)
    SAVED_FLAG(Started, "stt", false)
    UNIT_NUMBER(Type, "typ", None, kTypeMaximum)
    UNIT_NUMBER(Value1, "val1", 0, 99999999)
    UNIT_NUMBER(Value2, "val2", 0, 99999999)
    UNIT_NUMBER(Progress, "prg", 0, 99999999)
    UNIT_FLAG(get, Cleared, "clr", false)
    UNIT_FLAG(get, ClearSeen, "cls", false)

    void addProgress(unsigned id, unsigned pieces) { setProgress(id, saturatingAdd(getProgress(id), pieces)); }
    Unit unitWithID(unsigned id) const;
    void resetUnits();
    bool getAllCleared() const;
    bool getFailed() const;
    // `tutorial34Finished`: the mission badge shows until that tutorial has been seen.
    bool isNew(bool tutorial34Finished) const { return getAllCleared() || getFailed() || !tutorial34Finished; }
    // The same with the game's user section.
    bool isNew() const;
    // The mission's line for the mission window; empty for a unit without a type.
    static std::string getText(const Unit& unit);
    // {3, 4, 1, 2, 5, 6}[k] for a k drawn from 0 to 5.
    static unsigned visitorCategoryForDraw(int k);
    static unsigned getRandomVisitorCategoryForTargetVisitor();
};

// Play statistics.
class CSavedataLog : public CSavedataBase {
public:
    CSavedataLog() = default;
    std::string getFilename() const override { return "log.dat"; }

    SAVED_COUNTER(TimeMissionClearCount, "tmc", 0, 99999999)
    SAVED_COUNTER(TotalPresentCount, "tpc", 0, 99999999)
    SAVED_COUNTER(BonusCharacterTapCount, "bct", 0, 99999999)
    SAVED_COUNTER(SpecialSkillCount, "sps", 0, 99999999)
    SAVED_COUNTER(CookFailureCount, "cfl", 0, 99999999)
    SAVED_COUNTER(BattleCount, "btl", 0, 99999999)
    SAVED_COUNTER(BattleCallVisitorCountMax, "btc", 0, 99999999)
    SAVED_COUNTER(HardClearCount, "bth", 0, 99999999)
    SAVED_COUNTER(LoginCount, "lg", 0, 99999999)
    SAVED_COUNTER(SequencialLoginCount, "slg", 0, 99999999)
    SAVED_COUNTER(VideoAdCount, "vdo", 0, 99999999)
    // Pieces sold to visitor categories 1 to 6, stored as vst_(category - 1).
    SAVED_COUNTER_LIST(VisitorCategorySellCount, "vst", 6, 1, 99999999)
};

// Up to ten named dish sets.
class CSavedataMySet : public CSavedataBase {
public:
    static constexpr unsigned kSetCount = 10;
    static constexpr unsigned kDishCount = 6;

    struct Unit {
        unsigned id = 0;
        std::string name = "MySet";
        std::vector<unsigned> foods = std::vector<unsigned>(kDishCount, 0);
        // A set is registered when it names any dish.
        bool isValid() const;
    };

    explicit CSavedataMySet(const CSavedataCatalog& catalog);
    std::string getFilename() const override { return "myset.dat"; }

private:
    CSavedataIDs mFoodIDs;

public:
    SAVED_COUNTER(SequencialNo, "no", 1, 99999999)
    UNIT_TEXT(Name, "name", "MySet")

    std::vector<unsigned> getFoods(unsigned id) const { return mFoods.getAll(id); }
    // Takes up to six dish ids; the rest of the set is emptied.
    void setFoods(unsigned id, const std::vector<unsigned>& foods);
    void resetFoods(unsigned id);
    Unit getUnit(unsigned id) const;
    std::vector<Unit> getValidUnits() const;
    Unit getFreeUnit() const;
    // Packs the registered sets to the front, in their order; the caller has marked the section changed.
    void reorderUnits();

private:
    CSavedataColumnList mFoods{*this, "food", kDishCount, CSavedataColumnList::Order::UnitFirst,
                               KnownIDOnLoad(mFoodIDs)};
};
