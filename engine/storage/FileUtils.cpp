/*
 * Finds and reads game assets, keeps the writable save folder and replaces files so that a crash
 * should leave either the old bytes or the new ones. A save goes through writeFilesAtomically:
 * writeFileDurably fills a temporary file, a rename puts it over the target, and syncFolder makes
 * the rename last. The crash guarantee rests on that order. Asset names go through locateAsset,
 * which tries folders and density variants under assetRoot. The writable path and the asset root
 * are worked out on first use and then kept in the object, while the plain file operations are
 * static and share no state.
 */
#include "engine/storage/FileUtils.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <filesystem>

namespace engine {
namespace {

constexpr const char* kGameFolder = "vendra3/";
constexpr const char* kLockFileName = ".instance.lock";
constexpr const char* kTemporarySuffix = ".tmp";
// Searched in this order; the first folder holding any variant wins. The empty entry is the asset
// root itself, so a name that already carries a folder, such as "images/wagon.png", is found
// there.
constexpr std::array<const char*, 8> kAssetFolders = {"",       "images/",  "atlases/", "fonts/",
                                                      "music/", "effects/", "layouts/", "particles/"};
constexpr mode_t kFileMode = 0644;

std::string withTrailingSlash(std::string folder) {
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}

// The link names the running program, so assets are found whatever the working directory:
// /opt/game/bin/play gives /opt/game/assets/. When the link cannot be read, the path is relative
// to the working directory.
std::string programAssetRoot() {
    std::error_code error;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return "assets/";
    return withTrailingSlash((program.parent_path().parent_path() / "assets").string());
}

// Retries a call that an arriving signal interrupted.
template <class Call>
auto retrying(Call call) {
    decltype(call()) result;
    do {
        result = call();
    } while (result < 0 && errno == EINTR);
    return result;
}

// write() may take fewer bytes than asked, so the loop goes on from the count reached: when 4 of
// 10 bytes are taken, the next call starts at offset 4 and asks for 6.
bool writeAll(int descriptor, const std::string& bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t count =
            retrying([&] { return ::write(descriptor, bytes.data() + written, bytes.size() - written); });
        // A count of 0 fails too, since going on without progress could loop forever.
        if (count <= 0) return false;
        written += static_cast<std::size_t>(count);
    }
    return true;
}

}  // namespace

// An fsync of a file need not flush the folder entry that names it, so the folder is synced
// through its own descriptor. An empty folder means the current one, because parent_path() of a
// bare name like "a.dat" is empty.
bool FileUtils::syncFolder(const std::string& folder) {
    const int descriptor =
        retrying([&] { return ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
    if (descriptor < 0) return false;
    const bool synced = ::fsync(descriptor) == 0;
    ::close(descriptor);
    return synced;
}

std::string FileUtils::freePath(const std::string& path, const std::string& suffix) {
    constexpr int kMaxNames = 1000;
    for (int attempt = 1; attempt <= kMaxNames; ++attempt) {
        std::string target = path + suffix;
        if (attempt > 1) target += "-" + std::to_string(attempt);
        struct stat status {};
        // lstat sees a dangling link as a taken name, where stat would follow it and report
        // ENOENT. Other errors count as taken too, so only a name known to be absent is returned.
        if (::lstat(target.c_str(), &status) != 0 && errno == ENOENT) return target;
    }
    return "";
}

bool FileUtils::writeFileDurably(const std::string& path, const std::string& bytes) {
    const int descriptor =
        retrying([&] { return ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, kFileMode); });
    if (descriptor < 0) return false;
    // The bytes must be on disk before the caller renames the file, or a crash could leave the
    // final name on incomplete content. close() runs whatever the result here, and its failure
    // counts as well, because a late write error can surface there.
    const bool written = writeAll(descriptor, bytes) && ::fsync(descriptor) == 0;
    const bool closed = ::close(descriptor) == 0;
    if (written && closed) return true;
    ::unlink(path.c_str());
    return false;
}

// flock belongs to the open file, not to the process, so a second FolderLock in the same process
// also gets Busy. The lock this object already holds is released first, so it cannot block itself,
// and a failure leaves it holding nothing. The lock file stays on disk after release; its presence
// alone does not mean the folder is locked.
FolderLock::Result FolderLock::acquire(const std::string& folder) {
    release();
    const std::string path = withTrailingSlash(folder) + kLockFileName;
    // O_CLOEXEC keeps a program started from this one from inheriting the descriptor, and with it
    // the lock.
    const int descriptor = retrying([&] { return ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, kFileMode); });
    if (descriptor < 0) return Result::Unwritable;
    if (retrying([&] { return ::flock(descriptor, LOCK_EX | LOCK_NB); }) != 0) {
        // errno is read before close(), which may change it.
        const bool busy = errno == EWOULDBLOCK;
        ::close(descriptor);
        return busy ? Result::Busy : Result::Unwritable;
    }
    mDescriptor = descriptor;
    return Result::Acquired;
}

