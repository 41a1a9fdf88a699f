// Particle systems: emission in game time, stopping and dying out, "is alive" over children,
// replaying when shown again, the fixed pool, and the two simulation spaces.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Rendering.h"

namespace {

using engine::ParticleSystem;
using engine::Vec3;

constexpr double kFrame = 1.0 / 60;
// Must stay the inverse of kFrame, since runSeconds() turns seconds into a number of frames with
// it.
constexpr int kFramesPerSecond = 60;

class ParticlesTest : public testing::Test {
protected:
    engine::Engine e{{1, {}, 0.02f}};

    // The settings suit counting: no rate, so particles come from what a test asks for, and a
    // lifetime of 100 s, longer than the runs here, so none dies unless a test shortens it.
    ParticleSystem& makeSystem(const char* name, engine::GameObject* parent = nullptr) {
        auto& ps = e.createObject(name, parent).addComponent<ParticleSystem>();
        ps.startLifetime = 100.0f;
        ps.emission.rateOverTime = 0.0f;
        return ps;
    }
    void runSeconds(double seconds) {
        // Adding 0.5 before the cast rounds to the nearest frame, where truncation alone could
        // lose one: 0.15 × 60 may come out just under 9.
        for (int i = 0; i < static_cast<int>(seconds * kFramesPerSecond + 0.5); ++i)
            e.runFrame(kFrame);
    }
};

TEST_F(ParticlesTest, EmitsTheRatePerSecondOfGameTimeAndNothingAtTimeScaleZero) {
    struct Case {
        float rate;
        float timeScale;
        double realSeconds;
        float expected;
    };
    const Case cases[] = {
        {30.0f, 1.0f, 2.0, 60.0f}, {45.5f, 1.0f, 2.0, 91.0f},
        {30.0f, 0.5f, 2.0, 30.0f},  // half the game time, half the particles
        {30.0f, 0.0f, 2.0, 0.0f},  {0.0f, 1.0f, 2.0, 0.0f},
    };
    // The cases share one engine, so each sets the time scale afresh and destroys its system at
    // the end, with one more frame for the engine to free it.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "rate " << c.rate << " time scale " << c.timeScale);
        ParticleSystem& ps = makeSystem("ambient");
        ps.emission.rateOverTime = c.rate;
        e.time().timeScale = c.timeScale;
        runSeconds(c.realSeconds);
        EXPECT_NEAR(static_cast<float>(ps.particleCount()), c.expected, 1.0f);
        e.destroy(ps.gameObject());
        e.runFrame(kFrame);
    }
}

TEST_F(ParticlesTest, AStoppedSystemDiesOutAfterItsLifetime) {
    ParticleSystem& ps = makeSystem("spray");
    ps.emission.rateOverTime = 100.0f;
    ps.startLifetime = 0.5f;
    runSeconds(1.0);
    const std::size_t running = ps.particleCount();
    EXPECT_NEAR(static_cast<float>(running), 50.0f, 2.0f);  // lifetime × rate
    ps.stop();
    EXPECT_TRUE(ps.isAlive());
    // After 0.4 s the particles born in the last 0.1 s before the stop remain, about 10; the
    // further 0.15 s brings the time since the stop to 0.55 s, past the lifetime.
    runSeconds(0.4);
    EXPECT_GT(ps.particleCount(), 0u);
    EXPECT_LT(ps.particleCount(), running);
    runSeconds(0.15);
    EXPECT_EQ(ps.particleCount(), 0u);
    EXPECT_FALSE(ps.isAlive());
}

