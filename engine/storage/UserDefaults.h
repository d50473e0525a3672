#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>

namespace engine {

// A small persistent key-value store. Texts are kept byte for byte (any byte, quotes, backslashes,
// bytes above 0x7F); integers are kept apart from texts. Changes live in memory until flush(), which
// replaces the store's file atomically, so several writes share one flush and a crash leaves either the
// old file or the new one. A store file that cannot be read is set aside (renamed) and an empty store
// is used in its place. Each entry carries a checksum: an entry that fails it reads as absent and is
// named by isDamaged(), and the file as it was is copied aside first. Used from the main thread only.
class UserDefaults {
public:
    static UserDefaults& instance();

    UserDefaults() = default;  // at the default path
    explicit UserDefaults(const std::string& path);

    // Where the store lives; by default "<writable path>user-defaults.dat", following changes of the writable
    // path. Setting it, or a change of the writable path under the default, loads that store in place of
    // this one; changes not yet flushed are dropped.
    void setFilePath(const std::string& path);
    const std::string& filePath() const;

    std::string getString(const std::string& key) const;  // empty when absent
    void setString(const std::string& key, const std::string& value);
    std::int64_t getInteger(const std::string& key, std::int64_t fallback = 0) const;
    void setInteger(const std::string& key, std::int64_t value);
    bool hasKey(const std::string& key) const;
    void removeKey(const std::string& key);  // the text and the integer of that key

    // Writes the whole store durably (temporary file, fsync, rename, fsync of the folder).
    // Answers false, leaving the old file whole, when any step fails; the changes stay for the next flush.
    bool flush();

    // Where an unreadable store file was moved on the last load; empty when none was.
    const std::string& setAsidePath() const;
    // Whether the last load found the entry of this key damaged (it reads as absent).
    bool isDamaged(const std::string& key) const;
    // Where the last load kept the file that had damaged entries; empty when it had none.
    const std::string& damagedCopyPath() const;

    // The file's contents for a set of entries, and back. Reading answers false on any malformed byte; an entry
    // that fails its checksum is left out and its key put in `damaged`, or, without `damaged`, fails the read.
    static std::string encode(const std::map<std::string, std::string>& texts,
                              const std::map<std::string, std::int64_t>& integers);
    static bool decode(const std::string& bytes, std::map<std::string, std::string>& texts,
                       std::map<std::string, std::int64_t>& integers, std::set<std::string>* damaged = nullptr);

private:
    void ensureLoaded() const;
    void load() const;
    bool setAside() const;
    void keepDamagedCopy(const std::string& bytes) const;

    std::string mChosenPath;  // empty for the default
    mutable std::string mDefaultPath;
    mutable std::string mLoadedPath;
    mutable bool mLoaded = false;
    mutable bool mSetAsidePending = false;  // an unreadable file is still in the way
    mutable std::string mSetAsidePath;
    mutable std::set<std::string> mDamagedKeys;
    mutable std::string mDamagedCopyPath;
    mutable std::map<std::string, std::string> mTexts;
    mutable std::map<std::string, std::int64_t> mIntegers;
    mutable bool mDirty = false;
};

}  // namespace engine
