/*
 * Turns a section's registered fields into one line of scrambled JSON and back, and keeps that
 * line in two places, the user-defaults store and a file. Saving runs from the fields through a
 * picojson object and makeStoredText to both copies. Loading tries one copy, falls back to the
 * other, and passes the text through doLoadFromRawStr, which fills the fields and then writes them
 * out again to detect repaired values. The changed flag links the two directions: setters and
 * imperfect loads raise it, and a complete save clears it. Typed key helpers at the end do the
 * checking that the field templates rely on.
 */
#include "Classes/savedata/CSavedataBase.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>

#include "Classes/savedata/CSavedataListener.h"
#include "Classes/utility/CJsonText.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefaults.h"

namespace {

// Fixed for good: changing it makes every existing save unreadable.
constexpr std::array<unsigned char, 13> kScrambleKey = {0x17, 0x05, 0x4B, 0x1E, 0x62, 0x09, 0x33,
                                                        0x0C, 0x55, 0x13, 0x2A, 0x07, 0x71};
const std::string kSpace = " ";
// Stored text must hold no whitespace, because the file reader stops at the first whitespace
// character.
const std::string kSpaceMark = "[[space]]";
const std::string kLoadErrorUnreadable = "1";
const std::string kLoadErrorEmpty = "2";
const std::string kSetAsideSuffix = ".bad";
const std::string kStoreSetAsideSuffix = ".store.bad";
const std::string kChecksumFileName = "checksums.sum";

// The search resumes behind the inserted text, so a replacement that contains `from` is not
// expanded again. `from` must not be empty: an empty pattern matches at every position and the
// loop would not end.
std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

// Compares plain characters, so the locale plays no part and the bytes of multi-byte UTF-8
// characters never count as whitespace.
bool isWhitespace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// Skips leading whitespace and drops whatever follows the first token: "  abc\n" gives "abc", and
// text of whitespace alone gives an empty string.
std::string firstToken(const std::string& text) {
    auto begin = std::find_if_not(text.begin(), text.end(), isWhitespace);
    return std::string(begin, std::find_if(begin, text.end(), isWhitespace));
}

// The pointer refers into the object, so it is good only while that member exists. Null means that
// the key is absent.
const picojson::value* member(const picojson::object* object, const std::string& key) {
    auto found = object->find(key);
    return found == object->end() ? nullptr : &found->second;
}

}  // namespace

std::string convertString(const std::string& text) {
    std::string result = text;
    for (std::size_t i = 0; i < result.size(); ++i) {
        auto byte = static_cast<unsigned char>(result[i]);
        // The key byte depends on the position, so text must be unscrambled at exactly the length
        // and offsets it was scrambled with.
        auto mixed = static_cast<unsigned char>(byte ^ kScrambleKey[i % kScrambleKey.size()]);
        // A byte changes only if the result is visible ASCII. A leading '{' (0x7B ^ 0x17 = 0x6C)
        // becomes 'l' and returns the same way, while a leading '7' would become a space and so
        // stays '7' in both directions. Key bytes are below 0x80, so UTF-8 bytes from 0x80 up pass
        // unchanged.
        if (mixed >= 0x21 && mixed <= 0x7E) result[i] = static_cast<char>(mixed);
    }
    return result;
}

// Runs before the members of a derived section are built, so each column sizes itself from the
// final id list. unitIndex needs the order, and the duplicates must go because a position in this
// list is also the position in every column: {3, 1, 3} becomes {1, 3}.
CSavedataBase::CSavedataBase(CSavedataIDs unitIDs) : mUnitIDs(std::move(unitIDs)) {
    std::sort(mUnitIDs.begin(), mUnitIDs.end());
    mUnitIDs.erase(std::unique(mUnitIDs.begin(), mUnitIDs.end()), mUnitIDs.end());
}

// lower_bound finds the first id that is not smaller, which may be a different one, hence the
// equality test. With ids {2, 5, 9}, 5 gives 1, while 6 lands on 9 and gives -1.
int CSavedataBase::unitIndex(unsigned id) const {
    auto found = std::lower_bound(mUnitIDs.begin(), mUnitIDs.end(), id);
    return found != mUnitIDs.end() && *found == id ? static_cast<int>(found - mUnitIDs.begin()) : -1;
}

