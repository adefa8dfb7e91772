/*
 * Puts four different obstacles in the way of the data folder's lock, checks that each is refused
 * with its own reason, then checks that an ordinary folder can still be locked.
 */
#include "app/DataFolderLock.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/GameFixture.h"

namespace rr::test {
namespace {

namespace fs = std::filesystem;

// A lock that cannot be taken keeps the game from playing, as a held one does: otherwise two games
// would store their progress over each other. Nothing is made through a planted link.
TEST(DataFolderLockTest, ALockThatCannotBeMadeRefusesTheFolderAndFollowsNoLink) {
    const fs::path root = MakeTempFolder("rr-lock");
    // Never created here, so if it exists after Acquire, the lock file was made through the link.
    const fs::path target = root / "target";
    struct Case {
        const char* name;
        std::function<void(const fs::path& folder)> plant;
        const char* why;
    };
    const Case cases[] = {
        {"the lock file is a folder",
         [](const fs::path& f) { fs::create_directories(f / DataFolderLock::kFileName); }, "Is a directory"},
        {"the lock file is a dangling link",
         [&](const fs::path& f) {
             fs::create_directories(f);
             fs::create_symlink(target, f / DataFolderLock::kFileName);
         },
         "symbolic link"},
        {"the lock file is a FIFO",
         [](const fs::path& f) {
             fs::create_directories(f);
             // A failed ASSERT leaves only this lambda, so the loop would still go on to try the
             // lock.
             ASSERT_EQ(mkfifo((f / DataFolderLock::kFileName).c_str(), 0600), 0);
         },
         "not a regular file"},
        {"the folder is missing", [](const fs::path&) {}, "No such file"},
    };
    for (const Case& c : cases) {
        const fs::path folder = root / "data";
        c.plant(folder);
        DataFolderLock lock;
        EXPECT_FALSE(lock.Acquire(folder)) << c.name;
        // Tells an unusable lock file apart from one that another game holds.
        EXPECT_FALSE(lock.HeldElsewhere()) << c.name;
        EXPECT_NE(lock.Failure().find(c.why), std::string::npos) << c.name << ": " << lock.Failure();
        EXPECT_FALSE(fs::exists(target)) << c.name;
        // Every case reuses this path, and the missing-folder case plants nothing, so it relies on
        // this removal. A link is removed itself, not followed.
        fs::remove_all(folder);
    }
    fs::create_directories(root / "data");
    DataFolderLock first;
    EXPECT_TRUE(first.Acquire(root / "data"));
    EXPECT_TRUE(first.Failure().empty());
    fs::remove_all(root);
}

}  // namespace
}  // namespace rr::test
