#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

namespace engine::testing {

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
    ~TemporaryFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(mPath, ignored);
    }

    // The folder, ending with '/'.
    const std::string& path() const { return mPath; }
    std::string operator/(const std::string& name) const { return mPath + name; }

private:
    std::string mPath;
};

}  // namespace engine::testing
