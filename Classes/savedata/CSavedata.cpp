/*
 * Creates the save-data sections, loads them and saves them in two copies, one in the
 * user-defaults store and one in files. A save numbers itself, flushes the store, then hands the
 * files to a writer that finishes later. File failures therefore surface at the next save or wait,
 * where they mark their sections changed again. Loading compares the two numbers to choose which
 * copy is read first, and saving is refused until a load has run.
 */
#include "Classes/savedata/CSavedata.h"

#include <algorithm>
#include <string>
#include <utility>

#include "Classes/savedata/CSavedataListener.h"
#include "Classes/savedata/CSavedataSections.h"
#include "Classes/utility/CDate.h"
#include "engine/storage/FileSet.h"
#include "engine/storage/FileWriter.h"
#include "engine/storage/UserDefaults.h"

namespace {

const std::string kSaveFailedTitle = "セーブできませんでした";
// The promise that later progress is kept too rests on doSave() leaving the sections of a failed
// save marked changed.
const std::string kSaveFailedText =
    "記録を保存できませんでした。\nディスクの空きやフォルダを\n確かめてみてください。\n保存できるようになれば、\nそれま"
    "での分もまとめて残ります。";

// Works on its own copy of the catalogue. The sort must come first, because std::unique drops only
// neighbouring duplicates: 3, 1, 3 becomes 1, 3, 3 and then 1, 3.
CSavedataCatalog sorted(CSavedataCatalog catalog) {
    for (CSavedataIDs* ids : {&catalog.chefs, &catalog.characters, &catalog.foods, &catalog.stuffs, &catalog.towns,
                              &catalog.fairs, &catalog.jobs, &catalog.equipments, &catalog.stories, &catalog.talks,
                              &catalog.missions, &catalog.achievements}) {
        std::sort(ids->begin(), ids->end());
        ids->erase(std::unique(ids->begin(), ids->end()), ids->end());
    }
    return catalog;
}

// Clears the caller's pointer through the reference, so terminate() can run again, or before any
// section exists, without releasing twice.
template <class T>
void release(T*& section) {
    if (section) section->release();
    section = nullptr;
}

}  // namespace

CSavedata::CSavedata(CSavedataCatalog catalog) : mCatalog(sorted(std::move(catalog))) { createSections(); }

CSavedata::~CSavedata() { terminate(); }

void CSavedata::createSections() {
    terminate();
    // Stamped before any section is built, so that the constructors are given the time of this
    // creation, also on a new game.
    mCatalog.createdSecond = static_cast<unsigned>(CDate::secondFrom1970());
    mCatalog.createdDay = CDate::dayCountFrom1970();
    const CSavedataCatalog& c = mCatalog;
    mUser = new CSavedataUser(c);
    // Takes the user section by reference, so that one must exist already.
    mTown = new CSavedataTown(c, *mUser);
    mStory = new CSavedataStory(c);
    mShop = new CSavedataShop(c);
    mChef = new CSavedataChef(c);
    mCharacter = new CSavedataCharacter(c);
    mJob = new CSavedataJob(c);
    mFair = new CSavedataFair(c);
    mPresent = new CSavedataPresent();
    mMission = new CSavedataMission(c);
    mPrinceMission = new CSavedataPrinceMission();
    mUpgrade = new CSavedataUpgrade();
    mEquipment = new CSavedataEquipment(c);
    mOrder = new CSavedataOrder();
    mStuff = new CSavedataNeoStuff(c);
    mFood = new CSavedataFood(c);
    mTalk = new CSavedataTalk(c);
    mJobTalk = new CSavedataJobTalk();
    mTime = new CSavedataTime(c);
    mLog = new CSavedataLog();
    mAchievement = new CSavedataAchievement(c);
    mConfig = new CSavedataConfig();
    mMySet = new CSavedataMySet(c);
}

void CSavedata::terminate() {
    // The town section reads the user section, so it goes first.
    release(mTown);
    release(mUser);
    release(mStory);
    release(mShop);
    release(mChef);
    release(mCharacter);
    release(mJob);
    release(mFair);
    release(mPresent);
    release(mMission);
    release(mPrinceMission);
    release(mUpgrade);
    release(mEquipment);
    release(mOrder);
    release(mStuff);
    release(mFood);
    release(mTalk);
    release(mJobTalk);
    release(mTime);
    release(mLog);
    release(mAchievement);
    release(mConfig);
    release(mMySet);
}

// Loading, saving and failure handling all walk this list, so a new section has to be added here
// as well as in createSections() and terminate(). Pointers taken from it are out of date after
// initialize(), which replaces the sections.
std::vector<CSavedataBase*> CSavedata::getSections() const {
    return {mUser,    mTown,    mStory,         mShop,    mChef,        mCharacter, mJob,   mFair,
            mPresent, mMission, mPrinceMission, mUpgrade, mEquipment,   mOrder,     mStuff, mFood,
            mTalk,    mJobTalk, mTime,          mLog,     mAchievement, mConfig,    mMySet};
}

