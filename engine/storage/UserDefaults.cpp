/*
 * Keeps text and integer entries in memory and saves them as one file with lengths and checksums.
 * Reading or changing an entry goes through ensureLoaded, which loads the file on first use or
 * when its path has changed; setters only alter the maps and mark them dirty, and flush writes the
 * whole store through encode. Loading has three outcomes: a sound file, one with some damaged
 * entries, and an unreadable one. Damaged entries are dropped and the file is copied aside, while
 * an unreadable file must be moved away before anything is written in its place. A reload drops
 * changes that were not flushed.
 */
#include "engine/storage/UserDefaults.h"

#include <fmt/core.h>

#include <charconv>
#include <cstdio>
#include <string_view>

#include "engine/net/Identity.h"
#include "engine/storage/FileUtils.h"

namespace engine {
namespace {

// The file is a header line, then one record per entry, then a closing line with the entry count:
//   t <key length> <text length> <checksum>\n<key><text>\n
//   n <key length> <integer> <checksum>\n<key>\n
//   end <entry count>\n
// Lengths make it binary-safe; the closing line catches a file cut short; the checksum of each record (the SHA-1
// of its kind, key and value) catches damage that still reads. Files of the first form have no checksums and are
// still read.
constexpr std::string_view kHeader = "vendra3 user defaults 2\n";
// A store read in this form gains checksums at the next flush that has changes to write.
constexpr std::string_view kHeaderWithoutChecksums = "vendra3 user defaults 1\n";
constexpr std::string_view kEnd = "end ";
// A SHA-1 is 20 bytes, so 40 hex digits; decode takes exactly this many characters.
constexpr std::size_t kChecksumLength = 40;
constexpr const char* kFileName = "user-defaults.dat";
constexpr const char* kSetAsideSuffix = ".unreadable";
constexpr const char* kDamagedCopySuffix = ".damaged";

// The zero byte parts key from value, so "ab" with "c" and "a" with "bc" give different sums. The
// kind keeps the text "5" and the integer 5 apart. Any change here makes the entries of existing
// files read as damaged.
std::string recordChecksum(char kind, std::string_view key, std::string_view value) {
    std::string bytes(1, kind);
    bytes.append(key).append(1, '\0').append(value);
    return sha1Hex(bytes);
}

// Reads the format above front to back; any mismatch makes it fail.
class Reader {
public:
    explicit Reader(std::string_view bytes) : mRest(bytes) {}

