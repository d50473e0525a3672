#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine {

// Files of the game: the read-only asset folders and the writable folder for saves.
class FileUtils {
public:
    static FileUtils& instance();

    // The writable folder, always ending with '/', created when missing. By default
    // $XDG_DATA_HOME/vendra3/ (or ~/.local/share/vendra3/).
    const std::string& writablePath() const;
    void setWritablePath(const std::string& folder);

    // Asset lookup: a bare name ("food_101.png") is searched in the asset folders (see the asset layout
    // in docs/architecture.md). Answers the full path, or nothing, quietly.
    void setAssetRoot(const std::string& folder);
    const std::string& assetRoot() const;
    std::optional<std::string> findAsset(const std::string& name) const;
    bool assetExists(const std::string& name) const;

    static bool fileExists(const std::string& path);
    static std::optional<std::string> readFile(const std::string& path);  // binary
    // Writes durably and atomically: temporary file in the same folder, fsync, rename, fsync of the folder.
    static bool writeFileAtomically(const std::string& path, const std::string& bytes);
};

}  // namespace engine
