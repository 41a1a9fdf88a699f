// Outputs named on the command line: a file of the run's own replaced whole, a device or a pipe
// written directly, anything else refused and left as it is.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

#include "SmallDisk.h"
#include "TempDir.h"
#include "engine/OutputStream.h"

namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(Output, APipeIsWrittenWhenSomeoneReadsItAndRefusedWhenNobodyDoes) {
    test::TempDir dir;
    const fs::path pipe = dir.path() / "pipe";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0644), 0);
    std::string error;
    EXPECT_FALSE(engine::writeOutput(pipe, "lost", error));
    EXPECT_EQ(error, "nobody reads the pipe");
    const fs::path link = dir.path() / "link";  // as /dev/stdout is
    fs::create_symlink(pipe, link);
    const int reader = open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_TRUE(engine::writeOutput(link, "through the link", error)) << error;
    char got[64] = {};
    EXPECT_EQ(read(reader, got, sizeof got), 16);
    EXPECT_STREQ(got, "through the link");
    close(reader);
    EXPECT_TRUE(fs::is_fifo(fs::symlink_status(pipe)));
    EXPECT_TRUE(fs::is_symlink(link));
}

// A null device of the test's own, on a file system of its own: a fault here must not turn the
// machine's /dev/null into a file.
TEST(Output, ADeviceIsWrittenDirectlyAndStaysADevice) {
    test::SmallDisk disk;
    if (!disk.mounted()) GTEST_SKIP() << "no tmpfs of the test's own, to make a device on";
    const fs::path device = disk.path() / "null";
    ASSERT_EQ(mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
    const fs::path link = disk.path() / "stdout";
    fs::create_symlink(device, link);
    for (const fs::path& name : {device, link}) {
        SCOPED_TRACE(name);
        std::string error;
        EXPECT_TRUE(engine::writeOutput(name, "gone", error)) << error;
        engine::OutputStream stream;
        ASSERT_TRUE(stream.open(name, error)) << error;
        EXPECT_TRUE(stream.write("line\n", error)) << error;
        EXPECT_TRUE(stream.close(error)) << error;
    }
    EXPECT_TRUE(fs::is_character_file(fs::symlink_status(device)));
    EXPECT_TRUE(fs::is_symlink(link));
}

TEST(Output, AFolderOrALinkToAFileIsRefusedAndLeftAsItIs) {
    struct Case {
        const char* what;
        void (*plant)(const fs::path& name, const fs::path& victim);
        const char* says;
    };
    const Case cases[] = {
        {"a link to a file",
         [](const fs::path& name, const fs::path& victim) { fs::create_symlink(victim, name); },
         "it is a link"},
        {"a folder",
         [](const fs::path& name, const fs::path&) { fs::create_directories(name / "inside"); },
         "it is a folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        const fs::path victim = dir.path() / "victim";
        const fs::path name = dir.path() / "out.json";
        std::ofstream(victim) << "untouched";
        c.plant(name, victim);
        const fs::file_type kind = fs::symlink_status(name).type();
        std::string error;
        EXPECT_FALSE(engine::writeOutput(name, "written", error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        engine::OutputStream stream;
        EXPECT_FALSE(stream.open(name, error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_EQ(fs::symlink_status(name).type(), kind);
        EXPECT_EQ(readFile(victim), "untouched");
    }
}

TEST(Output, AFileIsReplacedWholeAndAStreamOnAFullDiskFailsAtTheWrite) {
    test::SmallDisk disk;
    const fs::path file = disk.path() / "out.json";
    std::string error;
    ASSERT_TRUE(engine::writeOutput(file, "old", error)) << error;
    ASSERT_TRUE(engine::writeOutput(file, "new", error)) << error;
    EXPECT_EQ(readFile(file), "new");
    disk.fill();
    EXPECT_FALSE(engine::writeOutput(file, std::string(64 * 1024, 'x'), error));
    EXPECT_EQ(readFile(file), "new");
    engine::OutputStream stream;
    ASSERT_TRUE(stream.open(disk.path() / "trace.jsonl", error)) << error;
    EXPECT_FALSE(stream.write(std::string(64 * 1024, 'x'), error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
