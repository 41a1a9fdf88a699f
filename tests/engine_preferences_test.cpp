// The preferences store: saved at every change, survives a restart, recovers from bad files,
// and never leaves a half-written file, even when the process is killed while it saves.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

#include "TempDir.h"
#include "engine/Log.h"
#include "engine/Preferences.h"

namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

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
    EXPECT_FALSE(fs::exists(dir.path() / "preferences.json.tmp"));
}

TEST(Preferences, MissingFileIsAFreshInstallWithoutALogLine) {
    test::TempDir dir;
    engine::LogCapture log;
    engine::Preferences p(dir.path() / "not-made-yet");
    EXPECT_EQ(p.getInt("coins", 25), 25);
    p.setInt("coins", 30);
    EXPECT_EQ(engine::Preferences(dir.path() / "not-made-yet").getInt("coins"), 30);
    EXPECT_TRUE(log.lines().empty());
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
        {"a string value", R"({"coins": 120, "level": "3"})"},
        {"a float value", R"({"coins": 120, "level": 2.5})"},
        {"above int", R"({"coins": 120, "level": 2147483648})"},
        {"below int", R"({"coins": 120, "level": -2147483649})"},
        {"far above int", R"({"coins": 120, "level": 18446744073709551615})"},
        {"a nested table", R"({"coins": 120, "level": {"n": 3}})"},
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
        EXPECT_FALSE(fs::exists(file));
        EXPECT_EQ(readFile(aside), c.bytes);

        p.setInt("coins", 6);
        EXPECT_EQ(engine::Preferences(dir.path()).getInt("coins"), 6);
        EXPECT_EQ(log.lines().size(), 1u);
    }
}

TEST(Preferences, ASecondBadFileDoesNotOverwriteTheFirstOneKeptAside) {
    test::TempDir dir;
    const fs::path file = dir.path() / engine::Preferences::kFileName;
    engine::LogCapture log;
    writeFile(file, "first");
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
    engine::Preferences reread(dir.path());
    EXPECT_FALSE(reread.hasKey("coins"));
    EXPECT_EQ(reread.getInt("level"), 4);
    EXPECT_EQ(reread.getInt("stars"), 9);
}

// A child process saves in a loop (three keys at once, always equal) until it is killed.
[[noreturn]] void saveForever(const fs::path& dir, int readyFd) {
    engine::Preferences p(dir);
    int n = p.getInt("a");
    const char ready = 1;
    if (write(readyFd, &ready, 1) != 1) _exit(1);
    for (;;) {
        ++n;
        engine::Preferences::Batch batch(p);
        p.setInt("a", n);
        p.setInt("b", n);
        p.setInt("c", -n);
    }
}

TEST(Preferences, KilledWhileSavingNeverLeavesAFileThatFailsToLoad) {
    constexpr int kRuns = 300;
    constexpr int kMaxDelayMicros = 3000;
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
        close(pipeFds[1]);
        char ready = 0;
        ASSERT_EQ(read(pipeFds[0], &ready, 1), 1);
        close(pipeFds[0]);
        usleep(static_cast<useconds_t>(run * kDelayStride % kMaxDelayMicros));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));

        engine::LogCapture log;
        engine::Preferences p(dir.path());
        ASSERT_TRUE(log.lines().empty()) << "run " << run << ": " << log.lines()[0];
        const int a = p.getInt("a");
        ASSERT_EQ(p.getInt("b"), a) << "run " << run;
        ASSERT_EQ(p.getInt("c"), -a) << "run " << run;
        ASSERT_GE(a, last) << "run " << run << ": a save went back in time";
        last = a;
    }
    EXPECT_GT(last, 0);
}

}  // namespace
