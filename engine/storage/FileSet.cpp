/*
 * Keeps a group of files consistent through a checksummed text manifest. A commit goes through
 * temporary files, the manifest and renames, in that order, and recover repeats the renames that a
 * stopped commit still owes. Both sides depend on the same temporary suffix and on file names
 * without their folder as keys. A manifest that does not decode exactly counts as absent, so check
 * then answers Unknown.
 */
#include "engine/storage/FileSet.h"

#include <fmt/core.h>

#include <cstdio>
#include <filesystem>
#include <sstream>

#include "engine/net/Identity.h"
#include "engine/storage/FileUtils.h"

namespace engine {
namespace {

// The manifest: a header line, the serial, one line "<checksum> <name>" per file, and a closing line with the
// checksum of everything before it.
//   vendra3 file set 1
//   serial 42
//   3f2a... user.dat
//   end 9b1c...
const std::string kHeader = "vendra3 file set 1";
const std::string kSerial = "serial ";
const std::string kEnd = "end ";
const std::string kTemporarySuffix = ".tmp";

std::string nameOf(const std::string& path) { return std::filesystem::path(path).filename().string(); }

std::string encode(const FileSet::Manifest& manifest) {
    std::string body = fmt::format("{}\n{}{}\n", kHeader, kSerial, manifest.serial);
    for (const auto& [name, sum] : manifest.checksums) body += fmt::format("{} {}\n", sum, name);
    // The sum covers the body with its last newline, and decode has to cut the text at the same
    // place.
    return body + fmt::format("{}{}\n", kEnd, FileSet::checksum(body));
}

std::optional<FileSet::Manifest> decode(const std::string& bytes) {
    // Searches from the back, since the closing line is the last one; the newline in the pattern
    // ties the match to the start of a line.
    const std::size_t endAt = bytes.rfind("\n" + kEnd);
    if (endAt == std::string::npos) return std::nullopt;
    const std::string body = bytes.substr(0, endAt + 1);
    // Compares the whole rest of the text, so a cut-off ending or extra bytes after the closing
    // line are refused as well as a wrong sum.
    if (bytes.substr(endAt + 1) != fmt::format("{}{}\n", kEnd, FileSet::checksum(body))) return std::nullopt;
    std::istringstream lines(body);
    std::string line;
    if (!std::getline(lines, line) || line != kHeader) return std::nullopt;
    if (!std::getline(lines, line) || line.rfind(kSerial, 0) != 0) return std::nullopt;
    FileSet::Manifest manifest;
    try {
        // stoull throws when there are no digits or the number is too large; both make the
        // manifest unreadable.
        manifest.serial = std::stoull(line.substr(kSerial.size()));
    } catch (const std::exception&) {
        return std::nullopt;
    }
    while (std::getline(lines, line)) {
        // Splits at the first space only, so a file name may itself contain spaces: "3f2a my
        // save.dat" gives the name "my save.dat".
        const std::size_t space = line.find(' ');
        if (space == std::string::npos || space + 1 >= line.size()) return std::nullopt;
        manifest.checksums[line.substr(space + 1)] = line.substr(0, space);
    }
    return manifest;
}

bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

FileSet::FileSet(std::string manifestPath) : mManifestPath(std::move(manifestPath)) {}

std::string FileSet::folder() const { return std::filesystem::path(mManifestPath).parent_path().string(); }

std::string FileSet::checksum(const std::string& bytes) { return sha1Hex(bytes); }

std::string FileSet::temporaryPath(const std::string& path) { return path + kTemporarySuffix; }

std::optional<FileSet::Manifest> FileSet::read() const {
    if (!FileUtils::fileExists(mManifestPath)) return std::nullopt;
    const auto bytes = FileUtils::readFile(mManifestPath);
    return bytes ? decode(*bytes) : std::nullopt;
}

FileSet::Check FileSet::check(const std::optional<Manifest>& manifest, const std::string& path,
                              const std::string& bytes) {
    if (!manifest) return Check::Unknown;
    const auto found = manifest->checksums.find(nameOf(path));
    if (found == manifest->checksums.end()) return Check::Unknown;
    return found->second == checksum(bytes) ? Check::Sound : Check::Damaged;
}

bool FileSet::commit(const std::vector<std::pair<std::string, std::string>>& files, std::uint64_t serial) const {
    // An empty commit succeeds without touching the manifest, so the serial on disk stays as it
    // was.
    if (files.empty()) return true;
    // Starts from the manifest on disk so that files left out of this commit keep their checksums;
    // without a readable one it starts empty.
    Manifest manifest = read().value_or(Manifest{});
    const auto dropTemporaries = [&](std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) std::remove(temporaryPath(files[i].first).c_str());
    };
    for (std::size_t i = 0; i < files.size(); ++i) {
        const auto& [path, bytes] = files[i];
        if (!FileUtils::writeFileDurably(temporaryPath(path), bytes)) {
            dropTemporaries(i);
            return false;
        }
        manifest.checksums[nameOf(path)] = checksum(bytes);
    }
    manifest.serial = serial;
    // The temporary files must be durable under their names before the manifest that vouches for them is.
    if (!FileUtils::syncFolder(folder()) || !FileUtils::writeFileAtomically(mManifestPath, encode(manifest))) {
        dropTemporaries(files.size());
        return false;
    }
    bool placed = true;
    // The rename stands before && so that it is tried for each file, even after an earlier one has
    // failed.
    for (const auto& [path, bytes] : files)
        placed = std::rename(temporaryPath(path).c_str(), path.c_str()) == 0 && placed;
    return FileUtils::syncFolder(folder()) && placed;
}

void FileSet::recover() const {
    namespace fs = std::filesystem;
    // A manifest path without a folder part gives an empty string, which the directory walk below
    // could not open.
    const std::string base = folder().empty() ? std::string(".") : folder();
    if (const auto manifest = read()) {
        bool renamed = false;
        for (const auto& [name, sum] : manifest->checksums) {
            const std::string path = (fs::path(base) / name).string();
            const std::string temporary = temporaryPath(path);
            if (!FileUtils::fileExists(temporary)) continue;
            const auto bytes = FileUtils::readFile(temporary);
            // A temporary file from a commit that never got its manifest written fails this test:
            // the manifest still holds the earlier sum, so the file is not renamed and goes in the
            // sweep below.
            if (bytes && checksum(*bytes) == sum)
                renamed = std::rename(temporary.c_str(), path.c_str()) == 0 || renamed;
        }
        if (renamed) FileUtils::syncFolder(base);
    }
    std::error_code failed;
    // Paths are collected first and removed afterwards, because whether a directory walk notices
    // changes made during it is unspecified.
    std::vector<fs::path> leftOver;
    for (const auto& entry : fs::directory_iterator(base, failed)) {
        std::error_code ignored;
        if (entry.is_regular_file(ignored) && endsWith(entry.path().filename().string(), kTemporarySuffix))
            leftOver.push_back(entry.path());
    }
    std::error_code ignored;
    // Has to come after the renames above, or the new contents of a commit that already has its
    // manifest would be deleted.
    for (const fs::path& path : leftOver) fs::remove(path, ignored);
    if (!leftOver.empty()) FileUtils::syncFolder(base);
}

}  // namespace engine
