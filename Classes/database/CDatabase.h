/*
 * Declares the single owner of all master-data stores and short free functions for reaching them.
 * The root holds each store through a unique_ptr and lends it out as a raw pointer, which callers
 * must neither delete nor keep beyond the root. Adding a store takes a member, an initializer in
 * the constructor and a getter, plus a free function if callers should have the short form.
 */
#pragma once

#include <memory>

#include "Classes/database/CCharacterData.h"
#include "Classes/database/CDatabaseGameParameter.h"
#include "Classes/database/CEquipmentData.h"
#include "Classes/database/CEventData.h"
#include "Classes/database/CFoodData.h"
#include "Classes/database/CJobData.h"
#include "Classes/database/CStoryData.h"
#include "Classes/database/CStuffData.h"
#include "Classes/database/CTalkData.h"
#include "Classes/database/CTownData.h"
#include "Classes/utility/TSingleton.h"

// The root of the master data: every store, built from the compiled tables on the first request and
// kept, unchanged, for the life of the process.
class CDatabase : public TSingleton<CDatabase> {
public:
    // Parses all the tables in one go, so the cost falls on the first request; make that request
    // where a pause does not matter.
    CDatabase();
    // Defaulted here in the header, so the store types must be complete at this point; forward
    // declarations in place of the includes would not be enough.
    virtual ~CDatabase() = default;

    // These getters are const but return pointers to non-const stores, as a const root does not
    // make its stores const. The pointers stay the same as long as the root lives, so a caller may
    // hold one.
    CDatabaseStory* getStory() const { return mStory.get(); }
    CDatabaseMainCharacter* getMainCharacter() const { return mMainCharacter.get(); }
    CDatabaseCharacter* getCharacter() const { return mCharacter.get(); }
    CDatabaseBasicStuff* getBasicStuff() const { return mBasicStuff.get(); }
    CDatabaseNeoStuff* getNeoStuff() const { return mNeoStuff.get(); }
    CDatabaseJob* getJob() const { return mJob.get(); }
    CDatabaseFood* getFood() const { return mFood.get(); }
    CDatabaseFair* getFair() const { return mFair.get(); }
    CDatabaseTalk* getTalk() const { return mTalk.get(); }
    CDatabaseShopTalk* getShopTalk() const { return mShopTalk.get(); }
    CDatabaseVisitor* getVisitor() const { return mVisitor.get(); }
    CDatabaseVisitorTalk* getVisitorTalk() const { return mVisitorTalk.get(); }
    CDatabaseAchievement* getAchievement() const { return mAchievement.get(); }
    CDatabaseMission* getMission() const { return mMission.get(); }
    // Reached through Database()->getPrinceMission(), as the free functions below have no short
    // form for this store.
    CDatabasePrinceMission* getPrinceMission() const { return mPrinceMission.get(); }
    CDatabaseEquipment* getEquipment() const { return mEquipment.get(); }
    CDatabaseEquipmentSet* getEquipmentSet() const { return mEquipmentSet.get(); }
    CDatabaseEquipmentTalk* getEquipmentTalk() const { return mEquipmentTalk.get(); }
    CDatabaseEvent* getEvent() const { return mEvent.get(); }
    CDatabaseJobEvent* getJobEvent() const { return mJobEvent.get(); }
    CDatabaseTown* getTown() const { return mTown.get(); }
    CDatabasePicnicEvent* getPicnicEvent() const { return mPicnicEvent.get(); }
    CDatabaseMemorial* getMemorial() const { return mMemorial.get(); }
    CDatabaseGameParameter* getGameParameter() const { return mGameParameter.get(); }

private:
    // The declaration order from here on is the construction order, and destruction runs in
    // reverse. The unique_ptr members also make the root impossible to copy. A member left out of
    // the constructor's list would stay null, and its getter would return null.
    std::unique_ptr<CDatabaseStory> mStory;
    std::unique_ptr<CDatabaseMainCharacter> mMainCharacter;
    std::unique_ptr<CDatabaseCharacter> mCharacter;
    std::unique_ptr<CDatabaseBasicStuff> mBasicStuff;
    std::unique_ptr<CDatabaseNeoStuff> mNeoStuff;
    std::unique_ptr<CDatabaseJob> mJob;
    std::unique_ptr<CDatabaseFood> mFood;
    std::unique_ptr<CDatabaseFair> mFair;
    std::unique_ptr<CDatabaseTalk> mTalk;
    std::unique_ptr<CDatabaseShopTalk> mShopTalk;
    std::unique_ptr<CDatabaseVisitor> mVisitor;
    std::unique_ptr<CDatabaseVisitorTalk> mVisitorTalk;
    std::unique_ptr<CDatabaseAchievement> mAchievement;
    std::unique_ptr<CDatabaseMission> mMission;
    std::unique_ptr<CDatabasePrinceMission> mPrinceMission;
    std::unique_ptr<CDatabaseEquipment> mEquipment;
    std::unique_ptr<CDatabaseEquipmentSet> mEquipmentSet;
    std::unique_ptr<CDatabaseEquipmentTalk> mEquipmentTalk;
    std::unique_ptr<CDatabaseEvent> mEvent;
    std::unique_ptr<CDatabaseJobEvent> mJobEvent;
    std::unique_ptr<CDatabaseTown> mTown;
    std::unique_ptr<CDatabasePicnicEvent> mPicnicEvent;
    std::unique_ptr<CDatabaseMemorial> mMemorial;
    std::unique_ptr<CDatabaseGameParameter> mGameParameter;
};

// The root; the first call parses every table.
CDatabase* Database();

// Each of these equals Database() followed by the getter of the same store, and may therefore be
// the call that builds the root.
CDatabaseStory* DatabaseStory();
CDatabaseMainCharacter* DatabaseMainCharacter();
CDatabaseCharacter* DatabaseCharacter();
CDatabaseBasicStuff* DatabaseBasicStuff();
CDatabaseNeoStuff* DatabaseNeoStuff();
CDatabaseJob* DatabaseJob();
CDatabaseFood* DatabaseFood();
CDatabaseFair* DatabaseFair();
CDatabaseTalk* DatabaseTalk();
CDatabaseShopTalk* DatabaseShopTalk();
CDatabaseVisitor* DatabaseVisitor();
CDatabaseVisitorTalk* DatabaseVisitorTalk();
CDatabaseAchievement* DatabaseAchievement();
CDatabaseMission* DatabaseMission();
CDatabaseEquipment* DatabaseEquipment();
CDatabaseEquipmentSet* DatabaseEquipmentSet();
CDatabaseEquipmentTalk* DatabaseEquipmentTalk();
CDatabaseEvent* DatabaseEvent();
CDatabaseJobEvent* DatabaseJobEvent();
CDatabaseTown* DatabaseTown();
CDatabasePicnicEvent* DatabasePicnicEvent();
CDatabaseMemorial* DatabaseMemorial();
CDatabaseGameParameter* DatabaseGameParameter();

// The hook that display strings and purchase messages pass through: the text unchanged.
inline std::string Text(const std::string& text) { return text; }
// The pointer belongs to the argument. When the argument is a temporary, such as the result of
// Text(), the pointer is valid only until the end of the full expression: pass it straight to a
// call, do not store it.
inline const char* CText(const std::string& text) { return text.c_str(); }
