#include "engine/storage/FileSet.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/storage/FileUtils.h"
#include "engine/storage/TemporaryFolder.h"

namespace engine {
namespace {

using testing::TemporaryFolder;

std::vector<std::string> temporaryFiles(const std::string& folder) {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".tmp") found.push_back(entry.path().filename().string());
    return found;
}

TEST(FileSet, CommitsFilesAsTheyAreAndVouchesForThem) {
    TemporaryFolder folder;
    const FileSet set(folder / "sums");
    EXPECT_FALSE(set.read());
    ASSERT_TRUE(set.commit({{folder / "a.dat", "first a"}, {folder / "b.dat", "b"}}, 1));
    ASSERT_TRUE(set.commit({{folder / "a.dat", "second a"}}, 2));
    EXPECT_EQ(FileUtils::readFile(folder / "a.dat"), "second a");
    EXPECT_EQ(FileUtils::readFile(folder / "b.dat"), "b");
    EXPECT_TRUE(temporaryFiles(folder.path()).empty());

    const auto manifest = set.read();
    ASSERT_TRUE(manifest);
    EXPECT_EQ(manifest->serial, 2u);
    EXPECT_EQ(FileSet::check(manifest, folder / "a.dat", "second a"), FileSet::Check::Sound);
    EXPECT_EQ(FileSet::check(manifest, folder / "b.dat", "b"), FileSet::Check::Sound);
    EXPECT_EQ(FileSet::check(manifest, folder / "a.dat", "second b"), FileSet::Check::Damaged);
    EXPECT_EQ(FileSet::check(manifest, folder / "c.dat", "c"), FileSet::Check::Unknown);
    EXPECT_EQ(FileSet::check(std::nullopt, folder / "a.dat", "x"), FileSet::Check::Unknown);
}

// Any changed byte of the manifest makes it unreadable rather than wrong.
TEST(FileSet, ADamagedManifestReadsAsNone) {
    TemporaryFolder folder;
    const FileSet set(folder / "sums");
    ASSERT_TRUE(set.commit({{folder / "a.dat", "a"}}, 7));
    const std::string good = *FileUtils::readFile(folder / "sums");
    for (std::size_t bit = 0; bit < good.size() * 8; bit += 5) {
        std::string flipped = good;
        flipped[bit / 8] = static_cast<char>(flipped[bit / 8] ^ (1 << (bit % 8)));
        ASSERT_TRUE(FileUtils::writeFileAtomically(folder / "sums", flipped));
        EXPECT_FALSE(set.read()) << "bit " << bit;
    }
}

// A commit cut short after its manifest is finished at the next start; one cut short before it is undone.
TEST(FileSet, RecoverFinishesACommittedSetAndDropsAnUnfinishedOne) {
    TemporaryFolder folder;
    const FileSet set(folder / "sums");
    ASSERT_TRUE(set.commit({{folder / "a.dat", "a1"}, {folder / "b.dat", "b1"}}, 1));

    // Committed, and killed after a.dat was renamed into place but before b.dat was.
    ASSERT_TRUE(set.commit({{folder / "a.dat", "a2"}, {folder / "b.dat", "b2"}}, 2));
    ASSERT_TRUE(FileUtils::writeFileAtomically(folder / "b.dat", "b1"));
    ASSERT_TRUE(FileUtils::writeFileAtomically(folder / "b.dat.tmp", "b2"));
    const auto committed = set.read();
    // Unfinished: a temporary file the manifest does not vouch for, and a stray one.
    ASSERT_TRUE(FileUtils::writeFileAtomically(folder / "a.dat.tmp", "a3, cut"));
    ASSERT_TRUE(FileUtils::writeFileAtomically(folder / "stray.tmp", "x"));
    std::filesystem::create_directory(folder / "folder.tmp");

    set.recover();
    EXPECT_EQ(FileUtils::readFile(folder / "a.dat"), "a2");
    EXPECT_EQ(FileUtils::readFile(folder / "b.dat"), "b2");
    EXPECT_EQ(temporaryFiles(folder.path()), std::vector<std::string>{"folder.tmp"});
    EXPECT_EQ(set.read()->checksums, committed->checksums);
}

// A file that cannot be written keeps the whole commit from happening: the old files and manifest stay.
TEST(FileSet, AFailedCommitLeavesTheOldSet) {
    TemporaryFolder folder;
    const FileSet set(folder / "sums");
    ASSERT_TRUE(set.commit({{folder / "a.dat", "a1"}, {folder / "b.dat", "b1"}}, 1));
    std::filesystem::create_directories(folder / "b.dat.tmp/inside");
    EXPECT_FALSE(set.commit({{folder / "a.dat", "a2"}, {folder / "b.dat", "b2"}}, 2));
    EXPECT_EQ(FileUtils::readFile(folder / "a.dat"), "a1");
    EXPECT_EQ(FileUtils::readFile(folder / "b.dat"), "b1");
    EXPECT_EQ(set.read()->serial, 1u);
    EXPECT_EQ(temporaryFiles(folder.path()), std::vector<std::string>{"b.dat.tmp"});
}

}  // namespace
}  // namespace engine
