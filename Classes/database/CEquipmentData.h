/*
 * Declares the decoration and decoration set records and the two tables that hold them. A table
 * loads its text in its constructor, so it can be queried as soon as it exists. The lookups return
 * vectors of records by value, so callers may keep or change the results without touching the
 * table. Records have getters but no setters, and their values come from the row they were built
 * from.
 */
#pragma once

#include <set>
#include <string>
#include <vector>

#include "Classes/database/CDatabaseBase.h"
#include "Classes/database/DatabaseTypes.h"

// A decoration of the home square: it adds happiness per hour once owned.
class CEquipmentData {
public:
    CEquipmentData() = default;
    explicit CEquipmentData(const CTableRow& row);
    virtual ~CEquipmentData() = default;

    unsigned int getID() const { return mID; }
    const std::string& getName() const { return mName; }
    // The base name of the decoration's pictures.
    const std::string& getFileName() const { return mFileName; }
    unsigned int getGroupID() const { return mGroupID; }
    // Happiness per hour.
    unsigned int getSpeed() const { return mSpeed; }
    unsigned int getPrice() const { return mPrice; }
    unsigned int getEggPrice() const { return mEggPrice; }
    // When false, the four day and night getters return the same name for a given frame.
    bool isDayNight() const { return mDayNight; }
    bool isGimmick() const { return mGimmick; }
    float getAnimationDelay() const { return mAnimationDelay; }
    // A fraction 0 to 1.
    float getUnlockFanRate() const { return mUnlockFanRate; }
    // A nonzero egg price alone makes a decoration special; the ordinary price plays no part.
    bool isSpecial() const { return mEggPrice != 0; }

    std::string getDayImageName(unsigned int frame) const;
    std::string getNightImageName(unsigned int frame) const;
    std::string getDaySpecialImageName(unsigned int frame) const;
    std::string getNightSpecialImageName(unsigned int frame) const;
    std::string getThumbnailImageName() const;

private:
    // Shared by the four day and night getters, so a change to the naming pattern belongs here.
    // The thumbnail name is built separately.
    std::string imageName(unsigned int variant, unsigned int frame) const;

    unsigned int mID = 0;
    // A default-constructed record has ID 0 and this placeholder in its texts, which tells it
    // apart from a row with real values.
    std::string mName = kInvalidText;
    std::string mFileName = kInvalidText;
    unsigned int mGroupID = 0;
    unsigned int mSpeed = 0;
    unsigned int mPrice = 0;
    unsigned int mEggPrice = 0;
    bool mDayNight = false;
    bool mGimmick = false;
    float mAnimationDelay = 0;
    float mUnlockFanRate = 0;
};

// Decorations that, placed together, complete a set.
class CEquipmentSetData {
public:
    // The number of member columns read from a row. A table with more columns needs a larger value
    // here, or the additional members are left out.
    static constexpr std::size_t kMembers = 6;

    CEquipmentSetData() = default;
    explicit CEquipmentSetData(const CTableRow& row);
    virtual ~CEquipmentSetData() = default;

    unsigned int getID() const { return mID; }
    const std::string& getName() const { return mName; }
    const std::set<unsigned int>& getEquipmentIDs() const { return mEquipmentIDs; }

    // Every decoration of the set is among the placed ones.
    bool isMatch(const std::set<unsigned int>& placedIDs) const;

private:
    unsigned int mID = 0;
    std::string mName = kInvalidText;
    // Holds no 0, because reading stops there, and an id listed twice counts once. The ascending
    // order is what isMatch depends on.
    std::set<unsigned int> mEquipmentIDs;
};

class CDatabaseEquipment : public CDatabaseBase<CEquipmentData> {
public:
    static constexpr const char* kTableName = "equipment_list";
    // The view must stay valid while this constructor runs, since loading reads from it.
    explicit CDatabaseEquipment(std::string_view text) { loadData(text); }

    // Group 0 yields every decoration.
    std::vector<CEquipmentData> getDataWithGroupID(unsigned int group) const;
};

class CDatabaseEquipmentSet : public CDatabaseBase<CEquipmentSetData> {
public:
    static constexpr const char* kTableName = "equipment_set_list";
    explicit CDatabaseEquipmentSet(std::string_view text) { loadData(text); }

    // Sets are tested independently, so several can match at once and one placed decoration can
    // count towards more than one of them.
    std::vector<CEquipmentSetData> getMatchedDataWithEquipmentIDs(const std::set<unsigned int>& placedIDs) const;
};