void CSavedataBase::_doSave(picojson::object* object) const {
    for (const Field* field : mFields) field->save(*object);
}

// A field whose key is absent keeps its current value, so loading into a section already in use
// does not reset it first.
void CSavedataBase::_doLoad(picojson::object* object) {
    for (Field* field : mFields) field->load(*object);
}

std::string CSavedataBase::makeStoredText() const {
    picojson::object object;
    _doSave(&object);
    // Spaces are replaced before scrambling because a raw space would not survive it: at offset 0
    // it would turn into '7' and stay '7' on the way back.
    return convertString(replaceAll(picojson::value(object).serialize(), kSpace, kSpaceMark));
}

bool CSavedataBase::doSave(bool force) {
    if (!force && !mChanged) return true;
    // Built once, so that both copies receive identical text.
    std::string text = makeStoredText();
    // The copy read first goes first: once it is durable, the file only backs it up.
    if (!doSavePreference(getFilename(), text)) return false;
    if (!doSaveFile(getSaveFilePath(), text)) return false;
    // Reached only after both writes succeeded. After a failure the flag stays set, and the next
    // unforced save writes both copies again.
    mChanged = false;
    return true;
}

bool CSavedataBase::doLoad() { return doLoadCopies(false, engine::FileSet(getChecksumFilePath()).read()); }

bool CSavedataBase::doLoadCopies(bool filesFirst, const std::optional<engine::FileSet::Manifest>& manifest) {
    enum class Copy { Missing, Read, Damaged };
    auto& store = engine::UserDefaults::instance();
    const std::string key = getFilename();
    const std::string path = getSaveFilePath();
    const auto read = [this](std::string text) {
        // Keeps the text exactly as stored, so that a repaired copy can be set aside with its
        // original values before a later save replaces it.
        const std::string stored = text;
        if (!doLoadFromRawStr(text)) return Copy::Damaged;
        if (mRepaired) keepAside(kSetAsideSuffix, stored);
        return Copy::Read;
    };
    const auto fromStore = [&] {
        // The store has kept a copy of its file as it was.
        if (store.isDamaged(key)) {
            SavedataListener().reportLoadError(kLoadErrorUnreadable);
            return Copy::Damaged;
        }
        const std::string text = store.getString(key);
        // An empty entry counts as absent, not damaged, so it is neither reported nor set aside.
        if (text.empty()) return Copy::Missing;
        const Copy copy = read(text);
        if (copy == Copy::Damaged) keepAside(kStoreSetAsideSuffix, text);
        return copy;
    };
    const auto fromFile = [&] {
        if (!engine::FileUtils::fileExists(path)) return Copy::Missing;
        const auto content = engine::FileUtils::readFile(path);
        Copy copy = Copy::Damaged;
        // Any verdict other than Damaged lets the content through, and parsing then decides
        // whether it is usable.
        if (content && engine::FileSet::check(manifest, path, *content) != engine::FileSet::Check::Damaged)
            copy = read(firstToken(*content));
        else
            SavedataListener().reportLoadError(kLoadErrorUnreadable);
        // Covers a failed read, a failed checksum and text that does not parse. Moving the file
        // keeps the next save from overwriting it; if no free name is found, it stays where it is.
        if (copy == Copy::Damaged) {
            const std::string aside = engine::FileUtils::freePath(path, kSetAsideSuffix);
            if (!aside.empty()) std::rename(path.c_str(), aside.c_str());
        }
        return copy;
    };
    // Decoding sets this flag only once a text has parsed, so without the reset a failed load
    // could carry over the result of an earlier one.
    mRepaired = false;
    const Copy first = filesFirst ? fromFile() : fromStore();
    Copy second = Copy::Missing;
    // The second copy is examined only when the first gave nothing, so damage to it goes unnoticed
    // while the first one reads.
    if (first != Copy::Read) second = filesFirst ? fromStore() : fromFile();
    if (first == Copy::Read || second == Copy::Read) {
        // Repaired takes precedence: a second copy that was read with repairs is reported as
        // Repaired, not Recovered.
        mLoadOutcome = mRepaired              ? LoadOutcome::Repaired
                       : second == Copy::Read ? LoadOutcome::Recovered
                                              : LoadOutcome::Loaded;
        if (mLoadOutcome != LoadOutcome::Loaded) markChanged();
        return true;
    }
    // One missing and one damaged copy count as Lost, since something had been saved. Only two
    // missing copies make a new section, and that is a success.
    mLoadOutcome = first == Copy::Missing && second == Copy::Missing ? LoadOutcome::New : LoadOutcome::Lost;
    return mLoadOutcome == LoadOutcome::New;
}