TEST_F(ParticlesTest, ARunThatDoesNotLoopBurstsThenIsAliveUntilItsLastParticleDies) {
    ParticleSystem& ps = makeSystem("explosion");
    ps.looping = false;
    ps.duration = 1.0f;
    ps.startLifetime = 0.5f;
    // A burst is given as time, count, cycles and interval: the second emits 5 at 0.5 s and 5 more
    // at 0.75 s.
    ps.emission.bursts = {{0.0f, 20}, {0.5f, 5, 2, 0.25f}};
    e.runFrame(kFrame);
    EXPECT_EQ(ps.particleCount(), 20u);
    runSeconds(0.6);  // first burst gone, second due at 0.5
    EXPECT_EQ(ps.particleCount(), 5u);
    // Now just past 1 s: the 5 from 0.5 s have reached their lifetime, while the 5 from 0.75 s
    // live until 1.25 s and keep the system alive although it emits no more.
    runSeconds(0.4);  // its second cycle at 0.75, then the run ends at 1
    EXPECT_FALSE(ps.isEmitting());
    EXPECT_TRUE(ps.isAlive());
    runSeconds(0.3);
    EXPECT_FALSE(ps.isAlive());
}

TEST_F(ParticlesTest, IsAliveCountsActiveChildrenUnlessAskedNotTo) {
    ParticleSystem& root = makeSystem("effect");
    root.stop();
    auto& holder = e.createObject("holder", &root.gameObject());  // no system of its own
    ParticleSystem& sparks = makeSystem("sparks", &holder);
    sparks.emission.bursts = {{0.0f, 3}};
    e.runFrame(kFrame);
    sparks.stop();
    EXPECT_TRUE(root.isAlive());
    EXPECT_FALSE(root.isAlive(false));
    holder.setActive(false);
    EXPECT_FALSE(root.isAlive());
    holder.setActive(true);  // shown again: the child replays from the start
    EXPECT_TRUE(root.isAlive());
    sparks.stop(true, true);
    EXPECT_FALSE(root.isAlive());
}

TEST_F(ParticlesTest, PlayStopAndClearReachTheChildren) {
    ParticleSystem& root = makeSystem("effect");
    root.playOnAwake = false;
    ParticleSystem& child = makeSystem("child", &root.gameObject());
    root.stop();
    EXPECT_FALSE(root.isAlive());
    root.play();
    EXPECT_TRUE(child.isEmitting());
    child.emission.rateOverTime = 60.0f;
    runSeconds(0.5);
    // Clearing removes particles but does not stop emission: the child goes on emitting until a
    // stop reaches it, and stop(false) on the root does not.
    root.clear();
    EXPECT_EQ(child.particleCount(), 0u);
    root.stop(false);
    EXPECT_TRUE(child.isEmitting());
}

TEST_F(ParticlesTest, HidingAndShowingAnEffectReplaysItFromTheStart) {
    ParticleSystem& hit = makeSystem("hitEff");
    hit.looping = false;
    hit.duration = 0.2f;
    hit.startLifetime = 0.3f;
    hit.emission.bursts = {{0.0f, 12}};
    runSeconds(1.0);
    EXPECT_FALSE(hit.isAlive());

    // Hidden and shown again at once, as a hit replays it.
    hit.gameObject().setActive(false);
    hit.gameObject().setActive(true);
    EXPECT_TRUE(hit.isAlive());
    EXPECT_EQ(hit.time(), 0.0f);
    e.runFrame(kFrame);
    EXPECT_EQ(hit.particleCount(), 12u);

    // Shown again mid-run: the old particles go and the run starts over.
    runSeconds(0.1);
    // About 0.12 s into the run, so the 12 particles are well within their 0.3 s; had the hidden
    // 0.5 s counted, they would all be gone.
    hit.gameObject().setActive(false);
    runSeconds(0.5);  // hidden: nothing moves
    EXPECT_EQ(hit.particleCount(), 12u);
    hit.gameObject().setActive(true);
    EXPECT_EQ(hit.particleCount(), 0u);
    e.runFrame(kFrame);
    EXPECT_EQ(hit.particleCount(), 12u);
}

