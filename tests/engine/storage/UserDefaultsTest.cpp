/*
 * Checks the key-value store by writing through one UserDefaults and reading through another on
 * the same path, so that values must come from the disk and not from memory. Changes stay in
 * memory until flush writes the whole file. A file that cannot be read at all is set aside, while
 * one with single bad entries keeps the rest and leaves a damaged copy. The later tests damage the
 * bytes, limit the file size or kill the writing process, and then look at what a new reader
 * finds.
 */
#include "engine/storage/UserDefaults.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <limits>
#include <random>
#include <thread>

#include "engine/storage/FileUtils.h"
#include "engine/storage/TemporaryFolder.h"

namespace engine {
namespace {

using testing::TemporaryFolder;

// A string of 256 bytes, from 0 to 255, so it holds a NUL, line breaks and bytes that are not
// valid UTF-8. The counter is an int because an 8-bit one would wrap before reaching 256 and the
// loop would not end.
std::string allBytes() {
    std::string bytes;
    for (int value = 0; value < 256; ++value) bytes += static_cast<char>(value);
    return bytes;
}

// Runs body in a child process and answers its exit code (or -1 when it did not exit by itself).
template <class Body>
int inChild(Body body) {
    const pid_t child = ::fork();
    // _exit ends the child here without exit handlers or destructors. A child that returned into
    // the test would run the remaining tests a second time and remove the parent's folder.
    if (child == 0) ::_exit(body());
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Looks only at entries directly in the folder, not in folders below it.
bool hasTemporaryFiles(const std::string& folder) {
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".tmp") return true;
    return false;
}

TEST(UserDefaults, KeepsTextsByteForByteAcrossAFlush) {
    // The key with a NUL is given its length, 12, because a string made from the bare literal
    // would stop at the NUL and be just "key". The record-like value imitates the store's own
    // lines, so it only survives if texts are read by length and not by searching for line breaks.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"plain", "hello"},
        {"empty", ""},
        {"quotes", R"("double" 'single' \backslash\ \" =<>&#;%)"},
        {"lines", "one\ntwo\r\nthree\n\n"},
        {"record-like", "t 3 4\nkeyvalue\nend 1\n"},
        {"utf8 with 0x85 and 0xA0", "公だ名前"},
        {"every byte", allBytes()},
        {std::string("key\0with\nnul", 12), "value"},
        {"ten kilobytes", std::string(std::size_t{10} * 1024, '\xA0') + "tail"},
    };
    TemporaryFolder folder;
    UserDefaults writer(folder / "store");
    for (const auto& [key, value] : cases) writer.setString(key, value);
    ASSERT_TRUE(writer.flush());

