// The settings file of the window build: made with the defaults on first run; a broken file or
// a bad value gets one log line and the default, and what it does not know is kept.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iostream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "SmallDisk.h"
#include "TempDir.h"
#include "app/Settings.h"
#include "engine/FileLimits.h"
#include "engine/Log.h"

namespace {

using nlohmann::json;
using namespace std::string_literals;

// The stream is a temporary, so the file is flushed and closed when the statement ends, before a
// Settings object reads it.
void write(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file) << text;
}

// Exceptions are off in the parser, so a missing, empty or malformed file comes back as a
// discarded value instead of throwing here.
json read(const std::filesystem::path& file) {
    std::ifstream in(file);
    return json::parse(
        std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), nullptr,
        false);
}

void expectDefaults(const app::Settings& s) {
    EXPECT_FALSE(s.fullscreen());
    EXPECT_EQ(s.frameCap(), app::Settings::kDefaultFrameCap);
    EXPECT_TRUE(s.vsync());
    EXPECT_TRUE(s.audio());
    EXPECT_EQ(s.steering(), "pad");
}

TEST(SettingsFile, FirstRunMakesTheFileWithTheDefaultsAndChangesAreKept) {
    test::TempDir dir;
    // Made before the Settings object, because the lines under test are logged while its
    // constructor loads the file.
    engine::LogCapture log;
    {
        // The block ends s before the file is read back, so the checks hold whether the setter or
        // the destructor does the writing.
        app::Settings s(dir.path());
        expectDefaults(s);
        s.setFullscreen(true);
    }
    EXPECT_TRUE(log.lines().empty());
    const json doc = read(dir.path() / app::Settings::kFileName);
    // A literal 60, where expectDefaults compares with the constant: this pins the number that
    // reaches the disk.
    EXPECT_EQ(doc["frameCap"], 60);
    EXPECT_EQ(doc["fullscreen"], true);
    // A second object has only the file to learn from, and the default is false, so true here
    // proves the change was stored.
    EXPECT_TRUE(app::Settings(dir.path()).fullscreen());
}

TEST(SettingsFile, ABrokenFileIsKeptAsideAndTheDefaultsTakeOverWithOneLogLine) {
    for (const std::string& text :
         {std::string(), std::string("{\"frameCap\": 30"), std::string("[30, true]"),
          std::string("\"settings\""), std::string("\x89PNG\r\n"),
          // What follows a NUL counts too: the parser would stop there.
          "{\"frameCap\": 30}\0garbage"s}) {
        SCOPED_TRACE(testing::PrintToString(text));
        test::TempDir dir;
        const auto file = dir.path() / app::Settings::kFileName;
        write(file, text);
        engine::LogCapture log;
        const app::Settings s(dir.path());
        expectDefaults(s);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find(file.string()), std::string::npos) << log.lines()[0];
        EXPECT_TRUE(std::filesystem::exists(dir.path() / "settings.json.broken"));
        EXPECT_EQ(read(file)["frameCap"], app::Settings::kDefaultFrameCap);
    }
}

TEST(SettingsFile, ABadValueGetsItsDefaultAndOneLineWhileTheOtherKeysStay) {
    struct Case {
        const char* key;
        json bad;
    };
    // Values are not converted to fit: "60" is not read as 60, 59.5 is not rounded and 1 is not
    // taken for true. "Follow" differs from the accepted "follow" only in its capital.
    const Case cases[] = {
        {"frameCap", 500},         {"frameCap", 0},        {"frameCap", 14},
        {"frameCap", "60"},        {"frameCap", 59.5},     {"frameCap", nullptr},
        {"fullscreen", "yes"},     {"fullscreen", 1},      {"vsync", json::array()},
        {"audio", json::object()}, {"steering", "Follow"}, {"steering", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.bad.dump());
        test::TempDir dir;
        // Each known key gets a good value that differs from its default (true against false, 30
        // against 60, "follow" against "pad"), so a key that was kept can be told from one that
        // fell back.
        json doc = {{"fullscreen", true}, {"frameCap", 30},       {"vsync", false},
                    {"audio", false},     {"steering", "follow"}, {"adUnit", "x-1"}};
        doc[c.key] = c.bad;
        write(dir.path() / app::Settings::kFileName, doc.dump());
        engine::LogCapture log;
        const app::Settings s(dir.path());
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find(c.key), std::string::npos) << log.lines()[0];
        const std::string key = c.key;
        // Only the spoiled key shows its default. For key "vsync" the file's false gives way to
        // the default true, so vsync() equals the comparison; fullscreen has true in the file and
        // false as default, hence the != here.
        EXPECT_EQ(s.fullscreen(), key != "fullscreen");
        EXPECT_EQ(s.frameCap(), key == "frameCap" ? app::Settings::kDefaultFrameCap : 30);
        EXPECT_EQ(s.vsync(), key == "vsync");
        EXPECT_EQ(s.audio(), key == "audio");
        EXPECT_EQ(s.steering(), key == "steering" ? "pad" : "follow");
        // The fixed file holds the default, and a key of a later version is still there.
        const json fixed = read(dir.path() / app::Settings::kFileName);
        EXPECT_EQ(fixed["adUnit"], "x-1");
        // The last branch serves the three switches: it gives false for "fullscreen" and true for
        // "vsync" and "audio", which are their defaults.
        const json fallback = key == "frameCap"   ? json(app::Settings::kDefaultFrameCap)
                              : key == "steering" ? json("pad")
                                                  : json(key != "fullscreen");
        EXPECT_EQ(fixed[c.key], fallback);
    }
}

