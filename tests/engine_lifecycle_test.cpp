// The lifecycle of components: creation, enabling, start, the steps, disabling, destruction,
// and the order of one frame.
#include <gtest/gtest.h>

#include "FrameClock.h"
#include "Recorder.h"
#include "engine/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerDownHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace {

using test::count;
using test::Events;
using test::firstIndex;
using test::ofStep;
using test::Recorder;

// Frames below are given as multiples of this step, so the count of physics steps in a frame is
// known: runFrame(3 * kStep) on a new engine makes three.
constexpr float kStep = test::kPhysicsStep;

// Builds the expected list for one step from bare labels: {"a", "b"} with "start" gives
// {"a:start", "b:start"}, the form in which a Recorder writes its events.
Events withStep(const Events& labels, const std::string& step) {
    Events out;
    for (const std::string& l : labels) out.push_back(l + ":" + step);
    return out;
}

// Copies the events from index `from` to the end. `from` must not exceed the size; the tests keep
// to this by taking it from ev.size() earlier, and it stays valid because the log just grows
// between the two points.
Events since(const Events& events, std::size_t from) {
    return Events(events.begin() + from, events.end());
}

// In its creation step, finds the component of a child that the builder adds after this one.
class ChildFinder : public Recorder {
public:
    using Recorder::Recorder;
    // Stays false if the creation step runs before the builder has added the child, which is what
    // the first test looks for.
    bool foundChild = false;

protected:
    // The base call keeps "b:create" in the log. The look-up asks for the child and for its
    // component, since an object may exist before its components do.
    void onCreate() override {
        Recorder::onCreate();
        foundChild =
            gameObject().findChild("b1") && gameObject().findChild("b1")->getComponent<Recorder>();
    }
};

TEST(Lifecycle, SceneLoadCreatesEveryComponentBeforeAnyStartsThenStartsInBuildOrderBeforePhysics) {
    // Declared ahead of the engine so that it is destroyed after it: the components hold a
    // reference to this list and write to it until their destruction.
    Events ev;
    engine::Engine e({1, {}, kStep});
    // A template is built by a function like a scene is. Its two components must take their place
    // in the build order at the point where the scene instantiates it, between b1 and c.
    const engine::ObjectTemplate pair{"pair", [&ev](engine::Engine& eng) -> engine::GameObject& {
                                          engine::GameObject& o = eng.createObject("pair");
                                          o.addComponent<Recorder>(ev, "t1");
                                          o.addComponent<Recorder>(ev, "t2");
                                          return o;
                                      }};
    // Filled in by the builder, so it may be read only once the load has been applied.
    ChildFinder* finder = nullptr;
    e.scenes().add("s", [&](engine::Engine& eng) {
        eng.createObject("a").addComponent<Recorder>(ev, "a");
        engine::GameObject& b = eng.createObject("b");
        finder = &b.addComponent<ChildFinder>(ev, "b");
        eng.createObject("b1", &b).addComponent<Recorder>(ev, "b1");
        eng.instantiate(pair);
        eng.createObject("c").addComponent<Recorder>(ev, "c");
    });
    // load() just files a request; outside a frame it takes applySceneRequests() to carry it out.
    // That call builds the scene and creates the components, but starts none of them.
    e.scenes().load(0);
    e.applySceneRequests();
    EXPECT_TRUE(finder->foundChild) << "creation ran before the scene was built";
    EXPECT_TRUE(ofStep(ev, "start").empty());

    // The first frame brings the pending starts and then three physics steps.
    e.runFrame(3 * kStep);
    const Events order{"a", "b", "b1", "t1", "t2", "c"};
    EXPECT_EQ(ofStep(ev, "create"), withStep(order, "create"));
    EXPECT_EQ(ofStep(ev, "start"), withStep(order, "start"));
    // Comparing the last component's creation with the first one's start covers the pairs between
    // them, since both lists were just shown to be in build order. The next line does the same for
    // starts and physics.
    EXPECT_LT(firstIndex(ev, "c:create"), firstIndex(ev, "a:start"));
    EXPECT_LT(firstIndex(ev, "c:start"), firstIndex(ev, "a:physics"));
    EXPECT_EQ(count(ev, "a:physics"), 3);
}