    UserDefaults reader(folder / "store");
    for (const auto& [key, value] : cases) {
        EXPECT_EQ(reader.getString(key), value) << key;
        EXPECT_TRUE(reader.hasKey(key)) << key;
    }
    EXPECT_TRUE(reader.setAsidePath().empty());
}

TEST(UserDefaults, KeepsIntegersApartFromTexts) {
    TemporaryFolder folder;
    UserDefaults writer(folder / "store");
    writer.setString("shared", "12");
    // Texts and integers have separate key spaces: this must not replace the text "12" under the
    // same key.
    writer.setInteger("shared", 5);
    writer.setInteger("lowest", std::numeric_limits<std::int64_t>::min());
    writer.setInteger("highest", std::numeric_limits<std::int64_t>::max());
    writer.setString("gone", "x");
    writer.setInteger("gone", 1);
    // One removal has to drop both the text and the integer, or hasKey would still find the key
    // below.
    writer.removeKey("gone");
    ASSERT_TRUE(writer.flush());

    UserDefaults reader(folder / "store");
    EXPECT_EQ(reader.getString("shared"), "12");
    EXPECT_EQ(reader.getInteger("shared"), 5);
    EXPECT_EQ(reader.getInteger("lowest"), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(reader.getInteger("highest"), std::numeric_limits<std::int64_t>::max());
    EXPECT_FALSE(reader.hasKey("gone"));
    EXPECT_EQ(reader.getString("absent"), "");
    EXPECT_EQ(reader.getInteger("absent", 7), 7);
}

TEST(UserDefaults, WritesReachTheDiskOnlyAtTheFlush) {
    TemporaryFolder folder;
    const std::string path = folder / "store";
    UserDefaults defaults(path);
    defaults.setString("a", "1");
    defaults.setString("b", "2");
    defaults.setInteger("c", 3);
    // Neither opening the store nor setting values may create the file.
    EXPECT_FALSE(FileUtils::fileExists(path));
    ASSERT_TRUE(defaults.flush());
    EXPECT_EQ(UserDefaults(path).getString("b"), "2");
    EXPECT_FALSE(hasTemporaryFiles(folder.path()));
}

TEST(UserDefaults, DefaultStoreFollowsTheWritableFolder) {
    TemporaryFolder first;
    TemporaryFolder second;
    UserDefaults defaults;
    FileUtils::instance().setWritablePath(first.path());
    // rfind with start position 0 can only match at the front, so this asks whether the path
    // begins with the folder.
    EXPECT_EQ(defaults.filePath().rfind(first.path(), 0), 0u);
    defaults.setString("where", "first");
    ASSERT_TRUE(defaults.flush());

    // The same object now has to look in the other folder. What it loaded from the first must not
    // leak into the second, and going back must find the flushed value again.
    FileUtils::instance().setWritablePath(second.path());
    EXPECT_FALSE(defaults.hasKey("where"));
    FileUtils::instance().setWritablePath(first.path());
    EXPECT_EQ(defaults.getString("where"), "first");
}

TEST(UserDefaults, SetsAnUnreadableStoreAsideAndStartsEmpty) {
    // Most cases are cut from this valid store of two entries. Cutting two bytes after the start
    // of "value" leaves "va", so the text ends before its stated length, and the end line is
    // changed to count 7 entries where there are 2.
    const std::string valid = UserDefaults::encode({{"name", "value"}}, {{"level", 3}});
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"garbage", "<xml>not a store</xml>"},
        {"empty file", ""},
        {"cut short", valid.substr(0, valid.size() - 3)},
        {"cut inside a text", valid.substr(0, valid.find("value") + 2)},
        {"trailing bytes", valid + "x"},
        {"wrong count", valid.substr(0, valid.find("end ")) + "end 7\n"},
        {"length beyond the end", std::string("vendra3 user defaults 1\nt 4 999999999999\nname")},
    };
    for (const auto& [label, bytes] : cases) {
        SCOPED_TRACE(label);
        TemporaryFolder folder;
        const std::string path = folder / "store";
        ASSERT_TRUE(FileUtils::writeFileAtomically(path, bytes));

        UserDefaults defaults(path);
        EXPECT_FALSE(defaults.hasKey("name"));
        EXPECT_EQ(defaults.getString("name"), "");
        ASSERT_FALSE(defaults.setAsidePath().empty());
        EXPECT_EQ(FileUtils::readFile(defaults.setAsidePath()), bytes);

        // Setting the old file aside must leave the store usable: the new flush goes to the normal
        // path, and the copy keeps its bytes.
        defaults.setString("fresh", "start");
        ASSERT_TRUE(defaults.flush());
        EXPECT_EQ(UserDefaults(path).getString("fresh"), "start");
        EXPECT_EQ(FileUtils::readFile(defaults.setAsidePath()), bytes);
    }
}

