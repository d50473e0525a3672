#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "Classes/savedata/CSavedataListener.h"
#include "Classes/utility/CDate.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefaults.h"

// A fresh, empty save folder and user-defaults store for each test, and a listener that counts the
// load errors reported.
class SavedataFixture : public ::testing::Test {
protected:
    struct Reports : CSavedataListener {
        std::vector<std::string> loadErrors;
        void reportLoadError(const std::string& code) override { loadErrors.push_back(code); }
    };

    static constexpr std::int64_t kNow = 1767000000;  // 2025-12-29 09:20 UTC

    void SetUp() override {
        CDate::setNow(kNow);
        std::string pattern = (std::filesystem::temp_directory_path() / "savedata-XXXXXX").string();
        folder = ::mkdtemp(pattern.data());
        engine::FileUtils::instance().setWritablePath(folder);
        engine::UserDefaults::instance().setFilePath(preferencesPath());
        SetSavedataListener(&reports);
    }
    void TearDown() override {
        CDate::useSystemClock();
        SetSavedataListener(nullptr);
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
        std::filesystem::remove_all(folder);
    }

    std::string path(const std::string& name) const { return folder + "/" + name; }
    std::string preferencesPath() const { return path("user-defaults.store"); }
    // As the next start of the game finds the store.
    void reopenPreferences() { engine::UserDefaults::instance().setFilePath(preferencesPath()); }

    std::string folder;
    Reports reports;
};
