// The build's table compiler, run on small source folders as the build runs it.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

namespace {
namespace fs = std::filesystem;

class TableCompilerTest : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time apart; tests within one
        // process reuse this path, so TearDown has to empty it.
        mFolder = fs::temp_directory_path() / ("vendra-tables-" + std::to_string(::getpid()));
        fs::create_directories(mFolder / "tables");
    }
    void TearDown() override { fs::remove_all(mFolder); }

    void write(const std::string& name, const std::string& text) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // compile() starts Python.
        std::ofstream(mFolder / "tables" / (name + ".csv")) << text;
    }

    // The compiler's exit status; its messages land in mMessages and its source in mSource.
    int compile() {
        const fs::path output = mFolder / "out" / "MasterText.cpp";
        const fs::path messages = mFolder / "messages.txt";
        const std::string command = "python3 " VENDRA_SOURCE_DIR "/tools/bake/tables.py --output " + output.string() +
                                    " " + (mFolder / "tables").string() + " 2>" + messages.string();
        // On POSIX this is a wait status, not the bare exit code (exit 1 gives 256), so tests
        // compare it only with 0.
        const int status = std::system(command.c_str());
        mMessages = read(messages);
        // A run that wrote no file gives "", which is how a test sees that nothing was generated.
        mSource = fs::exists(output) ? read(output) : "";
        return status;
    }

    static std::string read(const fs::path& path) {
        std::ifstream file(path);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    fs::path mFolder;
    std::string mMessages;
    std::string mSource;
};
}  // namespace

TEST_F(TableCompilerTest, JoinsRowsWithTheRowSeparator) {
    write("food_list", "food_list,,\n,,\nID,名前,説明\n1,パン,\"ふわふわ\"\n");
    ASSERT_EQ(compile(), 0) << mMessages;
    EXPECT_NE(mSource.find(R"("food_list,,<EOL>")"), std::string::npos);
    // The source holds a C++ string literal, so quotes in a field stay as data and appear escaped
    // with backslashes.
    EXPECT_NE(mSource.find(R"("1,パン,\"ふわふわ\"<EOL>")"), std::string::npos);
}

TEST_F(TableCompilerTest, WrongRowsStopTheBuildWithFileAndLine) {
    write("food_list", "food_list,,\n,,\nID,名前,説明\n1,パン,x\n2,パン\n3,パン,x,y\n");
    write("talk_list", "talk,\n,\nID,タイトル\n");
    EXPECT_NE(compile(), 0);
    EXPECT_NE(mMessages.find("food_list.csv:5: 2 fields, the header row has 3"), std::string::npos) << mMessages;
    EXPECT_NE(mMessages.find("food_list.csv:6: 4 fields"), std::string::npos) << mMessages;
    EXPECT_NE(mMessages.find("talk_list.csv:1: table name 'talk'"), std::string::npos) << mMessages;
    EXPECT_EQ(mSource, "");
}

TEST_F(TableCompilerTest, OnlyAchievementDescriptionsMayHoldCommas) {
    // The comma in 500,000 splits this row into 4 fields under 3 headers, yet it must pass.
    write("achievement_list", "achievement_list,,\n,,\nID,項目名,説明\n57,経営者,累計売上が500,000Gになった\n");
    EXPECT_EQ(compile(), 0) << mMessages;
    // Too few fields still fail, even in this table.
    write("achievement_list", "achievement_list,,\n,,\nID,項目名,説明\n57,経営者\n");
    EXPECT_NE(compile(), 0);
}
