/*
 * Builds the root of the master data and the free functions that lead to it. The constructor
 * fetches each table's text by name and passes it to the matching store, which parses it at once.
 * Two stores differ from the rest: the event store takes a list of script texts, and the game
 * parameters take three tables. Each free function goes through Database(), so whichever runs
 * first triggers the whole construction.
 */
#include "Classes/database/CDatabase.h"

#include "data/MasterText.h"

namespace {
// A Store must provide kTableName and a constructor that accepts the text; a store needing more
// than one text cannot use this helper.
template <typename Store>
std::unique_ptr<Store> build() {
    return std::make_unique<Store>(masterText(Store::kTableName));
}

// The texts keep the order of scriptNames(). They are views, not copies, so the characters behind
// them must stay alive at least until the event store has read them.
std::vector<std::string_view> scriptTexts() {
    std::vector<std::string_view> texts;
    for (const std::string& name : CDatabaseEvent::scriptNames()) texts.push_back(masterText(name));
    return texts;
}
}  // namespace

// Stores are created in the order of the member declarations in the header, whatever the order of
// this list; keep the two alike. The root is not complete while this runs, so a store's
// constructor must not ask Database() for another store.
CDatabase::CDatabase()
    : mStory(build<CDatabaseStory>()),
      mMainCharacter(build<CDatabaseMainCharacter>()),
      mCharacter(build<CDatabaseCharacter>()),
      mBasicStuff(build<CDatabaseBasicStuff>()),
      mNeoStuff(build<CDatabaseNeoStuff>()),
      mJob(build<CDatabaseJob>()),
      mFood(build<CDatabaseFood>()),
      mFair(build<CDatabaseFair>()),
      mTalk(build<CDatabaseTalk>()),
      mShopTalk(build<CDatabaseShopTalk>()),
      mVisitor(build<CDatabaseVisitor>()),
      mVisitorTalk(build<CDatabaseVisitorTalk>()),
      mAchievement(build<CDatabaseAchievement>()),
      mMission(build<CDatabaseMission>()),
      mPrinceMission(build<CDatabasePrinceMission>()),
      mEquipment(build<CDatabaseEquipment>()),
      mEquipmentSet(build<CDatabaseEquipmentSet>()),
      mEquipmentTalk(build<CDatabaseEquipmentTalk>()),
      mEvent(std::make_unique<CDatabaseEvent>(scriptTexts())),
      mJobEvent(build<CDatabaseJobEvent>()),
      mTown(build<CDatabaseTown>()),
      mPicnicEvent(build<CDatabasePicnicEvent>()),
      mMemorial(build<CDatabaseMemorial>()),
      mGameParameter(
          std::make_unique<CDatabaseGameParameter>(masterText(CDatabaseGameParameter::kProfileTableName),
                                                   masterText(CDatabaseGameParameter::kSkillMessageTableName),
                                                   masterText(CDatabaseGameParameter::kCheerTableName))) {}

CDatabase* Database() { return CDatabase::getInstance(); }

CDatabaseStory* DatabaseStory() { return Database()->getStory(); }
// The store is fixed, but its getDataWithID reads the player's saved name at each call for
// kPlayerID, so that lookup also needs the save data.
CDatabaseMainCharacter* DatabaseMainCharacter() { return Database()->getMainCharacter(); }
CDatabaseCharacter* DatabaseCharacter() { return Database()->getCharacter(); }
CDatabaseBasicStuff* DatabaseBasicStuff() { return Database()->getBasicStuff(); }
CDatabaseNeoStuff* DatabaseNeoStuff() { return Database()->getNeoStuff(); }
CDatabaseJob* DatabaseJob() { return Database()->getJob(); }
CDatabaseFood* DatabaseFood() { return Database()->getFood(); }
CDatabaseFair* DatabaseFair() { return Database()->getFair(); }
CDatabaseTalk* DatabaseTalk() { return Database()->getTalk(); }
CDatabaseShopTalk* DatabaseShopTalk() { return Database()->getShopTalk(); }
CDatabaseVisitor* DatabaseVisitor() { return Database()->getVisitor(); }
CDatabaseVisitorTalk* DatabaseVisitorTalk() { return Database()->getVisitorTalk(); }
CDatabaseAchievement* DatabaseAchievement() { return Database()->getAchievement(); }
CDatabaseMission* DatabaseMission() { return Database()->getMission(); }
CDatabaseEquipment* DatabaseEquipment() { return Database()->getEquipment(); }
CDatabaseEquipmentSet* DatabaseEquipmentSet() { return Database()->getEquipmentSet(); }
CDatabaseEquipmentTalk* DatabaseEquipmentTalk() { return Database()->getEquipmentTalk(); }
CDatabaseEvent* DatabaseEvent() { return Database()->getEvent(); }
CDatabaseJobEvent* DatabaseJobEvent() { return Database()->getJobEvent(); }
CDatabaseTown* DatabaseTown() { return Database()->getTown(); }
CDatabasePicnicEvent* DatabasePicnicEvent() { return Database()->getPicnicEvent(); }
CDatabaseMemorial* DatabaseMemorial() { return Database()->getMemorial(); }
CDatabaseGameParameter* DatabaseGameParameter() { return Database()->getGameParameter(); }
