#pragma once

#include <map>
#include <string>
#include <vector>

#include "Classes/database/CDatabaseBase.h"
#include "Classes/database/DatabaseTypes.h"

// A conversation with a chef, played as an event script, and the conditions that unlock it.
class CTalkData {
public:
    enum TalkOpenCheckSituation : unsigned int {
        SituationEnterHome = 0,
        SituationJobChanged = 1,
        SituationJobLinePlayed = 2,
        SituationEquipmentPlaced = 3,
    };

    CTalkData() = default;
    explicit CTalkData(const CTableRow& row);
    virtual ~CTalkData() = default;

    unsigned int getID() const { return mID; }
    unsigned int getCharacter() const { return mCharacter; }
    const std::string& getTitle() const { return mTitle; }
    unsigned int getEventNo() const { return mEventNo; }
    const std::vector<unsigned int>& getRequiredTalkIDs() const { return mRequiredTalkIDs; }
    unsigned int getFriendshipRank() const { return mFriendshipRank; }
    unsigned int getTown() const { return mTown; }
    unsigned int getJobID() const { return mJobID; }
    unsigned int getJobMastery() const { return mJobMastery; }
    unsigned int getEquipmentSetID() const { return mEquipmentSetID; }
    // A job line's id; non-zero marks a job talk.
    unsigned int getJobTalkEventID() const { return mJobTalkEventID; }
    const std::vector<unsigned int>& getRequiredCharacterIDs() const { return mRequiredCharacterIDs; }
    // Talks are not story chapters: always 0.
    unsigned int getStoryID() const { return 0; }

    // The unlock test against the save data; defined with the save data.
    bool isRequiredConditionCleared(TalkOpenCheckSituation situation) const;

private:
    unsigned int mID = 0;
    unsigned int mCharacter = 0;
    std::string mTitle = kInvalidText;
    unsigned int mEventNo = 0;
    std::vector<unsigned int> mRequiredTalkIDs;
    unsigned int mFriendshipRank = 0;
    unsigned int mTown = 0;
    unsigned int mJobID = 0;
    unsigned int mJobMastery = 0;
    unsigned int mEquipmentSetID = 0;
    unsigned int mJobTalkEventID = 0;
    std::vector<unsigned int> mRequiredCharacterIDs;
};

// A line a chef says in the shop.
class CShopTalkData {
public:
    enum Kind : unsigned int {
        KindNone = 0,
        KindOpen = 1,
        KindSold = 2,
        KindSoldOut = 3,
        KindFever = 4,
    };

    CShopTalkData() = default;
    explicit CShopTalkData(const CTableRow& row);
    virtual ~CShopTalkData() = default;

    unsigned int getID() const { return mID; }
    // The chef's character number (1 to 6, 11 to 16).
    unsigned int getCharacterNo() const { return mCharacterNo; }
    Kind getKind() const { return mKind; }
    // The friendship ranks the line is said at.
    unsigned int getMin() const { return mMin; }
    unsigned int getMax() const { return mMax; }
    unsigned int getExpression() const { return mExpression; }
    const std::string& getMessage() const { return mMessage; }

private:
    unsigned int mID = 0;
    unsigned int mCharacterNo = 0;
    Kind mKind = KindNone;
    unsigned int mMin = 0;
    unsigned int mMax = 0;
    unsigned int mExpression = 0;
    std::string mMessage;
};

// A short line a visitor says on arriving or buying.
class CVisitorTalkData {
public:
    enum Kind : unsigned int {
        KindNone = 0,
        KindArrive = 1,
        KindBuy = 2,
    };

    CVisitorTalkData() = default;
    explicit CVisitorTalkData(const CTableRow& row);
    virtual ~CVisitorTalkData() = default;