void CSavedata::initialize() {
    createSections();
    // An unforced save skips unchanged sections, so without this mark the old stored data would
    // outlive the new game. The save number carries on from where it was.
    for (CSavedataBase* section : getSections()) section->markChanged();
    onInitialized();
}

bool CSavedata::doLoad() {
    // A file still being written is read only once it is whole.
    engine::FileWriter::instance().finish();
    const engine::FileSet files(CSavedataBase::getChecksumFilePath());
    files.recover();
    const auto manifest = files.read();
    auto& store = engine::UserDefaults::instance();
    // A negative number is raised to 0 before the cast; -1 would otherwise become the largest
    // unsigned value and outrank every file.
    const auto storeSerial = static_cast<std::uint64_t>(std::max<std::int64_t>(store.getInteger(kSerialKey), 0));
    const std::uint64_t fileSerial = manifest ? manifest->serial : 0;
    // The store is written first and is read first, unless its later saves failed while the files were written.
    const bool filesFirst = fileSerial > storeSerial;
    // Continues from the higher number, so the next save outranks both copies: with 7 in the store
    // and 9 in the files it becomes 10.
    mSerial = std::max(storeSerial, fileSerial);
    bool result = true;
    mDamaged.clear();
    for (CSavedataBase* section : getSections()) {
        // The load stands left of && so that it runs even when an earlier section has failed.
        result = section->doLoadCopies(filesFirst, manifest) && result;
        const auto outcome = section->getLoadOutcome();
        if (outcome == CSavedataBase::LoadOutcome::Lost || outcome == CSavedataBase::LoadOutcome::Repaired)
            mDamaged.push_back(section->getFilename());
    }
    mLoaded = true;
    return result;
}

std::vector<const CSavedataBase*> CSavedata::getDamagedSections() const {
    std::vector<const CSavedataBase*> damaged;
    for (const CSavedataBase* section : getSections()) {
        if (std::find(mDamaged.begin(), mDamaged.end(), section->getFilename()) != mDamaged.end())
            damaged.push_back(section);
    }
    return damaged;
}

bool CSavedata::doSave(bool force) {
    if (!mLoaded) return false;
    // Collects file failures of earlier saves before the changed sections are picked, so that
    // those sections are written again now.
    takeFailedFiles();
    std::vector<std::pair<CSavedataBase*, std::string>> pending;
    auto& store = engine::UserDefaults::instance();
    for (CSavedataBase* section : getSections()) {
        if (!force && !section->isChanged()) continue;
        pending.emplace_back(section, section->makeStoredText());
        store.setString(section->getFilename(), pending.back().second);
    }
    if (pending.empty()) return true;
    // Set before the flush, so that the number becomes durable together with the texts it belongs
    // to. It rises even if the save then fails, and a retry gets a higher one.
    store.setInteger(kSerialKey, static_cast<std::int64_t>(++mSerial));
    // The copies read first, all in one durable step; the files follow and back them up, so the frame does not
    // wait for them. The files are written whatever the store gave: they may be all that can be kept.
    const bool storeKept = store.flush();
    std::vector<std::pair<std::string, std::string>> files;
    // Moves the texts out, so only the section pointers in pending may be used from here on.
    for (auto& [section, text] : pending) files.emplace_back(section->getSaveFilePath(), std::move(text));
    engine::FileWriter::instance().commit(CSavedataBase::getChecksumFilePath(), mSerial, std::move(files));
    // Without the store the save holds only if its files do, so they are waited for.
    const bool kept = storeKept || waitForFiles();
    if (kept) {
        for (auto& entry : pending) entry.first->markSaved();
    }
    if (!kept && !mFailureTold) SavedataListener().showSaveFailure(kSaveFailedTitle, kSaveFailedText);
    mFailureTold = !kept;
    return kept;
}

bool CSavedata::waitForFiles() {
    // The writer must be done before its failures are taken, or a file still being written would
    // be missed.
    engine::FileWriter::instance().finish();
    return takeFailedFiles();
}

bool CSavedata::takeFailedFiles() {
    const std::vector<std::string> failed = engine::FileWriter::instance().takeFailures();
    bool none = true;
    for (CSavedataBase* section : getSections()) {
        // Failures are matched by file path, and the loop goes on after a match because one save
        // can fail for several sections.
        if (std::find(failed.begin(), failed.end(), section->getSaveFilePath()) == failed.end()) continue;
        section->markChanged();
        none = false;
    }
    return none;
}
