#pragma once

#include <gtest/gtest.h>

#include <fmt/format.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/utility/CDate.h"
#include "engine/scene/Director.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/TemporaryFolder.h"
#include "tools/drive/DriveGame.h"
#include "tools/drive/Driver.h"

// A whole game under the driver, with its own empty save folder and a fixed clock and seed. The scenes and the
// save data live as long as the process, so each journey drops those an earlier one left and starts a new game.
class Journey : public ::testing::Test {
protected:
    static constexpr std::int64_t kStartClock = 1798761600;  // 2027-01-01 00:00 UTC

    void SetUp() override {
        // A folder never used before in this process: the store of saved texts is read again only for a new one.
        static unsigned journeys = 0;
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        saves = std::filesystem::temp_directory_path() /
                fmt::format("journey-{}-{}-{}.{}", ::getpid(), ++journeys, test->test_suite_name(), test->name());
        engine::testing::removeSaveFolder(saves);
        engine::Director::instance().reset();
        // The new game is made on the journey's own day, whatever clock an earlier one left.
        CDate::setNow(kStartClock);
        Savedata()->initialize();
        engine::FileUtils::instance().setAssetRoot(VENDRA_ASSET_DIR);
        startDriver();
    }

    // A driver on the journey's save folder and clock, started.
    void startDriver() {
        drive::Options options;
        options.saves = saves.string();
        options.clock = kStartClock;
        driver = std::make_unique<drive::Driver>(options, drive::makeGame());
        ASSERT_EQ(driver->start(), "");
    }

    void TearDown() override {
        driver.reset();
        engine::testing::removeSaveFolder(saves);
    }

    // As closing the game and starting it again on the same save folder: everything is read back from disk.
    void startAgain() {
        drive::Options options;
        options.saves = saves.string();
        options.clock = std::int64_t(driver->now());
        driver->quit();
        driver.reset();
        Savedata()->initialize();
        driver = std::make_unique<drive::Driver>(options, drive::makeGame());
        ASSERT_EQ(driver->start(), "");
    }

    // Runs script lines; fails the test on the first line that fails.
    void play(const std::string& script) {
        std::istringstream lines(script);
        std::ostringstream output, errors;
        ASSERT_EQ(driver->run(lines, output, errors, false), 0) << errors.str();
        lastOutput = output.str();
    }

    std::filesystem::path saves;
    std::unique_ptr<drive::Driver> driver;
    std::string lastOutput;
};
