// Scenes: replacing loads, additive loads and unloads completed in a later frame, survivors.
#include <gtest/gtest.h>

#include <functional>

#include "FrameClock.h"
#include "Recorder.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace {

using test::count;
using test::Events;
using test::Recorder;

constexpr float kStep = test::kPhysicsStep;
constexpr double kFrame = test::kFrameSeconds;
using Names = std::vector<std::string>;

// Does something in its per-frame step of one given frame.
class AtFrame : public engine::Component {
public:
    AtFrame(std::uint64_t frame, std::function<void()> what)
        : frame_(frame), what_(std::move(what)) {}

protected:
    void onUpdate() override {
        // Compared for equality, so the action runs in that one frame and not in those after it.
        if (gameObject().engine().time().frameCount == frame_) what_();
    }

private:
    std::uint64_t frame_;
    std::function<void()> what_;
};

// A build list whose scenes each make one object named after the scene, with a Recorder.
struct Fixture {
    // Declared before the engine, and so destroyed after it: whatever the engine's objects and
    // listeners still write while it is torn down finds both lists alive.
    Events ev;
    Names loaded;  // scene-loaded notifications
    engine::Engine e{{1, {}, kStep}};

    explicit Fixture(const Names& scenes) {
        // The scene makers and the listener hold this, so a Fixture must stay where it was built.
        // The name is captured by copy because the makers run after the loop.
        for (const std::string& name : scenes)
            e.scenes().add(name, [this, name](engine::Engine& eng) {
                eng.createObject(name).addComponent<Recorder>(ev, name);
            });
        // Added before the first load, so that scene's notification is recorded too.
        e.scenes().addLoadedListener([this](const std::string& name) { loaded.push_back(name); });
        e.scenes().load(0);
        // Carries out the load without running a frame, so the first runFrame in a test is frame
        // 1.
        e.applySceneRequests();
    }
};

TEST(Scenes, AdditiveLoadAskedForInAFrameIsDoneAtTheEndOfTheNextOne) {
    Fixture f({"main", "extra"});
    // The request is made during frame 1, so it is still pending when that frame ends and is done
    // at the end of frame 2.
    f.e.find("main")->addComponent<AtFrame>(1, [&] { f.e.scenes().loadAdditive("extra"); });
    f.e.runFrame(kFrame);
    EXPECT_FALSE(f.e.scenes().isLoaded("extra"));
    EXPECT_EQ(f.e.find("extra"), nullptr);
    EXPECT_EQ(f.loaded, Names{"main"});

    f.e.runFrame(kFrame);
    EXPECT_TRUE(f.e.scenes().isLoaded("extra"));
    EXPECT_NE(f.e.find("extra"), nullptr);
    EXPECT_EQ(f.loaded, (Names{"main", "extra"}));
    EXPECT_EQ(f.e.scenes().loadedNames(), (Names{"main", "extra"}));
    // The scene arrived at the end of the frame, after its turn for starting; its objects start in
    // the next one.
    EXPECT_EQ(count(f.ev, "extra:start"), 0);
    f.e.runFrame(kFrame);
    EXPECT_EQ(count(f.ev, "extra:start"), 1);
    EXPECT_EQ(count(f.ev, "main:destroy"), 0);
}

