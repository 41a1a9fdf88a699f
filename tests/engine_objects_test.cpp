// Scene objects: handles that read empty once an object is gone, finding by tag, component
// look-ups along the hierarchy, components added at run time.
#include <gtest/gtest.h>

#include "FrameClock.h"
#include "Recorder.h"
#include "engine/Engine.h"

namespace {

using test::count;
using test::Events;
using test::Recorder;

// Used here to set up the engine, and as a multiple where a frame needs several physics steps.
constexpr float kStep = test::kPhysicsStep;
constexpr double kFrame = test::kFrameSeconds;

// What the handles showed within the frame of the destruction. All start as false, so a watcher
// that did not run fails the test too.
struct Seen {
    bool object = false;
    bool child = false;
    bool component = false;
    bool markedDestroyed = false;
};

// Destroys its target in its per-frame step and looks at the handles in its after-frame step.
class Watcher : public engine::Component {
public:
    // The target must already have a child, since the first one is taken without a check. The
    // handles are made while everything is alive.
    Watcher(engine::GameObject& target, Seen& seen)
        : object_(&target),
          child_(&target.transform().children().front()->gameObject()),
          component_(target.getComponent<Recorder>()),
          seen_(seen) {}

protected:
    // The check matters from the second frame on, when the handle is empty and must not be
    // dereferenced.
    void onUpdate() override {
        if (object_) gameObject().engine().destroy(*object_);
    }
    // Runs later in the same frame than the destroy() call. It overwrites the result each frame,
    // so the test has to read it before running another one.
    void onLateUpdate() override {
        seen_ = {bool(object_), bool(child_), bool(component_), object_ && object_->isDestroyed()};
    }

private:
    engine::Ref<engine::GameObject> object_;
    engine::Ref<engine::GameObject> child_;
    engine::Ref<Recorder> component_;
    Seen& seen_;
};

TEST(Objects, HandlesToADestroyedObjectReadEmptyOnceTheFrameEndsAndNotBefore) {
    Events ev;
    engine::Engine e({1, {}, kStep});
    engine::GameObject& target = e.createObject("target");
    target.addComponent<Recorder>(ev, "target");
    e.createObject("child", &target).addComponent<Recorder>(ev, "child");
    engine::Ref<engine::GameObject> object = &target;
    engine::Ref<engine::GameObject> child = e.find("child");
    // A handle to the base type, made from a pointer to the derived component; it must read empty
    // just the same.
    engine::Ref<engine::Component> component = target.getComponent<Recorder>();
    Seen seen;
    e.createObject("watcher").addComponent<Watcher>(target, seen);

    // One frame covers both halves: the watcher looks while the frame runs, the checks below look
    // after it has ended.
    e.runFrame(kFrame);
    EXPECT_TRUE(seen.object && seen.child && seen.component && seen.markedDestroyed)
        << "a handle read empty within the frame of the destruction";
    EXPECT_FALSE(object);
    EXPECT_FALSE(child);
    EXPECT_FALSE(component);
    EXPECT_EQ(object.get(), nullptr);
    EXPECT_EQ(e.find("child"), nullptr);
    EXPECT_EQ(count(ev, "child:destroy"), 1);
    // Runs the watcher again with its handles now empty.
    e.runFrame(kFrame);
}

TEST(Objects, HandleToADestroyedComponentReadsEmptyWhileItsObjectLivesOn) {
    Events ev;
    engine::Engine e({1, {}, kStep});
    engine::GameObject& o = e.createObject("o");
    engine::Ref<Recorder> doomed = &o.addComponent<Recorder>(ev, "doomed");
    o.addComponent<Recorder>(ev, "kept");
    engine::Ref<engine::GameObject> object = &o;
    e.runFrame(kFrame);

    // Destroyed between frames: the handle stays full until the next frame ends, but
    // getComponent() passes over the component at once and finds the next one of its type.
    e.destroy(*doomed);
    EXPECT_TRUE(doomed);
    EXPECT_EQ(o.getComponent<Recorder>()->label(), "kept");
    e.runFrame(kFrame);
    EXPECT_FALSE(doomed);
    ASSERT_TRUE(object);
    // The object has really dropped the component, not just hidden it.
    EXPECT_EQ(object->components().size(), 1u);
    EXPECT_EQ(count(ev, "doomed:destroy"), 1);
    // One update per frame, so its neighbour's removal cost it nothing.
    EXPECT_EQ(count(ev, "kept:update"), 2);
}

TEST(Objects, FindByTagSkipsInactiveAndDestroyedObjectsAndKeepsCreationOrder) {
    engine::Engine e({1, {}, kStep});
    // The return type is spelled out because a plain lambda would return the object by value and
    // the changes made through the result would miss the scene's object.
    auto tagged = [&](const char* name, const char* tag) -> engine::GameObject& {
        engine::GameObject& o = e.createObject(name);
        o.tag = tag;
        return o;
    };
    tagged("car1", "Car");
    tagged("sign", "Sign");
    tagged("off", "Car").setActive(false);
    engine::GameObject& parent = tagged("parent", "Untagged");
    // Its own flag stays on; it must be skipped because its parent is switched off below.
    engine::GameObject& underOff = e.createObject("under-off", &parent);
    underOff.tag = "Car";
    parent.setActive(false);
    // No frame is run afterwards, so the object is just marked as destroyed, and the search has to
    // leave it out already.
    e.destroy(tagged("gone", "Car"));
    // Created after all the skipped ones, so the search has to go on past them to list it second.
    tagged("car2", "Car");

    ASSERT_NE(e.findWithTag("Car"), nullptr);
    EXPECT_EQ(e.findWithTag("Car")->name, "car1");
    std::vector<std::string> names;
    for (engine::GameObject* o : e.findAllWithTag("Car")) names.push_back(o->name);
    EXPECT_EQ(names, (std::vector<std::string>{"car1", "car2"}));
    EXPECT_EQ(e.findWithTag("Nothing"), nullptr);
    EXPECT_TRUE(e.findAllWithTag("Nothing").empty());
}

TEST(Objects, ActiveInHierarchyFollowsSetActiveAndReparentingThroughTheWholeSubtree) {
    engine::Engine e({1, {}, kStep});
    engine::GameObject& on = e.createObject("on");
    engine::GameObject& off = e.createObject("off");
    off.setActive(false);
    engine::GameObject& mid = e.createObject("mid", &on);
    engine::GameObject& leaf = e.createObject("leaf", &mid);
    // Reads the three states afresh on each call, in the order on, mid, leaf.
    auto states = [&] {
        return std::vector<bool>{on.activeInHierarchy(), mid.activeInHierarchy(),
                                 leaf.activeInHierarchy()};
    };
    using States = std::vector<bool>;
    EXPECT_EQ(states(), (States{true, true, true}));
    on.setActive(false);
    EXPECT_EQ(states(), (States{false, false, false}));
    // Switched off while its root is off already, which changes nothing to be seen yet but must be
    // remembered.
    leaf.setActive(false);
    on.setActive(true);
    EXPECT_EQ(states(), (States{true, true, false})) << "its own flag still holds the leaf off";
    leaf.setActive(true);
    // Moving mid under an inactive parent turns it and its leaf off without touching their own
    // flags.
    mid.transform().setParent(&off.transform());
    EXPECT_EQ(states(), (States{true, false, false}));
    // An object made under an inactive parent is inactive from the beginning, and it follows when
    // `off` comes back.
    EXPECT_EQ(e.createObject("late", &leaf).activeInHierarchy(), false);
    off.setActive(true);
    EXPECT_EQ(states(), (States{true, true, true}));
    EXPECT_TRUE(e.find("late")->activeInHierarchy());
    off.setActive(false);
    // With no parent, mid answers to its own flag alone, so the subtree is active although `off`
    // is not.
    mid.transform().setParent(nullptr);
    EXPECT_EQ(states(), (States{true, true, true}));
}

struct Marker : engine::Component {
    explicit Marker(std::string n) : name(std::move(n)) {}
    std::string name;
};
// Put on the leaf alone, so that finding it shows how far a look-up went.
struct Other : engine::Component {};

TEST(Objects, ComponentLookUpWalksParentsAndChildrenWithInactiveOnRequest) {
    engine::Engine e({1, {}, kStep});
    engine::GameObject& root = e.createObject("root");
    engine::GameObject& mid = e.createObject("mid", &root);
    engine::GameObject& leaf = e.createObject("leaf", &mid);
    engine::GameObject& side = e.createObject("side", &root);
    root.addComponent<Marker>("root");
    mid.addComponent<Marker>("mid");
    leaf.addComponent<Other>();
    leaf.addComponent<Marker>("leaf");
    side.addComponent<Marker>("side");

    EXPECT_EQ(leaf.getComponentInParent<Marker>()->name, "leaf") << "the object itself comes first";
    EXPECT_EQ(leaf.getComponentInParent<Other>(), leaf.getComponent<Other>());
    EXPECT_EQ(mid.getComponentInParent<Marker>()->name, "mid");
    // The way up leads to the root and does not turn aside into the root's other children, where
    // the leaf has one.
    EXPECT_EQ(side.getComponentInParent<Other>(), nullptr);
    EXPECT_EQ(mid.getComponentInChildren<Other>(), leaf.getComponent<Other>());
    EXPECT_EQ(root.getComponentInChildren<Marker>()->name, "root");

    // Collects the markers' names in the order in which the look-up reports them.
    auto names = [](engine::GameObject& from, bool includeInactive) {
        std::vector<Marker*> found;
        from.getComponentsInChildren<Marker>(found, includeInactive);
        std::vector<std::string> out;
        for (Marker* m : found) out.push_back(m->name);
        return out;
    };
    using Names = std::vector<std::string>;
    // Depth first, a parent before its children: the leaf comes before side. Going level by level
    // would put side ahead of the leaf.
    EXPECT_EQ(names(root, false), (Names{"root", "mid", "leaf", "side"}));

    // Hides mid and the leaf below it, whose own flag is still on.
    mid.setActive(false);
    EXPECT_EQ(root.getComponentInChildren<Other>(), nullptr);
    EXPECT_EQ(root.getComponentInChildren<Other>(true), leaf.getComponent<Other>());
    EXPECT_EQ(names(root, false), (Names{"root", "side"}));
    EXPECT_EQ(names(root, true), (Names{"root", "mid", "leaf", "side"}));
    // The object on which the search starts gets no exception: being inactive, it is skipped too
    // unless inactive ones are asked for.
    EXPECT_EQ(mid.getComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(mid.getComponentInChildren<Marker>(true)->name, "mid");

    // No frame passes in between, so the look-up must pass over a component that is marked but not
    // yet removed.
    e.destroy(*leaf.getComponent<Marker>());
    EXPECT_EQ(leaf.getComponent<Marker>(), nullptr) << "a destroyed component is still found";
}

TEST(Objects, ComponentAddedAtRunTimeIsCreatedAtOnceAndStartsBeforeItsFirstStep) {
    Events ev;
    engine::Engine e({1, {}, kStep});
    engine::GameObject& o = e.createObject("o");
    o.addComponent<Recorder>(ev, "first");
    // Lets the first component start, so that the one added next joins an object that is already
    // running.
    e.runFrame(kFrame);

    o.addComponent<Recorder>(ev, "added");
    // Creation and enabling happen inside addComponent(), in that order; only the start is left
    // for the next frame.
    EXPECT_EQ(ev.back(), "added:enable");
    EXPECT_EQ(ev[ev.size() - 2], "added:create");
    const std::size_t mark = ev.size();
    e.runFrame(3 * kStep);
    // Guards the index on the next line.
    ASSERT_GT(ev.size(), mark);
    // The start comes before any step of the frame, the older component's physics included.
    EXPECT_EQ(ev[mark], "added:start");
    // With two of the same type, the look-up returns the one added first.
    EXPECT_EQ(o.getComponent<Recorder>()->label(), "first");
}

}  // namespace