TEST(SettingsFile, AHugeNumberOrARepeatedKeyCostsOnlyThatKeyWithOneLine) {
    struct Case {
        const char* text;
        int frameCap;
        const char* says;
    };
    const Case cases[] = {
        {R"({"frameCap": 1e400, "audio": false, "steering": "follow"})", 60,
         "'frameCap' holds a number too large for a double; using its default"},
        {R"({"frameCap": 30, "audio": false, "steering": "follow", "later": [-1e999]})", 30,
         "dropped 1 unknown key(s)"},
        {R"({"frameCap": 30, "audio": false, "steering": "follow", "frameCap": 45})", 45,
         "'frameCap' is given more than once; the last one counts"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        test::TempDir dir;
        const auto file = dir.path() / app::Settings::kFileName;
        write(file, c.text);
        engine::LogCapture log;
        const app::Settings s(dir.path());
        EXPECT_EQ(s.frameCap(), c.frameCap);
        EXPECT_FALSE(s.audio());
        EXPECT_EQ(s.steering(), "follow");
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find(c.says), std::string::npos) << log.lines()[0];
        // The original is kept aside, and the file as fixed loads without a word.
        EXPECT_TRUE(std::filesystem::exists(dir.path() / "settings.json.broken"));
        EXPECT_EQ(app::Settings(dir.path()).frameCap(), c.frameCap);
        EXPECT_EQ(log.lines().size(), 1u);
    }
}

TEST(SettingsFile, TheFrameCapRangeEndsAreGood) {
    // Both ends belong to the range. The file holds no other key, so the empty log also shows that
    // absent keys take their defaults silently.
    for (int cap : {app::Settings::kMinFrameCap, app::Settings::kMaxFrameCap}) {
        test::TempDir dir;
        write(dir.path() / app::Settings::kFileName, json{{"frameCap", cap}}.dump());
        engine::LogCapture log;
        EXPECT_EQ(app::Settings(dir.path()).frameCap(), cap);
        EXPECT_TRUE(log.lines().empty());
    }
}

// Returns the raw bytes, for checks that a file was left or copied exactly; read() would hide
// differences in spacing and number spelling.
std::string bytesOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Gives valid JSON of 2 * depth bytes: nested(3) is "[[[]]]", and nested(20000) is 40 KB.
std::string nested(int depth) {
    return std::string(static_cast<std::size_t>(depth), '[') +
           std::string(static_cast<std::size_t>(depth), ']');
}

