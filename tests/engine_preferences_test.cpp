// The preferences store: saved at every change, survives a restart, recovers from bad files,
// and never leaves a half-written file, even when the process is killed while it saves.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iostream>
#include <iterator>

#include "SmallDisk.h"
#include "TempDir.h"
#include "engine/FileLimits.h"
#include "engine/Log.h"
#include "engine/Preferences.h"

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// A file that cannot be opened reads as an empty string, not as an error. Binary mode keeps the
// bytes as they are, which the comparisons of damaged files rely on.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The temporary stream is closed at the end of the statement, so the bytes are out of its buffer
// before the file is read.
void writeFile(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
}

TEST(Preferences, ChangesSurviveARestart) {
    test::TempDir dir;
    {
        engine::Preferences p(dir.path());
        EXPECT_EQ(p.getInt("coins", 7), 7);
        p.setInt("coins", 120);
        p.setInt("level", 3);
        p.setInt("gone", 1);
        p.setInt("lowest", std::numeric_limits<int>::min());
        p.setInt("highest", std::numeric_limits<int>::max());
        p.deleteKey("gone");
    }
    engine::LogCapture log;
    engine::Preferences p(dir.path());
    EXPECT_EQ(p.getInt("coins", 0), 120);
    EXPECT_EQ(p.getInt("level", 0), 3);
    EXPECT_FALSE(p.hasKey("gone"));
    EXPECT_EQ(p.getInt("gone", -5), -5);
    EXPECT_EQ(p.getInt("lowest"), std::numeric_limits<int>::min());
    EXPECT_EQ(p.getInt("highest"), std::numeric_limits<int>::max());
    EXPECT_TRUE(log.lines().empty());

    p.deleteAll();
    EXPECT_TRUE(engine::Preferences(dir.path()).all().empty());
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1)
        << "a temporary file was left";
}

TEST(Preferences, MissingFileIsAFreshInstallWithoutALogLine) {
    test::TempDir dir;
    engine::LogCapture log;
    engine::Preferences p(dir.path() / "not-made-yet");
    EXPECT_EQ(p.getInt("coins", 25), 25);
    // The folder does not exist yet, so this first save has to create it.
    p.setInt("coins", 30);
    EXPECT_EQ(engine::Preferences(dir.path() / "not-made-yet").getInt("coins"), 30);
    EXPECT_TRUE(log.lines().empty());
}

// `depth` arrays, one in another.
std::string nested(int depth) {
    return std::string(static_cast<std::size_t>(depth), '[') +
           std::string(static_cast<std::size_t>(depth), ']');
}

// A table with `pad` spaces before its closing brace. Built by appending: GCC 12 takes the
// concatenation of a literal and a long temporary for an overflow (-Warray-bounds).
std::string paddedTable(std::size_t pad) {
    std::string table = "{\"coins\": 120";
    table.append(pad, ' ');
    return table += "}";
}

TEST(Preferences, UnusableFileIsKeptAsideWithOneLogLineAndTheGameStartsFromDefaults) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"empty", ""},
        {"truncated", "{\n  \"coins\": 120,\n  \"lev"},
        {"garbage", std::string("\x89\xff\x00\x13garbage\xfe", 13)},
        {"an array", "[1, 2, 3]"},
        // The parser would stop at a NUL and take the table before it for the whole file.
        {"bytes after a NUL", "{\"coins\": 120}\0{\"coins\": 7}"s},
        {"a NUL inside the table", "{\"coins\": 120\0, \"levelNumber\": 3}"s},
        {"nested arrays, 120 KB", nested(60000)},
        {"past the size cap", paddedTable(engine::limits::kPreferencesBytes)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        const fs::path file = dir.path() / engine::Preferences::kFileName;
        writeFile(file, c.bytes);
        engine::LogCapture log;
        engine::Preferences p(dir.path());

        EXPECT_TRUE(p.all().empty()) << "half of a bad file was read";
        EXPECT_EQ(p.getInt("coins", 5), 5);
        ASSERT_EQ(log.lines().size(), 1u);
        const fs::path aside = fs::path(file) += ".corrupt";
        EXPECT_NE(log.lines()[0].find(aside.string()), std::string::npos) << log.lines()[0];
        EXPECT_LT(log.lines()[0].size(), 400u);
        EXPECT_FALSE(fs::exists(file));
        EXPECT_EQ(readFile(aside), c.bytes) << "the bad file was not kept whole";

        p.setInt("coins", 6);
        EXPECT_EQ(engine::Preferences(dir.path()).getInt("coins"), 6);
        EXPECT_EQ(log.lines().size(), 1u);
    }
}

