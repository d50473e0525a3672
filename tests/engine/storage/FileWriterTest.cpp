/*
 * Runs the process-wide background writer through batches of paths and bytes: write hands a batch
 * over, finish waits for the writes, and only then are the files and takeFailures looked at. All
 * tests share the one instance, so a failure not taken in one test would show up in the next. The
 * last test does the same on both sides of a fork.
 */
#include "engine/storage/FileWriter.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "engine/storage/FileUtils.h"
#include "engine/storage/TemporaryFolder.h"

namespace engine {
namespace {

using testing::TemporaryFolder;

TEST(FileWriter, WritesEveryFileOnceWithTheNewestBytes) {
    TemporaryFolder folder;
    auto& writer = FileWriter::instance();
    writer.write({{folder / "a.dat", "first"}, {folder / "b.dat", "b"}});
    writer.write({{folder / "a.dat", "second"}});
    // An empty batch must be harmless: nothing to write and no failure to report.
    writer.write({});
    writer.finish();
    EXPECT_EQ(FileUtils::readFile(folder / "a.dat"), "second");
    EXPECT_EQ(FileUtils::readFile(folder / "b.dat"), "b");
    EXPECT_TRUE(writer.takeFailures().empty());
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        EXPECT_EQ(entry.path().extension(), ".dat") << entry.path();
}

TEST(FileWriter, AFailureIsReportedOnceAndForgottenWhenTheFileIsWritten) {
    TemporaryFolder folder;
    auto& writer = FileWriter::instance();
    const std::string blocked = folder / "blocked.dat";
    // A folder stands where the temporary file would go.
    std::filesystem::create_directories(blocked + ".tmp/inside");
    // One batch mixes a file that cannot be written with one that can, so the failure must not
    // stop the rest.
    writer.write({{blocked, "x"}, {folder / "fine.dat", "y"}});
    writer.finish();
    EXPECT_EQ(writer.takeFailures(), std::vector<std::string>{blocked});
    EXPECT_TRUE(writer.takeFailures().empty());
    EXPECT_EQ(FileUtils::readFile(folder / "fine.dat"), "y");

    // Failed again, then written: nothing is left to report.
    writer.write({{blocked, "x"}});
    writer.finish();
    std::filesystem::remove_all(blocked + ".tmp");
    writer.write({{blocked, "z"}});
    writer.finish();
    EXPECT_TRUE(writer.takeFailures().empty());
    EXPECT_EQ(FileUtils::readFile(blocked), "z");
}

TEST(FileWriter, AForkedChildWritesOnlyItsOwnFilesWhileTheParentIsWriting) {
    TemporaryFolder folder;
    auto& writer = FileWriter::instance();
    std::vector<std::pair<std::string, std::string>> many;
    // 40 files of 262144 bytes make 10 MiB, enough that the parent is likely still writing when it
    // forks.
    for (int i = 0; i < 40; ++i) many.emplace_back(folder / ("parent" + std::to_string(i)), std::string(1 << 18, 'p'));
    writer.write(many);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::alarm(20);  // a child waiting on the parent's thread would hang
        // Only the forking thread exists in the child, so the parent's writing thread cannot serve
        // this batch.
        FileWriter::instance().write({{folder / "child", "c"}});
        FileWriter::instance().finish();
        ::_exit(FileUtils::readFile(folder / "child") == "c" ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    writer.finish();
    for (const auto& [path, bytes] : many) EXPECT_EQ(FileUtils::readFile(path), bytes) << path;
}

}  // namespace
}  // namespace engine
