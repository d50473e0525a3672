#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// A found asset: its full path and the pixel density its name carries ("wagon@2x.png" has 2).
struct AssetFile {
    std::string path;
    int density = 1;
};

// Holds an exclusive lock on a folder for as long as it lives, so that two copies of the game never
// share one save folder. The lock goes with the process, also when it is killed.
class FolderLock {
public:
    FolderLock() = default;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock() { release(); }

    enum class Result { Acquired, Busy, Unwritable };

    // Busy when another holder (this process or another) has the folder; Unwritable when the lock file can be
    // neither made nor opened there (a folder that is missing, read-only or not a folder at all).
    Result acquire(const std::string& folder);
    void release();
    bool held() const { return mDescriptor >= 0; }

private:
    int mDescriptor = -1;
};

// Files of the game: the read-only asset folders and the writable folder for saves.
class FileUtils {
public:
    static FileUtils& instance();

    // The writable folder, always ending with '/', created when missing (durably: each folder made is synced into
    // its parent). By default $XDG_DATA_HOME/vendra3/ (or ~/.local/share/vendra3/).
    const std::string& writablePath() const;
    void setWritablePath(const std::string& folder);
    static std::string defaultWritablePath();

    // Takes the single-instance lock of the writable folder.
    FolderLock::Result acquireSaveFolderLock();

    // Asset lookup: a bare name ("food_101.png") is searched in the asset folders (see the asset layout
    // in docs/architecture.md). Answers the full path, or nothing, quietly. The asset root defaults to
    // the "assets" folder beside the program's own folder.
    void setAssetRoot(const std::string& folder);
    const std::string& assetRoot() const;
    std::optional<std::string> findAsset(const std::string& name) const;
    // As findAsset, with the density of the variant found: of "name@Nx.ext" variants (and "name.ext" at 1) the
    // densest at or below mostDensity wins, or the least dense when all are denser.
    static constexpr int kMaxDensity = 4;
    std::optional<AssetFile> locateAsset(const std::string& name, int mostDensity = kMaxDensity) const;
    bool assetExists(const std::string& name) const;

    static bool fileExists(const std::string& path);
    static std::optional<std::string> readFile(const std::string& path);  // binary
    // Writes durably and atomically: temporary file in the same folder, fsync, rename, fsync of the folder.
    // On failure the old file is left whole and the temporary file is removed. One writer per path at a time.
    static bool writeFileAtomically(const std::string& path, const std::string& bytes);
    // The same for several files, with one sync for each folder they share. Answers the paths not written.
    static std::vector<std::string> writeFilesAtomically(const std::vector<std::pair<std::string, std::string>>& files);
    // Creates or truncates a temporary file and writes it with an fsync; on failure it is removed.
    static bool writeFileDurably(const std::string& path, const std::string& bytes);
    // The first of `path` + `suffix`, then with "-2", "-3" and on, that names nothing yet; empty when a thousand
    // are taken. Where a damaged file is kept without covering one kept before.
    static std::string freePath(const std::string& path, const std::string& suffix);
    // Makes the creations, renames and removals in the folder durable.
    static bool syncFolder(const std::string& folder);

private:
    void createWritableFolder(const std::string& folder) const;

    mutable std::string mWritablePath;
    mutable std::string mAssetRoot;
    FolderLock mSaveFolderLock;
};

}  // namespace engine
