#pragma once

#include "Classes/savedata/CSavedataCatalog.h"
#include "Classes/savedata/CSavedataFields.h"

class CSavedataUser;

// One record for every town and village: fan rank, the happiness charged there, the last fan battle,
// the world-map flags, fair hints and six decoration slots (town 1's are the decorations of the home).
class CSavedataTown : public CSavedataBase {
public:
    static constexpr unsigned kEquipmentSlotCount = 6;
    static constexpr unsigned kHomeTown = 1;
    // Far above the highest rank a town gives.
    static constexpr unsigned kFanRankMaximum = 99;
    // No more than the player's own happiness can hold.
    static constexpr unsigned kChargedHappyMaximum = 999999;

    // `user` answers the current town for the accessors without an id.
    CSavedataTown(const CSavedataCatalog& catalog, const CSavedataUser& user)
        : CSavedataBase(catalog.towns), mEquipmentIDs(catalog.equipments), mUser(user) {}
    std::string getFilename() const override { return "town.dat"; }

private:
    CSavedataIDs mEquipmentIDs;
    const CSavedataUser& mUser;

public:
    UNIT_NUMBER(FanRank, "fan", 0, kFanRankMaximum)
    UNIT_COUNTER(HappyTime, "hpt", 0, 99999999)
    UNIT_NUMBER(ChargedHappy, "chap", 0, kChargedHappyMaximum)
    UNIT_NUMBER(LastBattlePlayerResult, "brp", 0, 99999999)
    UNIT_NUMBER(LastBattleEnemyResult, "bre", 0, 99999999)
    UNIT_FLAG(get, ArrivedFlag, "arv", false)
    UNIT_FLAG(get, OpenedFlag, "opn", false)
    UNIT_FLAG(get, HintOpenFlagMain, "htm", false)
    UNIT_FLAG(get, HintOpenFlagSub, "hts", false)
    UNIT_FLAG(get, HintNew, "htn", false)

    void addFanRank(unsigned id, unsigned ranks) { setFanRank(id, saturatingAdd(getFanRank(id), ranks)); }

    // The same for the user's current town.
    unsigned getFanRank() const;
    unsigned getHappyTime() const;
    void addHappyTime(unsigned seconds);
    bool getArrivedFlag() const;
    void setArrivedFlag(bool arrived);

    // Decoration slots 1 to 6; 0 is an empty slot.
    unsigned getEquipment(unsigned id, unsigned slot) const { return mEquipment.get(id, slot - 1); }
    void setEquipment(unsigned id, unsigned slot, unsigned decorationID) { mEquipment.set(id, slot - 1, decorationID); }
    unsigned getEquipment(unsigned slot) const { return getEquipment(kHomeTown, slot); }
    void setEquipment(unsigned slot, unsigned decorationID) { setEquipment(kHomeTown, slot, decorationID); }
    // The first slot of town 1 that holds the decoration, 0 when it is not placed.
    unsigned getEquipmentPosition(unsigned decorationID) const;

private:
    CSavedataColumnList mEquipment{*this, "eqp", kEquipmentSlotCount, CSavedataColumnList::Order::PositionFirst,
                                   KnownIDOnLoad(mEquipmentIDs)};
};

// One record for every fair: discovered, badge and hint; and one section-wide flag that a hint is due.
class CSavedataFair : public CSavedataBase {
public:
    struct Unit {
        unsigned id = 0;
        bool visible = false;
        bool isNew = false;
        bool hintOpen = false;
    };

    explicit CSavedataFair(const CSavedataCatalog& catalog) : CSavedataBase(catalog.fairs) {}
    std::string getFilename() const override { return "fair.dat"; }

    SAVED_FLAG(HintOpenFlag, "htop", false)
    UNIT_FLAG(is, Visible, "vsb", false)
    UNIT_FLAG(is, New, "new", false)
    UNIT_FLAG(is, HintOpen, "hnt", false)

    bool isHintOpened(unsigned id) const { return isHintOpen(id); }
    unsigned getVisibleCount() const;
    std::vector<Unit> getInvisibleUnits() const;
};
