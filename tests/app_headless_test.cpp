// The headless run of the game: booting the build list and ending after --seconds.
#include <gtest/gtest.h>

#include "TempDir.h"
#include "app/HeadlessRunner.h"
#include "app/Session.h"
#include "content/SceneList.h"

namespace {

// Saves how many frames it saw when the run ends, as a game component saves progress.
class FrameSaver : public engine::Component {
protected:
    void onCreate() override { gameObject().engine().dontDestroyOnLoad(gameObject()); }
    void onDestroy() override {
        engine::Engine& e = gameObject().engine();
        e.prefs().setInt("frames seen", static_cast<int>(e.time().frameCount));
    }
};

app::Options headlessFor(double seconds, const test::TempDir& data) {
    app::Options o;
    o.headless = true;
    o.seconds = seconds;
    o.dataDir = data.path().string();
    return o;
}

TEST(HeadlessRun, BootsSceneZeroOfTheBuildList) {
    test::TempDir data;
    app::Session session(headlessFor(1.0, data));
    session.boot();
    engine::SceneManager& scenes = session.engine().scenes();
    EXPECT_EQ(scenes.count(), 2 + content::kRoadSceneCount);
    EXPECT_EQ(scenes.indexOf(content::kBootScene), 0);
    EXPECT_EQ(scenes.indexOf("Skidra_GamePlay"), 1);
    for (int road = 1; road <= content::kRoadSceneCount; ++road)
        EXPECT_EQ(scenes.indexOf("Road_" + std::to_string(road)), 1 + road);
    EXPECT_EQ(scenes.activeSceneIndex(), 0);
    EXPECT_TRUE(scenes.isLoaded(content::kBootScene));
}

TEST(HeadlessRun, EndOfTheSecondsRunsEveryDestructionStepSoWhatIsSavedIsSaved) {
    test::TempDir data;
    const app::Options options = headlessFor(1.0, data);
    app::Session session(options);
    session.engine().createObject("saver").addComponent<FrameSaver>();
    EXPECT_EQ(app::runHeadless(session, options), 0);
    EXPECT_EQ(session.engine().time().frameCount, 60u);
    // Saved by the run's end itself, not later by the session going away.
    EXPECT_EQ(engine::Preferences(data.path()).getInt("frames seen"), 60);
}

}  // namespace
