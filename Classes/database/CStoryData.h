/*
 * Declares read-only records for chapters, stills, missions, achievements and visitors, each
 * paired with a database class that loads them from the text of one table. A record is filled once
 * by its CTableRow constructor and then read through getters, while a default-constructed one
 * holds zeros and the kInvalidText placeholder. A database loads its whole table in its
 * constructor, so its queries can be used as soon as it exists. The queries return copies, and
 * changing a result leaves the database as it was.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Classes/database/CDatabaseBase.h"
#include "Classes/database/DatabaseTypes.h"

// A story chapter, played as an event script.
class CStoryData {
public:
    // Leaves the ID at 0, a value that no chapter stored by CDatabaseStory has.
    CStoryData() = default;
    explicit CStoryData(const CTableRow& row);
    virtual ~CStoryData() = default;

    unsigned int getID() const { return mID; }
    // The base whose fan rank opens the chapter; 0 for none.
    unsigned int getTown() const { return mTown; }
    // The fan rank meant here is that of the base in getTown().
    unsigned int getRank() const { return mRank; }
    const std::string& getTitle() const { return mTitle; }
    unsigned int getEventNo() const { return mEventNo; }
    bool isSkippable() const { return mSkippable; }
    bool isReplayable() const { return mReplayable; }

private:
    unsigned int mID = 0;
    unsigned int mTown = 0;
    unsigned int mRank = 0;
    std::string mTitle = kInvalidText;
    unsigned int mEventNo = 0;
    bool mSkippable = false;
    bool mReplayable = false;
};

// An event still of the gallery and the talk that adds it.
class CMemorialData {
public:
    CMemorialData() = default;
    explicit CMemorialData(const CTableRow& row);
    virtual ~CMemorialData() = default;

    unsigned int getID() const { return mID; }
    const std::string& getFileName() const { return mFileName; }
    unsigned int getKeyTalkID() const { return mKeyTalkID; }
    // The button picture differs from the still only by its prefix: a.png has button_a.png.
    std::string getButtonImageName() const { return "button_" + mFileName; }

private:
    unsigned int mID = 0;
    // Taken from the table as it stands, so whatever extension the picture has must be in the
    // table.
    std::string mFileName = kInvalidText;
    unsigned int mKeyTalkID = 0;
};

// A normal mission: a condition type with two values.
class CMissionData {
public:
    // The table stores these numbers and the constructor casts them unchecked, so existing entries
    // must keep their values. The fixed unsigned int base lets a number outside the list be held
    // without harm to the cast.
    enum Type : unsigned int {
        TypeNone = 0,
        TypeDevelopedFoods = 1,
        TypeSkillLevel = 2,
        TypeJobCount = 3,
        TypePicnicCount = 4,
        TypeTownFanRank = 5,
    };

    CMissionData() = default;
    explicit CMissionData(const CTableRow& row);
    virtual ~CMissionData() = default;

    unsigned int getID() const { return mID; }
    Type getType() const { return mType; }
    // What the two values mean depends on the type, so read them only together with getType().
    unsigned int getValue1() const { return mValue1; }
    unsigned int getValue2() const { return mValue2; }
    const std::string& getDescription() const { return mDescription; }

private:
    unsigned int mID = 0;
    Type mType = TypeNone;
    unsigned int mValue1 = 0;
    unsigned int mValue2 = 0;
    std::string mDescription = kInvalidText;
};

// An achievement: a condition type with two values, a rank and how it is listed.
class CAchievementData {
public:
    // As with the missions, the numbers come straight from the table: entries can be added at the
    // end but not reordered.
    enum Type : unsigned int {
        TypeNone = 0,
        TypeStory = 1,
        TypeTownCount = 2,
        TypeFanRate = 3,
        TypeSkillLevel = 4,
        TypeEquipmentCount = 5,
        TypeFoodBook = 6,
        TypeNeoStuffBook = 7,
        TypeFoodLevelSum = 8,
        TypeFairKinds = 9,
        TypeJobKinds = 10,
        TypeSpecialJobKinds = 11,
        TypeJobMastery = 12,
        TypeTotalSales = 13,
        TypeBattleWins = 14,
        TypeBattleVisitors = 15,
        TypePicnicCount = 16,
        TypeTalk = 17,
        TypeTalkComplete = 18,
        TypeEventComplete = 19,
        TypeFairsAtOnce = 20,
        TypeBonusFair = 21,
        TypeAllTogether = 22,
        TypeEquipmentSet = 23,
        TypeHardModeClear = 24,
        TypeAchievementComplete = 25,
    };
    // Equals the highest type, as numbering starts at 1 and TypeNone is not counted. Raise it
    // together with a new last type.
    static constexpr unsigned int kTypeCount = 25;
    // Display values up to this one are listed openly; above it the achievement is secret.
    static constexpr unsigned int kLastOpenDisplay = 2;

    CAchievementData() = default;
    explicit CAchievementData(const CTableRow& row);
    virtual ~CAchievementData() = default;

    unsigned int getID() const { return mID; }
    const std::string& getTitle() const { return mTitle; }
    unsigned int getRank() const { return mRank; }
    unsigned int getDisplay() const { return mDisplay; }
    Type getType() const { return mType; }
    // Held in 64 bits, as a condition value may pass 4,294,967,295, where unsigned int ends.
    std::uint64_t getValue1() const { return mValue1; }
    std::uint64_t getValue2() const { return mValue2; }
    const std::string& getDescription() const { return mDescription; }

private:
    unsigned int mID = 0;
    std::string mTitle = kInvalidText;
    unsigned int mRank = 0;
    unsigned int mDisplay = 0;
    Type mType = TypeNone;
    std::uint64_t mValue1 = 0;
    std::uint64_t mValue2 = 0;
    // Read from its column to the end of the row, so it has to stay the last column of the table.
    std::string mDescription = kInvalidText;
};

// A mission of the prince; loaded with the rest, asked for by nothing.
class CPrinceMissionData {
public:
    CPrinceMissionData() = default;
    explicit CPrinceMissionData(const CTableRow& row);
    virtual ~CPrinceMissionData() = default;

    unsigned int getID() const { return mID; }
    unsigned int getNo() const { return mNo; }
    // A plain number, unlike the missions and achievements, which have an enum for it.
    unsigned int getType() const { return mType; }
    unsigned int getValue1() const { return mValue1; }
    unsigned int getValue2() const { return mValue2; }
    const std::string& getDescription() const { return mDescription; }

private:
    unsigned int mID = 0;
    unsigned int mNo = 0;
    unsigned int mType = 0;
    unsigned int mValue1 = 0;
    unsigned int mValue2 = 0;
    std::string mDescription = kInvalidText;
};

// A visitor figure that walks to the market, its kind and the shop areas it appears in.
class CVisitorData {
public:
    // The constructor reads headers numbered 1 up to this value, so the table needs a matching set
    // of area columns.
    static constexpr unsigned int kAreaColumns = 6;
    // Used as a character ID, not as a visitor ID: the bonus visitor keeps ID 0.
    static constexpr unsigned int kBonusVisitorFigure = 302;

    CVisitorData() = default;
    explicit CVisitorData(const CTableRow& row);
    virtual ~CVisitorData() = default;

    unsigned int getID() const { return mID; }
    // The pixel character whose frames the visitor uses.
    unsigned int getCharacterID() const { return mCharacterID; }
    VisitorCategory getCategory() const { return mCategory; }
    const std::vector<ShopCategory>& getAreas() const { return mAreas; }

    // The age group and sex of the visitor lines: 0 for the bonus visitor.
    unsigned int getAge() const;
    unsigned int getSex() const;
    // Rests on the kind alone, so a table row with kind 0 would be taken for the bonus visitor as
    // well.
    bool isBonusVisitor() const { return mCategory == VisitorCategoryAny; }
    // Area 0 matches every visitor.
    bool isMatchArea(ShopCategory area) const;

private:
    // Lets getBonusVisitor() set the character ID directly, as the class has no setters.
    friend class CDatabaseVisitor;

    unsigned int mID = 0;
    unsigned int mCharacterID = 0;
    VisitorCategory mCategory = VisitorCategoryAny;
    // Holds no zeros, but keeps table order and repeated areas.
    std::vector<ShopCategory> mAreas;
};

// Chapters in table order, without the rows whose ID is 0.
class CDatabaseStory : public CDatabaseBase<CStoryData> {
public:
    static constexpr const char* kTableName = "story_list";
    // Loading happens in this constructor's body because virtual calls made there already reach
    // this class's onReadLine; from a base constructor they would not.
    explicit CDatabaseStory(std::string_view text) { loadData(text); }

    // Base 0 yields the chapters without a base.
    std::vector<CStoryData> getDataWithTown(unsigned int town) const;
    std::vector<CStoryData> getReplayableData() const;

protected:
    void onReadLine(const CTableRow& row) override;
};

class CDatabaseMemorial : public CDatabaseBase<CMemorialData> {
public:
    static constexpr const char* kTableName = "memorial_list";
    explicit CDatabaseMemorial(std::string_view text) { loadData(text); }

    // Tells whether some still is tied to this talk, by a scan of the whole list.
    bool isKeyTalk(unsigned int talkID) const;
};

class CDatabaseMission : public CDatabaseBase<CMissionData> {
public:
    static constexpr const char* kTableName = "mission_list";
    explicit CDatabaseMission(std::string_view text) { loadData(text); }

    std::vector<CMissionData> getDataWithType(CMissionData::Type type) const;
};

class CDatabaseAchievement : public CDatabaseBase<CAchievementData> {
public:
    static constexpr const char* kTableName = "achievement_list";
    explicit CDatabaseAchievement(std::string_view text) { loadData(text); }

    std::vector<CAchievementData> getDataWithType(CAchievementData::Type type) const;
    // Open and secret achievements together make up the whole table, split at kLastOpenDisplay.
    std::vector<CAchievementData> getOpenData() const;
    std::vector<CAchievementData> getSecretData() const;
};

class CDatabasePrinceMission : public CDatabaseBase<CPrinceMissionData> {
public:
    static constexpr const char* kTableName = "prince_mission_list";
    // mMaxNo is set to 0 before this body runs, so the rows read here can raise it.
    explicit CDatabasePrinceMission(std::string_view text) { loadData(text); }

    // Stays 0 for a table without rows.
    unsigned int getMaxNo() const { return mMaxNo; }

protected:
    // Stores the row itself besides updating the maximum; without that the mission would be
    // missing from mData.
    void onReadLine(const CTableRow& row) override;

private:
    unsigned int mMaxNo = 0;
};

class CDatabaseVisitor : public CDatabaseBase<CVisitorData> {
public:
    static constexpr const char* kTableName = "visitor_list";
    explicit CDatabaseVisitor(std::string_view text) { loadData(text); }

    // Kind 0 matches any kind, area 0 any area.
    std::vector<CVisitorData> getDataWithCategoryAndArea(VisitorCategory kind, ShopCategory area) const;
    // One of those with equal chance; at least one must match.
    CVisitorData getRandomDataWithCategoryAndArea(VisitorCategory kind, ShopCategory area) const;
    // Built on the spot and not looked up, so it works without a table row for it.
    CVisitorData getBonusVisitor() const;
};
