// The music loop and the effects kept in the data folder: read back exactly as made, made again
// when the file is stale or broken, never touched by a run that nobody hears.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "SameSamples.h"
#include "TempDir.h"
#include "content/audio/GameSounds.h"
#include "content/audio/SoundCache.h"
#include "engine/Log.h"
#include "engine/Quoted.h"

namespace {

using content::SoundCache;
using Folder = std::filesystem::path;

// The loop as its recipe makes it in one go.
const engine::AudioClip& madeLoop() {
    return *content::sound("Bg1");
}

// Every effect as its recipe makes it, in the order the cache keeps them.
const std::vector<engine::AudioClip>& madeEffects() {
    // Built on the first call and kept until the program ends, so the addresses pointersTo takes
    // from it stay valid in whichever test uses them.
    static const std::vector<engine::AudioClip> made = [] {
        std::vector<engine::AudioClip> all;
        // Bg1 is left out because the loop has a cache of its own. Table order matters: expectSame
        // pairs clips by index, so a reordered list would fail on names.
        for (const content::SoundInfo& info : content::soundTable())
            if (info.name != "Bg1") all.push_back(content::makeSound(info));
        return all;
    }();
    return made;
}

// The pointers do not own their clips: the vector passed in must outlive them and must not grow
// meanwhile. A temporary vector would leave them dangling.
std::vector<const engine::AudioClip*> pointersTo(const std::vector<engine::AudioClip>& clips) {
    std::vector<const engine::AudioClip*> p;
    for (const engine::AudioClip& c : clips) p.push_back(&c);
    return p;
}

void expectSame(const std::vector<engine::AudioClip>& read,
                const std::vector<engine::AudioClip>& made) {
    ASSERT_EQ(read.size(), made.size());
    for (std::size_t i = 0; i < made.size(); ++i) {
        SCOPED_TRACE(made[i].name());
        EXPECT_EQ(read[i].name(), made[i].name());
        EXPECT_EQ(read[i].channels(), made[i].channels());
        EXPECT_TRUE(sameSamples(read[i].samples(), made[i].samples()));
    }
}

TEST(SoundCache, AStartAfterTheFirstReadsTheLoopAsItWasMadeBitForBit) {
    const test::TempDir dir;
    const content::SoundClip first = content::musicLoopFrom(dir.path());
    EXPECT_TRUE(sameSamples(first->samples(), madeLoop().samples())) << "the first start makes it";
    ASSERT_TRUE(std::filesystem::exists(content::musicCache(dir.path()).file()));
    engine::LogCapture log;
    const content::SoundClip later = content::musicLoopFrom(dir.path());
    EXPECT_NE(later, first) << "read, not made";
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(later->name(), "Bg1");
    EXPECT_EQ(later->channels(), first->channels());
    EXPECT_EQ(later->frames(), first->frames());
    EXPECT_TRUE(sameSamples(later->samples(), madeLoop().samples()));
}

TEST(SoundCache, EveryEffectIsReadBackAsItWasMadeBitForBit) {
    const test::TempDir dir;
    const SoundCache cache = content::effectsCache(dir.path());
    // Opened before the first read, so a file that does not exist yet must give an empty result
    // without a log line, unlike a stale or broken one.
    engine::LogCapture log;
    EXPECT_TRUE(cache.read().empty()) << "a first start";
    cache.write(pointersTo(madeEffects()));
    expectSame(cache.read(), madeEffects());
    EXPECT_TRUE(log.lines().empty());
}

TEST(SoundCache, AFileUnderAnotherKeyOrBrokenIsMadeAgainWithOneLogLine) {
    struct Kind {
        std::string what;
        std::function<SoundCache(const Folder&, const std::string& key)> cache;
        std::string key;  // its own
        std::vector<const engine::AudioClip*> made;
    };
    const Kind kinds[] = {
        {"music",
         [](const Folder& f, const std::string& key) { return content::musicCache(f, key); },
         content::musicKey(),
         {&madeLoop()}},
        {"effects",
         [](const Folder& f, const std::string& key) { return content::effectsCache(f, key); },
         content::effectsKey(), pointersTo(madeEffects())}};
    struct Spoil {
        const char* what;
        std::function<void(const SoundCache& own, const Kind&, const Folder&)> spoil;
    };
    const Spoil spoils[] = {
        {"kept under another key (older sounds)",
         [](const SoundCache&, const Kind& k, const Folder& f) {
             k.cache(f, "version 0").write(k.made);
         }},
        {"cut short",
         [](const SoundCache& own, const Kind& k, const Folder&) {
             own.write(k.made);
             std::filesystem::resize_file(own.file(), std::filesystem::file_size(own.file()) - 1);
         }},
        {"its samples damaged (noise where a sound was)",
         [](const SoundCache& own, const Kind& k, const Folder&) {
             own.write(k.made);
             std::fstream f(own.file(), std::ios::in | std::ios::out | std::ios::binary);
             f.seekp(static_cast<std::streamoff>(std::filesystem::file_size(own.file()) / 2));
             f << "noise";
         }},
        {"not a cache", [](const SoundCache& own, const Kind&, const Folder&) {
             std::ofstream(own.file()) << "hello";
         }}};
    for (const Kind& kind : kinds)
        for (const Spoil& s : spoils) {
            SCOPED_TRACE(kind.what + ", " + s.what);
            const test::TempDir dir;
            const SoundCache cache = kind.cache(dir.path(), kind.key);
            s.spoil(cache, kind, dir.path());
            engine::LogCapture log;
            if (kind.what == "music") {
                const content::SoundClip loop = content::musicLoopFrom(dir.path());
                EXPECT_TRUE(sameSamples(loop->samples(), madeLoop().samples()));
            } else {
                EXPECT_TRUE(cache.read().empty());
                cache.write(kind.made);  // what the worker of a heard start does then
            }
            ASSERT_EQ(log.lines().size(), 1u);
            EXPECT_EQ(log.lines()[0],
                      "the " + kind.what + " cache " + engine::quotePath(cache.file()) +
                          " is stale or broken; making the " + kind.what + " again");
            const std::vector<engine::AudioClip> again = cache.read();
            ASSERT_EQ(again.size(), kind.made.size()) << "kept again";
            for (std::size_t i = 0; i < again.size(); ++i)
                EXPECT_TRUE(sameSamples(again[i].samples(), kind.made[i]->samples()));
        }
}

// A folder where the file should be is no damage to make good: it is named for what it is, once,
// the sounds are made, and the folder stays as it was.
TEST(SoundCache, AFolderInPlaceOfTheFileIsSaidToBeOneAndLeftAlone) {
    for (const char* what : {"music", "effects"}) {
        SCOPED_TRACE(what);
        const test::TempDir dir;
        const bool music = std::string(what) == "music";
        const SoundCache cache =
            music ? content::musicCache(dir.path()) : content::effectsCache(dir.path());
        std::filesystem::create_directory(cache.file());
        engine::LogCapture log;
        if (music) {
            EXPECT_TRUE(
                sameSamples(content::musicLoopFrom(dir.path())->samples(), madeLoop().samples()))
                << "made";
        } else {
            EXPECT_TRUE(cache.read().empty());
            cache.write(pointersTo(madeEffects()));
        }
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0], "the " + std::string(what) + " cache " +
                                      engine::quotePath(cache.file()) + " is a folder; the " +
                                      what + " is made at every start and not kept");
        EXPECT_TRUE(std::filesystem::is_directory(cache.file()));
        EXPECT_TRUE(std::filesystem::is_empty(cache.file()));
    }
}

TEST(SoundCache, ARunThatNobodyHearsNeitherReadsNorKeepsIt) {
    const test::TempDir dir;
    const Folder file = content::musicCache(dir.path()).file();
    // A tripwire: reading this file would log a line, and replacing it would change its size from
    // 5 bytes.
    std::ofstream(file) << "hello";
    engine::LogCapture log;
    // False means nobody hears the run; get() waits for the clip, so the checks below come after
    // the work that yields it.
    const content::SoundClip loop = content::musicLoopLater(false, dir.path()).get();
    EXPECT_EQ(loop, content::sound("Bg1"));
    EXPECT_TRUE(log.lines().empty()) << "the broken file was not even looked at";
    EXPECT_EQ(std::filesystem::file_size(file), 5u);
    EXPECT_FALSE(std::filesystem::exists(content::effectsCache(dir.path()).file()));
}

}  // namespace
