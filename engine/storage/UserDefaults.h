#pragma once

#include <cstdint>
#include <string>

namespace engine {

// A small persistent key-value store. Texts are kept byte for byte (any byte, quotes, backslashes,
// bytes above 0x7F); integers are kept apart from texts. Changes live in memory until flush(), which
// replaces the store's file atomically, so several writes share one flush and a crash leaves either the
// old file or the new one. A store file that cannot be read is set aside (renamed) and an empty store
// is used in its place.
class UserDefaults {
public:
    static UserDefaults& instance();

    // Where the store lives; by default "<writable path>user-defaults.xml". Setting it reloads.
    void setFilePath(const std::string& path);
    const std::string& filePath() const;

    std::string getString(const std::string& key) const;  // empty when absent
    void setString(const std::string& key, const std::string& value);
    std::int64_t getInteger(const std::string& key, std::int64_t fallback = 0) const;
    void setInteger(const std::string& key, std::int64_t value);
    bool hasKey(const std::string& key) const;

    // Writes the whole store durably (temporary file, fsync, rename, fsync of the folder).
    // Answers false, leaving the old file whole, when any step fails.
    bool flush();
};

}  // namespace engine
