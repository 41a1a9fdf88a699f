// Drawing physics-moved objects between their last two physics steps: even motion at any
// refresh rate, no smear on teleports, and no change to what moves per frame.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "backend/MotionInterpolator.h"
#include "engine/Engine.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"

namespace {

using engine::Vec3;

constexpr float kStep = 0.02f;      // physics at 50 Hz, a rate none of the displays shares
constexpr float kSpeed = 3.0f;      // units per second
constexpr float kTurnRate = 90.0f;  // degrees per second

// Moves (and turns) its object at a constant rate in the physics steps.
class StepMover : public engine::Component {
protected:
    void onPhysicsStep() override {
        const float dt = gameObject().engine().time().fixedDeltaTime;
        transform().localPosition.x += kSpeed * dt;
        transform().rotate({0.0f, kTurnRate * dt, 0.0f});
    }
};

class FrameMover : public engine::Component {
protected:
    void onUpdate() override {
        transform().localPosition.z += gameObject().engine().time().deltaTime;
    }
};

class Teleporter : public engine::Component {
public:
    static constexpr float kJump = 50.0f;
    int stepsBeforeJump = 10;

protected:
    void onPhysicsStep() override {
        transform().localPosition.x += --stepsBeforeJump == 0 ? kJump : kSpeed * kStep;
    }
};

struct Scene {
    engine::Engine e{{1, {}, kStep}};
    backend::MotionInterpolator& motion = e.system<backend::MotionInterpolator>();
    std::shared_ptr<const engine::Mesh> mesh = [] {
        auto m = std::make_shared<engine::Mesh>();
        m->vertices.resize(3);
        m->indices = {0, 1, 2};
        return m;
    }();