// Best effort: without a free name, or if the write fails, the load carries on and nothing is
// reported.
void CSavedataBase::keepAside(const std::string& suffix, const std::string& text) const {
    const std::string aside = engine::FileUtils::freePath(getSaveFilePath(), suffix);
    if (!aside.empty()) engine::FileUtils::writeFileAtomically(aside, text);
}

std::string CSavedataBase::getSaveFilePath() const {
    return engine::FileUtils::instance().writablePath() + getFilename();
}

std::string CSavedataBase::getChecksumFilePath() {
    return engine::FileUtils::instance().writablePath() + kChecksumFileName;
}

bool CSavedataBase::doSaveFile(const std::string& path, const std::string& text) {
    return engine::FileUtils::writeFileAtomically(path, text);
}

bool CSavedataBase::doSavePreference(const std::string& key, const std::string& text) {
    auto& store = engine::UserDefaults::instance();
    store.setString(key, text);
    return store.flush();
}

// Reads this one copy only. Unlike doLoadCopies it sets no load outcome, keeps nothing aside and
// does not mark the section changed; the same holds for doLoadFile, which also skips the checksum.
bool CSavedataBase::doLoadPreference(const std::string& key) {
    std::string text = engine::UserDefaults::instance().getString(key);
    return !text.empty() && doLoadFromRawStr(text);
}

bool CSavedataBase::doLoadFile(const std::string& path) {
    auto content = engine::FileUtils::readFile(path);
    if (!content) return false;
    std::string token = firstToken(*content);
    return doLoadFromRawStr(token);
}

bool CSavedataBase::doLoadFromRawStr(std::string& raw) {
    // Undoes makeStoredText in reverse order. Replacing the marks first would shift the offsets on
    // which the scramble depends.
    const std::string text = replaceAll(convertString(raw), kSpaceMark, kSpace);
    picojson::value parsed;
    std::string error = parseJsonText(parsed, text);
    // An array or a bare number is valid JSON too, but the fields can only be looked up in an
    // object.
    if (error.empty() && !parsed.is<picojson::object>()) error = "not an object";
    if (!error.empty()) {
        SavedataListener().reportLoadError(raw.empty() ? kLoadErrorEmpty : kLoadErrorUnreadable);
        return false;
    }
    const picojson::object& stored = parsed.get<picojson::object>();
    // No field is touched before this point, so a text that fails to parse leaves the section as
    // it was for the next copy.
    _doLoad(&parsed.get<picojson::object>());
    // A member that the section now writes differently was of the wrong type or out of range, and was read as
    // its default or its nearest allowed value.
    picojson::object now;
    _doSave(&now);
    // For example, a stored "lv_3" of 99 in a field with maximum 50 is loaded and written back as
    // 50, and the difference marks a repair. Keys present on one side only are ignored, so adding
    // or dropping a field does not count as one.
    mRepaired = std::any_of(now.begin(), now.end(), [&](const auto& member) {
        const auto found = stored.find(member.first);
        return found != stored.end() && !(found->second == member.second);
    });
    if (mRepaired) SavedataListener().reportLoadError(kLoadErrorUnreadable);
    return true;
}

void CSavedataBase::saveUint(picojson::object* object, unsigned value, const std::string& key) {
    (*object)[key] = picojson::value(static_cast<double>(value));
}