// The steps from which a Spawner can create its object; the test casts the value to int to name
// the failing case.
enum class Hook { Start, Physics, Update, LateUpdate };

// Makes one new object from inside the step it is told to.
class Spawner : public engine::Component {
public:
    // Keeps a reference to the event list, which must outlive the component.
    Spawner(Events& ev, Hook hook) : ev_(ev), hook_(hook) {}

protected:
    void onStart() override { spawnIn(Hook::Start); }
    void onPhysicsStep() override { spawnIn(Hook::Physics); }
    void onUpdate() override { spawnIn(Hook::Update); }
    void onLateUpdate() override { spawnIn(Hook::LateUpdate); }

private:
    // Called from all four steps and acts in the chosen one. The flag is needed because the steps
    // come back: with two physics steps a frame over three frames, Hook::Physics would otherwise
    // make six objects.
    void spawnIn(Hook h) {
        if (h != hook_ || spawned_) return;
        spawned_ = true;
        gameObject().engine().createObject("new").addComponent<Recorder>(ev_, "new");
    }
    Events& ev_;
    Hook hook_;
    bool spawned_ = false;
};

TEST(Lifecycle, ObjectMadeDuringAFrameStartsBeforeItsOwnFirstStep) {
    // A new engine and a new log for each hook, so the new object's events stand at the front of
    // the list; the spawner itself records nothing.
    for (Hook hook : {Hook::Start, Hook::Physics, Hook::Update, Hook::LateUpdate}) {
        SCOPED_TRACE(static_cast<int>(hook));
        Events ev;
        engine::Engine e({1, {}, kStep});
        e.createObject("spawner").addComponent<Spawner>(ev, hook);
        // An object made in the after-frame step of the first frame may have no step left in it,
        // so further frames are run to let it start and step.
        for (int i = 0; i < 3; ++i) e.runFrame(2 * kStep);  // two physics steps a frame
        // Must stop the test here if it fails, because the next check takes the first three
        // entries. More than three also proves that steps followed the start.
        ASSERT_GT(ev.size(), 3u);
        EXPECT_EQ(Events(ev.begin(), ev.begin() + 3),
                  (Events{"new:create", "new:enable", "new:start"}));
        EXPECT_EQ(count(ev, "new:start"), 1);
    }
}

// Components that override one step, or none: each writes "name:start" and "name:step".
class StepNote : public engine::Component {
public:
    // Takes a name to prefix its notes with. It overrides no step beyond the start, so a plain
    // StepNote is the kind that has none.
    StepNote(Events& ev, std::string name) : ev_(ev), name_(std::move(name)) {}

protected:
    void onStart() override { note("start"); }
    // Writes "name:what" into the shared list, so that the order between different components can
    // be compared.
    void note(std::string_view what) { ev_.push_back(name_ + ":" + std::string(what)); }

private:
    Events& ev_;
    std::string name_;
};
// The three kinds below inherit the constructor and override a single step. All of them write the
// same word, "step"; the name in front tells which kind it was.
struct PhysicsOnly : StepNote {
    using StepNote::StepNote;
    void onPhysicsStep() override { note("step"); }
};
struct UpdateOnly : StepNote {
    using StepNote::StepNote;
    void onUpdate() override { note("step"); }
};
struct LateOnly : StepNote {
    using StepNote::StepNote;
    void onLateUpdate() override { note("step"); }
};

// Makes the four kinds in its first per-frame step, after that frame's pending starts.
class StepNoteSpawner : public engine::Component {
public:
    explicit StepNoteSpawner(Events& ev) : ev_(ev) {}

protected:
    // Runs once, guarded by done_. The order of the four calls fixes the order of the starts the
    // test expects: update, late, physics, none.
    void onUpdate() override {
        if (done_) return;
        done_ = true;
        engine::GameObject& o = gameObject().engine().createObject("notes");
        o.addComponent<UpdateOnly>(ev_, "update");
        o.addComponent<LateOnly>(ev_, "late");
        o.addComponent<PhysicsOnly>(ev_, "physics");
        o.addComponent<StepNote>(ev_, "none");
    }

private:
    Events& ev_;
    bool done_ = false;
};

