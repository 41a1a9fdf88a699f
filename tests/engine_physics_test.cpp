/*
 * Drives a whole engine frame by frame and checks which overlaps of box volumes are reported, how
 * volumes follow their transforms, and how bodies move under velocity, gravity, forces and
 * impulses. A frame is as long as the physics step, so moving an object and then calling step()
 * tests exactly the new position. The fixture builds boxes with or without a body, and listeners
 * on them gather the names they hear, which the tests compare as running totals. Tables of cases
 * share one world within a test. The oriented box is also tested by itself, without an engine.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace {

using engine::BodyType;
using engine::BoxCollider;
using engine::GameObject;
using engine::Rigidbody;
using engine::Vec3;

constexpr float kStep = 0.02f;

// Records the objects it hears of; may act on them.
class Listener : public engine::Component {
public:
    std::vector<std::string> heard;
    std::function<void(GameObject&)> action;
    void onTriggerEnter(GameObject& other) override {
        // The name is recorded before the action runs, since the action may destroy the other
        // object.
        heard.push_back(other.name);
        if (action) action(other);
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    engine::Engine e{{1, {}, kStep}};

    // One frame that holds exactly one physics step.
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) e.runFrame(kStep);
    }

    // The collider keeps its default size, a unit cube. Without a body the volume stands alone or,
    // under a parent that has one, belongs to that body. Gravity is off, so a dynamic body stays
    // where the test puts it.
    GameObject& box(std::string name, Vec3 position, bool trigger,
                    std::optional<BodyType> body = std::nullopt, GameObject* parent = nullptr) {
        GameObject& o = e.createObject(std::move(name), parent);
        o.transform().localPosition = position;
        o.addComponent<BoxCollider>().isTrigger = trigger;
        if (body) {
            auto& rb = o.addComponent<Rigidbody>();
            rb.type = *body;
            rb.useGravity = false;
        }
        return o;
    }
    // The player's kind of volume: a trigger on a kinematic body.
    GameObject& probe(std::string name, Vec3 position = Vec3(0.0f)) {
        return box(std::move(name), position, true, BodyType::Kinematic);
    }
};

TEST_F(PhysicsTest, EntryFiresOncePerStartOfOverlapOnBothSides) {
    GameObject& a = probe("A");
    auto& a1 = a.addComponent<Listener>();
    auto& a2 = a.addComponent<Listener>();
    auto& aOff = a.addComponent<Listener>();
    aOff.setEnabled(false);
    GameObject& b = box("B", {5, 0, 0}, false);
    auto& b1 = b.addComponent<Listener>();

    struct Move {
        float x;
        std::size_t heardSoFar;
    };
    // Unit cubes overlap while their centres are at most 1 apart. B enters at 0.5 and stays in
    // through -0.5, which counts once; 5 ends the overlap, so 0.9 is a new start and the total
    // becomes 2.
    const Move moves[] = {{5, 0}, {0.5f, 1}, {0.3f, 1}, {0.0f, 1}, {-0.5f, 1}, {5, 1}, {0.9f, 2}};
    for (const Move& m : moves) {
        b.transform().localPosition.x = m.x;
        step();
        ASSERT_EQ(a1.heard.size(), m.heardSoFar) << "at x " << m.x;
    }
    const std::vector<std::string> twiceB{"B", "B"}, twiceA{"A", "A"};
    EXPECT_EQ(a1.heard, twiceB);
    EXPECT_EQ(a2.heard, twiceB);
    EXPECT_TRUE(aOff.heard.empty());
    EXPECT_EQ(b1.heard, twiceA);
}

TEST_F(PhysicsTest, PairNeedsATriggerAndABodyOnEitherSide) {
    struct Side {
        bool trigger;
        std::optional<BodyType> body;
    };
    struct Case {
        const char* name;
        Side a, b;
        bool reported;
    };
    const Case cases[] = {
        {"trigger with kinematic body, bare solid", {true, BodyType::Kinematic}, {false, {}}, true},
        {"bare trigger, solid with dynamic body", {true, {}}, {false, BodyType::Dynamic}, true},
        {"trigger with static body, bare solid", {true, BodyType::Static}, {false, {}}, true},
        {"two bare triggers", {true, {}}, {true, {}}, false},
        {"two solids with bodies", {false, BodyType::Kinematic}, {false, BodyType::Dynamic}, false},
    };
    float x = 0;
    for (const Case& c : cases) {
        x += 10;  // each case far from the others
        GameObject& a = box(std::string(c.name) + " a", {x, 0, 0}, c.a.trigger, c.a.body);
        GameObject& b = box(std::string(c.name) + " b", {x + 0.5f, 0, 0}, c.b.trigger, c.b.body);
        auto& la = a.addComponent<Listener>();
        auto& lb = b.addComponent<Listener>();
        step();
        // Both sides are checked for the same outcome: a pair that counts is heard by each of
        // them, no matter which one brings the trigger or the body.
        EXPECT_EQ(la.heard.size(), c.reported ? 1u : 0u) << c.name;
        EXPECT_EQ(lb.heard.size(), c.reported ? 1u : 0u) << c.name;
    }
}

TEST_F(PhysicsTest, BodyOnAParentMakesOneCompoundThatHearsForItsVolumes) {
    GameObject& car = e.createObject("car");
    car.addComponent<Rigidbody>().setKinematic(true);
    auto& carEars = car.addComponent<Listener>();
    GameObject& nose = box("nose", {0, 0, 0}, true, std::nullopt, &car);
    auto& noseEars = nose.addComponent<Listener>();
    box("roof", {0, 0.2f, 0}, false, std::nullopt, &car);  // overlaps the nose: same body
    // At 0.6 the wall overlaps both nose and roof, but roof and wall are both solid, so the nose
    // makes the one pair. It counts although the wall has no body, because the car's body serves
    // the nose.
    GameObject& wall = box("wall", {0.6f, 0, 0}, false);
    auto& wallEars = wall.addComponent<Listener>();
    step();
    EXPECT_EQ(noseEars.heard, std::vector<std::string>{"wall"});
    EXPECT_EQ(carEars.heard, std::vector<std::string>{"wall"});
    // The other side is told of the object that holds the volume, not of the one that holds the
    // body.
    EXPECT_EQ(wallEars.heard, std::vector<std::string>{"nose"});
}

// Where two boxes overlap, with the first one turned, scaled, offset or given a negative size.
TEST_F(PhysicsTest, TurnedAndScaledBoxesOverlapWhereGeometrySays) {
    struct Case {
        const char* name;
        Vec3 euler, scale, center, size;
        float parentScale;
        Vec3 other;  // position of a unit cube
        bool overlap;
    };
    const Vec3 one(1.0f), none(0.0f);
    // The car's volume: its centre and size are in the units of a body scaled 40 times.
    const Vec3 carCenter(0, 0.02f, 0), carSize(0.05f, -0.03f, 0.1f);
    // Turned 45 degrees, a unit cube reaches 0.707 along x, so it meets a cube up to 1.207 away:
    // 1.2 is in, 1.25 out. For the edge case the distance along the diagonal is 1.414, while the
    // boxes reach 0.5 and 0.707, 1.207 together. Stretched 4 times and turned 90 degrees, the long
    // side lies along z and reaches 2 + 0.5, so 2.4 counts there but not along x.
    const Case cases[] = {
        {"faces apart", none, one, none, one, 1, {1.05f, 0, 0}, false},
        {"faces touching", none, one, none, one, 1, {1, 0, 0}, true},
        {"45 deg corner reaches", {0, 45, 0}, one, none, one, 1, {1.2f, 0, 0}, true},
        {"45 deg corner short", {0, 45, 0}, one, none, one, 1, {1.25f, 0, 0}, false},
        // The axis-aligned bounds meet here, the turned box does not.
        {"45 deg edge misses", {0, 45, 0}, one, none, one, 1, {1, 0, 1}, false},
        {"negative size counts", none, one, none, {1, -1, 1}, 1, {0, 0.9f, 0}, true},
        {"negative size, beyond", none, one, none, {1, -1, 1}, 1, {0, 1.1f, 0}, false},
        {"scaled then turned, long side", {0, 90, 0}, {4, 1, 1}, none, one, 1, {0, 0, 2.4f}, true},
        {"scaled then turned, short", {0, 90, 0}, {4, 1, 1}, none, one, 1, {2.4f, 0, 0}, false},
        {"parent scale, ahead", none, one, carCenter, carSize, 40, {0, 0.8f, 2.45f}, true},
        {"parent scale, above", none, one, carCenter, carSize, 40, {0, 1.95f, 0}, false},
    };
    float z = 0;
    for (const Case& c : cases) {
        z += 100;  // each case far from the others
        GameObject& parent = e.createObject(std::string(c.name) + " parent");
        parent.transform().localPosition = {0, 0, z};
        parent.transform().localScale = Vec3(c.parentScale);
        GameObject& a = probe(c.name);
        // The parent carries the case's position and outer scale, so the probe's own position is
        // set to zero once it is attached.
        a.transform().setParent(&parent.transform(), false);
        a.transform().localPosition = Vec3(0.0f);
        a.transform().setLocalEulerAngles(c.euler);
        a.transform().localScale = c.scale;
        auto& volume = *a.getComponent<BoxCollider>();
        volume.center = c.center;
        // For the cases scaled 40 times this makes a box of 2 by 1.2 by 4 centred at y 0.8: its
        // front is at z 2 and its top at y 1.4, so a unit cube counts up to z 2.5 and y 1.9.
        volume.size = c.size;
        auto& ears = a.addComponent<Listener>();
        box(std::string(c.name) + " other", c.other + Vec3(0, 0, z), false);
        step();
        EXPECT_EQ(ears.heard.size(), c.overlap ? 1u : 0u) << c.name;
    }
}

// Two cubes turned 45 degrees about different axes meet ridge to ridge: only the axis across
// both ridges can part them, and the axis-aligned bounds cannot tell.
TEST(OrientedBox, EdgeAgainstEdgeIsPartedByTheirCrossAxis) {
    const Vec3 half(0.5f);
    const glm::mat3 turnedAboutZ = glm::mat3_cast(engine::eulerToQuat({0, 0, 45}));
    const glm::mat3 turnedAboutX = glm::mat3_cast(engine::eulerToQuat({45, 0, 0}));
    const engine::OrientedBox ridgeAlongZ{Vec3(0.0f), turnedAboutZ, half};
    // Each ridge stands half a diagonal, √2 / 2, from its cube's centre, so at a distance of √2
    // the two just touch. The gap then moves them 0.03 into or out of each other.
    const float ridgesMeet = std::sqrt(2.0f);
    for (float gap : {-0.03f, 0.03f}) {
        const engine::OrientedBox ridgeAlongX{{0, ridgesMeet + gap, 0}, turnedAboutX, half};
        EXPECT_EQ(ridgeAlongZ.overlaps(ridgeAlongX), gap < 0) << gap;
        EXPECT_EQ(ridgeAlongX.overlaps(ridgeAlongZ), gap < 0) << gap;
    }
}

TEST_F(PhysicsTest, BoundsFollowPositionRotationAndScale) {
    // The car's volume on a body scaled 40 times.
    GameObject& car = e.createObject("car");
    car.transform().localPosition = {1, -5, 22};
    car.transform().localScale = Vec3(40.0f);
    auto& carVolume = car.addComponent<BoxCollider>();
    carVolume.center = {0, 0.02f, 0};
    carVolume.size = {0.05f, -0.03f, 0.1f};
    // No step has run: bounds() answers from the transform as it stands. The centre is moved by 40
    // × 0.02 = 0.8 from y -5 to -4.2, and the negative height comes out as a positive 1.2.
    const engine::Bounds carBounds = carVolume.bounds();
    EXPECT_NEAR(glm::distance(carBounds.center, Vec3(1, -4.2f, 22)), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::distance(carBounds.size(), Vec3(2, 1.2f, 4)), 0.0f, 1e-4f);

    // Scaled along its own x, then turned so that x points along -z.
    GameObject& beam = e.createObject("beam");
    beam.transform().localScale = {4, 1, 1};
    beam.transform().setLocalEulerAngles({0, 90, 0});
    auto& beamVolume = beam.addComponent<BoxCollider>();
    beamVolume.center = {0.25f, 0, 0};
    beamVolume.size = {1, -2, 1};
    // The centre offset 0.25 × 4 = 1 lies along the beam's x, which now points along -z; the
    // length of 4 likewise becomes the extent in z.
    const engine::Bounds beamBounds = beamVolume.bounds();
    EXPECT_NEAR(glm::distance(beamBounds.center, Vec3(0, 0, -1)), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::distance(beamBounds.size(), Vec3(1, 2, 4)), 0.0f, 1e-4f);
}

TEST_F(PhysicsTest, VolumesOutOfTheRunningTakePartAgainAsANewStart) {
    GameObject& a = probe("A");
    auto& ears = a.addComponent<Listener>();
    GameObject& b = box("B", {0.5f, 0, 0}, false);
    b.setActive(false);
    step(2);
    EXPECT_TRUE(ears.heard.empty()) << "inactive object";

    b.setActive(true);
    step(2);
    EXPECT_EQ(ears.heard.size(), 1u) << "activated while overlapping";

    a.setActive(false);
    step();
    a.setActive(true);
    step(2);
    EXPECT_EQ(ears.heard.size(), 2u) << "reactivated probe";

    b.getComponent<BoxCollider>()->setEnabled(false);
    step();
    b.getComponent<BoxCollider>()->setEnabled(true);
    step(2);
    EXPECT_EQ(ears.heard.size(), 3u) << "volume enabled again";

    a.getComponent<Rigidbody>()->setEnabled(false);
    // B leaves and comes back, which would be reported if the pair still counted; without its body
    // the probe is a bare trigger facing a bare solid.
    b.transform().localPosition.x = 5;
    step();
    b.transform().localPosition.x = 0.5f;
    step(2);
    EXPECT_EQ(ears.heard.size(), 3u) << "probe's body disabled";

    a.getComponent<Rigidbody>()->setEnabled(true);
    step();
    EXPECT_EQ(ears.heard.size(), 4u) << "probe's body enabled again";
    b.transform().localPosition.x = 5;
    step();
    e.destroy(*a.getComponent<Rigidbody>());  // gone at once, though freed at the frame's end
    b.transform().localPosition.x = 0.5f;
    step();
    EXPECT_EQ(ears.heard.size(), 4u) << "probe's body destroyed";
}

TEST_F(PhysicsTest, DestroyedObjectsTakeNoPartAndLeaveNothingBehind) {
    GameObject& a = probe("A");
    auto& ears = a.addComponent<Listener>();
    std::vector<GameObject*> victims;
    for (const char* name : {"B", "C"}) victims.push_back(&box(name, {0.5f, 0, 0}, false));
    int victimsHeard = 0;  // outlives the victims' listeners
    for (GameObject* v : victims)
        v->addComponent<Listener>().action = [&](GameObject&) { ++victimsHeard; };
    // The first report destroys both: the rest of it and the report of C are dropped.
    ears.action = [&](GameObject&) {
        // The objects stay allocated until the frame ends, so the loop's pointers hold here, but
        // not in later frames: the action must be cleared before the next report.
        for (GameObject* v : victims) e.destroy(*v);
    };
    // Destroyed before any step: never reported.
    GameObject& ghost = box("ghost", {-0.5f, 0, 0}, false);
    e.destroy(ghost);
    step();
    EXPECT_EQ(ears.heard, std::vector<std::string>{"B"});
    EXPECT_EQ(victimsHeard, 0);
    EXPECT_EQ(e.liveObjectCount(), 1u);

    // Freed volumes are gone from the service: later steps and new volumes are safe.
    ears.action = nullptr;
    GameObject& d = box("D", {0.5f, 0, 0}, false);
    step();
    EXPECT_EQ(ears.heard.back(), "D");
    e.destroy(a);  // in the middle of its overlap with D
    step();
    auto& newcomer = box("E", {0.5f, 0, 0}, true, BodyType::Kinematic).addComponent<Listener>();
    step(3);
    // One entry after three steps: the overlap with D is not repeated, and A, destroyed while it
    // overlapped D, is not heard of.
    EXPECT_EQ(newcomer.heard, std::vector<std::string>{"D"});
    EXPECT_EQ(e.liveObjectCount(), 2u);
    EXPECT_FALSE(d.isDestroyed());
}

TEST_F(PhysicsTest, DynamicBodiesIntegrateOverTheStep) {
    // Fifty steps of 0.02 s make one second, and n(n+1)/2 is 1275, so the fall is 0.51 g rather
    // than the 0.5 g of the exact formula; the tolerance of 1e-3 tells the two apart.
    constexpr int kSteps = 50;  // one second
    constexpr float kSeconds = kSteps * kStep;
    constexpr float g = -engine::Physics::kDefaultGravityY;
    // Semi-implicit Euler: the velocity is updated first, so the fall covers n(n+1)/2 steps.
    const float fallen = g * kStep * kStep * kSteps * (kSteps + 1) / 2.0f;
    struct Case {
        const char* name;
        BodyType type;
        bool gravity;
        Vec3 velocity, angular, endPosition, endForward;
    };
    const Case cases[] = {
        {"falls", BodyType::Dynamic, true, {}, {}, {0, -fallen, 0}, {0, 0, 1}},
        {"coasts and turns",
         BodyType::Dynamic,
         false,
         {1, 0, 2},
         {0, 90, 0},
         {kSeconds, 0, 2 * kSeconds},
         {1, 0, 0}},
        {"kinematic stays", BodyType::Kinematic, true, {1, 0, 0}, {0, 90, 0}, {}, {0, 0, 1}},
        {"static stays", BodyType::Static, true, {1, 0, 0}, {}, {}, {0, 0, 1}},
    };
    std::vector<Rigidbody*> bodies;
    for (const Case& c : cases) {
        auto& rb = e.createObject(c.name).addComponent<Rigidbody>();
        rb.type = c.type;
        rb.useGravity = c.gravity;
        rb.velocity = c.velocity;
        // In degrees per second: 90 for one second turns forward from +z to +x.
        rb.angularVelocity = c.angular;
        bodies.push_back(&rb);
    }
    step(kSteps);
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        const engine::Transform& t = bodies[i]->transform();
        const Case& c = cases[i];
        EXPECT_NEAR(glm::distance(t.position(), c.endPosition), 0.0f, 1e-3f) << c.name;
        EXPECT_NEAR(glm::distance(t.forward(), c.endForward), 0.0f, 1e-3f) << c.name;
    }
    // Index 0 is the falling case, so that row has to stay first in the table.
    EXPECT_NEAR(bodies[0]->velocity.y, -g * kSeconds, 1e-3f);
}

TEST_F(PhysicsTest, ImpulsesAndForcesChangeVelocityByMass) {
    constexpr float kMass = 100.0f;
    auto& crate = e.createObject("crate").addComponent<Rigidbody>();
    crate.mass = kMass;
    crate.addImpulse({1000, 1000, 1000});
    EXPECT_EQ(crate.velocity, Vec3(10, 10, 10));

    auto& held = e.createObject("held").addComponent<Rigidbody>();
    held.mass = kMass;
    for (int i = 0; i < 10; ++i) {
        // Force over mass gives exactly the acceleration of gravity, upwards, and it has to be
        // added anew for each step.
        held.addForce({0, -engine::Physics::kDefaultGravityY * kMass, 0});  // cancels gravity
        step();
    }
    EXPECT_NEAR(held.velocity.y, 0.0f, 1e-4f);
    EXPECT_NEAR(held.transform().position().y, 0.0f, 1e-4f);
    step();  // a force lasts one step
    EXPECT_NEAR(held.velocity.y, engine::Physics::kDefaultGravityY * kStep, 1e-4f);

    auto& pushedByScript = e.createObject("kinematic").addComponent<Rigidbody>();
    pushedByScript.setKinematic(true);
    pushedByScript.addImpulse({1000, 0, 0});
    pushedByScript.addForce({1000, 0, 0});
    step();
    // Impulse, force and gravity all leave a kinematic body alone: not just its position but its
    // velocity must stay zero.
    EXPECT_EQ(pushedByScript.velocity, Vec3(0.0f));
    EXPECT_EQ(pushedByScript.transform().position(), Vec3(0.0f));
}

}  // namespace