    // Consumes input only on a match, so decode can try one literal after another at the same
    // place.
    bool literal(std::string_view expected) {
        if (!mRest.starts_with(expected)) return false;
        mRest.remove_prefix(expected.size());
        return true;
    }
    template <class Number>
    bool number(Number& value) {
        // from_chars skips no spaces and fails on overflow, so a 30-digit length or a minus sign
        // before an unsigned length is refused, not wrapped.
        const auto [end, error] = std::from_chars(mRest.data(), mRest.data() + mRest.size(), value);
        if (error != std::errc() || end == mRest.data()) return false;
        mRest.remove_prefix(static_cast<std::size_t>(end - mRest.data()));
        return true;
    }
    bool bytes(std::size_t count, std::string& into) {
        // Checked before taking, because substr would quietly give fewer bytes when a damaged
        // length reaches past the end.
        if (count > mRest.size()) return false;
        into.assign(mRest.substr(0, count));
        mRest.remove_prefix(count);
        return true;
    }
    bool atEnd() const { return mRest.empty(); }

private:
    std::string_view mRest;
};

}  // namespace

UserDefaults& UserDefaults::instance() {
    static UserDefaults defaults;
    return defaults;
}

// Only notes the path; the file is read at the first access.
UserDefaults::UserDefaults(const std::string& path) : mChosenPath(path) {}

// Loads at once, unlike the constructor. An empty path goes back to the default one.
void UserDefaults::setFilePath(const std::string& path) {
    mChosenPath = path;
    load();
}

const std::string& UserDefaults::filePath() const {
    if (!mChosenPath.empty()) return mChosenPath;
    // Built anew on each call, so the default follows a change of the writable folder. The
    // reference returned is to this member, whose text a later call may replace.
    mDefaultPath = FileUtils::instance().writablePath() + kFileName;
    return mDefaultPath;
}

void UserDefaults::ensureLoaded() const {
    // The default path follows the writable folder; a new folder means another store.
    if (!mLoaded || mLoadedPath != filePath()) load();
}

// Texts and integers live in separate maps, so a key set only as an integer gives an empty string
// here, just as a missing key does; hasKey looks in both.
std::string UserDefaults::getString(const std::string& key) const {
    ensureLoaded();
    const auto found = mTexts.find(key);
    return found == mTexts.end() ? std::string() : found->second;
}

void UserDefaults::setString(const std::string& key, const std::string& value) {
    ensureLoaded();
    mTexts[key] = value;
    mDirty = true;
}

std::int64_t UserDefaults::getInteger(const std::string& key, std::int64_t fallback) const {
    ensureLoaded();
    const auto found = mIntegers.find(key);
    return found == mIntegers.end() ? fallback : found->second;
}

void UserDefaults::setInteger(const std::string& key, std::int64_t value) {
    ensureLoaded();
    mIntegers[key] = value;
    mDirty = true;
}

bool UserDefaults::hasKey(const std::string& key) const {
    ensureLoaded();
    return mTexts.contains(key) || mIntegers.contains(key);
}

void UserDefaults::removeKey(const std::string& key) {
    ensureLoaded();
    // The sum runs both erasures, where || would skip the second after a hit. The |= keeps earlier
    // unsaved changes marked even when this key was absent.
    mDirty |= mTexts.erase(key) + mIntegers.erase(key) > 0;
}

// On failure mDirty stays set, so a later call tries again with the same changes. Without changes
// nothing is written, so a file with damaged entries stays as it is until the first change.
bool UserDefaults::flush() {
    ensureLoaded();
    if (!mDirty) return true;
    // Never write over a file that could not be read: it may be the only copy of the player's progress.
    if (mSetAsidePending && !setAside()) return false;
    if (!FileUtils::writeFileAtomically(filePath(), encode(mTexts, mIntegers))) return false;
    mDirty = false;
    return true;
}

const std::string& UserDefaults::setAsidePath() const {
    ensureLoaded();
    return mSetAsidePath;
}

// Counts as loaded whatever the outcome, so a bad file is not read again on each access. A path
// with no regular file gives an empty store, while a file that is there but cannot be read or
// decoded is set aside.
void UserDefaults::load() const {
    mLoaded = true;
    mLoadedPath = filePath();
    mDirty = false;
    mTexts.clear();
    mIntegers.clear();
    mSetAsidePending = false;
    mSetAsidePath.clear();
    mDamagedKeys.clear();
    mDamagedCopyPath.clear();
    const std::string& path = filePath();
    if (!FileUtils::fileExists(path)) return;
    const auto bytes = FileUtils::readFile(path);
    if (bytes && decode(*bytes, mTexts, mIntegers, &mDamagedKeys)) {
        // The next write carries only the entries that survived, so the bytes as found are kept
        // apart now.
        if (!mDamagedKeys.empty()) keepDamagedCopy(*bytes);
        return;
    }
    // decode may have filled the containers before it met the mismatch, and part of a store must
    // not pass for the whole.
    mDamagedKeys.clear();
    mTexts.clear();
    mIntegers.clear();
    // Set before the attempt: if the move fails here, flush repeats it and writes nothing until it
    // succeeds.
    mSetAsidePending = true;
    setAside();
}

bool UserDefaults::setAside() const {
    const std::string& path = filePath();
    std::string target = FileUtils::freePath(path, kSetAsideSuffix);
    // An empty target means no free name was found and is handled like a failed rename; the
    // pending mark then stays set.
    if (!target.empty() && std::rename(path.c_str(), target.c_str()) == 0) {
        fmt::print(stderr, "The store {} could not be read; it was moved to {} and an empty store is used.\n", path,
                   target);
        mSetAsidePending = false;
        mSetAsidePath = std::move(target);
        return true;
    }
    fmt::print(stderr, "The store {} could not be read nor moved aside; it will not be written.\n", path);
    return false;
}

// A failed copy is only reported: the surviving entries stay in use, and damagedCopyPath() stays
// empty.
void UserDefaults::keepDamagedCopy(const std::string& bytes) const {
    const std::string& path = filePath();
    std::string target = FileUtils::freePath(path, kDamagedCopySuffix);
    if (target.empty() || !FileUtils::writeFileAtomically(target, bytes)) {
        fmt::print(stderr, "The store {} has damaged entries and no copy of it could be kept.\n", path);
        return;
    }
    fmt::print(stderr, "The store {} has damaged entries; the file as it was is kept in {}.\n", path, target);
    mDamagedCopyPath = std::move(target);
}

bool UserDefaults::isDamaged(const std::string& key) const {
    ensureLoaded();
    return mDamagedKeys.contains(key);
}

const std::string& UserDefaults::damagedCopyPath() const {
    ensureLoaded();
    return mDamagedCopyPath;
}

// The text "Ann" under "name" becomes "t 4 3 <checksum>", then "nameAnn"; the integer -5 under
// "coins" becomes "n 5 -5 <checksum>", then "coins"; the file closes with "end 2". The maps are
// sorted, so equal stores give equal bytes.
std::string UserDefaults::encode(const std::map<std::string, std::string>& texts,
                                 const std::map<std::string, std::int64_t>& integers) {
    std::string bytes(kHeader);
    for (const auto& [key, text] : texts) {
        bytes += fmt::format("t {} {} {}\n", key.size(), text.size(), recordChecksum('t', key, text));
        bytes += key;
        bytes += text;
        bytes += '\n';
    }
    for (const auto& [key, value] : integers) {
        bytes += fmt::format("n {} {} {}\n", key.size(), value, recordChecksum('n', key, std::to_string(value)));
        bytes += key;
        bytes += '\n';
    }
    bytes += fmt::format("{}{}\n", kEnd, texts.size() + integers.size());
    return bytes;
}

// The containers must come in empty, since their sizes enter the closing check. On false they may
// hold part of the file, and the caller has to discard it. Without a damaged set, one bad checksum
// fails the whole file.
bool UserDefaults::decode(const std::string& bytes, std::map<std::string, std::string>& texts,
                          std::map<std::string, std::int64_t>& integers, std::set<std::string>* damaged) {
    Reader reader(bytes);
    const bool checked = reader.literal(kHeader);
    if (!checked && !reader.literal(kHeaderWithoutChecksums)) return false;
    // A record whose checksum does not match is counted but not kept.
    const auto sound = [&](char kind, const std::string& key, std::string_view value, const std::string& sum) {
        if (!checked || sum == recordChecksum(kind, key, value)) return true;
        if (damaged) damaged->insert(key);
        return false;
    };
    std::size_t entries = 0;
    std::string key;
    std::string sum;
    // Input that runs out matches no literal, so a file cut short ends in a false return. A key or
    // text holding "end " cannot stop the loop early, as both are taken by length.
    while (!reader.literal(kEnd)) {
        std::size_t keyLength = 0;
        if (reader.literal("t ")) {
            std::size_t textLength = 0;
            std::string text;
            if (!reader.number(keyLength) || !reader.literal(" ") || !reader.number(textLength) ||
                (checked && (!reader.literal(" ") || !reader.bytes(kChecksumLength, sum))) || !reader.literal("\n") ||
                !reader.bytes(keyLength, key) || !reader.bytes(textLength, text) || !reader.literal("\n"))
                return false;
            if (sound('t', key, text, sum)) texts[key] = std::move(text);
        } else if (reader.literal("n ")) {
            std::int64_t value = 0;
            if (!reader.number(keyLength) || !reader.literal(" ") || !reader.number(value) ||
                (checked && (!reader.literal(" ") || !reader.bytes(kChecksumLength, sum))) || !reader.literal("\n") ||
                !reader.bytes(keyLength, key) || !reader.literal("\n"))
                return false;
            // The sum covers the number as std::to_string writes it, the same form encode uses.
            if (sound('n', key, std::to_string(value), sum)) integers[key] = value;
        } else {
            return false;
        }
        ++entries;
    }
    std::size_t count = 0;
    const std::size_t lost = damaged ? damaged->size() : 0;
    // Each record must be accounted for: of 5 records with 1 damaged, the maps must hold 4, as 4 +
    // 1 = 5. A sound key repeated within one kind overwrites its earlier value, so the sum falls
    // short and the file is refused.
    return reader.number(count) && reader.literal("\n") && reader.atEnd() && count == entries &&
           texts.size() + integers.size() + lost == entries;
}

}  // namespace engine
