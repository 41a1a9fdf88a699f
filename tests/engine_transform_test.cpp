// Placement: the Euler-angle convention, world and local values through a parent chain,
// turning about own or world axes, facing a target.
#include <gtest/gtest.h>

#include "engine/Engine.h"

namespace {

using engine::Quat;
using engine::Vec3;

constexpr float kTolerance = 1e-4f;
constexpr float kAngleTolerance = 1e-2f;  // degrees

void expectNear(const Vec3& actual, const Vec3& expected, float tolerance = kTolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The same turn: q and -q are one rotation.
void expectSameRotation(const Quat& a, const Quat& b) {
    // The dot product of two unit quaternions is the cosine of half the angle between the turns,
    // and its absolute value folds q and -q together. A tolerance of 1e-4 on that cosine accepts
    // turns up to about 1.6 degrees apart.
    EXPECT_NEAR(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f, kTolerance);
}

// The two-angle cases pin the order. For {90, 0, 90} the z turn takes +x to +y and the x turn then
// takes +y to +z. In the opposite order the x turn would leave +x alone and the result would be
// +y.
TEST(Transform, EulerAnglesTurnZFirstThenXThenYAboutTheParentAxes) {
    struct Case {
        Vec3 euler;
        Vec3 in;
        Vec3 out;
    };
    const Case cases[] = {
        {{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},  // positive y turns +z toward +x
        {{0, 90, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, -90, 0}, {0, 0, 1}, {-1, 0, 0}},
        {{90, 0, 0}, {0, 0, 1}, {0, -1, 0}},  // positive x tips the nose down
        {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},  {{90, 0, 90}, {1, 0, 0}, {0, 0, 1}},  // z before x
        {{90, 90, 0}, {0, 1, 0}, {1, 0, 0}},                                       // x before y
        {{0, 90, 90}, {1, 0, 0}, {0, 1, 0}},                                       // z before y
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "euler " << c.euler.x << " " << c.euler.y << " " << c.euler.z);
        expectNear(engine::eulerToQuat(c.euler) * c.in, c.out);
    }
}

// Angles outside the range come back wrapped, so -30 reads as 330. The case of -1e-6 guards the
// upper bound: adding 360 to it in floats rounds to 360 itself, which the range excludes, so 0 is
// expected.
TEST(Transform, QuatToEulerGivesBackTheSameTurnAndTheSameAnglesInZeroTo360) {
    struct Case {
        Vec3 euler;
        Vec3 canonical;     // the angles to read back
        bool anglesUnique;  // false in gimbal lock, where only the turn is unique
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}, true},
        {{30, 0, 0}, {30, 0, 0}, true},
        {{0, 45, 0}, {0, 45, 0}, true},
        {{0, 0, 60}, {0, 0, 60}, true},
        {{10, 20, 30}, {10, 20, 30}, true},
        {{-30, 200, 75}, {330, 200, 75}, true},
        {{80, -10, -170}, {80, 350, 190}, true},
        {{-85, 359, 1}, {275, 359, 1}, true},
        {{89.5f, 30, 20}, {89.5f, 30, 20}, true},
        {{-89.5f, 120, 250}, {270.5f, 120, 250}, true},
        {{0, 0, -1e-6f}, {0, 0, 0}, true},
        {{90, 30, 0}, {}, false},
        {{-90, 40, 25}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "euler " << c.euler.x << " " << c.euler.y << " " << c.euler.z);
        const Quat q = engine::eulerToQuat(c.euler);
        const Vec3 back = engine::quatToEuler(q);
        // Compares turns and not angles, which holds in gimbal lock too: with x at 90 or -90 the y
        // and z turns share one axis, and many pairs of angles give the same turn.
        expectSameRotation(engine::eulerToQuat(back), q);
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
        }
        if (c.anglesUnique) expectNear(back, c.canonical, kAngleTolerance);
    }
}

TEST(Transform, SetParentKeepsTheWorldPlacementOnlyWhenAskedTo) {
    engine::Engine e({});
    engine::GameObject& parent = e.createObject("parent");
    // The parent moves, turns and scales at once, so a reparenting that misses one of the three
    // shows up below.
    parent.transform().localPosition = {10, 0, 0};
    parent.transform().setLocalEulerAngles({0, 90, 0});
    parent.transform().localScale = Vec3(2.0f);

    engine::GameObject& kept = e.createObject("kept");
    engine::GameObject& moved = e.createObject("moved");
    for (engine::GameObject* o : {&kept, &moved}) {
        // Set while the objects have no parent, so these local values are also their world values.
        o->transform().localPosition = {0, 0, 5};
        o->transform().setLocalEulerAngles({0, 30, 0});
    }
    kept.transform().setParent(&parent.transform(), true);
    moved.transform().setParent(&parent.transform(), false);

    // Under a parent scaled by 2, a world scale of 1 means that the local scale was halved.
    expectNear(kept.transform().position(), {0, 0, 5});
    expectSameRotation(kept.transform().rotation(), engine::eulerToQuat({0, 30, 0}));
    expectNear(kept.transform().lossyScale(), Vec3(1.0f));
    // Not kept: the local values stay, so the parent moves, turns and scales it.
    expectNear(moved.transform().localPosition, {0, 0, 5});
    // The local (0, 0, 5) is scaled to (0, 0, 10), turned by 90 degrees to (10, 0, 0) and moved by
    // the parent's (10, 0, 0).
    expectNear(moved.transform().position(), {20, 0, 0});
    expectSameRotation(moved.transform().rotation(), engine::eulerToQuat({0, 120, 0}));
    expectNear(moved.transform().lossyScale(), Vec3(2.0f));

    // Moving the parent carries both children; leaving it with the world kept restores nothing.
    parent.transform().localPosition = {10, 0, 10};
    // The parent moved 10 along z, and the child's world z went from 5 to 15 with it.
    expectNear(kept.transform().position(), {0, 0, 15});
    kept.transform().setParent(nullptr, true);
    expectNear(kept.transform().position(), {0, 0, 15});
    // With no parent, local and world positions are the same.
    expectNear(kept.transform().localPosition, {0, 0, 15});
    // `moved` is left: setParent also takes the child out of its former parent's list.
    EXPECT_EQ(parent.transform().children().size(), 1u);
}