void FolderLock::release() {
    if (mDescriptor < 0) return;
    ::close(mDescriptor);  // closing the last descriptor drops the lock
    // Makes a second call, such as the destructor's after an explicit release, do nothing instead
    // of closing a number that may by then belong to another file.
    mDescriptor = -1;
}

FileUtils& FileUtils::instance() {
    static FileUtils utils;
    return utils;
}

std::string FileUtils::defaultWritablePath() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is to be ignored, as the desktop's folder rules say.
    if (dataHome && dataHome[0] == '/') return withTrailingSlash(dataHome) + kGameFolder;
    const char* home = std::getenv("HOME");
    return withTrailingSlash(home && home[0] ? home : "/tmp") + ".local/share/" + kGameFolder;
}

// createWritableFolder stores the path even when the folder cannot be made, so creation is tried
// once and not on each call.
const std::string& FileUtils::writablePath() const {
    if (mWritablePath.empty()) createWritableFolder(defaultWritablePath());
    return mWritablePath;
}

void FileUtils::setWritablePath(const std::string& folder) { createWritableFolder(withTrailingSlash(folder)); }

void FileUtils::createWritableFolder(const std::string& folder) const {
    namespace fs = std::filesystem;
    mWritablePath = folder;
    // A folder that cannot be made shows as a failed write later. Each one made is synced into its parent, so that
    // a crash soon after cannot take the folder, and the saves in it, away again.
    std::vector<fs::path> missing;
    std::error_code failed;
    // Climbs from the deepest folder to the first that exists. With only /data present,
    // "/data/x/y/" gathers /data/x/y and then /data/x. The ending slash matters: parent_path()
    // strips just that, not the last folder.
    for (fs::path path = fs::path(mWritablePath).parent_path(); !path.empty() && !fs::exists(path, failed);
         path = path.parent_path()) {
        missing.push_back(path);
        // The root is its own parent, so the climb would not end there by itself.
        if (path == path.parent_path()) break;
    }
    // The list runs deepest first and is walked backwards, as a folder can only be made inside an
    // existing parent.
    for (auto made = missing.rbegin(); made != missing.rend(); ++made) {
        if (!fs::create_directory(*made, failed)) break;
        syncFolder(made->parent_path().string());
    }
}

// writablePath() makes the folder first; acquire() creates only the lock file.
FolderLock::Result FileUtils::acquireSaveFolderLock() { return mSaveFolderLock.acquire(writablePath()); }

void FileUtils::setAssetRoot(const std::string& folder) { mAssetRoot = withTrailingSlash(folder); }

const std::string& FileUtils::assetRoot() const {
    if (mAssetRoot.empty()) mAssetRoot = programAssetRoot();
    return mAssetRoot;
}

