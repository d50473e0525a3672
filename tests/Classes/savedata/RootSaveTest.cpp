/*
 * Checks that the root object saves and loads its sections as one unit, even when writing fails or
 * the process dies. Each section has a copy in the user defaults and one in its own file; a save
 * writes the first, and the files follow, with waitForFiles telling whether they arrived. Tests
 * fill all sections with a numbered generation, save, reopen the preferences and compare the
 * stored texts with those expected for that number. The user's money equals the generation, which
 * lets a test tell which save it has found.
 */
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <random>
#include <thread>

#include "Classes/savedata/CSavedataSections.h"
#include "SaveGenerations.h"
#include "SavedataFixture.h"
#include "SavedataTestCatalog.h"

namespace {

// Helpers shared by the tests of the root object. A generation must be loaded before it is filled
// and saved, because a root that has not loaded refuses to save.
class RootSaveTest : public SavedataFixture {
protected:
    // A saved game at generation 1.
    void saveFirstGeneration() {
        CSavedata root(SavedataTestCatalog());
        ASSERT_TRUE(root.doLoad());
        fillGeneration(root, 1);
        ASSERT_TRUE(root.doSave(true));
        ASSERT_TRUE(root.waitForFiles());
    }
    // Reopens the preferences so that the new root reads what was stored, not what an earlier root
    // left in memory.
    std::vector<std::string> loadedTexts() {
        reopenPreferences();
        CSavedata root(SavedataTestCatalog());
        EXPECT_TRUE(root.doLoad());
        return storedTexts(root);
    }
    // Answers an empty string when the file cannot be opened.
    std::string fileText(const std::string& name) {
        std::ifstream in(path(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Runs `work` in a child process and answers its exit code.
    template <class Work>
    int inChild(Work work) {
        // The child leaves through _exit, so it runs none of the exit handlers and flushes none of
        // the buffers copied from the test process. An end by a signal is answered as -1.
        pid_t child = ::fork();
        if (child == 0) ::_exit(work());
        int status = 0;
        ::waitpid(child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

TEST_F(RootSaveTest, SavingBeforeTheFirstLoadIsRefused) {
    saveFirstGeneration();
    reopenPreferences();
    // This root still holds defaults. If its forced save were accepted, they would replace the
    // stored game.
    CSavedata root(SavedataTestCatalog());
    EXPECT_FALSE(root.doSave(true));
    EXPECT_EQ(loadedTexts(), generationTexts(1));
}

TEST_F(RootSaveTest, NewInstallationLoadsDefaultsAndAnUnchangedSaveWritesNothing) {
    CSavedata root(SavedataTestCatalog());
    EXPECT_TRUE(root.doLoad());
    EXPECT_TRUE(root.doSave(false));
    EXPECT_FALSE(std::filesystem::exists(path("user.dat")));
    EXPECT_FALSE(std::filesystem::exists(preferencesPath()));
    EXPECT_TRUE(reports.loadErrors.empty());

    root.getShop()->setDishMax(3);
    // An unforced save writes changed sections only, so the shop gets a file and the user does
    // not.
    EXPECT_TRUE(root.doSave(false));
    EXPECT_TRUE(root.waitForFiles());
    EXPECT_TRUE(std::filesystem::exists(path("shop.dat")));
    EXPECT_FALSE(std::filesystem::exists(path("user.dat")));
    EXPECT_FALSE(root.getShop()->isChanged());

    EXPECT_TRUE(root.doSave(true));
    EXPECT_TRUE(root.waitForFiles());
    for (CSavedataBase* section : root.getSections()) {
        EXPECT_TRUE(std::filesystem::exists(path(section->getFilename()))) << section->getFilename();
    }
}

TEST_F(RootSaveTest, OneUnreadableSectionFailsTheLoadAndTheOthersLoad) {
    saveFirstGeneration();
    // Both copies of the chef section are damaged, otherwise the load would recover it from the
    // other one.
    engine::UserDefaults::instance().setString("chef.dat", "{");
    ASSERT_TRUE(engine::UserDefaults::instance().flush());
    std::ofstream(path("chef.dat")) << "x";
    reopenPreferences();

    CSavedata root(SavedataTestCatalog());
    EXPECT_FALSE(root.doLoad());
    EXPECT_EQ(root.getChef()->getExp(1), 0u);
    EXPECT_EQ(root.getUser()->getMoney(), 1u);
    EXPECT_EQ(root.getLog()->getLoginCount(), 1u);
    // A load that failed for one section still counts as a load, so saving is allowed afterwards.
    EXPECT_TRUE(root.doSave(false));
}

TEST_F(RootSaveTest, InitializeOnALoadedGameReplacesEverySectionAtTheNextSave) {
    saveFirstGeneration();
    reopenPreferences();
    CSavedata root(SavedataTestCatalog());
    ASSERT_TRUE(root.doLoad());
    root.initialize();
    for (CSavedataBase* section : root.getSections()) EXPECT_TRUE(section->isChanged());
    ASSERT_TRUE(root.doSave(false));
    // A root that was never loaded holds the defaults, which is what the initialized game must
    // have stored.
    CSavedata fresh(SavedataTestCatalog());
    EXPECT_EQ(loadedTexts(), storedTexts(fresh));
}

TEST_F(RootSaveTest, ReadOnlyFolderFailsTheSaveAndKeepsTheOldOne) {
    saveFirstGeneration();
    namespace fs = std::filesystem;
    const auto readable = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    const auto enterable = fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
    // The child may switch to another user, who must still be able to read the existing files.
    for (const auto& entry : fs::directory_iterator(folder))
        fs::permissions(entry.path(), readable, fs::perm_options::add);
    // Without write permission on the folder no file can be created, renamed or removed in it,
    // whatever the files themselves allow.
    fs::permissions(folder, readable | enterable, fs::perm_options::replace);
    // Giving up super-user rights cannot be undone, so it happens in a child. Its exit code names
    // the step that went wrong: 3 for the user switch, 4 for the load, 5 for a save that wrongly
    // succeeded, 6 for lost changed flags.
    int code = inChild([] {
        // The super-user ignores permissions, so the child gives that up.
        if (::geteuid() == 0 && ::setuid(65534) != 0) return 3;
        engine::UserDefaults::instance().setFilePath(engine::UserDefaults::instance().filePath());
        CSavedata root(SavedataTestCatalog());
        if (!root.doLoad()) return 4;
        fillGeneration(root, 2);
        if (root.doSave(false)) return 5;
        return root.getUser()->isChanged() && root.getMySet()->isChanged() ? 0 : 6;
    });
    // The test process needs its access back before it can load the game again.
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(loadedTexts(), generationTexts(1));
}

TEST_F(RootSaveTest, FullDiskFailsTheSaveKeepsTheOldOneAndTheChangedFlags) {
    saveFirstGeneration();
    const std::string oldUserFile = fileText("user.dat");
    reopenPreferences();
    CSavedata root(SavedataTestCatalog());
    ASSERT_TRUE(root.doLoad());
    fillGeneration(root, 2);

    // Files may grow to a few bytes only, as on a disk that is full.
    struct rlimit saved {};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    struct rlimit tiny = saved;
    // Only the soft limit is lowered. The hard limit stays, so the old value can be set again
    // without privileges.
    tiny.rlim_cur = 16;
    // Writing past the limit raises SIGXFSZ, which ends the process by default. Ignored, it turns
    // into an ordinary write error that the save can report.
    auto previous = ::signal(SIGXFSZ, SIG_IGN);
    ::setrlimit(RLIMIT_FSIZE, &tiny);
    // The result is checked only after the limit is lifted, so that the test's own output cannot
    // run into it.
    bool result = root.doSave(true);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    ::signal(SIGXFSZ, previous);

    EXPECT_FALSE(result);
    // Every section the failed save wrote stays changed (its file failed too, so all of them here).
    for (CSavedataBase* section : root.getSections()) EXPECT_TRUE(section->isChanged()) << section->getFilename();
    EXPECT_EQ(fileText("user.dat"), oldUserFile);
    EXPECT_EQ(loadedTexts(), generationTexts(1));

    // With room again, the next unforced save writes everything that was kept changed.
    EXPECT_TRUE(root.doSave(false));
    EXPECT_EQ(loadedTexts(), generationTexts(2));
}

TEST_F(RootSaveTest, FileThatCannotBeWrittenKeepsItsSaveChanged) {
    CSavedata root(SavedataTestCatalog());
    ASSERT_TRUE(root.doLoad());
    // A folder where the temporary file would go.
    std::filesystem::create_directory(path("user.dat.tmp"));
    // An entry inside keeps the folder from being removed or replaced as an empty one could be.
    std::filesystem::create_directory(path("user.dat.tmp/x"));
    root.getUser()->setMoney(3);
    root.getLog()->setLoginCount(3);
    // The user-defaults copy is durable, so the save succeeds; the files follow and fail together, so that they
    // never stand for two different saves.
    EXPECT_TRUE(root.doSave(false));
    EXPECT_FALSE(root.waitForFiles());
    EXPECT_TRUE(root.getUser()->isChanged());
    EXPECT_TRUE(root.getLog()->isChanged());
    // The log could have been written on its own, but one failing file holds back all files of
    // that save.
    EXPECT_FALSE(std::filesystem::exists(path("log.dat")));
    // The user-defaults copy was written and is the one read first.
    reopenPreferences();
    CSavedata loaded(SavedataTestCatalog());
    ASSERT_TRUE(loaded.doLoad());
    EXPECT_EQ(loaded.getUser()->getMoney(), 3u);

    // Once the file can be written, the next unforced save writes the files of that save.
    std::filesystem::remove_all(path("user.dat.tmp"));
    EXPECT_TRUE(root.doSave(false));
    EXPECT_TRUE(root.waitForFiles());
    EXPECT_FALSE(root.getUser()->isChanged());
    EXPECT_EQ(fileText("user.dat"), root.getUser()->makeStoredText());
    EXPECT_EQ(fileText("log.dat"), root.getLog()->makeStoredText());
    // The shop was not changed in either save, so it has no file.
    EXPECT_FALSE(std::filesystem::exists(path("shop.dat")));
}

// The save process is killed at random moments; every start after that finds all sections of one save.
TEST_F(RootSaveTest, KilledWhileSavingLeavesAllSectionsOldOrAllNew) {
    saveFirstGeneration();
    // The fixed seed gives the same sequence of delays in every run; where the kill lands still
    // depends on timing.
    std::mt19937 random(20261229);
    std::uniform_int_distribution<int> delayMicroseconds(0, 30000);
    unsigned lastSeen = 1;
    std::map<unsigned, std::vector<std::string>> expected;
    constexpr int kRuns = 25;
    for (int run = 0; run < kRuns; ++run) {
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            reopenPreferences();
            CSavedata root(SavedataTestCatalog());
            if (!root.doLoad()) ::_exit(2);
            // Counts on from the generation found in the store and saves without end, so only the
            // kill stops the child. Even generations are forced saves, odd ones unforced, which
            // puts both paths at risk of interruption.
            for (unsigned g = root.getUser()->getMoney() + 1;; ++g) {
                fillGeneration(root, g);
                if (!root.doSave(g % 2 == 0)) ::_exit(3);
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        // A normal exit means a failed load (2) or a failed save (3), not an interruption.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child stopped by itself: " << WEXITSTATUS(status);

        // Reads the generation out of the user section, the first text in the list. The other
        // texts are then compared with what that generation should hold.
        const auto generationOf = [](const std::vector<std::string>& texts) {
            CSavedata probe(SavedataTestCatalog());
            std::string userText = texts[0];
            EXPECT_TRUE(probe.getUser()->doLoadFromRawStr(userText));
            return probe.getUser()->getMoney();
        };
        // The files alone, as a start without the store finds them, are one save too, never newer than the store.
        std::vector<std::string> fileTexts;
        withFilesAlone([&] { fileTexts = loadedTexts(); });
        std::vector<std::string> texts = loadedTexts();
        const unsigned g = generationOf(texts);
        // A save seen after one kill must not be lost by a later one.
        ASSERT_GE(g, lastSeen);
        if (!expected.count(g)) expected[g] = generationTexts(g);
        EXPECT_EQ(texts, expected[g]) << "run " << run << " found a mixture around generation " << g;
        const unsigned fromFiles = generationOf(fileTexts);
        // Files follow the store: with the store at 7 they may still be at 6, but never at 8.
        EXPECT_LE(fromFiles, g);
        if (!expected.count(fromFiles)) expected[fromFiles] = generationTexts(fromFiles);
        EXPECT_EQ(fileTexts, expected[fromFiles]) << "run " << run << ": the files alone mix saves";
        lastSeen = g;
    }
    // Shows that at least one child completed a save; without that the runs would have proved
    // nothing.
    EXPECT_GT(lastSeen, 1u);
}

}  // namespace