// setPosition has to undo the parent's move, turn and unequal scale to find the local value. With
// three different angles and scales, undoing them in the wrong order would miss the target.
TEST(Transform, WorldPositionSetThroughARotatedScaledParentLandsThere) {
    engine::Engine e({});
    engine::GameObject& parent = e.createObject("parent");
    parent.transform().localPosition = {1, 2, 3};
    parent.transform().setLocalEulerAngles({20, 50, 70});
    parent.transform().localScale = {2, 3, 0.5f};
    engine::GameObject& child = e.createObject("child", &parent);
    child.transform().setPosition({-4, 5, 6});
    expectNear(child.transform().position(), {-4, 5, 6});
    child.transform().setRotation(engine::eulerToQuat({0, 45, 0}));
    expectSameRotation(child.transform().rotation(), engine::eulerToQuat({0, 45, 0}));
}

TEST(Transform, RotateTurnsAboutOwnAxesOrTheWorldAxes) {
    engine::Engine e({});
    engine::GameObject& parent = e.createObject("parent");
    // The tilted parent tells the world's axes from the parent's: a World turn made about the
    // parent's x axis would give other directions.
    parent.transform().setLocalEulerAngles({0, 0, 30});
    engine::GameObject& o = e.createObject("o", &parent);
    for (engine::Space space : {engine::Space::Self, engine::Space::World}) {
        SCOPED_TRACE(space == engine::Space::Self ? "self" : "world");
        // Sets the world rotation anew in each pass, so the second turn does not build on the
        // first.
        o.transform().setRotation(engine::eulerToQuat({0, 90, 0}));  // facing +x
        o.transform().rotate({90, 0, 0}, space);
        if (space == engine::Space::Self) {
            // A pitch about its own right axis: the nose goes down.
            expectNear(o.transform().forward(), {0, -1, 0});
            expectNear(o.transform().up(), {1, 0, 0});
        } else {
            // About the world's x axis, along which it faces: a roll.
            expectNear(o.transform().forward(), {1, 0, 0});
            expectNear(o.transform().up(), {0, 0, 1});
        }
    }
}

// A target at (0, 5, 5) lies 45 degrees up, and as positive x tips the nose down, the x angle is
// -45, read back as 315. The expected angles are world angles, so the case with a turned parent
// still ends at a plain y of 270.
TEST(Transform, LookAtPointsForwardAtTheTargetWithUpAsNearAsItCan) {
    struct Case {
        Vec3 from;
        Vec3 target;
        Vec3 parentEuler;
        Vec3 worldEuler;
    };
    const Case cases[] = {
        {{0, 0, 0}, {10, 0, 0}, {0, 0, 0}, {0, 90, 0}},
        {{0, 0, 0}, {0, 0, -3}, {0, 0, 0}, {0, 180, 0}},
        {{0, 0, 0}, {0, 5, 5}, {0, 0, 0}, {315, 0, 0}},
        {{1, 1, 1}, {1, 0, 2}, {0, 0, 0}, {45, 0, 0}},
        {{0, 0, 0}, {-10, 0, 0}, {10, 70, 5}, {0, 270, 0}},
        {{0, 10, 0}, {0, 0, 0}, {0, 0, 0}, {90, 0, 0}},   // straight down: the shortest turn
        {{0, 0, 0}, {0, 10, 0}, {0, 0, 0}, {270, 0, 0}},  // straight up
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "target " << c.target.x << " " << c.target.y << " " << c.target.z);
        engine::Engine e({});
        engine::GameObject& parent = e.createObject("parent");
        parent.transform().setLocalEulerAngles(c.parentEuler);
        engine::GameObject& o = e.createObject("o", &parent);
        // A world position, set before lookAt because the direction is taken from where the object
        // stands.
        o.transform().setPosition(c.from);
        o.transform().lookAt(c.target);
        expectNear(o.transform().forward(), glm::normalize(c.target - c.from));
        // Straight up and straight down are in gimbal lock, yet the table expects y and z to be 0
        // there: the shortest turn from the unturned start is a pure pitch.
        expectNear(o.transform().eulerAngles(), c.worldEuler, kAngleTolerance);
    }
}

// The target minus the position is the zero vector, which has no direction to normalise, so the
// old rotation has to stay.
TEST(Transform, LookAtItsOwnPositionLeavesTheRotation) {
    engine::Engine e({});
    engine::GameObject& o = e.createObject("o");
    o.transform().localPosition = {3, 0, 0};
    o.transform().setLocalEulerAngles({0, 40, 0});
    o.transform().lookAt({3, 0, 0});
    expectSameRotation(o.transform().rotation(), engine::eulerToQuat({0, 40, 0}));
}

}  // namespace