TEST(Lifecycle, ComponentsWithOnlySomeStepsStartOnceAtTheirFirstPassAndGetJustThoseSteps) {
    Events ev;
    engine::Engine e({1, {}, kStep});
    e.createObject("spawner").addComponent<StepNoteSpawner>(ev);
    // In this frame the four are made during the update pass. The after-frame pass then starts
    // each one at its turn, which is why "late:step" stands between "late:start" and
    // "physics:start", and why the update and physics kinds get no step yet.
    e.runFrame(2 * kStep);  // two physics steps a frame
    // Made after the update pass counted its components, they start in the after-frame pass.
    EXPECT_EQ(ev,
              (Events{"update:start", "late:start", "late:step", "physics:start", "none:start"}));
    // The object was made inside the frame by the spawner, so the test has to find it by name.
    engine::GameObject* notes = e.find("notes");
    ASSERT_NE(notes, nullptr);
    // Twice: the steps come back with the object after it was off for a frame.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // Drops the starts in the first round and the events of the switched-off frame in the
        // second, so both rounds compare one full frame with the same list.
        ev.clear();
        e.runFrame(2 * kStep);
        // Two physics steps, one update and one after-frame step. No start appears, so in the
        // second round this also shows that coming back does not start a component again.
        EXPECT_EQ(ev, (Events{"physics:step", "physics:step", "update:step", "late:step"}));
        notes->setActive(false);
        e.runFrame(2 * kStep);
        notes->setActive(true);
    }
}

// Keeps one copy alive across loads; a later copy removes itself while it is being created.
class Singleton : public Recorder {
public:
    using Recorder::Recorder;
    // Shared by all copies and by every engine in the process, so it has to be empty again when a
    // test ends; onDestroy() sees to that.
    static inline Singleton* instance = nullptr;

protected:
    // The first copy registers itself and asks to survive loads. A later copy finds `instance`
    // set, destroys its whole object and returns before it could overwrite the pointer.
    void onCreate() override {
        Recorder::onCreate();
        if (instance) {
            gameObject().engine().destroy(gameObject());
            return;
        }
        instance = this;
        gameObject().engine().dontDestroyOnLoad(gameObject());
    }
    // A rejected copy is destroyed too, while the first one is still in use. Without the
    // comparison it would clear the pointer, and the next load would let another copy in.
    void onDestroy() override {
        Recorder::onDestroy();
        if (instance == this) instance = nullptr;
    }
};

TEST(Lifecycle, SecondCopyOfASurvivingSingletonNeverStartsNorSteps) {
    Events ev;
    engine::Engine e({1, {}, kStep});
    // Counts the runs of the builder, so the objects of the first load are labelled copy1 and
    // those of the reload copy2.
    int copies = 0;
    e.scenes().add("level", [&](engine::Engine& eng) {
        engine::GameObject& o = eng.createObject("music");
        const std::string label = "copy" + std::to_string(++copies);
        o.addComponent<Singleton>(ev, label);
        // Sits on the same object without any singleton logic. It shows that destroying the object
        // during creation holds back its other components too.
        o.addComponent<Recorder>(ev, label + "-companion");
    });
    e.scenes().load(0);
    e.applySceneRequests();
    e.runFrame(kStep);
    e.scenes().load(0);  // reload: the surviving first copy meets a second one
    // The first of these frames carries out the reload when it ends, and the other two give the
    // second copy time to start if it wrongly could.
    for (int i = 0; i < 3; ++i) e.runFrame(kStep);

    ASSERT_EQ(copies, 2);
    EXPECT_EQ(count(ev, "copy2:create"), 1);
    // "enable" is in the list as well: a copy destroyed while being created must not even be
    // switched on.
    for (const char* label : {"copy2", "copy2-companion"})
        for (const char* step : {"start", "physics", "update", "late", "enable"})
            EXPECT_EQ(count(ev, std::string(label) + ":" + step), 0) << label << " " << step;
    // One frame before the reload and three after it make four updates, so the survivor missed
    // none.
    EXPECT_EQ(count(ev, "copy1:update"), 4);
    EXPECT_EQ(count(ev, "copy1:destroy"), 0);
    // Just the first copy's object is left; the second one is really gone and not merely silent.
    EXPECT_EQ(e.liveObjectCount(), 1u);
}