TEST(Preferences, AFileThatParsesKeepsItsGoodKeysAndDropsEachBadValueAloneWithOneLine) {
    struct Case {
        const char* what;
        std::string bad;
    };
    const Case cases[] = {
        {"above int", "2147483648"},
        {"below int", "-2147483649"},
        {"far above int", "18446744073709551615"},
        {"a string", "\"3\""},
        {"a float", "2.5"},
        {"null", "null"},
        {"true", "true"},
        {"a nested table", "{\"n\": 3}"},
        {"nested past the depth cap", nested(20000)},
        {"a number too large for a double", "1e400"},
        {"a negative one", "-1.5E+309"},
        {"one nested in a table", "{\"n\": [1, 1e400]}"},
        {"a long string with escapes",
         std::string("\"").append(100000, 'x').append("\\u001b[31m\\n\"")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        const fs::path file = dir.path() / engine::Preferences::kFileName;
        const std::string original = R"({"coins": 120, "levelNumber": )" + c.bad +
                                     R"(, "playerCarNumber": 2, "lowest": -2147483648})";
        writeFile(file, original);
        engine::LogCapture log;
        const engine::Preferences p(dir.path());

        const std::map<std::string, int, std::less<>> good{
            {"coins", 120}, {"playerCarNumber", 2}, {"lowest", std::numeric_limits<int>::min()}};
        EXPECT_EQ(p.all(), good);
        ASSERT_EQ(log.lines().size(), 1u);
        const std::string& line = log.lines()[0];
        EXPECT_NE(line.find("levelNumber"), std::string::npos) << line;
        EXPECT_LT(line.size(), 500u) << "the bad value is echoed whole";
        EXPECT_EQ(line.find('\x1b'), std::string::npos);
        // Nothing lost: the original is kept aside whole, and the cleaned file loads quietly.
        EXPECT_EQ(readFile(fs::path(file) += ".corrupt"), original);
        EXPECT_EQ(engine::Preferences(dir.path()).all(), good);
        EXPECT_EQ(log.lines().size(), 1u);
    }
}

TEST(Preferences, AKeyGivenTwiceKeepsItsLastValueWithOneLine) {
    test::TempDir dir;
    const fs::path file = dir.path() / engine::Preferences::kFileName;
    const std::string original = R"({"coins": 1, "levelNumber": 2, "coins": 5, "coins": 120})";
    writeFile(file, original);
    engine::LogCapture log;
    const engine::Preferences p(dir.path());
    const std::map<std::string, int, std::less<>> last{{"coins", 120}, {"levelNumber", 2}};
    EXPECT_EQ(p.all(), last);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("'coins' is given more than once; the last one counts"),
              std::string::npos)
        << log.lines()[0];
    EXPECT_EQ(readFile(fs::path(file) += ".corrupt"), original);
    EXPECT_EQ(engine::Preferences(dir.path()).all(), last);
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST(Preferences, AFileTheGameCannotReadStaysAsItIsAndNothingIsSavedOverIt) {
    struct Case {
        const char* what;
        // Returns a descriptor to close at the end, or -1.
        int (*arrange)(const fs::path& dir, const fs::path& file);
        bool permissionBits;  // root reads past them
    };
    const Case cases[] = {
        {"a folder in its place",
         [](const fs::path&, const fs::path& file) {
             fs::create_directories(file / "inside");
             return -1;
         },
         false},
        {"a file without read permission",
         [](const fs::path&, const fs::path& file) {
             writeFile(file, R"({"coins": 120})");
             fs::permissions(file, fs::perms::none);
             return -1;
         },
         true},
        {"a data folder without permissions",
         [](const fs::path& dir, const fs::path& file) {
             writeFile(file, R"({"coins": 120})");
             fs::permissions(dir, fs::perms::none);
             return -1;
         },
         true},
        {"a link to a device",
         [](const fs::path&, const fs::path& file) {
             fs::create_symlink("/dev/zero", file);
             return -1;
         },
         false},
        // Held open for writing by someone who writes nothing: a read would wait for ever.
        {"a pipe that nobody writes to",
         [](const fs::path&, const fs::path& file) {
             EXPECT_EQ(mkfifo(file.c_str(), 0644), 0);
             return open(file.c_str(), O_RDWR | O_NONBLOCK);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.permissionBits && geteuid() == 0) {
            std::cout << "[ SKIPPED  ] " << c.what
                      << ": running as root, which reads past permission bits\n";
            continue;
        }
        test::TempDir top;
        const fs::path dir = top.path() / "data";
        const fs::path file = dir / engine::Preferences::kFileName;
        fs::create_directories(dir);
        const int held = c.arrange(dir, file);
        const fs::file_type kind = fs::symlink_status(file).type();
        engine::LogCapture log;
        {
            engine::Preferences p(dir);
            EXPECT_FALSE(p.saves());
            p.setInt("coins", 1);
            p.deleteAll();
            EXPECT_TRUE(p.all().empty());
        }
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find("saves nothing over it"), std::string::npos)
            << log.lines()[0];
        if (held >= 0) close(held);
        fs::permissions(dir, fs::perms::owner_all);
        EXPECT_EQ(fs::symlink_status(file).type(), kind);
        if (kind == fs::file_type::regular) {
            fs::permissions(file, fs::perms::owner_all);
            EXPECT_EQ(readFile(file), R"({"coins": 120})");
        }
        EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1)
            << "a file was added";
    }
}

