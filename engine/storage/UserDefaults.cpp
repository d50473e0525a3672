#include "engine/storage/UserDefaults.h"

#include <fmt/core.h>

#include <charconv>
#include <cstdio>
#include <string_view>

#include "engine/storage/FileUtils.h"

namespace engine {
namespace {

// The file is a header line, then one record per entry, then a closing line with the entry count:
//   t <key length> <text length>\n<key><text>\n
//   n <key length> <integer>\n<key>\n
//   end <entry count>\n
// Lengths make it binary-safe; the closing line catches a file cut short.
constexpr std::string_view kHeader = "vendra3 user defaults 1\n";
constexpr std::string_view kEnd = "end ";
constexpr const char* kFileName = "user-defaults.dat";
constexpr const char* kSetAsideSuffix = ".unreadable";
constexpr int kMaxSetAsideNames = 1000;

// Reads the format above front to back; any mismatch makes it fail.
class Reader {
public:
    explicit Reader(std::string_view bytes) : mRest(bytes) {}

    bool literal(std::string_view expected) {
        if (!mRest.starts_with(expected)) return false;
        mRest.remove_prefix(expected.size());
        return true;
    }
    template <class Number>
    bool number(Number& value) {
        const auto [end, error] = std::from_chars(mRest.data(), mRest.data() + mRest.size(), value);
        if (error != std::errc() || end == mRest.data()) return false;
        mRest.remove_prefix(static_cast<std::size_t>(end - mRest.data()));
        return true;
    }
    bool bytes(std::size_t count, std::string& into) {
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

UserDefaults::UserDefaults(const std::string& path) : mChosenPath(path) {}

void UserDefaults::setFilePath(const std::string& path) {
    mChosenPath = path;
    load();
}

const std::string& UserDefaults::filePath() const {
    if (!mChosenPath.empty()) return mChosenPath;
    mDefaultPath = FileUtils::instance().writablePath() + kFileName;
    return mDefaultPath;
}

void UserDefaults::ensureLoaded() const {
    // The default path follows the writable folder; a new folder means another store.
    if (!mLoaded || mLoadedPath != filePath()) load();
}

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
    mDirty |= mTexts.erase(key) + mIntegers.erase(key) > 0;
}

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

void UserDefaults::load() const {
    mLoaded = true;
    mLoadedPath = filePath();
    mDirty = false;
    mTexts.clear();
    mIntegers.clear();
    mSetAsidePending = false;
    mSetAsidePath.clear();
    const std::string& path = filePath();
    if (!FileUtils::fileExists(path)) return;
    const auto bytes = FileUtils::readFile(path);
    if (bytes && decode(*bytes, mTexts, mIntegers)) return;
    mTexts.clear();
    mIntegers.clear();
    mSetAsidePending = true;
    setAside();
}

bool UserDefaults::setAside() const {
    const std::string& path = filePath();
    for (int attempt = 1; attempt <= kMaxSetAsideNames; ++attempt) {
        std::string target = path + kSetAsideSuffix;
        if (attempt > 1) target += "-" + std::to_string(attempt);
        if (FileUtils::fileExists(target)) continue;
        if (std::rename(path.c_str(), target.c_str()) != 0) break;
        fmt::print(stderr, "The store {} could not be read; it was moved to {} and an empty store is used.\n", path,
                   target);
        mSetAsidePending = false;
        mSetAsidePath = std::move(target);
        return true;
    }
    fmt::print(stderr, "The store {} could not be read nor moved aside; it will not be written.\n", path);
    return false;
}

std::string UserDefaults::encode(const std::map<std::string, std::string>& texts,
                                 const std::map<std::string, std::int64_t>& integers) {
    std::string bytes(kHeader);
    for (const auto& [key, text] : texts) {
        bytes += fmt::format("t {} {}\n", key.size(), text.size());
        bytes += key;
        bytes += text;
        bytes += '\n';
    }
    for (const auto& [key, value] : integers) {
        bytes += fmt::format("n {} {}\n", key.size(), value);
        bytes += key;
        bytes += '\n';
    }
    bytes += fmt::format("{}{}\n", kEnd, texts.size() + integers.size());
    return bytes;
}

bool UserDefaults::decode(const std::string& bytes, std::map<std::string, std::string>& texts,
                          std::map<std::string, std::int64_t>& integers) {
    Reader reader(bytes);
    if (!reader.literal(kHeader)) return false;
    std::size_t entries = 0;
    std::string key;
    while (!reader.literal(kEnd)) {
        std::size_t keyLength = 0;
        if (reader.literal("t ")) {
            std::size_t textLength = 0;
            std::string text;
            if (!reader.number(keyLength) || !reader.literal(" ") || !reader.number(textLength) ||
                !reader.literal("\n") || !reader.bytes(keyLength, key) || !reader.bytes(textLength, text) ||
                !reader.literal("\n"))
                return false;
            texts[key] = std::move(text);
        } else if (reader.literal("n ")) {
            std::int64_t value = 0;
            if (!reader.number(keyLength) || !reader.literal(" ") || !reader.number(value) || !reader.literal("\n") ||
                !reader.bytes(keyLength, key) || !reader.literal("\n"))
                return false;
            integers[key] = value;
        } else {
            return false;
        }
        ++entries;
    }
    std::size_t count = 0;
    return reader.number(count) && reader.literal("\n") && reader.atEnd() && count == entries &&
           texts.size() + integers.size() == entries;
}

}  // namespace engine
