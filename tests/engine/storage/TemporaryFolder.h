#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/storage/FileWriter.h"

namespace engine::testing {

// Removes a folder the game may still be writing saves into, once those writes are done.
inline void removeSaveFolder(const std::filesystem::path& folder) {
    FileWriter::instance().finish();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

// A fresh folder under the system's temporary folder, removed with everything in it at the end.
class TemporaryFolder {
public:
    TemporaryFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vendra-test-XXXXXX").string();
        mPath = ::mkdtemp(pattern.data());
        mPath += '/';
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    ~TemporaryFolder() { removeSaveFolder(mPath); }

    // The folder, ending with '/'.
    const std::string& path() const { return mPath; }
    std::string operator/(const std::string& name) const { return mPath + name; }

private:
    std::string mPath;
};

}  // namespace engine::testing