// Folder order comes before density: any variant in an earlier folder wins over a better match in
// a later one. An absolute name is checked as it stands, with neither folders nor variants tried.
std::optional<AssetFile> FileUtils::locateAsset(const std::string& name, int mostDensity) const {
    if (name.empty()) return std::nullopt;
    if (name.front() == '/') {
        if (fileExists(name)) return AssetFile{name};
        return std::nullopt;
    }
    const std::size_t dot = name.rfind('.');
    const std::size_t slash = name.rfind('/');
    // A dot counts only after the last slash: "v1.2/wagon" has no extension, so its denser variant
    // is "v1.2/wagon@2x".
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    const std::string stem = hasExtension ? name.substr(0, dot) : name;
    const std::string extension = hasExtension ? name.substr(dot) : std::string();
    for (const char* folder : kAssetFolders) {
        const std::string base = assetRoot() + folder;
        std::optional<AssetFile> denser;  // the least dense variant found above mostDensity
        // Goes from dense to sparse, so the first hit at or below mostDensity is the densest
        // allowed. With mostDensity 2 and only variants 4 and 3 present, denser becomes 4, then 3,
        // and 3 is returned.
        for (int density = kMaxDensity; density >= 1; --density) {
            std::string variant = base;
            if (density == 1)
                variant.append(name);
            else
                variant.append(stem).append("@").append(std::to_string(density)).append("x").append(extension);
            if (!fileExists(variant)) continue;
            if (density <= mostDensity) return AssetFile{std::move(variant), density};
            denser = AssetFile{std::move(variant), density};
        }
        if (denser) return denser;
    }
    return std::nullopt;
}

std::optional<std::string> FileUtils::findAsset(const std::string& name) const {
    auto found = locateAsset(name);
    if (!found) return std::nullopt;
    return std::move(found->path);
}

bool FileUtils::assetExists(const std::string& name) const { return locateAsset(name).has_value(); }

bool FileUtils::fileExists(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

// An empty file gives an empty string and an error gives nothing, so callers can tell them apart.
// A read that fails midway drops the part already gathered.
std::optional<std::string> FileUtils::readFile(const std::string& path) {
    const int descriptor = retrying([&] { return ::open(path.c_str(), O_RDONLY | O_CLOEXEC); });
    if (descriptor < 0) return std::nullopt;
    std::string bytes;
    std::array<char, 1 << 16> buffer;
    while (true) {
        const ssize_t count = retrying([&] { return ::read(descriptor, buffer.data(), buffer.size()); });
        if (count < 0) {
            ::close(descriptor);
            return std::nullopt;
        }
        if (count == 0) break;
        bytes.append(buffer.data(), static_cast<std::size_t>(count));
    }
    ::close(descriptor);
    return bytes;
}

bool FileUtils::writeFileAtomically(const std::string& path, const std::string& bytes) {
    return writeFilesAtomically({{path, bytes}}).empty();
}

std::vector<std::string> FileUtils::writeFilesAtomically(
    const std::vector<std::pair<std::string, std::string>>& files) {
    std::vector<std::string> failed;
    std::vector<std::string> folders;
    for (const auto& [path, bytes] : files) {
        // The temporary file lies beside its target because rename() cannot cross file systems.
        // Each file is replaced on its own: one failure neither stops nor undoes the others.
        const std::string temporary = path + kTemporarySuffix;
        if (!writeFileDurably(temporary, bytes)) {
            failed.push_back(path);
            continue;
        }
        if (::rename(temporary.c_str(), path.c_str()) != 0) {
            ::unlink(temporary.c_str());
            failed.push_back(path);
            continue;
        }
        std::string folder = std::filesystem::path(path).parent_path().string();
        if (std::find(folders.begin(), folders.end(), folder) == folders.end()) folders.push_back(std::move(folder));
    }
    // Without this the renames themselves may be lost in a crash, bringing back the old files. One sync of a
    // folder makes every rename into it durable.
    for (const std::string& folder : folders) {
        // The renames into this folder took place but might not survive a crash, so its files are
        // reported as failed, skipping paths already listed.
        if (syncFolder(folder)) continue;
        for (const auto& [path, bytes] : files) {
            const bool inFolder = std::filesystem::path(path).parent_path().string() == folder;
            if (inFolder && std::find(failed.begin(), failed.end(), path) == failed.end()) failed.push_back(path);
        }
    }
    return failed;
}

}  // namespace engine