bool CSavedataBase::loadUint(const picojson::object* object, unsigned* out, const std::string& key) {
    const picojson::value* value = member(object, key);
    if (!value || !value->is<double>()) return false;
    // The fraction is dropped before the range test: 7.9 reads as 7 and -0.5 as 0, while -1 is
    // refused.
    double number = std::trunc(value->get<double>());
    // Written as a negated condition so that NaN fails it as well. The test must precede the cast,
    // because converting an out-of-range double to unsigned is undefined.
    if (!(number >= 0.0 && number <= static_cast<double>(kNoLimit))) return false;
    *out = static_cast<unsigned>(number);
    return true;
}

void CSavedataBase::saveBool(picojson::object* object, bool value, const std::string& key) {
    (*object)[key] = picojson::value(value);
}

bool CSavedataBase::loadBool(const picojson::object* object, bool* out, const std::string& key) {
    const picojson::value* value = member(object, key);
    // The type must match exactly: a stored 1 is not taken as true, and `out` keeps its value.
    if (!value || !value->is<bool>()) return false;
    *out = value->get<bool>();
    return true;
}

void CSavedataBase::saveFloat(picojson::object* object, float value, const std::string& key) {
    // JSON has no form for NaN or infinity. The key is left out instead, so a later load keeps the
    // value the field already has.
    if (std::isfinite(value)) (*object)[key] = picojson::value(static_cast<double>(value));
}

bool CSavedataBase::loadFloat(const picojson::object* object, float* out, const std::string& key) {
    const picojson::value* value = member(object, key);
    if (!value || !value->is<double>()) return false;
    double number = value->get<double>();
    // Refuses NaN and doubles too large for a float before narrowing. Negative numbers pass here;
    // the float field raises them to 0 itself.
    if (!(std::fabs(number) <= std::numeric_limits<float>::max())) return false;
    *out = static_cast<float>(number);
    return true;
}

void CSavedataBase::saveString(picojson::object* object, const std::string& value, const std::string& key) {
    (*object)[key] = picojson::value(value);
}

bool CSavedataBase::loadString(const picojson::object* object, std::string* out, const std::string& key) {
    const picojson::value* value = member(object, key);
    if (!value || !value->is<std::string>()) return false;
    *out = value->get<std::string>();
    return true;
}

// Part of the stored format: ("jt", 12) gives "jt_12". Columns pass the unit id, not its position,
// so records keep their keys when units are added. Nested calls build two-part keys such as
// "key_2_7".
std::string CSavedataBase::indexKey(const std::string& key, unsigned index) {
    return key + "_" + std::to_string(index);
}

void CSavedataBase::saveUintIndex(picojson::object* object, unsigned value, const std::string& key, unsigned index) {
    saveUint(object, value, indexKey(key, index));
}

bool CSavedataBase::loadUintIndex(const picojson::object* object, unsigned* out, const std::string& key,
                                  unsigned index) {
    return loadUint(object, out, indexKey(key, index));
}

void CSavedataBase::saveBoolIndex(picojson::object* object, bool value, const std::string& key, unsigned index) {
    saveBool(object, value, indexKey(key, index));
}

bool CSavedataBase::loadBoolIndex(const picojson::object* object, bool* out, const std::string& key, unsigned index) {
    return loadBool(object, out, indexKey(key, index));
}

void CSavedataBase::saveStringIndex(picojson::object* object, const std::string& value, const std::string& key,
                                    unsigned index) {
    saveString(object, value, indexKey(key, index));
}

bool CSavedataBase::loadStringIndex(const picojson::object* object, std::string* out, const std::string& key,
                                    unsigned index) {
    return loadString(object, out, indexKey(key, index));
}

// Compares against the room left, because a + b could already have wrapped. With a = 4294967290
// and b = 10 only 5 are left, so the result is kNoLimit, not 4.
unsigned CSavedataBase::saturatingAdd(unsigned a, unsigned b) { return b > kNoLimit - a ? kNoLimit : a + b; }