TEST(SettingsFile, HostileFilesNeitherCrashNorGrowAndTheGoodKeysStay) {
    struct Case {
        const char* what;
        std::string unknownValue;  // under the key "x", beside fullscreen true and frameCap 30
        bool kept;
    };
    // The depth limit is tried on both sides: kUnknownDepth is kept and one more is dropped. The
    // long string is over the byte limit by its two quotes. In the last case 1e5 takes three
    // bytes, but nlohmann writes it back as 100000.0, so a kept value may come out longer than it
    // was read.
    const Case cases[] = {
        {"40 KB of nesting", nested(20000), false},
        {"just past the depth it keeps", nested(app::Settings::kUnknownDepth + 1), false},
        {"as deep as it keeps", nested(app::Settings::kUnknownDepth), true},
        {"a long string",
         std::string("\"").append(app::Settings::kUnknownValueBytes, 'y').append("\""), false},
        {"a short table", R"({"adUnit": "x-1", "ids": [1, 2]})", true},
        {"a short deep number list", "[[1e5, 1e5], [1e5]]", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        const auto file = dir.path() / app::Settings::kFileName;
        // The unknown key stands between two known ones, so dropping it must not cost the key
        // before it or the one after it.
        const std::string original =
            R"({"fullscreen": true, "x": )" + c.unknownValue + R"(, "frameCap": 30})";
        write(file, original);
        engine::LogCapture log;
        {
            app::Settings s(dir.path());
            EXPECT_TRUE(s.fullscreen());
            EXPECT_EQ(s.frameCap(), 30);
            s.setFullscreen(false);  // a save after the load, as the fullscreen key does
        }
        const json saved = read(file);
        EXPECT_EQ(saved.contains("x"), c.kept);
        EXPECT_EQ(saved["fullscreen"], false);
        EXPECT_EQ(saved["frameCap"], 30);
        // The bound leaves room for added keys and longer spelling but not for runaway growth. The
        // number list case is 62 bytes long, so its saved file may reach 4 * 62 + 400 = 648.
        EXPECT_LE(bytesOf(file).size(), 4 * original.size() + 400) << "the file grew on a save";
        if (c.kept) {
            // The streamed text is evaluated only when the check fails, which means there is a
            // line to index.
            EXPECT_TRUE(log.lines().empty()) << log.lines()[0];
            EXPECT_EQ(saved["x"], json::parse(c.unknownValue));
        } else {
            ASSERT_EQ(log.lines().size(), 1u);
            EXPECT_NE(log.lines()[0].find("'x'"), std::string::npos) << log.lines()[0];
            // The dropped value can be 40 KB, so this limit keeps it from being quoted whole in
            // the log.
            EXPECT_LT(log.lines()[0].size(), 400u);
            EXPECT_EQ(bytesOf(dir.path() / "settings.json.broken"), original)
                << "what was dropped is lost";
        }
        // The first load has to settle the matter: what it saved must load again without a
        // complaint, whether "x" was kept or dropped.
        engine::LogCapture again;
        app::Settings{dir.path()};
        EXPECT_TRUE(again.lines().empty()) << again.lines()[0];
    }
}

TEST(SettingsFile, AFileTooLargeTooDeepOrUnreadableGetsOneLineAndLosesNothing) {
    struct Case {
        const char* what;
        std::string bytes;  // empty: a folder in the file's place
        bool keptAside;
    };
    const Case cases[] = {
        {"120 KB of nesting", "{\"x\": " + nested(60000) + "}", true},
        {"past the size cap", std::string(engine::limits::kSettingsBytes + 1, ' '), true},
        {"a known key nested too deep", "{\"frameCap\": " + nested(100) + ", \"vsync\": false}",
         false},
        {"a folder in its place", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        const auto file = dir.path() / app::Settings::kFileName;
        // The folder gets a child, so the check below can tell that its contents were left alone
        // and not just that something still has that name.
        if (c.bytes.empty())
            std::filesystem::create_directories(file / "inside");
        else
            write(file, c.bytes);
        engine::LogCapture log;
        {
            app::Settings s(dir.path());
            EXPECT_EQ(s.frameCap(), app::Settings::kDefaultFrameCap);
            // Saves after the failed load; load and save together may log a single line, even with
            // a folder in the way.
            s.setFullscreen(true);
        }
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find(file.string()), std::string::npos) << log.lines()[0];
        EXPECT_LT(log.lines()[0].size(), 600u);
        if (c.bytes.empty()) {
            EXPECT_TRUE(std::filesystem::is_directory(file / "inside"));
            continue;
        }
        EXPECT_EQ(bytesOf(dir.path() / "settings.json.broken"), c.bytes);
        EXPECT_EQ(read(file)["fullscreen"], true);
        // The flag decides only this check; the copy above is expected for both values. Where it
        // is false, just the one known key is bad, so vsync keeps the file's value.
        if (!c.keptAside) {
            EXPECT_EQ(read(file)["vsync"], false);
        }
    }
}

// A pipe that someone holds open without writing would hang the start for ever; a device is
// no settings file either. Each is left as it is, with one line, and the defaults play.
TEST(SettingsFile, APipeOrADeviceInItsPlaceGetsOneLineAndStaysAsItIs) {
    for (const bool pipe : {true, false}) {
        SCOPED_TRACE(pipe ? "a pipe held open" : "a link to a device");
        test::TempDir dir;
        const auto file = dir.path() / app::Settings::kFileName;
        int held = -1;
        if (pipe) {
            ASSERT_EQ(mkfifo(file.c_str(), 0644), 0);
            held = open(file.c_str(), O_RDWR | O_NONBLOCK);
        } else {
            std::filesystem::create_symlink("/dev/zero", file);
        }
        const std::filesystem::file_type kind = std::filesystem::symlink_status(file).type();
        engine::LogCapture log;
        {
            app::Settings s(dir.path());
            expectDefaults(s);
            s.setFullscreen(true);
        }
        if (held >= 0) close(held);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find(pipe ? "it is a pipe" : "it is a device"), std::string::npos)
            << log.lines()[0];
        EXPECT_EQ(std::filesystem::symlink_status(file).type(), kind);
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                                std::filesystem::directory_iterator()),
                  1);
    }
}

