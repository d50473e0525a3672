#include <fstream>

#include "Classes/savedata/CSavedataBase.h"
#include "Classes/savedata/CSavedataSections.h"
#include "engine/storage/UserDefaults.h"
#include "journeys/JourneyFixture.h"

namespace {

class DamagedSaveJourney : public Journey {
protected:
    // Closes the game, leaves these files in its save folder, and starts it again as the player would.
    void restartWith(const std::vector<std::pair<std::string, std::string>>& files) {
        driver.reset();
        for (const auto& [name, bytes] : files) std::ofstream(saves / name, std::ios::binary) << bytes;
        engine::UserDefaults::instance().setFilePath("");
        Savedata()->initialize();
        startDriver();
    }
};

// The title names what the load lost and what it repaired, and says that starting begins a new game when the
// player's own record is gone.
TEST_F(DamagedSaveJourney, TheTitleNamesWhatWasLostAndRepaired) {
    restartWith({{"user.dat", "not a save"}, {"town.dat", convertString(R"({"chap_1":4294967295,"fan_1":2})")}});
    play("wait 4\nstate\n");
    EXPECT_NE(lastOutput.find("\"scene\":\"CTitleScene\""), std::string::npos) << lastOutput;
    EXPECT_NE(lastOutput.find("プレイヤーの記録"), std::string::npos) << lastOutput;
    EXPECT_EQ(SaveTown()->getChargedHappy(1), CSavedataTown::kChargedHappyMaximum);
    EXPECT_EQ(SaveTown()->getFanRank(1), 2u);

    // A tap turns the page.
    play("tap 320 568\nwait 1\nstate\n");
    EXPECT_NE(lastOutput.find("街とファンの記録"), std::string::npos) << lastOutput;
    play("tap 320 568\nwait 1\nstate\n");
    EXPECT_NE(lastOutput.find("はじめから"), std::string::npos) << lastOutput;
    play("read\nwait 1\nstate\n");
    EXPECT_EQ(lastOutput.find("CMessageWindow"), std::string::npos) << lastOutput;
    EXPECT_TRUE(std::filesystem::exists(saves / "user.dat.bad"));
    EXPECT_TRUE(std::filesystem::exists(saves / "town.dat.bad"));
}

}  // namespace