// Damage that leaves the file readable is caught by the entries' checksums: a flip anywhere either makes the whole
// file unreadable (set aside) or drops and names the entry it hit, and the file as it was is kept.
TEST(UserDefaults, EveryBitFlipIsCaught) {
    TemporaryFolder folder;
    const std::string path = folder / "store";
    UserDefaults writer(path);
    writer.setString("user.dat", "a longer text with \xE3\x81\x82 in it");
    writer.setString("shop.dat", "shop");
    writer.setInteger("save_serial", 41);
    ASSERT_TRUE(writer.flush());
    // The intact bytes are kept in memory because each round overwrites the file on disk.
    const std::string good = *FileUtils::readFile(path);
    for (std::size_t bit = 0; bit < good.size() * 8; ++bit) {
        std::string flipped = good;
        // The bit number splits into a byte and a place in it: bit 13 is byte 1, place 5, so that
        // byte is XORed with 32.
        flipped[bit / 8] = static_cast<char>(flipped[bit / 8] ^ (1 << (bit % 8)));
        ASSERT_TRUE(FileUtils::writeFileAtomically(path, flipped));
        UserDefaults reader(path);
        const bool setAside = !reader.setAsidePath().empty();
        const bool damaged = !reader.damagedCopyPath().empty();
        EXPECT_TRUE(setAside || damaged) << "bit " << bit << " went unnoticed";
        if (damaged) {
            EXPECT_EQ(FileUtils::readFile(reader.damagedCopyPath()), flipped);
        }
        // What is still read is what was written.
        for (const char* key : {"user.dat", "shop.dat"}) {
            // A missing entry is allowed, since damage may drop it, but an entry still present
            // must have its original value.
            if (reader.hasKey(key)) {
                EXPECT_EQ(reader.getString(key), writer.getString(key)) << "bit " << bit;
            }
        }
        if (reader.hasKey("save_serial")) {
            EXPECT_EQ(reader.getInteger("save_serial"), 41) << "bit " << bit;
        }
        if (reader.isDamaged("shop.dat")) {
            EXPECT_FALSE(reader.hasKey("shop.dat"));
        }
        // Removes the copies made in this round, so the next one starts with the store alone and
        // files do not pile up for each bit.
        std::error_code ignored;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
            if (entry.path() != path) std::filesystem::remove(entry.path(), ignored);
    }
}

// A store written before entries had checksums is read as it stands.
TEST(UserDefaults, ReadsAStoreWithoutChecksums) {
    TemporaryFolder folder;
    const std::string path = folder / "store";
    // In "t 8 5" the key has 8 bytes and the text 5, so "user.databcde" splits into "user.dat" and
    // "abcde". In "n 4 7" the key has 4 bytes and 7 is the integer itself. The end line counts the
    // two entries.
    ASSERT_TRUE(
        FileUtils::writeFileAtomically(path, "vendra3 user defaults 1\nt 8 5\nuser.databcde\nn 4 7\nUUID\nend 2\n"));
    UserDefaults reader(path);
    EXPECT_TRUE(reader.setAsidePath().empty());
    EXPECT_EQ(reader.getString("user.dat"), "abcde");
    EXPECT_EQ(reader.getInteger("UUID"), 7);
}

TEST(UserDefaults, NeverSetsAsideOverAnEarlierUnreadableStore) {
    TemporaryFolder folder;
    const std::string path = folder / "store";
    ASSERT_TRUE(FileUtils::writeFileAtomically(path, "first broken"));
    // The path is copied into a string because the UserDefaults it comes from is gone at the end
    // of the statement.
    const std::string first = UserDefaults(path).setAsidePath();
    ASSERT_TRUE(FileUtils::writeFileAtomically(path, "second broken"));
    const std::string second = UserDefaults(path).setAsidePath();
    EXPECT_NE(first, second);
    EXPECT_EQ(FileUtils::readFile(first), "first broken");
    EXPECT_EQ(FileUtils::readFile(second), "second broken");
}

TEST(UserDefaults, ReportsAFlushIntoAMissingFolder) {
    TemporaryFolder folder;
    // The folder is not created on demand, and the failure shows in the result of flush, not in
    // the constructor.
    UserDefaults defaults(folder / "missing/store");
    defaults.setString("a", "b");
    EXPECT_FALSE(defaults.flush());
}