// Counts frames in a routine that resumes every frame.
class Ticker : public Recorder {
public:
    using Recorder::Recorder;
    int ticks = 0;

protected:
    // The routine is started from the start step, which runs once. Nothing else starts it, so once
    // stopped it stays stopped.
    void onStart() override {
        Recorder::onStart();
        startRoutine(tick());
    }

private:
    // Counts before it waits, so the frame that starts the routine counts as well: three frames
    // give ticks 1, 2 and 3.
    engine::Routine tick() {
        for (;;) {
            ++ticks;
            co_await engine::nextFrame();
        }
    }
};

TEST(Lifecycle, DeactivatedObjectGetsNoStepsAndItsRoutinesStop) {
    Events ev;
    engine::Engine e({1, {}, kStep});
    engine::GameObject& parent = e.createObject("parent");
    Ticker& ticker = e.createObject("child", &parent).addComponent<Ticker>(ev, "child");
    for (int i = 0; i < 3; ++i) e.runFrame(kStep);
    EXPECT_EQ(ticker.ticks, 3);

    // The parent is switched off, not the child that carries the component. The child's disabling
    // must be recorded within this very call, before another frame runs.
    parent.setActive(false);
    EXPECT_EQ(ev.back(), "child:disable");
    // Taken after the disabling, so the five frames that follow must add nothing at all.
    const std::size_t mark = ev.size();
    for (int i = 0; i < 5; ++i) e.runFrame(kStep);
    EXPECT_TRUE(since(ev, mark).empty());
    EXPECT_EQ(ticker.ticks, 3);

    // The enabling falls after the mark and is counted below. Updates resume with the next frame,
    // two for two frames.
    parent.setActive(true);
    for (int i = 0; i < 2; ++i) e.runFrame(kStep);
    EXPECT_EQ(count(since(ev, mark), "child:enable"), 1);
    EXPECT_EQ(count(since(ev, mark), "child:update"), 2);
    EXPECT_EQ(ticker.ticks, 3) << "a stopped routine came back by itself";
}

// On its update of the given frames, turns its targets on (first off, with `flicker`).
class Switcher : public Recorder {
public:
    // Takes plain pointers, so the targets must stay alive as long as the switcher updates. Its
    // label is fixed to "switch".
    Switcher(Events& ev, std::vector<engine::GameObject*> targets)
        : Recorder(ev, "switch"), targets_(std::move(targets)) {}
    bool turnOn = false;
    bool flicker = false;

protected:
    // Records its own update first, so that "switch:update" stands before whatever the switching
    // sets off. Both flags are cleared at the end, so a request lasts for one frame.
    void onUpdate() override {
        Recorder::onUpdate();
        for (engine::GameObject* t : targets_) {
            if (flicker) t->setActive(false);
            if (turnOn || flicker) t->setActive(true);
        }
        turnOn = flicker = false;
    }

private:
    std::vector<engine::GameObject*> targets_;
};