TEST_F(ParticlesTest, ThePoolNeverGrowsPastItsSize) {
    ParticleSystem& ps = makeSystem("rain");
    ps.maxParticles = 8;
    ps.stop();
    ps.play();  // the pool is sized when the system plays
    ps.emission.rateOverTime = 1000.0f;
    // A frame at this rate is worth about 16 particles, twice the pool, so the pool is already
    // full when its address is taken.
    e.runFrame(kFrame);
    const engine::Particle* storage = ps.particles().data();
    runSeconds(1.0);
    EXPECT_EQ(ps.particleCount(), 8u);
    EXPECT_EQ(ps.particles().data(), storage);
}

TEST_F(ParticlesTest, WorldParticlesStayWhereTheyWereEmittedAndLocalOnesMoveWithTheObject) {
    ParticleSystem& world = makeSystem("world");
    world.simulationSpace = engine::SimulationSpace::World;
    ParticleSystem& local = makeSystem("local");
    for (ParticleSystem* ps : {&world, &local}) {
        // No speed and no radius leave a particle exactly at its emitter, so its position tells
        // which space it is kept in.
        ps->startSpeed = 0.0f;
        ps->shape.radius = 0.0f;
        ps->emission.bursts = {{0.0f, 1}};
        ps->transform().localPosition = {2, 0, 0};
        ps->stop(false, true);
        ps->play();
    }
    e.runFrame(kFrame);
    for (ParticleSystem* ps : {&world, &local}) ps->transform().localPosition = {12, 0, 0};
    // No frame runs after the move, so the difference comes from simulationToWorld() alone: the
    // world particle is stored at x 2, the local one at 0 and carried to 12 by the object.
    auto worldPosition = [](const ParticleSystem& ps) {
        return Vec3(ps.simulationToWorld() * engine::Vec4(ps.particles()[0].position, 1.0f));
    };
    EXPECT_NEAR(worldPosition(world).x, 2.0f, 1e-4f);
    EXPECT_NEAR(worldPosition(local).x, 12.0f, 1e-4f);
}

TEST_F(ParticlesTest, GravityPullsParticlesDownByTheModifier) {
    ParticleSystem& ps = makeSystem("drops");
    ps.startSpeed = 0.0f;
    ps.shape.radius = 0.0f;
    ps.gravityModifier = 2.0f;
    ps.emission.bursts = {{0.0f, 1}};
    e.runFrame(kFrame);  // emitted at the end of this frame
    // Sixty frames at twice the gravity: the fall is 0.5 × 2 × t², that is one kGravity. The
    // velocity adds up evenly under constant acceleration, hence its tighter tolerance.
    runSeconds(1.0);
    // Half of g × modifier × t², give or take the frame-step integration.
    EXPECT_NEAR(ps.particles()[0].position.y, -0.5f * ParticleSystem::kGravity * 2.0f, 0.2f);
    EXPECT_NEAR(ps.particles()[0].velocity.y, -ParticleSystem::kGravity * 2.0f, 1e-3f);
}

TEST_F(ParticlesTest, ColourAndSizeFollowTheLifetimeCurves) {
    ParticleSystem& ps = makeSystem("smoke");
    ps.startColor = engine::Vec4(1, 0.5f, 0, 1);
    ps.startSize = 2.0f;
    ps.colorOverLifetime = {true, engine::Vec4(1), engine::Vec4(1, 1, 1, 0)};
    ps.sizeOverLifetime = {true, 1.0f, 3.0f};
    engine::Particle p;
    p.startColor = engine::Vec4(1, 0.5f, 0, 1);
    p.startSize = 2.0f;
    p.lifetime = 2.0f;
    p.age = 0.5f;
    // Age 0.5 of 2 is a quarter of the life: alpha falls from 1 to 0.75, and the size factor rises
    // from 1 to 1.5, which times the start size of 2 gives 3.
    EXPECT_EQ(ps.colorOf(p), engine::Vec4(1, 0.5f, 0, 0.75f));
    EXPECT_FLOAT_EQ(ps.sizeOf(p), 3.0f);
}

}  // namespace
