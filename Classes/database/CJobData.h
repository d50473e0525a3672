#pragma once

#include <map>
#include <string>
#include <vector>

#include "Classes/database/CDatabaseBase.h"
#include "Classes/database/DatabaseTypes.h"

// A job a chef can do away from the shop: a timed task of the chef's category that brings extra
// visitors per hour and plays as a small animation on the home screen.
class CJobData {
public:
    enum JobType : unsigned int {
        JobTypeNone = 0,
        JobTypeSolo = 1,
        JobTypeJoint = 2,
    };

    CJobData() = default;
    explicit CJobData(const CTableRow& row);
    virtual ~CJobData() = default;

    unsigned int getID() const { return mID; }
    // 1 to 6 within the category.
    unsigned int getNo() const { return mNo; }
    const std::string& getName() const { return mName; }
    ShopCategory getCategory() const { return mCategory; }
    JobType getJobType() const { return mJobType; }
    // Visitors per hour.
    unsigned int getEffect() const { return mEffect; }
    // Seconds.
    unsigned int getTime() const { return mTime; }
    unsigned int getPrice() const { return mPrice; }
    float getSpecialRate() const { return mSpecialRate; }
    // A fraction 0 to 1.
    float getRequiredFanRate() const { return mRequiredFanRate; }
    bool isSpecial() const { return mEggPrice != 0; }

    // These read the player's saved jobs and progress; they are defined with the save data.
    unsigned int getEffectValue() const;
    unsigned int getEggPrice() const;
    bool isOpenedInStore() const;

    // The store's picture of the job: with the partner chef for a joint job or when asked.
    std::string getImageName(bool withPartner) const;

    // The effect at a mastery, and the egg price while a sale runs or not.
    unsigned int getEffectValueAtMastery(unsigned int mastery) const;
    unsigned int getEggPriceOnSale(bool onSale) const;

private:
    friend class CDatabaseJob;

    unsigned int mID = 0;
    unsigned int mNo = 0;
    std::string mName = kInvalidText;
    ShopCategory mCategory = ShopCategoryNone;
    JobType mJobType = JobTypeNone;
    unsigned int mEffect = 0;
    unsigned int mTime = 0;
    unsigned int mPrice = 0;
    unsigned int mEggPrice = 0;
    float mSpecialRate = 0;
    float mRequiredFanRate = 0;
};

// A speech line of a job animation, shown at one frame of it.
class CJobEventData {
public:
    CJobEventData() = default;
    explicit CJobEventData(const CTableRow& row);
    virtual ~CJobEventData() = default;

    unsigned int getID() const { return mID; }
    // The main chef's id 1 to 6.
    unsigned int getChef() const { return mChef; }
    unsigned int getJobNo() const { return mJobNo; }
    // 1 the main chef's animation, 2 the partner's.
    unsigned int getMainSub() const { return mMainSub; }
    // 1 the normal action, 2 the special one.
    unsigned int getAction() const { return mAction; }
    unsigned int getGroup() const { return mGroup; }
    unsigned int getFrame() const { return mFrame; }
    const std::string& getSpeaker() const { return mSpeaker; }
    const std::string& getMessage() const { return mMessage; }
    float getSeconds() const { return mSeconds; }
    // The animation waits while the line shows.
    bool isWait() const { return mWait; }

private:
    unsigned int mID = 0;
    unsigned int mChef = 0;
    unsigned int mJobNo = 0;
    unsigned int mMainSub = 0;
    unsigned int mAction = 0;
    unsigned int mGroup = 0;
    unsigned int mFrame = 0;
    std::string mSpeaker = kInvalidText;
    std::string mMessage = kInvalidText;
    float mSeconds = 0;
    bool mWait = false;
};

// A speech line of an outing animation. Ids restart in every group.
class CPicnicEventData {
public:
    CPicnicEventData() = default;
    explicit CPicnicEventData(const CTableRow& row);
    virtual ~CPicnicEventData() = default;

    unsigned int getID() const { return mID; }
    // The partner's character id 1 to 12.
    unsigned int getCharacter() const { return mCharacter; }
    unsigned int getAnimation() const { return mAnimation; }
    unsigned int getGroup() const { return mGroup; }
    unsigned int getFrame() const { return mFrame; }
    const std::string& getSpeaker() const { return mSpeaker; }
    const std::string& getMessage() const { return mMessage; }
    bool isWait() const { return mWait; }

private:
    unsigned int mID = 0;
    unsigned int mCharacter = 0;
    unsigned int mAnimation = 0;
    unsigned int mGroup = 0;
    unsigned int mFrame = 0;
    std::string mSpeaker = kInvalidText;
    std::string mMessage = kInvalidText;
    bool mWait = false;
};

class CDatabaseJob : public CDatabaseBase<CJobData> {
public:
    static constexpr const char* kTableName = "job_list";
    explicit CDatabaseJob(std::string_view text) { loadData(text); }

    // The pseudo job of minding the shop.
    CJobData getShopJobData() const;
    std::vector<CJobData> getSpecialData() const;
    std::vector<CJobData> getDataWithCategory(ShopCategory category) const;
};

// Job lines filed by chef, job number, side, action and group. Every key of a script lookup must
// exist (a missing key is a range error); has... answers whether it does.
class CDatabaseJobEvent : public CDatabaseBase<CJobEventData> {
public:
    static constexpr const char* kTableName = "job_event_list";
    explicit CDatabaseJobEvent(std::string_view text) { loadData(text); }

    std::vector<CJobEventData> getScriptWithParameter(unsigned int chef, unsigned int jobNo, unsigned int mainSub,
                                                      unsigned int action, unsigned int group) const;
    // One group of the four keys, each with equal chance.
    std::vector<CJobEventData> getRandomScriptWithParameter(unsigned int chef, unsigned int jobNo, unsigned int mainSub,
                                                            unsigned int action) const;
    bool hasScriptWithParameter(unsigned int chef, unsigned int jobNo, unsigned int mainSub, unsigned int action) const;
    bool hasScriptWithParameter(unsigned int chef, unsigned int jobNo, unsigned int mainSub, unsigned int action,
                                unsigned int group) const;

protected:
    void onBeforeLoadData(unsigned int count) override;
    void onReadLine(const CTableRow& row) override;

private:
    using Groups = std::map<unsigned int, std::vector<CJobEventData>>;
    std::map<unsigned int, std::map<unsigned int, std::map<unsigned int, std::map<unsigned int, Groups>>>> mScripts;
};

// Outing lines filed by partner, animation and group; the same contract as the job lines.
class CDatabasePicnicEvent : public CDatabaseBase<CPicnicEventData> {
public:
    static constexpr const char* kTableName = "picnic_event_list";
    explicit CDatabasePicnicEvent(std::string_view text) { loadData(text); }

    std::vector<CPicnicEventData> getScriptWithParameter(unsigned int partner, unsigned int animation,
                                                         unsigned int group) const;
    std::vector<CPicnicEventData> getRandomScriptWithParameter(unsigned int partner, unsigned int animation) const;
    bool hasScriptWithParameter(unsigned int partner, unsigned int animation) const;
    bool hasScriptWithParameter(unsigned int partner, unsigned int animation, unsigned int group) const;

protected:
    void onBeforeLoadData(unsigned int count) override;
    void onReadLine(const CTableRow& row) override;

private:
    using Groups = std::map<unsigned int, std::vector<CPicnicEventData>>;
    std::map<unsigned int, std::map<unsigned int, Groups>> mScripts;
};
