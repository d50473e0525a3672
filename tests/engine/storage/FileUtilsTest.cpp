/*
 * Checks paths, asset lookup, whole-file reading and writing, and folder locks against real files
 * in temporary folders. Environment variables and folders are set up through scoped objects, so
 * each lasts only as long as the test or loop round that made it. The lock tests fork, and the
 * child hands its verdict back through its exit status, because a failed expectation there would
 * not reach the parent's results.
 */
#include "engine/storage/FileUtils.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "engine/storage/ScopedEnvironment.h"
#include "engine/storage/TemporaryFolder.h"

namespace engine {
namespace {

using testing::ScopedEnvironment;
using testing::TemporaryFolder;

TEST(FileUtils, DefaultWritablePathFollowsTheDataHome) {
    struct Case {
        const char* dataHome;
        const char* expected;
    };
    const Case cases[] = {
        {"/data/home", "/data/home/vendra3/"},
        {"/data/home/", "/data/home/vendra3/"},
        {"relative/home", "/home/player/.local/share/vendra3/"},
        {"", "/home/player/.local/share/vendra3/"},
        {nullptr, "/home/player/.local/share/vendra3/"},
    };
    // Fixes the home folder for all cases, so that the fallback does not depend on who runs the
    // test.
    ScopedEnvironment home("HOME", "/home/player");
    for (const auto& [dataHome, expected] : cases) {
        // A null value stands for an unset variable. A relative path is passed over in favour of
        // the home folder, just like an unset one.
        ScopedEnvironment data("XDG_DATA_HOME", dataHome);
        EXPECT_EQ(FileUtils::defaultWritablePath(), expected) << (dataHome ? dataHome : "(unset)");
    }
}

TEST(FileUtils, WritablePathEndsWithASlashAndExists) {
    TemporaryFolder folder;
    FileUtils files;
    // Neither level exists yet and the path has no final slash. Both folders must be made and the
    // slash added, so that a file name can be appended directly.
    files.setWritablePath(folder / "saves/deeper");
    EXPECT_EQ(files.writablePath(), folder / "saves/deeper/");
    EXPECT_TRUE(std::filesystem::is_directory(files.writablePath()));
}

// An asset is asked for by its plain name, without folder or density suffix, and the search
// supplies both. A name that already includes its folder works as well.
TEST(FileUtils, FindsAssetsInTheirFoldersWithTheDensestVariant) {
    TemporaryFolder root;
    for (const char* file :
         {"images/wagon.png", "images/wagon@2x.png", "images/wagon@4x.png", "images/food_101.png", "images/tree@3x.png",
          "atlases/characterAtlas.atlas", "layouts/CMessageWindow.xml", "music/bgm_title.ogg", "effects/se_click.ogg",
          "fonts/font.fnt", "particles/sparkle.plist", "readme"}) {
        // The folders come first, since writeFileAtomically does not create missing ones.
        std::filesystem::create_directories(std::filesystem::path(root / file).parent_path());
        ASSERT_TRUE(FileUtils::writeFileAtomically(root / file, file));
    }
    FileUtils files;
    files.setAssetRoot(root.path());
    struct Case {
        const char* name;
        const char* path;  // null when absent
        int density;
    };
    // The wagon exists at 1, 2 and 4, so 4 wins. The tree exists only at 3 and is still found by
    // its plain name. A folder such as "images" does not count as an asset.
    const Case cases[] = {
        {"wagon.png", "images/wagon@4x.png", 4},
        {"tree.png", "images/tree@3x.png", 3},
        {"food_101.png", "images/food_101.png", 1},
        {"characterAtlas.atlas", "atlases/characterAtlas.atlas", 1},
        {"CMessageWindow.xml", "layouts/CMessageWindow.xml", 1},
        {"bgm_title.ogg", "music/bgm_title.ogg", 1},
        {"se_click.ogg", "effects/se_click.ogg", 1},
        {"font.fnt", "fonts/font.fnt", 1},
        {"sparkle.plist", "particles/sparkle.plist", 1},
        {"images/food_101.png", "images/food_101.png", 1},
        {"readme", "readme", 1},
        {"food_102.png", nullptr, 0},
        {"images", nullptr, 0},
        {"", nullptr, 0},
    };
    for (const auto& [name, path, density] : cases) {
        SCOPED_TRACE(name);
        const auto found = files.locateAsset(name);
        EXPECT_EQ(files.assetExists(name), path != nullptr);
        if (!path) {
            EXPECT_FALSE(found);
            continue;
        }
        ASSERT_TRUE(found);
        EXPECT_EQ(found->path, root / path);
        EXPECT_EQ(found->density, density);
        EXPECT_EQ(files.findAsset(name), root / path);
    }
    // A window that shows fewer pixels takes the densest variant it can show, or the least dense one.
    const Case limited[] = {
        {"wagon.png", "images/wagon@2x.png", 2},
        {"tree.png", "images/tree@3x.png", 3},
        {"food_101.png", "images/food_101.png", 1},
    };
    // With a limit of 2 the wagon's 4 is too dense and its 2 is taken. The tree has nothing within
    // the limit, so its 3 is returned rather than nothing.
    for (const auto& [name, path, density] : limited) {
        SCOPED_TRACE(name);
        const auto found = files.locateAsset(name, 2);
        ASSERT_TRUE(found);
        EXPECT_EQ(found->path, root / path);
        EXPECT_EQ(found->density, density);
    }
    EXPECT_EQ(files.locateAsset("wagon.png", 1)->path, root / "images/wagon.png");
}

TEST(FileUtils, ReadsAndReplacesFilesByteForByte) {
    TemporaryFolder folder;
    const std::string path = folder / "data.bin";
    // The length is given because the leading zero byte would otherwise end the string at once.
    const std::string bytes("\0\xff\r\n\x1a binary \x85\xa0", 14);
    EXPECT_EQ(FileUtils::readFile(path), std::nullopt);
    // Longer than what replaces it, so any remainder of the old content would show up in the
    // comparison.
    ASSERT_TRUE(FileUtils::writeFileAtomically(path, "older and longer content"));
    ASSERT_TRUE(FileUtils::writeFileAtomically(path, bytes));
    EXPECT_EQ(FileUtils::readFile(path), bytes);
    EXPECT_TRUE(FileUtils::fileExists(path));
    EXPECT_FALSE(FileUtils::fileExists(folder.path()));
    // Writing into a missing folder has to fail and must not create that folder on the way.
    EXPECT_FALSE(FileUtils::writeFileAtomically(folder / "missing/data.bin", bytes));
    EXPECT_FALSE(std::filesystem::exists(folder / "missing"));
}

TEST(FolderLock, KeepsASecondHolderOut) {
    TemporaryFolder folder;
    FolderLock first;
    ASSERT_EQ(first.acquire(folder.path()), FolderLock::Result::Acquired);

    FolderLock second;
    // The lock must also hold between two objects of one process. POSIX record locks would not do
    // that, as they belong to the process as a whole.
    EXPECT_EQ(second.acquire(folder.path()), FolderLock::Result::Busy);
    EXPECT_FALSE(second.held());

    // Another copy of the game starting on the same folder.
    const pid_t child = ::fork();
    // The child leaves through _exit, which skips destructors and exit handlers; a normal return
    // would carry on running the tests in a second process.
    if (child == 0) {
        FileUtils files;
        files.setWritablePath(folder.path());
        ::_exit(files.acquireSaveFolderLock() == FolderLock::Result::Busy ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the second copy got the lock";

    first.release();
    // An earlier Busy result leaves the object usable, so the same one can try again after the
    // release.
    EXPECT_EQ(second.acquire(folder.path()), FolderLock::Result::Acquired);
}

// A folder the lock file cannot be made in is told apart from a folder another copy holds.
TEST(FolderLock, TellsAnUnwritableFolderFromABusyOne) {
    TemporaryFolder folder;
    ASSERT_TRUE(FileUtils::writeFileAtomically(folder / "file", "x"));
    FolderLock lock;
    // First a path that is a plain file, then one that does not exist. Neither is Busy, because no
    // one holds a lock there.
    EXPECT_EQ(lock.acquire(folder / "file"), FolderLock::Result::Unwritable);
    EXPECT_EQ(lock.acquire(folder / "missing"), FolderLock::Result::Unwritable);

    namespace fs = std::filesystem;
    const auto everyoneEnters = fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec;
    // The child may run as another user, who needs the execute right on the outer folder to reach
    // the one inside it.
    fs::permissions(folder.path(), everyoneEnters);
    fs::create_directory(folder / "read-only");
    fs::permissions(folder / "read-only", everyoneEnters | fs::perms::group_read | fs::perms::others_read);
    // Takes away only the owner's write right. The folder can still be listed and entered, so
    // creating a file is the one thing that fails.
    fs::permissions(folder / "read-only", fs::perms::owner_write, fs::perm_options::remove);
    const pid_t child = ::fork();
    if (child == 0) {
        // The super-user ignores permissions, so the child gives that up.
        if (::geteuid() == 0 && ::setuid(65534) != 0) ::_exit(2);
        // Made after the change of user, because permissions are checked against the user at the
        // moment the file is created. Exit status 2 above marks a failed change of user, and the
        // parent accepts only 0.
        FolderLock inChild;
        ::_exit(inChild.acquire(folder / "read-only") == FolderLock::Result::Unwritable ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // Has to wait until the child has finished; restoring the write right earlier could let it
    // create the lock file.
    std::filesystem::permissions(folder / "read-only", std::filesystem::perms::owner_all);
}

}  // namespace
}  // namespace engine
