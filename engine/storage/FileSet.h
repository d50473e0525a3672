#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// Files of one folder that are written together and stand together: a manifest beside them holds the checksum
// of each file and the serial number of the commit that wrote them last. A commit writes its files to temporary
// names first, then the new manifest, which is the moment the commit happens, then renames the files into place.
// recover() finishes a commit that a kill cut short and removes what an unfinished one left, so that after any
// kill the files are all those of one commit. The files themselves keep exactly the bytes they were given.
class FileSet {
public:
    // What the manifest says.
    struct Manifest {
        std::uint64_t serial = 0;
        std::map<std::string, std::string> checksums;  // by file name, without the folder
    };
    enum class Check { Unknown, Sound, Damaged };

    explicit FileSet(std::string manifestPath);

    const std::string& manifestPath() const { return mManifestPath; }
    std::string folder() const;

    // Nothing when there is no manifest or it cannot be read.
    std::optional<Manifest> read() const;
    // Writes the files, each of which must lie in the manifest's folder, as one commit numbered `serial`; the
    // manifest keeps the checksums of files of earlier commits. False when the commit did not happen, or happened
    // but a file could not be put in place (recover() puts it in place at the next start).
    bool commit(const std::vector<std::pair<std::string, std::string>>& files, std::uint64_t serial) const;
    // Puts in place each temporary file that the manifest names with its checksum, then removes every other
    // temporary file of the folder.
    void recover() const;

    // Whether these bytes are what the manifest says the file holds: Unknown when the manifest does not name it.
    static Check check(const std::optional<Manifest>& manifest, const std::string& path, const std::string& bytes);
    static std::string checksum(const std::string& bytes);
    static std::string temporaryPath(const std::string& path);

private:
    std::string mManifestPath;
};

}  // namespace engine