TEST(Preferences, ABadFileThatCannotBeMovedAsideSaysSoAndIsNeverOverwritten) {
    test::SmallDisk disk;
    // Moving the file aside is blocked by a read-only mount or, without one, by a folder that
    // cannot be written. Permission bits do not hold root back, so root without a mount has no way
    // to set this up.
    if (!disk.mounted() && geteuid() == 0)
        GTEST_SKIP() << "root writes past permission bits and no tmpfs can be mounted here";
    const fs::path file = disk.path() / engine::Preferences::kFileName;
    writeFile(file, "{\"coins\": 1");
    // The file is written first, since nothing can be added afterwards. Read and execute rights on
    // the folder still let the store read the file, but renaming it needs write permission.
    if (disk.mounted())
        ASSERT_TRUE(disk.makeReadOnly());
    else
        fs::permissions(disk.path(), fs::perms::owner_read | fs::perms::owner_exec);
    engine::LogCapture log;
    {
        engine::Preferences p(disk.path());
        p.setInt("coins", 2);
    }
    if (!disk.mounted()) fs::permissions(disk.path(), fs::perms::owner_all);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("cannot be kept aside"), std::string::npos) << log.lines()[0];
    EXPECT_EQ(log.lines()[0].find("kept it as"), std::string::npos) << log.lines()[0];
    EXPECT_EQ(readFile(file), "{\"coins\": 1");
}

TEST(Preferences, SavingOnAFullDiskKeepsTheOldFileAndTheChangesInMemoryWithOneLine) {
    test::SmallDisk disk;
    { engine::Preferences(disk.path()).setInt("coins", 5); }
    const std::string before = readFile(disk.path() / engine::Preferences::kFileName);
    disk.fill();
    engine::LogCapture log;
    {
        engine::Preferences p(disk.path());
        // Ten saves fail one after another; memory holds the last value, 6 + 9 = 15, and one line
        // speaks for them all.
        for (int i = 0; i < 10; ++i) p.setInt("coins", 6 + i);
        EXPECT_EQ(p.getInt("coins"), 15);
    }
    ASSERT_EQ(log.lines().size(), 1u) << "a line for every failed save";
    EXPECT_NE(log.lines()[0].find("cannot save preferences"), std::string::npos) << log.lines()[0];
    EXPECT_EQ(readFile(disk.path() / engine::Preferences::kFileName), before);
    for (const auto& entry : fs::directory_iterator(disk.path()))
        EXPECT_TRUE(entry.path().filename() == "filler" ||
                    entry.path().filename() == engine::Preferences::kFileName)
            << entry.path();
}