    unsigned int getID() const { return mID; }
    // 1 child, 2 adult, 3 elderly.
    unsigned int getAge() const { return mAge; }
    // 0 either, 1 male, 2 female.
    unsigned int getSex() const { return mSex; }
    ShopCategory getCategory() const { return mCategory; }
    Kind getKind() const { return mKind; }
    const std::string& getMessage() const { return mMessage; }

private:
    unsigned int mID = 0;
    unsigned int mAge = 0;
    unsigned int mSex = 0;
    ShopCategory mCategory = ShopCategoryNone;
    Kind mKind = KindNone;
    std::string mMessage;
};

// A line a visitor says about a decoration set placed on the home square.
class CEquipmentTalkData {
public:
    CEquipmentTalkData() = default;
    explicit CEquipmentTalkData(const CTableRow& row);
    virtual ~CEquipmentTalkData() = default;

    unsigned int getID() const { return mID; }
    unsigned int getSetID() const { return mSetID; }
    const std::string& getSetName() const { return mSetName; }
    VendraTime getTime() const { return mTime; }
    VisitorCategory getVisitorCategory() const { return mVisitorCategory; }
    const std::string& getMessage() const { return mMessage; }

    // 0 matches any set, time or visitor; a line of time 0 matches any time.
    bool isMatch(unsigned int set, VendraTime time, VisitorCategory visitor) const;

private:
    unsigned int mID = 0;
    unsigned int mSetID = 0;
    std::string mSetName = kInvalidText;
    VendraTime mTime = VendraTimeBoth;
    VisitorCategory mVisitorCategory = VisitorCategoryAny;
    std::string mMessage = kInvalidText;
};

class CDatabaseTalk : public CDatabaseBase<CTalkData> {
public:
    static constexpr const char* kTableName = "talk_list";
    explicit CDatabaseTalk(std::string_view text) { loadData(text); }

    // Character 0 yields every talk.
    std::vector<CTalkData> getDataWithCharacter(unsigned int character) const;
    std::vector<CTalkData> getEquipmentTalkData() const;
    CTalkData getJobTalkData(unsigned int jobID) const;
};

class CDatabaseShopTalk : public CDatabaseBase<CShopTalkData> {
public:
    static constexpr const char* kTableName = "shop_talk_list";
    explicit CDatabaseShopTalk(std::string_view text) { loadData(text); }

    std::vector<CShopTalkData> getDataWithParameters(unsigned int characterNo, CShopTalkData::Kind kind,
                                                     unsigned int rank) const;
    // One of those lines, avoiding the line this chef said last; the candidates must not be empty.
    CShopTalkData getRandomDataWithParameters(unsigned int characterNo, CShopTalkData::Kind kind, unsigned int rank);

private:
    // The line each chef said last, by character number; never saved.
    std::map<unsigned int, unsigned int> mLastLineIDs;
};

class CDatabaseVisitorTalk : public CDatabaseBase<CVisitorTalkData> {
public:
    static constexpr const char* kTableName = "visitor_talk_list";
    explicit CDatabaseVisitorTalk(std::string_view text) { loadData(text); }

    std::vector<CVisitorTalkData> getDataWithParameters(unsigned int age, unsigned int sex, ShopCategory category,
                                                        CVisitorTalkData::Kind kind) const;
    // One of those lines with equal chance; the table's first row when none matches.
    CVisitorTalkData getRandomDataWithParameters(unsigned int age, unsigned int sex, ShopCategory category,
                                                 CVisitorTalkData::Kind kind) const;
};

class CDatabaseEquipmentTalk : public CDatabaseBase<CEquipmentTalkData> {
public:
    static constexpr const char* kTableName = "equipment_talk_list";
    explicit CDatabaseEquipmentTalk(std::string_view text) { loadData(text); }

    // For each set in the order given, its lines that match, in table order.
    std::vector<CEquipmentTalkData> getMatchedData(const std::vector<unsigned int>& setIDs, VendraTime time,
                                                   VisitorCategory visitor) const;

protected:
    void onBeforeLoadData(unsigned int count) override;
    void onReadLine(const CTableRow& row) override;

private:
    std::map<unsigned int, std::vector<CEquipmentTalkData>> mLinesBySet;
};