TEST(Lifecycle, ObjectsTurnedOnDuringAStepGetItThisFrameOnlyWhenTheyComeLaterInCreationOrder) {
    Events ev;
    engine::Engine e({1, {}, kStep});
    engine::GameObject& early = e.createObject("early");
    engine::GameObject& late = e.createObject("late");
    early.addComponent<Recorder>(ev, "early");
    Switcher& switcher = e.createObject("switch").addComponent<Switcher>(
        ev, std::vector<engine::GameObject*>{&early, &late});
    // Added after the switcher's component although its object was made before the switcher's. The
    // expected order early, switch, late therefore follows the creation of the components, not
    // that of the objects.
    late.addComponent<Recorder>(ev, "late");
    // Both are off before the first frame, so neither has started when the switcher turns it on.
    early.setActive(false);
    late.setActive(false);
    // Runs one frame and returns just the updates it caused, leaving out physics, starts and
    // enabling.
    const auto updatesOfAFrame = [&] {
        const std::size_t mark = ev.size();
        e.runFrame(kStep);
        return ofStep(since(ev, mark), "update");
    };
    EXPECT_EQ(updatesOfAFrame(), Events{"switch:update"});
    EXPECT_EQ(updatesOfAFrame(), Events{"switch:update"});

    switcher.turnOn = true;
    // The pass has already gone by early's place when the switcher turns it on, so early waits for
    // the next frame, while late is still to come and gets its update now.
    EXPECT_EQ(updatesOfAFrame(), (Events{"switch:update", "late:update"}));
    EXPECT_EQ(updatesOfAFrame(), (Events{"early:update", "switch:update", "late:update"}));
    // Off and on again within one step: one update each, in their places.
    switcher.flicker = true;
    EXPECT_EQ(updatesOfAFrame(), (Events{"early:update", "switch:update", "late:update"}));
    early.setActive(false);
    EXPECT_EQ(updatesOfAFrame(), (Events{"switch:update", "late:update"}));
    // Switched on between frames, so it has its full turn at its old place, ahead of the switcher.
    early.setActive(true);
    EXPECT_EQ(updatesOfAFrame(), (Events{"early:update", "switch:update", "late:update"}));
    EXPECT_EQ(count(ev, "early:start"), 1);
}

// Steps, a routine and a delayed call, each recorded.
class Victim : public Recorder {
public:
    using Recorder::Recorder;

protected:
    // The name "ping" must be registered before onUpdate() asks for it by that name.
    void onStart() override {
        Recorder::onStart();
        registerMethod("ping", [this] { add("ping"); });
        startRoutine(tick());
    }
    // Asks for the call with no delay, so it comes due later in the same frame. One frame
    // therefore gives one ping, unless the object is destroyed in between.
    void onUpdate() override {
        Recorder::onUpdate();
        invoke("ping", 0.0);
    }

private:
    // Waits before it writes, so the first "tick" could come in the second frame at the earliest,
    // which is the frame of the destruction.
    engine::Routine tick() {
        for (;;) {
            co_await engine::nextFrame();
            add("tick");
        }
    }
};

// Destroys its target in its per-frame step of the second frame.
class Killer : public engine::Component {
public:
    explicit Killer(engine::Ref<engine::GameObject> target) : target_(target) {}

protected:
    // The frame count is 1 in the first frame. The handle is dereferenced in the second one, so
    // the target must still exist then.
    void onUpdate() override {
        if (gameObject().engine().time().frameCount == 2) gameObject().engine().destroy(*target_);
    }

private:
    engine::Ref<engine::GameObject> target_;
};

TEST(Lifecycle, DestroyedObjectGetsOnlyItsDisablingAndDestructionFromTheMomentItIsDestroyed) {
    Events ev;
    engine::Engine e({1, {}, kStep});
    engine::GameObject& victim = e.createObject("victim");
    // The victim's object has to exist first to be the target, but its component is added after
    // the killer's. So the killer updates earlier in the pass and the victim is destroyed before
    // its own update.
    e.createObject("killer").addComponent<Killer>(&victim);  // steps before the victim
    victim.addComponent<Victim>(ev, "victim");
    e.createObject("child", &victim).addComponent<Victim>(ev, "child");

    e.runFrame(kStep);
    EXPECT_EQ(count(ev, "victim:ping"), 1);
    const std::size_t mark = ev.size();
    e.runFrame(kStep);
    Events after = since(ev, mark);
    // Keeps the entries that begin with "victim:"; rfind with position 0 can match at the start
    // only.
    std::erase_if(after, [](const std::string& s) { return s.rfind("victim:", 0) != 0; });
    // The physics step comes before the update pass, so it still arrives. The update, the delayed
    // call, the routine and the after-frame step would all come later and must be missing.
    EXPECT_EQ(after, (Events{"victim:physics", "victim:disable", "victim:destroy"}));
    // Destroying the parent takes the child with it, and the child's routine stops at once too.
    EXPECT_EQ(count(since(ev, mark), "child:destroy"), 1);
    EXPECT_EQ(count(since(ev, mark), "child:tick"), 0);
}

