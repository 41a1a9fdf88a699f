// The music loop kept in the data folder: read back exactly as made, made again when the file
// is stale or broken, never touched by a run that nobody hears.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "TempDir.h"
#include "content/audio/GameSounds.h"
#include "content/audio/MusicCache.h"
#include "engine/Log.h"

namespace {

using content::MusicCache;

std::filesystem::path cacheIn(const test::TempDir& dir) {
    return dir.path() / MusicCache::kFileName;
}

// The clip is used through this reference after the SoundClip returned here is gone, so something
// else must go on holding it.
const engine::AudioClip& madeLoop() {
    return *content::musicLoopFrom({});
}

TEST(MusicCache, AStartAfterTheFirstReadsTheLoopAsItWasMadeBitForBit) {
    const test::TempDir dir;
    const content::SoundClip first = content::musicLoopFrom(dir.path());
    EXPECT_EQ(first, content::sound("Bg1")) << "the first start makes it";
    ASSERT_TRUE(std::filesystem::exists(cacheIn(dir)));
    // Capture begins after the first start, so only what the second start logs is counted.
    engine::LogCapture log;
    const content::SoundClip later = content::musicLoopFrom(dir.path());
    // Compares the handles, not the sound: a different clip object shows that the loop did not
    // come from the one already made.
    EXPECT_NE(later, first) << "read, not made";
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(later->name(), "Bg1");
    EXPECT_EQ(later->channels(), first->channels());
    EXPECT_EQ(later->frames(), first->frames());
    // Exact equality with no tolerance, so a file format that rounded the samples would fail here.
    EXPECT_TRUE(std::ranges::equal(later->samples(), madeLoop().samples()));
}

TEST(MusicCache, AFileUnderAnotherKeyOrBrokenIsMadeAgainWithOneLogLine) {
    struct Case {
        const char* what;
        // Takes the folder rather than the file, so that a case can also write through MusicCache
        // itself.
        std::function<void(const std::filesystem::path&)> spoil;
    };
    const Case cases[] = {{"kept under another key (an older music)",
                           [](const std::filesystem::path& folder) {
                               // The samples are the right ones and the file is whole, so only the
                               // key can cause the refusal.
                               MusicCache(folder, "version 0").write(madeLoop());
                           }},
                          {"cut short",
                           [](const std::filesystem::path& folder) {
                               // A good file is written first and then loses its last byte, so
                               // everything before the cut is still as written.
                               MusicCache(folder).write(madeLoop());
                               const auto file = folder / MusicCache::kFileName;
                               std::filesystem::resize_file(file,
                                                            std::filesystem::file_size(file) - 1);
                           }},
                          {"not a cache", [](const std::filesystem::path& folder) {
                               std::ofstream(folder / MusicCache::kFileName) << "hello";
                           }}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const test::TempDir dir;
        c.spoil(dir.path());
        // Starts after the spoiling, so that nothing logged while writing the file counts towards
        // the one line expected.
        engine::LogCapture log;
        const content::SoundClip loop = content::musicLoopFrom(dir.path());
        // Must stop the test on failure, because the next check indexes the first line.
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find("is stale or broken; making the music again"),
                  std::string::npos);
        EXPECT_TRUE(std::ranges::equal(loop->samples(), madeLoop().samples()));
        // Reads through MusicCache directly, since musicLoopFrom would make the music again and so
        // hide a file that was not rewritten.
        const auto again = MusicCache(dir.path()).read("Bg1");
        ASSERT_TRUE(again) << "kept again";
        EXPECT_TRUE(std::ranges::equal(again->samples(), madeLoop().samples()));
    }
}

TEST(MusicCache, AFileIsUsedOnlyUnderItsOwnKey) {
    const test::TempDir dir;
    MusicCache(dir.path()).write(madeLoop());
    EXPECT_TRUE(MusicCache(dir.path()).read("Bg1"));
    engine::LogCapture log;
    EXPECT_FALSE(MusicCache(dir.path(), "version 0").read("Bg1"));
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST(MusicCache, ARunThatNobodyHearsNeitherReadsNorKeepsIt) {
    const test::TempDir dir;
    std::ofstream(cacheIn(dir)) << "hello";
    engine::LogCapture log;
    const content::SoundClip loop = content::musicLoopLater(false, dir.path()).get();
    EXPECT_EQ(loop, content::sound("Bg1"));
    EXPECT_TRUE(log.lines().empty()) << "the broken file was not even looked at";
    // Five bytes is the length of "hello", so the file was not replaced by a real loop.
    EXPECT_EQ(std::filesystem::file_size(cacheIn(dir)), 5u);
}

}  // namespace