TEST(SettingsFile, ABrokenFileThatCannotBeMovedAsideSaysSoAndIsNeverOverwritten) {
    test::SmallDisk disk;
    // Without a mounted disk the test relies on permission bits, and these do not stop root.
    if (!disk.mounted() && geteuid() == 0)
        GTEST_SKIP() << "root writes past permission bits and no tmpfs can be mounted here";
    const auto file = disk.path() / app::Settings::kFileName;
    write(file, "{\"frameCap\": 30");
    // Comes after the write, since the file could not be made afterwards. Without a mount, the
    // folder's bits stop renames and new files but not writing into the existing file, so there
    // the final byte check shows that Settings itself holds back.
    if (disk.mounted())
        ASSERT_TRUE(disk.makeReadOnly());
    else
        std::filesystem::permissions(
            disk.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    engine::LogCapture log;
    {
        app::Settings s(disk.path());
        expectDefaults(s);
        s.setFullscreen(true);
    }
    // Restored before the first ASSERT, which may return and would leave the folder locked for
    // cleanup.
    if (!disk.mounted())
        std::filesystem::permissions(disk.path(), std::filesystem::perms::owner_all);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("cannot be kept aside"), std::string::npos) << log.lines()[0];
    EXPECT_EQ(bytesOf(file), "{\"frameCap\": 30");
}

// The multisampling setting takes 0, 2, 4 or null (the renderer chooses); anything else gets
// null back with one line, and the other keys stay.
TEST(SettingsFile, MsaaSamplesAreZeroTwoFourOrLeftToTheRenderer) {
    // 0 is a choice of its own, while null reads as -1.
    const std::pair<json, int> good[] = {{0, 0}, {2, 2}, {4, 4}, {nullptr, -1}};
    for (const auto& [value, samples] : good) {
        test::TempDir dir;
        write(dir.path() / app::Settings::kFileName, json{{"msaaSamples", value}}.dump());
        engine::LogCapture log;
        EXPECT_EQ(app::Settings(dir.path()).msaaSamples(), samples) << value.dump();
        EXPECT_TRUE(log.lines().empty());
    }
    // 2.0 is refused although it equals 2: nlohmann keeps floats and integers as different types,
    // and the text "2.0" parses as a float again.
    for (const json& bad : {json(3), json(8), json(-1), json("4"), json(2.0), json(true)}) {
        SCOPED_TRACE(bad.dump());
        test::TempDir dir;
        write(dir.path() / app::Settings::kFileName,
              json{{"msaaSamples", bad}, {"frameCap", 30}}.dump());
        engine::LogCapture log;
        const app::Settings s(dir.path());
        EXPECT_EQ(s.msaaSamples(), -1);
        EXPECT_EQ(s.frameCap(), 30);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find("msaaSamples"), std::string::npos) << log.lines()[0];
        EXPECT_TRUE(read(dir.path() / app::Settings::kFileName)["msaaSamples"].is_null());
    }
    test::TempDir fresh;
    // With no file at all the result is the same as for null.
    EXPECT_EQ(app::Settings(fresh.path()).msaaSamples(), -1);
}