    engine::MeshRenderer& add(const char* name, engine::GameObject* parent = nullptr) {
        return e.createObject(name, parent).addComponent<engine::MeshRenderer>(mesh, nullptr);
    }
    engine::Mat4 drawn(const engine::MeshRenderer& r) {
        return motion.drawMatrix(r, r.transform().worldMatrix(), e.time().physicsInterpolation());
    }
};

TEST(MotionInterpolation, ConstantSpeedInStepsIsDrawnEvenlySpacedAtEveryRefreshRate) {
    for (double hz : {60.0, 75.0, 144.0}) {
        SCOPED_TRACE(hz);
        Scene s;
        engine::MeshRenderer& mover = s.add("mover");
        mover.gameObject().addComponent<StepMover>();
        // A child is carried along by its parent's steps and is drawn between them too.
        engine::GameObject& child = s.add("child", &mover.gameObject()).gameObject();
        child.transform().localPosition = {0.0f, 0.0f, 1.0f};
        const engine::MeshRenderer& childRenderer = *child.getComponent<engine::MeshRenderer>();

        std::vector<float> drawnX, rawX, drawnYaw;
        std::vector<Vec3> drawnChild;
        for (int frame = 0; frame < static_cast<int>(hz); ++frame) {
            s.e.runFrame(1.0 / hz);
            if (s.e.time().physicsStepCount < 2) continue;  // nothing to draw between yet
            const engine::Mat4 m = s.drawn(mover);
            drawnX.push_back(m[3].x);
            rawX.push_back(mover.transform().position().x);
            drawnYaw.push_back(glm::degrees(std::atan2(m[2].x, m[2].z)));
            drawnChild.push_back(Vec3(s.drawn(childRenderer)[3]));
        }
        ASSERT_GT(drawnX.size(), 10u);
        const float frameMove = static_cast<float>(kSpeed / hz);
        const float frameTurn = static_cast<float>(kTurnRate / hz);
        for (std::size_t i = 1; i < drawnX.size(); ++i) {
            EXPECT_NEAR(drawnX[i] - drawnX[i - 1], frameMove, 1e-4f) << "frame " << i;
            EXPECT_NEAR(drawnYaw[i] - drawnYaw[i - 1], frameTurn, 1e-2f) << "frame " << i;
            // The child sits 1 ahead of the parent's turning frame, wherever it is drawn.
            EXPECT_NEAR(glm::length(drawnChild[i] - Vec3(drawnX[i], 0.0f, 0.0f)), 1.0f, 1e-3f);
        }
        // Without the interpolation the same frames jump by whole steps or stand still.
        float smallest = 1e9f, largest = 0.0f;
        for (std::size_t i = 1; i < rawX.size(); ++i) {
            smallest = std::min(smallest, rawX[i] - rawX[i - 1]);
            largest = std::max(largest, rawX[i] - rawX[i - 1]);
        }
        EXPECT_GT(largest - smallest, frameMove * 0.5f);
    }
}

TEST(MotionInterpolation, ACameraRidingAPhysicsMovedObjectKeepsItStillOnScreen) {
    Scene s;
    engine::MeshRenderer& car = s.add("car");
    car.gameObject().addComponent<StepMover>();
    engine::GameObject& rig = s.e.createObject("camera", &car.gameObject());
    rig.transform().localPosition = {0.0f, 2.0f, -5.0f};
    const auto& camera = rig.addComponent<engine::Camera>();
    for (int frame = 0; frame < 75; ++frame) {
        s.e.runFrame(1.0 / 75.0);
        const float alpha = s.e.time().physicsInterpolation();
        const engine::Mat4 view =
            glm::inverse(s.motion.drawMatrix(camera, camera.transform().worldMatrix(), alpha));
        // The car seen from the camera: the same place in every frame, however the steps fall
        // (within the chord of the turn, a step's move is 60 mm).
        const Vec3 seen = Vec3(view * s.drawn(car)[3]);
        EXPECT_NEAR(seen.x, 0.0f, 1e-3f);
        EXPECT_NEAR(seen.y, -2.0f, 1e-3f);
        EXPECT_NEAR(seen.z, 5.0f, 1e-3f);
    }
}

TEST(MotionInterpolation, TeleportsAndPerFrameMovesAreDrawnWhereTheObjectIs) {
    Scene s;
    engine::MeshRenderer& jumper = s.add("jumper");
    auto& teleporter = jumper.gameObject().addComponent<Teleporter>();
    engine::MeshRenderer& walker = s.add("walker");
    walker.gameObject().addComponent<FrameMover>();
    engine::MeshRenderer& still = s.add("still");
    still.transform().localPosition = {5.0f, 0.0f, 5.0f};

    bool sawJump = false;
    for (int frame = 0; frame < 60; ++frame) {
        const float before = jumper.transform().position().x;
        s.e.runFrame(1.0 / 75.0);
        const float after = jumper.transform().position().x;
        if (after - before > Teleporter::kJump * 0.5f) {
            sawJump = true;
            // Drawn where it landed, not somewhere on the way across the screen.
            EXPECT_FLOAT_EQ(s.drawn(jumper)[3].x, after);
        }
        EXPECT_EQ(s.drawn(walker), walker.transform().worldMatrix());
        EXPECT_EQ(s.drawn(still), still.transform().worldMatrix());
    }
    EXPECT_TRUE(sawJump);
    EXPECT_LT(teleporter.stepsBeforeJump, 0);
}

// Moves its kinematic body by `perStep` in every physics step and says so in the velocity.
class Steered : public engine::Component {
public:
    float perStep = 0.0f;

protected:
    void onLateUpdate() override {
        gameObject().getComponent<engine::Rigidbody>()->velocity = {perStep / kStep, 0.0f, 0.0f};
    }
    void onPhysicsStep() override { transform().localPosition.x += perStep; }
};

TEST(MotionInterpolation, AKinematicBodyWithAVelocityIsDrawnWhereItIsGoing) {
    Scene s;
    engine::MeshRenderer& car = s.add("car");
    car.gameObject().addComponent<engine::Rigidbody>().type = engine::BodyType::Kinematic;
    auto& steered = car.gameObject().addComponent<Steered>();
    engine::MeshRenderer& wheel = s.add("wheel", &car.gameObject());
    for (int frame = 0; frame < 8; ++frame) s.e.runFrame(1.0 / 75.0);
    // Standing still it is drawn where it stands, however far between the steps the frame is.
    EXPECT_EQ(s.drawn(car), car.transform().worldMatrix());
    for (int frame = 0; frame < 40; ++frame) {
        steered.perStep = 0.01f * static_cast<float>(frame);  // a course changed every frame
        s.e.runFrame(1.0 / 75.0);
        const float ahead = steered.perStep * s.e.time().physicsInterpolation();
        for (const engine::MeshRenderer* r : {&car, &wheel}) {
            EXPECT_NEAR(s.drawn(*r)[3].x, r->transform().position().x + ahead, 1e-5f)
                << "frame " << frame;
        }
    }
}

}  // namespace