TEST(Lifecycle, ShutdownGivesEveryLiveComponentItsDisablingAndDestructionOnce) {
    Events ev;
    // Lives outside the block below, as the events do, because the checks run after the engine's
    // destructor. A second round of destruction there would show as a count of 2.
    std::size_t mark = 0;
    {
        engine::Engine e({1, {}, kStep});
        e.createObject("active").addComponent<Recorder>(ev, "active");
        engine::GameObject& inactive = e.createObject("inactive");
        // Switched off before the component is added, so that the component is not enabled at any
        // time and no disabling is due.
        inactive.setActive(false);
        inactive.addComponent<Recorder>(ev, "inactive");
        // Added to an active object and then switched off by itself. No further disabling is due
        // after the mark.
        e.createObject("disabled").addComponent<Recorder>(ev, "disabled").setEnabled(false);
        engine::GameObject& doomed = e.createObject("doomed");
        doomed.addComponent<Recorder>(ev, "doomed");
        engine::GameObject& keeper = e.createObject("keeper");
        // Its object is kept; the component alone is destroyed below.
        Recorder& doomedComponent = keeper.addComponent<Recorder>(ev, "doomed-component");
        e.runFrame(kStep);

        // Destroyed, but the frame has not ended yet.
        e.destroy(doomed);
        e.destroy(doomedComponent);
        // Placed after both destroy() calls. The disabling is still expected beyond this point, so
        // destroy() only marks and the shutdown does the rest.
        mark = ev.size();
        e.shutdown();
    }
    const Events after = since(ev, mark);
    for (const char* label : {"active", "doomed", "doomed-component"}) {
        const std::string l = label;
        EXPECT_EQ(count(after, l + ":disable"), 1) << l;
        EXPECT_EQ(count(after, l + ":destroy"), 1) << l;
        EXPECT_LT(firstIndex(after, l + ":disable"), firstIndex(after, l + ":destroy")) << l;
    }
    for (const char* label : {"inactive", "disabled"}) {
        const std::string l = label;
        EXPECT_EQ(count(after, l + ":disable"), 0) << l;
        EXPECT_EQ(count(after, l + ":destroy"), 1) << l;
    }
}

// Records the engine's service hooks.
struct OrderSystem : engine::EngineSystem {
    explicit OrderSystem(engine::Engine&) {}
    // Has to be set before the first frame, since the hooks use it unchecked.
    Events* events = nullptr;
    void beforePhysicsStep() override { events->push_back("system:beforePhysics"); }
    void physicsStep() override { events->push_back("system:physics"); }
    void afterPhysicsSteps() override { events->push_back("system:afterPhysics"); }
    void input() override { events->push_back("system:input"); }
    void tweens() override { events->push_back("system:tweens"); }
    void advance() override { events->push_back("system:advance"); }
    void render() override { events->push_back("system:render"); }
    void endOfFrame() override { events->push_back("system:endOfFrame"); }
};

