#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "Classes/database/CDatabase.h"
#include "Classes/savedata/CSavedataSections.h"
#include "Classes/savedata/CSavedataUser.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/TemporaryFolder.h"
#include "tools/drive/Playthrough.h"

namespace {

using Phase = drive::Playthrough::Phase;

// The whole game played by touches from an empty save folder, as far as the game can be played in the days of
// game time given here. It must reach at least the phase named here and win that many battles; the road's end is
// printed, naming the scene and button where it stops.
constexpr Phase kPhaseThatMustBeReached = Phase::Towns;
constexpr double kDaysOfGameTime = 3;
constexpr unsigned kLeastBattlesWon = 20;

TEST(Playthrough, PlaysFromAnEmptySaveFolderAsFarAsTheGameGoes) {
    const auto saves = std::filesystem::temp_directory_path() / ("playthrough-" + std::to_string(::getpid()));
    engine::testing::removeSaveFolder(saves);
    engine::FileUtils::instance().setAssetRoot(VENDRA_ASSET_DIR);
    drive::Options options;
    options.saves = saves.string();
    options.clock = 1798761600;  // 2027-01-01 00:00 UTC
    std::ostringstream output;
    drive::Playthrough road(options, output);
    road.setDayLimit(kDaysOfGameTime);
    const auto result = road.run();
    std::cout << output.str();

    EXPECT_GE(int(result.reached), int(kPhaseThatMustBeReached)) << output.str();
    // The second chapter follows the story tutorial at once.
    for (const char* chapter : {"chapter 1 ", "chapter 2 "})
        EXPECT_NE(output.str().find(chapter), std::string::npos) << chapter << '\n' << output.str();
    EXPECT_EQ(SaveUser()->getName(), "ミナト");
    unsigned won = 0;
    for (const auto& town : DatabaseTown()->getAllData()) won += SaveTown()->getFanRank(town.getID());
    EXPECT_GE(won, kLeastBattlesWon) << output.str();
    if (result.reached == Phase::Cleared) {
        EXPECT_EQ(result.stop, "");
    } else {
        EXPECT_NE(output.str().find("the road ends in "), std::string::npos) << output.str();
    }
    EXPECT_GT(result.gameDays, 0);

    // A folder that holds a game already is refused: the road starts from nothing. (Until the story tutorial
    // ends nothing is saved, so a game is put there by hand.)
    std::filesystem::create_directories(saves);
    std::ofstream(saves / "user.json") << "{}";
    std::ostringstream again;
    EXPECT_NE(drive::Playthrough(options, again).run().stop, "");
    EXPECT_NE(again.str().find("is not empty"), std::string::npos) << again.str();
    engine::testing::removeSaveFolder(saves);
}

}  // namespace
