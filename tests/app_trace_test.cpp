// The trace of a run: what the game's fields show after each frame becomes one line each,
// when it changes, with the frame and the two clocks.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "RaceFixture.h"
#include "app/Trace.h"
#include "engine/Log.h"
#include "engine/audio/AudioSource.h"
#include "platform/AnalyticsRecorder.h"

namespace {

std::vector<nlohmann::json> lines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> out;
    std::ifstream in(file);
    for (std::string l; std::getline(in, l);) out.push_back(nlohmann::json::parse(l));
    return out;
}

// The lines of the trace without its frame and clocks.
std::vector<nlohmann::json> withoutClocks(std::vector<nlohmann::json> all) {
    for (nlohmann::json& l : all) {
        EXPECT_TRUE(l.contains("frame") && l.contains("gameTime") && l.contains("realTime")) << l;
        l.erase("frame");
        l.erase("gameTime");
        l.erase("realTime");
    }
    return all;
}

TEST(RunTrace, RecordsHitsMissesCrashesFinishesPreferencesAndEventsWhenTheyChange) {
    platform::AnalyticsRecorder service;
    std::unique_ptr<app::Trace> trace;  // outlives the engine, which keeps its listener
    test::RaceFixture f;
    const auto file = f.dir.path() / "trace.jsonl";
    std::string error;
    trace = app::Trace::open(file, f.e(), error);
    ASSERT_TRUE(trace) << error;
    f.loop().onFrame = [&] { trace->afterFrame(); };
    f.startGameplay();

    const std::size_t before = lines(file).size();
    PlayerHitCounter& hits = *PlayerHitCounter::playerHitCountInstance.get();
    UiManager& flow = *UiManager::instance.get();
    hits.playerHitCounts = 1;
    hits.totalHitCounts = 1;
    f.run(2);  // one line for the change, not one a frame
    UiManager::opponentMiss = true;
    f.prefs().setInt("overallScore", 40);
    f.run(1);
    UiManager::opponentMiss = false;
    flow.isPlayerCarCrashed = true;
    f.prefs().deleteKey("overallScore");
    f.run(1);
    flow.isPlayerReachedFinishLine = true;
    f.run(1);
    platform::Analytics::current().progression(platform::ProgressionStatus::Fail, "Failed_Level_1");
    trace->close();
    platform::Analytics::current().progression(platform::ProgressionStatus::Start, "Start_Level_2");
    UiManager::opponentMiss = false;

    std::vector<nlohmann::json> got = withoutClocks(lines(file));
    got.erase(got.begin(), got.begin() + static_cast<std::ptrdiff_t>(before));
    const std::vector<nlohmann::json> expected{
        {{"kind", "hits"}, {"playerHitCounts", 1}, {"totalHitCounts", 1}},
        {{"kind", "miss"}},
        {{"kind", "preference"}, {"key", "overallScore"}, {"value", 40}},
        {{"kind", "crash"}},
        {{"kind", "preference"}, {"key", "overallScore"}, {"deleted", true}},
        {{"kind", "finish"}},
        {{"kind", "analytics"}, {"status", "fail"}, {"name", "Failed_Level_1"}},
    };
    EXPECT_EQ(got, expected);
    // The events go on to the service, the trace in front of it only while open.
    ASSERT_EQ(service.events.size(), 3u);  // the race's start, then the two above
    EXPECT_EQ(service.events[1].name, "Failed_Level_1");
    EXPECT_EQ(service.events[2].name, "Start_Level_2");
}

// Every effect a source starts is a line with its clip's name, in the order they start; the
// clip a source loops (the music) is not an effect.
TEST(RunTrace, NamesEveryEffectPlayedInTheOrderPlayed) {
    std::unique_ptr<app::Trace> trace;
    test::RaceFixture f;
    const auto file = f.dir.path() / "trace.jsonl";
    std::string error;
    trace = app::Trace::open(file, f.e(), error);
    ASSERT_TRUE(trace) << error;
    const auto clip = [](const char* name) {
        return std::make_shared<const engine::AudioClip>(
            engine::AudioClip::fromFloats(name, 1, std::vector<float>(100, 0.1f)));
    };
    engine::AudioSource& source = f.e().createObject("fx").addComponent<engine::AudioSource>();
    source.playOnAwake = false;
    source.clip = clip("Bg1");
    source.loop = true;
    source.play();
    const std::size_t before = lines(file).size();
    source.playOneShot(clip("Fx_Hit"));
    source.playOneShot(clip("Fx_CrashThud"));
    source.playOneShot(clip("Fx_Hit"), 0.5f);
    trace->close();

    std::vector<nlohmann::json> got = withoutClocks(lines(file));
    got.erase(got.begin(), got.begin() + static_cast<std::ptrdiff_t>(before));
    const std::vector<nlohmann::json> expected{{{"kind", "sound"}, {"clip", "Fx_Hit"}},
                                               {{"kind", "sound"}, {"clip", "Fx_CrashThud"}},
                                               {{"kind", "sound"}, {"clip", "Fx_Hit"}}};
    EXPECT_EQ(got, expected);
}

TEST(RunTrace, MarksTheWarningsAmongTheLogLines) {
    std::unique_ptr<app::Trace> trace;
    test::RaceFixture f;
    const auto file = f.dir.path() / "trace.jsonl";
    std::string error;
    trace = app::Trace::open(file, f.e(), error);
    ASSERT_TRUE(trace) << error;
    const std::size_t before = lines(file).size();
    engine::log("Onn");
    engine::warn("cannot save the settings: the disk is full");
    trace->close();

    std::vector<nlohmann::json> got = withoutClocks(lines(file));
    got.erase(got.begin(), got.begin() + static_cast<std::ptrdiff_t>(before));
    const std::vector<nlohmann::json> expected{
        {{"kind", "log"}, {"line", "Onn"}},
        {{"kind", "log"},
         {"line", "cannot save the settings: the disk is full"},
         {"level", "warning"}}};
    EXPECT_EQ(got, expected);
}

}  // namespace