// In the second frame: a routine wakes, a delayed call is due, the object destroys itself and
// asks for another scene.
class Ordered : public Recorder {
public:
    using Recorder::Recorder;

protected:
    void onCreate() override {
        Recorder::onCreate();
        registerMethod("call", [this] { add("call"); });
    }
    void onStart() override {
        Recorder::onStart();
        startRoutine(wake());
    }
    // Asked for in the update of the second frame with no delay, the call comes due in that frame,
    // after the routines.
    void onUpdate() override {
        Recorder::onUpdate();
        if (gameObject().engine().time().frameCount == 2) invoke("call", 0.0);
    }
    // Both requests are put off to the end of the frame: the object is disabled and destroyed
    // first, then the scene is switched.
    void onLateUpdate() override {
        Recorder::onLateUpdate();
        if (gameObject().engine().time().frameCount != 2) return;
        gameObject().engine().destroy(gameObject());
        gameObject().engine().scenes().load("next");
    }

private:
    // Started in the first frame and put to sleep at once, so its single entry falls in the
    // second.
    engine::Routine wake() {
        co_await engine::nextFrame();
        add("routine");
    }
};

TEST(Lifecycle, OneFrameRunsItsStepsInTheEngineOrder) {
    Events ev;
    engine::Engine e({1, {}, kStep});
    e.system<OrderSystem>().events = &ev;
    e.scenes().add("first", [&](engine::Engine& eng) {
        eng.createObject("o").addComponent<Ordered>(ev, "o");
    });
    e.scenes().add("next", [](engine::Engine&) {});
    e.scenes().addLoadedListener([&](const std::string& name) { ev.push_back("loaded:" + name); });
    e.scenes().load(0);
    e.applySceneRequests();
    e.runFrame(kStep);
    // Created and enabled right here, before the mark. What is left for the measured frame is its
    // start, which must come ahead of the first physics step.
    e.createObject("n").addComponent<Recorder>(ev, "n");  // starts in the next frame

    const std::size_t mark = ev.size();
    e.runFrame(kStep);
    // The list is compared whole, so an extra event fails the test as much as a missing or
    // misplaced one. "n" did nothing to end itself: it goes because the scene it was in is
    // replaced.
    const Events expected{
        "n:start",
        // one physics step
        "system:beforePhysics",
        "o:physics",
        "n:physics",
        "system:physics",
        "system:afterPhysics",
        "system:input",
        "o:update",
        "n:update",
        "o:routine",
        "o:call",
        "system:tweens",
        "system:advance",
        "o:late",
        "n:late",
        "system:render",
        // end of frame: destruction, then the scene switch
        "o:disable",
        "o:destroy",
        "n:disable",
        "n:destroy",
        "loaded:next",
        "system:endOfFrame",
    };
    EXPECT_EQ(since(ev, mark), expected);
}

// Hears a press, which the pointer events deliver in their input hook.
class PressRecorder : public engine::Component, public engine::PointerDownHandler {
public:
    // Set by the test before the frame that delivers the press.
    Events* events = nullptr;
    void OnPointerDown(const engine::PointerEvent&) override { events->push_back("ui:down"); }
};

TEST(Lifecycle, TheEngineServicesRunInTheirStatedOrderWhicheverIsAskedForFirst) {
    Events ev;
    engine::Engine e({1, {}, kStep});
    // Asked for before the pointer events, it still runs after them: services of other layers
    // come after the engine's own.
    e.system<OrderSystem>().events = &ev;
    engine::GameObject& canvas = e.createObject("canvas");
    canvas.addComponent<engine::Canvas>();
    engine::GameObject& target = e.createObject("target", &canvas);
    // Fills the canvas, so that the press at {10, 10} lands on the target.
    target.addComponent<engine::RectTransform>().stretchToParent();
    target.addComponent<engine::Image>();
    target.addComponent<PressRecorder>().events = &ev;
    // Put in before the frame; the handler hears of it while the frame runs.
    e.system<engine::UiSystem>().pointerDown(0, {10, 10});
    e.runFrame(kStep);
    const auto down = std::find(ev.begin(), ev.end(), "ui:down");
    const auto input = std::find(ev.begin(), ev.end(), "system:input");
    // Tells a press that did not arrive apart from one that arrived too late.
    ASSERT_NE(down, ev.end());
    EXPECT_LT(down, input);
}

}  // namespace
