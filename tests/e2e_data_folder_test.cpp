// The binary and its data folder: one run keeps it at a time, a replay writes nothing in it, a
// pipe in place of one of its files hangs nothing, and a signal ends a run wherever it waits.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>

#include "BinaryRun.h"
#include "TempDir.h"

namespace {

namespace fs = std::filesystem;
using test::Args;
using test::Outcome;
using test::runBinary;

constexpr auto kHangLimit = std::chrono::seconds(60);
constexpr int kPageBytes = 4096;  // a pipe's buffer fills a page at a time

Args headless(const fs::path& data, const char* seconds) {
    return {"--headless", "--seconds", seconds, "--data-dir", data.string()};
}

// Waits until `ready` holds; false after a minute.
bool eventually(const std::function<bool()>& ready) {
    const auto giveUp = std::chrono::steady_clock::now() + kHangLimit;
    while (!ready()) {
        if (std::chrono::steady_clock::now() > giveUp) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// Once this holds, `run` keeps the folder.
bool keeps(const fs::path& data, const test::Process& run) {
    return eventually(
        [&] { return test::slurp(data / "skidra.lock") == std::to_string(run.pid()) + "\n"; });
}

std::string staleTemporaryIn(const fs::path& data) {
    const pid_t child = fork();
    if (child == 0) _exit(0);
    waitpid(child, nullptr, 0);
    const std::string name = "preferences.json.tmp-" + std::to_string(child) + "-0";
    std::ofstream(data / name) << "{\"levelNumber\": 9";
    return name;
}

ino_t inodeOf(const fs::path& file) {
    struct stat info {};
    return lstat(file.c_str(), &info) == 0 ? info.st_ino : 0;
}

std::size_t count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

TEST(DataFolder, ASecondRunOnAKeptFolderDoesNotStartAndTouchesNothing) {
    test::TempDir data;
    test::Process first(headless(data.path(), "600"));
    ASSERT_TRUE(keeps(data.path(), first));
    const std::string stale = staleTemporaryIn(data.path());
    // The owner goes on logging: its log must only grow, in the same file.
    const fs::path log = data.path() / "skidra.log";
    const std::string logged = test::slurp(log);
    const ino_t logFile = inodeOf(log);

    const Outcome second = runBinary(headless(data.path(), "0.1"));
    EXPECT_EQ(second.exitCode, 1);
    EXPECT_EQ(count(second.err, "\n"), 1u) << second.err;
    EXPECT_NE(second.err.find("is kept by another run of the game (process '" +
                              std::to_string(first.pid()) + "'); this run does not start"),
              std::string::npos)
        << second.err;
    EXPECT_TRUE(second.out.empty());
    EXPECT_EQ(inodeOf(log), logFile) << "the owner's log was turned over";
    EXPECT_TRUE(test::slurp(log).starts_with(logged));
    EXPECT_FALSE(fs::exists(data.path() / "skidra.log.old"));
    EXPECT_TRUE(fs::exists(data.path() / stale)) << "only the owner clears the folder";

    first.signal(SIGTERM);
    EXPECT_EQ(first.waitAtMost(kHangLimit).exitCode, 0);
    const Outcome third = runBinary(headless(data.path(), "0.1"));
    EXPECT_EQ(third.exitCode, 0) << third.err;
    EXPECT_FALSE(fs::exists(data.path() / stale));
    const std::string thirdLog = test::slurp(log);
    EXPECT_NE(thirdLog.find("removed 1 temporary file(s) left by saves cut short"),
              std::string::npos)
        << thirdLog;
    EXPECT_TRUE(test::slurp(data.path() / "skidra.log.old").starts_with(logged));
}

TEST(DataFolder, AKilledRunLetsGoOfTheFolder) {
    test::TempDir data;
    test::Process killed(headless(data.path(), "600"));
    ASSERT_TRUE(keeps(data.path(), killed));
    killed.signal(SIGKILL);
    EXPECT_EQ(killed.wait().exitCode, 128 + SIGKILL);
    const Outcome next = runBinary(headless(data.path(), "0.1"));
    EXPECT_EQ(next.exitCode, 0) << next.err;
}

// Every file of a folder: its bytes and which file it is (a file saved again is a new one).
std::map<std::string, std::pair<std::string, ino_t>> filesIn(const fs::path& folder) {
    std::map<std::string, std::pair<std::string, ino_t>> files;
    for (const auto& entry : fs::directory_iterator(folder))
        files[entry.path().filename().string()] = {test::slurp(entry.path()),
                                                   inodeOf(entry.path())};
    return files;
}

TEST(DataFolder, AReplayOfAPhonesRunWritesNothingInTheDataFolder) {
    test::TempDir dir;
    const fs::path data = dir.path() / "data";
    const fs::path recording = dir.path() / "run.replay";
    Args record = headless(data, "20");
    record.insert(record.end(), {"--mobile", "--autopilot", "--record", recording.string()});
    const Outcome recorded = runBinary(record);
    ASSERT_EQ(recorded.exitCode, 0) << recorded.err;
    ASSERT_NE(test::slurp(data / "analytics.jsonl").find("Start_Level_1"), std::string::npos);
    for (const bool withSettings : {true, false}) {
        SCOPED_TRACE(withSettings ? "with settings.json" : "without settings.json");
        if (!withSettings) fs::remove(data / "settings.json");
        const auto before = filesIn(data);
        const Outcome replayed =
            runBinary({"--replay", recording.string(), "--data-dir", data.string(), "--state",
                       (dir.path() / "state.json").string()});
        EXPECT_EQ(replayed.exitCode, 0) << replayed.err;
        EXPECT_EQ(count(replayed.err, "the log goes to standard error only"), 1u) << replayed.err;
        EXPECT_TRUE(filesIn(data) == before) << "the replay changed the data folder";
    }
}

TEST(DataFolder, APipeOrALinkInPlaceOfAFileOfTheFolderHangsNothingAndGetsOneLine) {
    struct Case {
        const char* file;
        bool link;  // else a pipe that the test holds open without writing
        const char* says;
    };
    const Case cases[] = {
        {"analytics.jsonl", false, "is a pipe"},
        {"preferences.json", false, "it is a pipe"},
        {"settings.json", false, "it is a pipe"},
        {"analytics.jsonl", true, "(it is a link)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + (c.link ? " as a link" : " as a pipe"));
        test::TempDir data;
        const fs::path file = data.path() / c.file;
        const fs::path victim = data.path() / "victim";
        std::ofstream(victim) << "untouched";
        int held = -1;
        if (c.link) {
            fs::create_symlink(victim, file);
        } else {
            ASSERT_EQ(mkfifo(file.c_str(), 0644), 0);
            held = open(file.c_str(), O_RDWR | O_NONBLOCK);
        }
        const fs::file_type kind = fs::symlink_status(file).type();
        // --mobile reads the settings headless too; the script starts a level, an event.
        const fs::path script = data.path() / "start.txt";
        std::ofstream(script) << "0.5 tap StartButton\n";
        Args args = headless(data.path(), "1.5");
        args.insert(args.end(), {"--mobile", "--script", script.string()});
        const Outcome run = test::Process(args).waitAtMost(kHangLimit);
        if (held >= 0) close(held);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(count(run.err, c.file), 1u) << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        EXPECT_EQ(fs::symlink_status(file).type(), kind);
        EXPECT_EQ(test::slurp(victim), "untouched");
    }
}

// The run writes its trace into a pipe whose reader reads nothing, so it waits in a write;
// a termination signal still ends it.
TEST(DataFolder, ATerminationSignalEndsARunThatWaitsOnAFullPipe) {
    test::TempDir dir;
    const fs::path pipe = dir.path() / "trace";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0644), 0);
    const int reader = open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    Args args = headless(dir.path() / "data", "100000");
    args.insert(args.end(), {"--autopilot", "--trace", pipe.string()});
    test::Process run(args);
    const int capacity = fcntl(reader, F_GETPIPE_SZ);
    const fs::path waitsIn = "/proc/" + std::to_string(run.pid()) + "/wchan";
    ASSERT_TRUE(eventually([&] {
        int queued = 0;
        return ioctl(reader, FIONREAD, &queued) == 0 && queued >= capacity - kPageBytes;
    }));
    const auto inAPipeWrite = [&] {
        const std::string where = test::slurp(waitsIn);  // pipe_write, anon_pipe_write
        return where.size() >= 10 && where.ends_with("pipe_write");
    };
    if (!eventually(inAPipeWrite)) {
        run.signal(SIGKILL);
        GTEST_SKIP() << "this system does not say where a process waits";
    }
    run.signal(SIGTERM);
    const Outcome ended = run.waitAtMost(kHangLimit);
    close(reader);
    EXPECT_EQ(ended.exitCode, 128 + SIGTERM);
    EXPECT_NE(ended.err.find("did not end within a second of the signal"), std::string::npos)
        << ended.err;
}

}  // namespace
