#pragma once

#include <picojson.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/storage/FileSet.h"

// Ids of the master-data rows that a section keeps one record for, ascending.
using CSavedataIDs = std::vector<unsigned>;

// The base of every save-data section: the changed flag, the fields that the section declares, the
// stored text (compact JSON, spaces written as "[[space]]", then scrambled) and its two copies, one in
// the user-defaults store, which is read first unless the files are from a later save, and one file in
// the writable folder, whose checksum the file set's manifest keeps. A copy that fails its checksum or
// does not read is kept aside under a name of its own and the other copy is read.
class CSavedataBase : public engine::Object {
public:
    static constexpr unsigned kNoLimit = 4294967295u;

    class Field;

    // How the last load went.
    enum class LoadOutcome {
        New,        // no copy existed: a new installation
        Loaded,     // the copy read first was sound
        Recovered,  // the copy read first was missing or damaged, and the other one was read
        Repaired,   // read, but fields of the wrong type or out of range took what the game allows
        Lost,       // copies existed and none could be read: the section keeps its defaults
    };

    CSavedataBase() = default;
    // A unit-keyed section: one record for each of these ids, and no other.
    explicit CSavedataBase(CSavedataIDs unitIDs);

    // Writes the section on its own: the user-defaults copy with its own flush, then the file.
    virtual bool doSave(bool force);
    // Reads the user-defaults copy, or the file when that copy is empty or unreadable. False when what
    // exists cannot be read.
    virtual bool doLoad();
    // Reads the copy that `filesFirst` names first, or else the other one; `manifest` vouches for the file. A
    // damaged file is moved to its name plus ".bad", a damaged user-defaults copy written to the name plus
    // ".store.bad", and a copy read with repairs copied to ".bad", each with "-2" and on once the name is taken. A
    // section read from its second copy, or repaired, is marked changed, so that the next save mends both copies.
    bool doLoadCopies(bool filesFirst, const std::optional<engine::FileSet::Manifest>& manifest);
    LoadOutcome getLoadOutcome() const { return mLoadOutcome; }
    virtual std::string getFilename() const = 0;

    // Write and read every declared field; a section with more to store extends them.
    virtual void _doSave(picojson::object* object) const;
    virtual void _doLoad(picojson::object* object);

    bool isChanged() const { return mChanged; }
    void markChanged() { mChanged = true; }

    const CSavedataIDs& getUnitIDs() const { return mUnitIDs; }
    bool hasUnit(unsigned id) const { return unitIndex(id) >= 0; }
    // Position of the unit in getUnitIDs(), or -1.
    int unitIndex(unsigned id) const;

    // The stored text of the section as it is now.
    std::string makeStoredText() const;
    // For a save that has made the section durable elsewhere.
    void markSaved() { mChanged = false; }

    std::string getSaveFilePath() const;
    // The manifest of the section files, in the writable folder.
    static std::string getChecksumFilePath();
    // Writes a temporary file beside the path and renames it over the path; on any failure the old file
    // stays and the answer is false.
    static bool doSaveFile(const std::string& path, const std::string& text);
    bool doSavePreference(const std::string& key, const std::string& text);
    bool doLoadPreference(const std::string& key);
    bool doLoadFile(const std::string& path);
    // Also true when the text parses but some fields had to be repaired (see LoadOutcome::Repaired); that is
    // reported as an unreadable copy is.
    bool doLoadFromRawStr(std::string& raw);

    // Typed key operations. A load assigns only a present member of the right type and answers whether
    // it did; a number that is not a whole value from 0 to 4294967295 is not read as unsigned.
    static void saveUint(picojson::object* object, unsigned value, const std::string& key);
    static bool loadUint(const picojson::object* object, unsigned* out, const std::string& key);
    static void saveBool(picojson::object* object, bool value, const std::string& key);
    static bool loadBool(const picojson::object* object, bool* out, const std::string& key);
    // A value that is not finite is not written.
    static void saveFloat(picojson::object* object, float value, const std::string& key);
    static bool loadFloat(const picojson::object* object, float* out, const std::string& key);
    static void saveString(picojson::object* object, const std::string& value, const std::string& key);
    static bool loadString(const picojson::object* object, std::string* out, const std::string& key);
    static std::string indexKey(const std::string& key, unsigned index);
    static void saveUintIndex(picojson::object* object, unsigned value, const std::string& key, unsigned index);
    static bool loadUintIndex(const picojson::object* object, unsigned* out, const std::string& key, unsigned index);
    static void saveBoolIndex(picojson::object* object, bool value, const std::string& key, unsigned index);
    static bool loadBoolIndex(const picojson::object* object, bool* out, const std::string& key, unsigned index);
    static void saveStringIndex(picojson::object* object, const std::string& value, const std::string& key,
                                unsigned index);
    static bool loadStringIndex(const picojson::object* object, std::string* out, const std::string& key,
                                unsigned index);

    // a + b, at most 4294967295.
    static unsigned saturatingAdd(unsigned a, unsigned b);

private:
    friend class Field;

    // Keeps the damaged text beside the section's file under the first free name with this suffix.
    void keepAside(const std::string& suffix, const std::string& text) const;

    std::vector<Field*> mFields;
    CSavedataIDs mUnitIDs;
    bool mChanged = false;
    bool mRepaired = false;  // the last text decoded needed repairs
    LoadOutcome mLoadOutcome = LoadOutcome::New;
};

// The scramble of the stored text; applied twice it gives the text back.
std::string convertString(const std::string& text);

// One stored part of a section. A field registers with its section when it is constructed, so the
// section saves and loads every field it declares.
class CSavedataBase::Field {
public:
    explicit Field(CSavedataBase& section) : mSection(section) { section.mFields.push_back(this); }
    Field(const Field&) = delete;
    Field& operator=(const Field&) = delete;
    virtual ~Field() = default;

    virtual void save(picojson::object& object) const = 0;
    virtual void load(const picojson::object& object) = 0;

protected:
    CSavedataBase& mSection;
};
