#pragma once

#include <picojson.h>

#include <string>
#include <vector>

#include "engine/core/Ref.h"

// Ids of the master-data rows that a section keeps one record for, ascending.
using CSavedataIDs = std::vector<unsigned>;

// The base of every save-data section: the changed flag, the fields that the section declares, the
// stored text (compact JSON, spaces written as "[[space]]", then scrambled) and its two copies, one in
// the user-defaults store, which is read first, and one file in the writable folder.
class CSavedataBase : public engine::Object {
public:
    static constexpr unsigned kNoLimit = 4294967295u;

    class Field;

    CSavedataBase() = default;
    // A unit-keyed section: one record for each of these ids, and no other.
    explicit CSavedataBase(CSavedataIDs unitIDs);

    // Writes the section on its own: the user-defaults copy with its own flush, then the file.
    virtual bool doSave(bool force);
    // Reads the user-defaults copy, or the file when that copy is empty or unreadable. False when what
    // exists cannot be read; a file that cannot be read is set aside under its name plus ".bad".
    virtual bool doLoad();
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
    // Writes a temporary file beside the path and renames it over the path; on any failure the old file
    // stays and the answer is false.
    static bool doSaveFile(const std::string& path, const std::string& text);
    bool doSavePreference(const std::string& key, const std::string& text);
    bool doLoadPreference(const std::string& key);
    bool doLoadFile(const std::string& path);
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

    std::vector<Field*> mFields;
    CSavedataIDs mUnitIDs;
    bool mChanged = false;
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
