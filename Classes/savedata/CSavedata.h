#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Classes/savedata/CSavedataCatalog.h"

class CSavedataBase;
class CSavedataUser;
class CSavedataTown;
class CSavedataStory;
class CSavedataShop;
class CSavedataChef;
class CSavedataCharacter;
class CSavedataJob;
class CSavedataFair;
class CSavedataPresent;
class CSavedataMission;
class CSavedataPrinceMission;
class CSavedataUpgrade;
class CSavedataEquipment;
class CSavedataOrder;
class CSavedataNeoStuff;
class CSavedataFood;
class CSavedataTalk;
class CSavedataJobTalk;
class CSavedataTime;
class CSavedataLog;
class CSavedataAchievement;
class CSavedataConfig;
class CSavedataMySet;

// Owns the 23 save-data sections, creates them at their defaults, reads them all at start-up and
// writes them. One save makes the user-defaults copies of every section it writes durable in a single
// flush of the store, and then commits their files as one file set, so a save cut short leaves all
// copies of each kind old or all new. Each save is numbered, in the store and in the files' manifest;
// the kind with the later number is read first.
class CSavedata {
public:
    static constexpr unsigned kSectionCount = 23;
    // The store's entry for the number of the save it holds.
    static constexpr const char* kSerialKey = "save_serial";

    explicit CSavedata(CSavedataCatalog catalog);
    CSavedata(const CSavedata&) = delete;
    CSavedata& operator=(const CSavedata&) = delete;
    virtual ~CSavedata();

    // Finishes or clears a save that a kill cut short, then reads every section, also after one has
    // failed; true when all could be read. Saving is allowed from then on, whatever the result.
    virtual bool doLoad();
    // Writes the changed sections, or all with `force`: their user-defaults copies, then their files on
    // the file writer's thread. False before the first load, and when neither copy could be made durable;
    // those sections stay changed, so that the next save that succeeds keeps everything since the last
    // one. The player is told once when a save fails, and again only after one has succeeded.
    virtual bool doSave(bool force);
    // Waits until the files of every save so far are written. False when one could not be: its section is
    // changed again, so that the next save writes it.
    bool waitForFiles();

    // A new game over whatever is loaded: every section anew at its defaults and marked changed, so
    // that the next save replaces all stored sections.
    void initialize();
    bool isLoaded() const { return mLoaded; }
    const CSavedataCatalog& getCatalog() const { return mCatalog; }

    // In file order.
    std::vector<CSavedataBase*> getSections() const;
    // The sections the last load lost or repaired (see CSavedataBase::LoadOutcome), in file order.
    std::vector<const CSavedataBase*> getDamagedSections() const;
    // Once the player has been told of them.
    void forgetDamagedSections() { mDamaged.clear(); }

    CSavedataUser* getUser() const { return mUser; }
    CSavedataTown* getTown() const { return mTown; }
    CSavedataStory* getStory() const { return mStory; }
    CSavedataShop* getShop() const { return mShop; }
    CSavedataChef* getChef() const { return mChef; }
    CSavedataCharacter* getCharacter() const { return mCharacter; }
    CSavedataJob* getJob() const { return mJob; }
    CSavedataFair* getFair() const { return mFair; }
    CSavedataPresent* getPresent() const { return mPresent; }
    CSavedataMission* getMission() const { return mMission; }
    CSavedataPrinceMission* getPrinceMission() const { return mPrinceMission; }
    CSavedataUpgrade* getUpgrade() const { return mUpgrade; }
    CSavedataEquipment* getEquipment() const { return mEquipment; }
    CSavedataOrder* getOrder() const { return mOrder; }
    CSavedataNeoStuff* getStuff() const { return mStuff; }
    CSavedataFood* getFood() const { return mFood; }
    CSavedataTalk* getTalk() const { return mTalk; }
    CSavedataJobTalk* getJobTalk() const { return mJobTalk; }
    CSavedataTime* getTime() const { return mTime; }
    CSavedataLog* getLog() const { return mLog; }
    CSavedataAchievement* getAchievement() const { return mAchievement; }
    CSavedataConfig* getConfig() const { return mConfig; }
    CSavedataMySet* getMySet() const { return mMySet; }

protected:
    // Called by initialize() once the new sections are in place.
    virtual void onInitialized() {}

private:
    void createSections();
    void terminate();
    // Marks changed again each section whose file the writer could not write; true when there was none.
    bool takeFailedFiles();

    CSavedataCatalog mCatalog;
    bool mLoaded = false;
    std::uint64_t mSerial = 0;          // of the last save
    bool mFailureTold = false;          // since the last save that succeeded
    std::vector<std::string> mDamaged;  // file names of the sections the last load lost or repaired

    CSavedataUser* mUser = nullptr;
    CSavedataTown* mTown = nullptr;
    CSavedataStory* mStory = nullptr;
    CSavedataShop* mShop = nullptr;
    CSavedataChef* mChef = nullptr;
    CSavedataCharacter* mCharacter = nullptr;
    CSavedataJob* mJob = nullptr;
    CSavedataFair* mFair = nullptr;
    CSavedataPresent* mPresent = nullptr;
    CSavedataMission* mMission = nullptr;
    CSavedataPrinceMission* mPrinceMission = nullptr;
    CSavedataUpgrade* mUpgrade = nullptr;
    CSavedataEquipment* mEquipment = nullptr;
    CSavedataOrder* mOrder = nullptr;
    CSavedataNeoStuff* mStuff = nullptr;
    CSavedataFood* mFood = nullptr;
    CSavedataTalk* mTalk = nullptr;
    CSavedataJobTalk* mJobTalk = nullptr;
    CSavedataTime* mTime = nullptr;
    CSavedataLog* mLog = nullptr;
    CSavedataAchievement* mAchievement = nullptr;
    CSavedataConfig* mConfig = nullptr;
    CSavedataMySet* mMySet = nullptr;
};