TEST(Preferences, ASecondBadFileDoesNotOverwriteTheFirstOneKeptAside) {
    test::TempDir dir;
    const fs::path file = dir.path() / engine::Preferences::kFileName;
    engine::LogCapture log;
    writeFile(file, "first");
    // Each temporary store exists for its constructor, which moves the bad file aside; the second
    // finds the first name taken and adds a number.
    engine::Preferences{dir.path()};
    writeFile(file, "second");
    engine::Preferences{dir.path()};
    EXPECT_EQ(readFile(fs::path(file) += ".corrupt"), "first");
    EXPECT_EQ(readFile(fs::path(file) += ".corrupt1"), "second");
}

TEST(Preferences, ABatchSavesOnceWhenTheOutermostEnds) {
    test::TempDir dir;
    engine::Preferences p(dir.path());
    p.setInt("coins", 1);
    // The file as it stands after an unbatched save; it must still read like this after the inner
    // batch has ended.
    const std::string before = readFile(p.file());
    {
        engine::Preferences::Batch outer(p);
        p.setInt("coins", 2);
        {
            engine::Preferences::Batch inner(p);
            p.setInt("level", 4);
            p.deleteKey("coins");
        }
        p.setInt("stars", 9);
        EXPECT_EQ(readFile(p.file()), before) << "saved before the batch ended";
    }
    // Read while p still lives, so the end of the outer batch did the saving, not the store's
    // destructor.
    engine::Preferences reread(dir.path());
    EXPECT_FALSE(reread.hasKey("coins"));
    EXPECT_EQ(reread.getInt("level"), 4);
    EXPECT_EQ(reread.getInt("stars"), 9);
}

// A child process saves in a loop (three keys at once, always equal) until it is killed.
[[noreturn]] void saveForever(const fs::path& dir, int readyFd) {
    engine::Preferences p(dir);
    // Goes on from the saved count, so that it keeps rising from one child to the next.
    int n = p.getInt("a");
    const char ready = 1;
    // Tells the parent that the store has loaded. On failure _exit leaves without running the exit
    // handlers inherited from the test process.
    if (write(readyFd, &ready, 1) != 1) _exit(1);
    for (;;) {
        ++n;
        // Destroyed at the end of each pass, which saves the three keys together; without it a
        // kill could fall between two saves and leave them unequal.
        engine::Preferences::Batch batch(p);
        p.setInt("a", n);
        p.setInt("b", n);
        p.setInt("c", -n);
    }
}

TEST(Preferences, KilledWhileSavingNeverLeavesAFileThatFailsToLoad) {
    constexpr int kRuns = 300;
    constexpr int kMaxDelayMicros = 3000;
    // The delays run 0, 997, 1994, 2991, 988 and so on; as 997 and 3000 share no factor, the 300
    // runs get 300 different ones.
    constexpr int kDelayStride = 997;  // spreads the kills over the save cycle
    test::TempDir dir;
    int last = 0;
    for (int run = 0; run < kRuns; ++run) {
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFds[0]);
            saveForever(dir.path(), pipeFds[1]);
        }
        // The parent must close its copy of the writing end: if the child dies before it is ready,
        // read() then returns 0 instead of waiting for ever.
        close(pipeFds[1]);
        char ready = 0;
        ASSERT_EQ(read(pipeFds[0], &ready, 1), 1);
        close(pipeFds[0]);
        usleep(static_cast<useconds_t>(run * kDelayStride % kMaxDelayMicros));
        // SIGKILL cannot be caught, so the child gets no chance to finish or clean up.
        kill(child, SIGKILL);
        int status = 0;
        // Waits until the child is really gone, so nothing writes while the file is read.
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));

        engine::LogCapture log;
        engine::Preferences p(dir.path());
        ASSERT_TRUE(log.lines().empty()) << "run " << run << ": " << log.lines()[0];
        const int a = p.getInt("a");
        ASSERT_EQ(p.getInt("b"), a) << "run " << run;
        ASSERT_EQ(p.getInt("c"), -a) << "run " << run;
        // Equal is allowed, for a child killed before its first save was complete.
        ASSERT_GE(a, last) << "run " << run << ": a save went back in time";
        last = a;
    }
    // Without one finished save the loop would pass on empty stores.
    EXPECT_GT(last, 0);
}

}  // namespace