TEST(Scenes, ReplacingLoadKeepsOnlySurvivorsDropsPendingRequestsAndNotifies) {
    Fixture f({"menu", "road", "extra", "late"});
    engine::GameObject& keeper = f.e.createObject("keeper");
    keeper.addComponent<Recorder>(f.ev, "keeper");
    // A Ref turns empty when its object is destroyed, so it can be tested afterwards where a plain
    // pointer would dangle. The child is never marked itself and must survive through its parent.
    engine::Ref<engine::GameObject> keeperChild = &f.e.createObject("keeperChild", &keeper);
    f.e.dontDestroyOnLoad(keeper);
    f.e.scenes().loadAdditive("extra");
    // Asked for between frames, the additive load is done by the end of this one frame.
    f.e.runFrame(kFrame);
    ASSERT_TRUE(f.e.scenes().isLoaded("extra"));
    engine::Ref<engine::GameObject> menu = f.e.find("menu");
    engine::Ref<engine::GameObject> extra = f.e.find("extra");
    engine::Ref<engine::GameObject> runtime = &f.e.createObject("runtime");

    // Asked for before the replacing load, and must be dropped by it although it came first.
    f.e.scenes().loadAdditive("late");
    f.e.scenes().load("road");
    f.e.runFrame(kFrame);
    EXPECT_FALSE(menu);
    EXPECT_FALSE(extra);
    // Objects made by hand belong to the active scene and go with it.
    EXPECT_FALSE(runtime);
    EXPECT_TRUE(keeperChild);
    EXPECT_EQ(f.e.find("keeper"), &keeper);
    EXPECT_EQ(count(f.ev, "keeper:destroy"), 0);
    EXPECT_EQ(f.e.scenes().loadedNames(), Names{"road"});
    EXPECT_EQ(f.e.scenes().activeSceneIndex(), 1);
    EXPECT_EQ(f.loaded, (Names{"menu", "extra", "road"}));

    // Extra frames give a request that was wrongly kept the time to show up.
    for (int i = 0; i < 3; ++i) f.e.runFrame(kFrame);
    EXPECT_FALSE(f.e.scenes().isLoaded("late"))
        << "a pending additive load outlived the replacing load";
    EXPECT_EQ(f.e.liveObjectCount(), 3u);  // keeper, its child, road
}

TEST(Scenes, ReloadingTheActiveSceneByIndexMakesItAfresh) {
    Fixture f({"boot", "road"});
    f.e.scenes().load("road");
    f.e.runFrame(kFrame);
    engine::Ref<engine::GameObject> first = f.e.find("road");
    // The index is that of "road" itself, so the scene must be torn down and built again, not
    // taken as already loaded.
    f.e.scenes().load(f.e.scenes().activeSceneIndex());
    f.e.runFrame(kFrame);
    EXPECT_FALSE(first);
    EXPECT_NE(f.e.find("road"), nullptr);
    EXPECT_EQ(count(f.ev, "road:create"), 2);
    EXPECT_EQ(count(f.ev, "road:destroy"), 1);
    EXPECT_EQ(f.loaded, (Names{"boot", "road", "road"}));
}

TEST(Scenes, UnloadRemovesOnlyThatScenesObjectsInALaterFrame) {
    Fixture f({"main", "extra"});
    f.e.scenes().loadAdditive("extra");
    f.e.runFrame(kFrame);
    engine::Ref<engine::GameObject> extra = f.e.find("extra");
    engine::Ref<engine::GameObject> runtime = &f.e.createObject("runtime");  // in the active scene
    // One frame has already run for the additive load, so the next is frame 2. The unload asked
    // for there takes effect in frame 3.
    f.e.find("main")->addComponent<AtFrame>(2, [&] { f.e.scenes().unload("extra"); });
    f.e.runFrame(kFrame);
    EXPECT_TRUE(f.e.scenes().isLoaded("extra"));
    EXPECT_TRUE(extra);
    f.e.runFrame(kFrame);
    EXPECT_FALSE(f.e.scenes().isLoaded("extra"));
    EXPECT_FALSE(extra);
    EXPECT_TRUE(runtime);
    EXPECT_NE(f.e.find("main"), nullptr);
    EXPECT_EQ(f.e.scenes().loadedNames(), Names{"main"});
}

TEST(Scenes, LoadOfASceneNotInTheBuildListIsRefusedWithALogLine) {
    Fixture f({"main"});
    // Has to exist before the refused loads, as it collects the lines logged from here on.
    engine::LogCapture log;
    EXPECT_FALSE(f.e.scenes().load("nowhere"));
    EXPECT_FALSE(f.e.scenes().load(5));
    f.e.runFrame(kFrame);
    // One line for each refusal, and none added by the frame that follows.
    EXPECT_EQ(log.lines().size(), 2u);
    EXPECT_TRUE(f.e.scenes().isLoaded("main"));
    EXPECT_FALSE(f.e.scenes().isLoaded("nowhere"));
    EXPECT_EQ(count(f.ev, "main:destroy"), 0);
}

}  // namespace
