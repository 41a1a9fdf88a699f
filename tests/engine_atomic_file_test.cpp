// The one writer of every file the game saves: whole or not at all, never through a planted
// link, and no temporary file left behind when it fails.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

#include "SmallDisk.h"
#include "TempDir.h"
#include "engine/AtomicFile.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are, and the iterators read on past a zero byte. A file that
// can't be opened gives an empty string, just as an empty file does.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every name in `dir` but the given ones.
std::vector<std::string> othersIn(const fs::path& dir, std::initializer_list<std::string> known) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (std::find(known.begin(), known.end(), name) == known.end()) names.push_back(name);
    }
    return names;
}

// Must build the same names as the writer tries, or the links planted below would not lie in its
// way. For save.json in process 1234, attempt 0 gives save.json.tmp-1234-0. The += adds to a copy
// of the path with no separator, so the name stays in the same folder.
fs::path temporaryName(const fs::path& file, int attempt) {
    return fs::path(file) += ".tmp-" + std::to_string(getpid()) + "-" + std::to_string(attempt);
}

TEST(AtomicFile, WritesAFolderThatIsMissingAndReplacesTheOldFileWhole) {
    test::TempDir dir;
    const fs::path file = dir.path() / "a" / "b" / "save.json";
    std::string error;
    ASSERT_TRUE(engine::writeFileAtomically(file, "old", error)) << error;
    // The length is passed because a string built from the bare literal would end at the zero
    // byte, after "new".
    ASSERT_TRUE(engine::writeFileAtomically(file, std::string("new\0bytes", 9), error)) << error;
    EXPECT_EQ(readFile(file), std::string("new\0bytes", 9));
    EXPECT_TRUE(othersIn(file.parent_path(), {"save.json"}).empty());
}

TEST(AtomicFile, ALinkPlantedAtTheTemporaryNameIsNeverWrittenThrough) {
    test::TempDir dir;
    const fs::path victim = dir.path() / "victim";
    const fs::path file = dir.path() / "save.json";
    std::ofstream(victim) << "untouched";
    fs::create_symlink(victim, temporaryName(file, 0));
    fs::create_symlink(dir.path() / "nothing-yet", temporaryName(file, 1));  // a dangling one too

    std::string error;
    ASSERT_TRUE(engine::writeFileAtomically(file, "saved", error)) << error;
    EXPECT_EQ(readFile(victim), "untouched");
    EXPECT_EQ(readFile(file), "saved");
    // A write through the dangling link would have created its target.
    EXPECT_FALSE(fs::exists(dir.path() / "nothing-yet"));
    EXPECT_TRUE(fs::is_symlink(temporaryName(file, 0))) << "not ours to remove";

    // With every name taken the save fails and says so; still nothing goes through a link.
    for (int i = 2; i < engine::kTemporaryNameTries; ++i)
        fs::create_symlink(victim, temporaryName(file, i));
    // Links 0 and 1 are still there from above, so with those from 2 up no attempt finds a free
    // name.
    EXPECT_FALSE(engine::writeFileAtomically(file, "again", error));
    EXPECT_NE(error.find("temporary"), std::string::npos) << error;
    EXPECT_EQ(readFile(victim), "untouched");
    EXPECT_EQ(readFile(file), "saved");
}

TEST(AtomicFile, AFailedSaveKeepsTheOldFileSaysWhyAndLeavesNoTemporaryFile) {
    struct Case {
        const char* what;
        bool fullDisk;
        bool folderInTheWay;
    };
    for (const Case& c :
         {Case{"a full disk", true, false}, Case{"a folder in the way", false, true}}) {
        SCOPED_TRACE(c.what);
        // Each case has a disk of its own, so the filled one does not make the next case fail for
        // the wrong reason.
        test::SmallDisk disk;
        const fs::path file = disk.path() / "save.json";
        // A regular file can't be renamed over a directory, so the save has to fail at this name
        // even with room on the disk.
        if (c.folderInTheWay)
            fs::create_directories(file / "inside");
        else
            std::ofstream(file) << "old";
        // Filled only after the old file is written, which needs room itself.
        if (c.fullDisk) disk.fill();
        std::string error;
        const bool saved = engine::writeFileAtomically(file, std::string(64 * 1024, 'x'), error);
        if (c.fullDisk && !disk.mounted())
            SCOPED_TRACE("no tmpfs here: a file size limit failed the writes");
        EXPECT_FALSE(saved);
        EXPECT_NE(error.find("save.json"), std::string::npos) << error;
        EXPECT_EQ(othersIn(disk.path(), {"save.json", "filler"}), std::vector<std::string>{});
        if (c.folderInTheWay)
            EXPECT_TRUE(fs::is_directory(file / "inside"));
        else
            EXPECT_EQ(readFile(file), "old");
    }
}

}  // namespace
