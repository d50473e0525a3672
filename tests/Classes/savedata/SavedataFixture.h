/*
 * Isolates save tests from the machine and from each other. SetUp fixes the clock, makes a
 * temporary folder, points the file and preference singletons at it and installs the recording
 * listener; TearDown releases the clock and the listener and deletes the folder. A test plays a
 * restart with reopenPreferences, which rereads the store from disk, or with withFilesAlone, which
 * does so in a copy without the store file. Paths are built from `folder`, so it has to be set
 * before they are used.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "Classes/savedata/CSavedataListener.h"
#include "Classes/utility/CDate.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/TemporaryFolder.h"
#include "engine/storage/UserDefaults.h"

// A fresh, empty save folder and user-defaults store for each test, and a listener that counts the
// load errors reported.
class SavedataFixture : public ::testing::Test {
protected:
    // What the save data told the rest of the game.
    struct Reports : CSavedataListener {
        std::vector<std::string> loadErrors;
        std::vector<std::string> events;
        std::vector<unsigned> achievementChecks;
        std::vector<std::string> messages;
        std::vector<std::pair<unsigned, unsigned>> notifications;  // id, delay
        std::vector<unsigned> removedNotifications;
        std::vector<unsigned> tutorials;
        void reportLoadError(const std::string& code) override { loadErrors.push_back(code); }
        void reportEvent(const std::string& action) override { events.push_back(action); }
        void reportEvent(const std::string& category, const std::string& action, const std::string& label,
                         unsigned value) override {
            // The label is left out: category "a", action "b" and value 3 are recorded as "a/b/3".
            events.push_back(category + "/" + action + "/" + std::to_string(value));
        }
        void checkAchievement(unsigned type) override { achievementChecks.push_back(type); }
        void showMessage(const std::string& title, const std::string& text) override {
            messages.push_back(title + "|" + text);
        }
        void showInstantMessage(const std::string& text, unsigned, float, float) override { messages.push_back(text); }
        void setNotification(const std::string&, unsigned delay, unsigned id) override {
            notifications.emplace_back(id, delay);
        }
        void removeNotification(unsigned id) override { removedNotifications.push_back(id); }
        void showTutorial(unsigned tutorial, std::function<void()> done) override {
            tutorials.push_back(tutorial);
            // Runs the callback at once, so code that waits for the tutorial to end goes on within
            // the same call.
            if (done) done();
        }
    };

    static constexpr std::int64_t kNow = 1767000000;  // 2025-12-29 09:20 UTC

    void SetUp() override {
        CDate::setNow(kNow);
        // mkdtemp writes the real name over the X characters, so the pattern has to be a writable
        // string.
        std::string pattern = (std::filesystem::temp_directory_path() / "savedata-XXXXXX").string();
        folder = ::mkdtemp(pattern.data());
        engine::FileUtils::instance().setWritablePath(folder);
        engine::UserDefaults::instance().setFilePath(preferencesPath());
        SetSavedataListener(&reports);
    }
    void TearDown() override {
        CDate::useSystemClock();
        // `reports` dies with the fixture, so the global pointer to it has to go first.
        SetSavedataListener(nullptr);
        // A test may have taken write access from the folder, which would stop its removal.
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
        engine::testing::removeSaveFolder(folder);
    }

    std::string path(const std::string& name) const { return folder + "/" + name; }
    std::string preferencesPath() const { return path("user-defaults.store"); }
    // As the next start of the game finds the store.
    void reopenPreferences() { engine::UserDefaults::instance().setFilePath(preferencesPath()); }
    // Runs `work` on a copy of the save folder that has lost its store, as a start of the game would find it.
    template <class Work>
    void withFilesAlone(Work work) {
        namespace fs = std::filesystem;
        const std::string original = folder;
        std::string pattern = (fs::temp_directory_path() / "savedata-files-XXXXXX").string();
        folder = ::mkdtemp(pattern.data());
        fs::copy(original, folder, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        fs::remove(preferencesPath());
        engine::FileUtils::instance().setWritablePath(folder);
        // Setting the path clears the values in memory, and without a store file the copy starts
        // empty. Anything the test had not flushed is gone after this.
        reopenPreferences();
        work();
        engine::testing::removeSaveFolder(folder);
        // `folder` goes back first because the paths below are built from it. A failed ASSERT
        // inside `work` leaves just that function, so these steps still run.
        folder = original;
        engine::FileUtils::instance().setWritablePath(folder);
        reopenPreferences();
    }

    std::string folder;
    Reports reports;
};
