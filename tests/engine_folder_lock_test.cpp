// One run at a time keeps a data folder: the lock is the first run's until it lets go, and a
// lock that cannot be taken is never taken for granted.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "SmallDisk.h"
#include "TempDir.h"
#include "engine/FolderLock.h"

namespace {

namespace fs = std::filesystem;
using Status = engine::FolderLock::Status;

TEST(FolderLock, TheFirstRunKeepsTheFolderUntilItLetsGo) {
    test::TempDir dir;
    const fs::path folder = dir.path() / "data";  // made on the way
    {
        const engine::FolderLock first(folder);
        ASSERT_EQ(first.status(), Status::Owned) << first.reason();
        EXPECT_TRUE(first.reason().empty());
        const engine::FolderLock second(folder);
        EXPECT_EQ(second.status(), Status::Kept);
        EXPECT_NE(second.reason().find(folder.string()), std::string::npos) << second.reason();
        EXPECT_NE(second.reason().find("(process '" + std::to_string(getpid()) + "')"),
                  std::string::npos)
            << second.reason();
    }
    EXPECT_TRUE(engine::FolderLock(folder).owned());
}

TEST(FolderLock, SomethingElseAtItsNameIsNoLock) {
    struct Case {
        const char* what;
        void (*plant)(const fs::path& file);
        const char* says;
    };
    const Case cases[] = {
        {"a link", [](const fs::path& file) { fs::create_symlink("/dev/null", file); },
         "skidra.lock' is a link, not a regular file"},
        {"a pipe", [](const fs::path& file) { ASSERT_EQ(mkfifo(file.c_str(), 0644), 0); },
         "skidra.lock' is a pipe, not a regular file"},
        {"a folder", [](const fs::path& file) { fs::create_directories(file); },
         "skidra.lock' is a folder, not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        c.plant(dir.path() / engine::FolderLock::kFileName);
        const engine::FolderLock lock(dir.path());
        EXPECT_EQ(lock.status(), Status::Unusable);
        EXPECT_NE(lock.reason().find(c.says), std::string::npos) << lock.reason();
    }
}

TEST(FolderLock, AFolderThatTakesNoFilesIsKeptByNoRun) {
    test::TempDir dir;
    std::ofstream(dir.path() / "file") << "in the way";
    const engine::FolderLock inAFile(dir.path() / "file" / "data");
    EXPECT_EQ(inAFile.status(), Status::ReadOnly) << inAFile.reason();

    test::SmallDisk disk;
    if (!disk.mounted()) GTEST_SKIP() << "no tmpfs of the test's own to make read-only";
    ASSERT_TRUE(disk.makeReadOnly());
    const engine::FolderLock lock(disk.path());
    EXPECT_EQ(lock.status(), Status::ReadOnly);
    EXPECT_NE(lock.reason().find("takes no files"), std::string::npos) << lock.reason();
}

}  // namespace
