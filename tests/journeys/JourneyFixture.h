#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "engine/storage/FileUtils.h"
#include "tools/drive/DriveGame.h"
#include "tools/drive/Driver.h"

// A whole game under the driver, with its own empty save folder and a fixed clock and seed.
class Journey : public ::testing::Test {
protected:
    static constexpr std::int64_t kStartClock = 1798761600;  // 2027-01-01 00:00 UTC

    void SetUp() override {
        saves =
            std::filesystem::temp_directory_path() / ("journey-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(saves);
        engine::FileUtils::instance().setAssetRoot(VENDRA_ASSET_DIR);
        drive::Options options;
        options.saves = saves.string();
        options.clock = kStartClock;
        driver = std::make_unique<drive::Driver>(options, drive::makeGame());
        ASSERT_EQ(driver->start(), "");
    }

    void TearDown() override {
        driver.reset();
        std::filesystem::remove_all(saves);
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