// A full disk, made by a file-size limit in a child process: the flush fails, the old file stays whole,
// no temporary file is left, and the same changes are written once there is room again.
TEST(UserDefaults, FullDiskFailsTheFlushAndKeepsTheOldFile) {
    constexpr rlim_t kFileSizeLimit = 4096;
    TemporaryFolder folder;
    const std::string path = folder / "store";
    UserDefaults before(path);
    before.setString("payload", "old");
    ASSERT_TRUE(before.flush());
    const auto oldBytes = FileUtils::readFile(path);

    // The child cannot report through the test framework's checks, so each way to fail has its own
    // exit code. An outcome of 3, for example, means a temporary file was left, and -1 that the
    // child was killed.
    enum Outcome { Passed, FlushReportedSuccess, OldFileChanged, TemporaryLeft, RetryFailed, RetryLost };
    // A child keeps the limit away from the other tests. SIGXFSZ is ignored because it would
    // otherwise end the process at the limit; ignored, it lets the write fail with an error that
    // flush can report.
    const int outcome = inChild([&] {
        ::signal(SIGXFSZ, SIG_IGN);
        // Only the soft limit is lowered. The hard limit stays unlimited, so the child may raise
        // the soft one again for the retry.
        rlimit limit{kFileSizeLimit, RLIM_INFINITY};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        UserDefaults defaults(path);
        // 16 times 4096 is 65536 bytes, well beyond the limit.
        defaults.setString("payload", std::string(16 * kFileSizeLimit, 'n'));
        if (defaults.flush()) return FlushReportedSuccess;
        if (FileUtils::readFile(path) != oldBytes) return OldFileChanged;
        if (hasTemporaryFiles(folder.path())) return TemporaryLeft;
        limit.rlim_cur = RLIM_INFINITY;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        // The value is not set again: a failed flush must keep its changes pending, or this one
        // would have nothing to write.
        if (!defaults.flush()) return RetryFailed;
        if (UserDefaults(path).getString("payload").size() != 16 * kFileSizeLimit) return RetryLost;
        return Passed;
    });
    EXPECT_EQ(outcome, Passed);
}

// A writer killed at random moments while it flushes leaves the old store or the new one, never a mix.
TEST(UserDefaults, KillDuringFlushLeavesOldOrNew) {
    constexpr int kTrials = 25;
    constexpr std::size_t kPayloadSize = std::size_t{256} * 1024;
    constexpr int kMaxDelayMicroseconds = 30000;
    TemporaryFolder folder;
    const std::string path = folder / "store";
    UserDefaults initial(path);
    initial.setInteger("round", 0);
    // The letter agrees with letterOf(0), so a writer killed before its first flush still leaves a
    // store that passes the check.
    initial.setString("payload", std::string(kPayloadSize, 'a'));
    ASSERT_TRUE(initial.flush());

    // Round r writes its number and a payload of one letter chosen by r, so a mix shows.
    const auto letterOf = [](std::int64_t round) { return static_cast<char>('a' + round % 2); };
    // The fixed seed gives the same delays in each run, though where a kill lands in a flush still
    // depends on scheduling.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> delay(0, kMaxDelayMicroseconds);
    std::int64_t firstRound = 0;
    std::int64_t lastRound = 0;
    for (int trial = 0; trial < kTrials; ++trial) {
        const pid_t child = ::fork();
        if (child == 0) {
            UserDefaults writer(path);
            // Continues from the round on disk, so the numbers grow across trials. The loop has no
            // exit: the child stays in it until it is killed and never reaches the parent's code
            // below.
            for (std::int64_t round = writer.getInteger("round") + 1;; ++round) {
                writer.setInteger("round", round);
                writer.setString("payload", std::string(kPayloadSize, letterOf(round)));
                writer.flush();
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);

        UserDefaults reader(path);
        ASSERT_TRUE(reader.setAsidePath().empty()) << "trial " << trial;
        // The default of -1 makes a store without a round fail the next check instead of passing
        // as round 0.
        lastRound = reader.getInteger("round", -1);
        ASSERT_GE(lastRound, 0);
        // Number and payload must come from the same flush: round 5 needs all 'b', since 5 % 2 is
        // 1. An 'a' anywhere, or a short payload, would be a mix.
        EXPECT_EQ(reader.getString("payload"), std::string(kPayloadSize, letterOf(lastRound))) << "trial " << trial;
        if (trial == 0) firstRound = lastRound;
    }
    // If no writer after the first trial had finished a flush, both numbers would be equal and the
    // checks above would have seen only one store.
    EXPECT_GT(lastRound, firstRound) << "the writer never finished a flush; the test proved nothing";
}

}  // namespace
}  // namespace engine