// The keys the game's settings panel changes: read with their ranges, a bad value gets its
// default, and what the panel hands over is saved at once and read back the same.
TEST(SettingsFile, ThePanelsKeysKeepTheirRangesAndComeBackAsSaved) {
    struct Case {
        const char* key;
        json value;
        bool good;
    };
    const Case cases[] = {
        {"musicVolume", 0.0, true},         {"musicVolume", 1, true},
        {"musicVolume", 1.5, false},        {"effectsVolume", -0.1, false},
        {"effectsVolume", "loud", false},   {"interfaceScale", 90, true},
        {"interfaceScale", 150, true},      {"interfaceScale", 89, false},
        {"interfaceScale", 151, false},     {"interfaceScale", 100.5, false},
        {"reduceMotion", true, true},       {"reduceMotion", 1, false},
        {"alwaysShowCarMarks", true, true}, {"rumble", "off", false},
    };
    const json defaults = {{"musicVolume", 1.0},          {"effectsVolume", 1.0},
                           {"interfaceScale", 100},       {"reduceMotion", false},
                           {"alwaysShowCarMarks", false}, {"rumble", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.value.dump());
        test::TempDir dir;
        write(dir.path() / app::Settings::kFileName, json{{c.key, c.value}}.dump());
        engine::LogCapture log;
        const app::Settings s(dir.path());
        EXPECT_EQ(log.lines().size(), c.good ? 0u : 1u);
        const json kept = read(dir.path() / app::Settings::kFileName)[c.key];
        EXPECT_EQ(kept, c.good ? c.value : defaults[c.key]);
    }

    test::TempDir dir;
    PlayerSettings changed;
    changed.fullscreen = true;
    changed.vsync = false;
    changed.followSteering = true;
    changed.msaaSamples = 2;
    changed.musicVolume = 0.25f;
    changed.effectsVolume = 0.5f;
    changed.interfaceScale = 130;
    changed.reduceMotion = changed.alwaysShowCarMarks = true;
    changed.rumble = false;
    app::Settings(dir.path()).setPlayerSettings(changed);
    const PlayerSettings back = app::Settings(dir.path()).playerSettings();
    EXPECT_TRUE(back.fullscreen);
    EXPECT_FALSE(back.vsync);
    EXPECT_TRUE(back.followSteering);
    EXPECT_EQ(back.msaaSamples, 2);
    EXPECT_FLOAT_EQ(back.musicVolume, 0.25f);
    EXPECT_FLOAT_EQ(back.effectsVolume, 0.5f);
    EXPECT_EQ(back.interfaceScale, 130);
    EXPECT_TRUE(back.reduceMotion && back.alwaysShowCarMarks);
    EXPECT_FALSE(back.rumble);
    EXPECT_EQ(app::Settings(dir.path()).steering(), "follow");

    // A value out of range from the game keeps the one before.
    changed.interfaceScale = 400;
    app::Settings(dir.path()).setPlayerSettings(changed);
    EXPECT_EQ(app::Settings(dir.path()).playerSettings().interfaceScale, 130);
}

}  // namespace

// The render scale takes a number from a quarter to one or null (the renderer chooses);
// anything else gets null back with one line.
TEST(SettingsFile, RenderScaleIsAQuarterToOneOrLeftToTheRenderer) {
    const std::pair<json, float> good[] = {
        {0.25, 0.25f}, {0.66, 0.66f}, {1, 1.0f}, {nullptr, -1.0f}};
    for (const auto& [value, scale] : good) {
        test::TempDir dir;
        write(dir.path() / app::Settings::kFileName, json{{"renderScale", value}}.dump());
        engine::LogCapture log;
        EXPECT_FLOAT_EQ(app::Settings(dir.path()).renderScale(), scale) << value.dump();
        EXPECT_TRUE(log.lines().empty());
    }
    for (const json& bad : {json(0.2), json(1.5), json(0), json("0.5"), json(true)}) {
        SCOPED_TRACE(bad.dump());
        test::TempDir dir;
        write(dir.path() / app::Settings::kFileName, json{{"renderScale", bad}}.dump());
        engine::LogCapture log;
        EXPECT_FLOAT_EQ(app::Settings(dir.path()).renderScale(), -1.0f);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find("renderScale"), std::string::npos) << log.lines()[0];
    }
    test::TempDir fresh;
    EXPECT_FLOAT_EQ(app::Settings(fresh.path()).renderScale(), -1.0f);
}
