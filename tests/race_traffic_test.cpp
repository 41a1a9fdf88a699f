// Opponent traffic: the pool, its marking, placement lane by lane, recycling and miss reports.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <string>

#include "RaceFixture.h"
#include "engine/tween/Tweens.h"
#include "race/HitVolumes.h"
#include "race/OpponentController1.h"

namespace {

using test::RaceFixture;
using test::RaceOptions;

// Runs small pools of opponent cars and checks where they are placed, which of them may be hit,
// and what they report when the player passes them. The controller holds the vehicles; each has a
// body whose z tells how far ahead it is, and a car that drops below 0 is reported and then placed
// ahead in some lane, which raises counter. Several tests force this by setting a body's z just
// below 0 and running a frame. Levels are stored counting from 0, so the third level is 2.
OpponentController& traffic(RaceFixture& f) {
    return *f.e().find("GameManager")->getComponent<OpponentController>();
}
engine::GameObject& bodyOf(RaceFixture& f, std::size_t i) {
    return *traffic(f).opponents[i]->body.get();
}
float zOf(RaceFixture& f, std::size_t i) {
    return bodyOf(f, i).transform().position().z;
}
// Links sits on the body, not on the object that carries the Vehicle.
Links& linksOf(RaceFixture& f, std::size_t i) {
    return *bodyOf(f, i).getComponent<Links>();
}

// The level goes into the preferences before gameplay starts, so that the scene is built for it.
void startAtLevel(RaceFixture& f, int level) {
    f.prefs().setInt("levelNumber", level);
    f.startGameplay();
}

TEST(Traffic, TheParkedPoolWaitsBehindTheCameraUntilTheStart) {
    RaceFixture f({.poolSize = 5, .trafficTypes = {1, 2}});
    f.startGameplay(30);
    OpponentController& t = traffic(f);
    ASSERT_EQ(t.opponents.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        // Parked cars share this name; a placed one is named after the number of its placement, as
        // the next test shows.
        EXPECT_EQ(t.opponents[i]->gameObject().name, "OpponentVehicle");
        EXPECT_EQ(bodyOf(f, i).tag, "Opponent");
        EXPECT_FLOAT_EQ(zOf(f, i), OpponentController::kParkedZ);
        EXPECT_FLOAT_EQ(bodyOf(f, i).transform().position().y, OpponentController::kRideHeight);
    }
    EXPECT_EQ(t.counter, 0);
    // Counts the vehicle templates, here two, and not the five cars of the pool.
    EXPECT_EQ(t.oppLength, 2);
}

// The four start layouts a run draws from: where each lane's first car goes, and each lane's own
// speed.
struct StartLayout {
    std::array<float, 4> z;
    std::array<float, 4> speed;
};
constexpr std::array<float, 4> kLaneX{3.6f, 1.27f, -1.27f, -3.6f};
constexpr std::array<StartLayout, 4> kStartLayouts{{
    {{90, 120, 150, 180}, {0.15f, 0.3f, 0.2f, 0.35f}},
    {{150, 90, 180, 120}, {0.35f, 0.3f, 0.2f, 0.15f}},
    {{180, 150, 120, 90}, {0.3f, 0.15f, 0.35f, 0.2f}},
    {{120, 180, 90, 150}, {0.35f, 0.2f, 0.3f, 0.15f}},
}};

// Runs on seeds until each of the four layouts has come up: every run's first wave fills its
// lanes from one of them, its cars one car length and the gap apart.
TEST(Traffic, TheFirstWaveFillsEachLaneFromItsStartZOneCarLengthAndGapApart) {
    constexpr float kSpacing = 26.0f + 4.0f;  // the gap and the test car's length
    std::set<std::size_t> seen;
    for (unsigned seed = 1; seed <= 40 && seen.size() < kStartLayouts.size(); ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        RaceFixture f({.poolSize = 12, .seed = seed});
        f.startGameplay();
        f.startRace();
        f.run(1);
        OpponentController& t = traffic(f);
        ASSERT_EQ(t.counter, 12);
        // The layout is told by the speeds, which no placement changes.
        const auto layout =
            std::find_if(kStartLayouts.begin(), kStartLayouts.end(),
                         [&](const StartLayout& l) { return t.trackSpeed == l.speed; });
        ASSERT_NE(layout, kStartLayouts.end()) << "lane speeds of no start layout";
        seen.insert(static_cast<std::size_t>(layout - kStartLayouts.begin()));
        std::array<float, 4> laneZ = layout->z;
        std::array<std::size_t, 4> lastInLane{};
        for (std::size_t i = 0; i < 12; ++i) {
            const engine::Vec3 p = bodyOf(f, i).transform().position();
            const auto lane = static_cast<std::size_t>(t.opponents[i]->track);
            EXPECT_FLOAT_EQ(p.x, kLaneX[lane]);
            EXPECT_FLOAT_EQ(t.opponents[i]->speed, layout->speed[lane]);
            EXPECT_EQ(t.opponents[i]->gameObject().name, std::to_string(i + 1));
            // The first ten placements queue up from the lane's start z; later ones follow the
            // car placed last in their lane (car 0 for a lane not used yet), or z 90 when that
            // one is nearer.
            const float expected =
                i < 10 ? laneZ[lane] : std::max(zOf(f, lastInLane[lane]), 90.0f) + kSpacing;
            EXPECT_FLOAT_EQ(p.z, expected) << "car " << i << " lane " << lane;
            laneZ[lane] = p.z + kSpacing;
            lastInLane[lane] = i;
        }
    }
    EXPECT_EQ(seen.size(), kStartLayouts.size()) << "every layout comes up";
}

TEST(Traffic, EveryCarIsHittableExactlyWhenItsClassIsAtMostThePlayers) {
    struct Case {
        int level;
        bool markerShown;
    };
    for (const Case c : {Case{0, true}, Case{3, true}, Case{4, false}}) {
        RaceFixture f({.poolSize = 8, .trafficTypes = {1, 2}});
        startAtLevel(f, c.level);
        // The expectations below compare with a literal 1, so the player's class has to be 1 on
        // each of these levels.
        ASSERT_EQ(PlayerController::playerCarTypeNumber, 1);
        for (std::size_t i = 0; i < 8; ++i) {
            const Vehicle& v = *traffic(f).opponents[i];
            const Links& links = linksOf(f, i);
            const auto& paint = links.actualBody->getComponent<engine::MeshRenderer>()
                                    ->sharedMaterial()
                                    ->mainTexture;
            EXPECT_EQ(v.isHittable, v.vehicleType <= 1) << "level " << c.level;
            EXPECT_EQ(paint == links.nonHittableCarTexture, !v.isHittable) << "level " << c.level;
            // Whether the marker shows depends on the level alone: up to level 3 hittable cars
            // carry it as well, and from 4 on no car does.
            EXPECT_EQ(links.hitOrNot->gameObject().activeSelf(), c.markerShown)
                << "level " << c.level;
            if (!v.isHittable && c.markerShown) {
                EXPECT_EQ(links.hitOrNot->sharedMaterial()->mainTexture, traffic(f).dontHit);
            }
        }
    }
}

// A car's trigger volume follows its mark in both kinds of traffic: all of it while it may be
// rammed, the smaller one while it must be kept off, and back when a bigger vehicle outclasses it.
TEST(Traffic, ACarsTriggerVolumeFollowsItsMark) {
    RaceFixture f({.poolSize = 8, .trafficTypes = {1, 2}, .queueTraffic = true});
    f.startGameplay();
    OpponentController& lanes = traffic(f);
    OpponentController1& queue = *f.e().find("GameManager")->getComponent<OpponentController1>();
    const engine::Bounds ram{engine::Vec3(0.0f), engine::Vec3(0.03f)};
    const engine::Bounds keepOff{engine::Vec3(0.0f), engine::Vec3(0.02f)};
    std::vector<const Vehicle*> cars;
    for (auto* pool : {&lanes.opponents, &queue.opponents})
        for (const auto& slot : *pool) {
            auto& volumes = slot->body->addComponent<HitVolumes>();
            volumes.ram = ram;
            volumes.keepOff = keepOff;
            cars.push_back(slot.get());
        }
    for (const int playerClass : {1, 2}) {
        SCOPED_TRACE("player class " + std::to_string(playerClass));
        PlayerController::playerCarTypeNumber = playerClass;
        lanes.SetOppCarTypeWithRespectToThePlayer();
        queue.SetOppCarTypeWithRespectToThePlayer();
        std::set<bool> marks;
        for (const Vehicle* v : cars) {
            marks.insert(v->isHittable);
            EXPECT_EQ(v->body->getComponent<engine::BoxCollider>()->size,
                      (v->isHittable ? ram : keepOff).size());
        }
        EXPECT_EQ(marks.size(), playerClass == 1 ? 2u : 1u) << "both marks on the road";
    }
}

TEST(Traffic, ABiggerVehicleTurnsTheCarsItNowOutclassesHittableWithTheirOwnPaint) {
    RaceFixture f({.poolSize = 8, .trafficTypes = {1, 2, 3}});
    f.startGameplay();
    // The pool was painted for class 1, so its type 2 cars wear the paint of cars that must not be
    // hit. The call below has to give them back their own, while type 3 stays forbidden.
    PlayerController::playerCarTypeNumber = 2;
    traffic(f).SetOppCarTypeWithRespectToThePlayer();
    for (std::size_t i = 0; i < 8; ++i) {
        const Vehicle& v = *traffic(f).opponents[i];
        const Links& links = linksOf(f, i);
        EXPECT_EQ(v.isHittable, v.vehicleType <= 2);
        if (v.vehicleType == 2) {
            EXPECT_EQ(links.actualBody->getComponent<engine::MeshRenderer>()
                          ->sharedMaterial()
                          ->mainTexture,
                      links.originalTexture);
        }
    }
}

TEST(Traffic, ACarThatFallsBehindReportsWhatTheRaceFlowNeeds) {
    struct Case {
        const char* what;
        int type;
        bool struck;
        int counter;  // placements made before the car falls behind
        bool missAfter;
        int countHitAfter;
    };
    // The pool's one template: oppLength is 1, so a miss counts once more than one placement
    // was made.
    for (const Case c :
         {Case{"hittable, early", 1, false, 1, false, 0}, Case{"hittable", 1, false, 5, true, 0},
          Case{"struck", 1, true, 5, false, 3}, Case{"forbidden", 2, false, 5, false, 3}}) {
        RaceFixture f({.poolSize = 1, .trafficTypes = {c.type}});
        f.startGameplay();
        f.startRace();
        f.run(1);
        OpponentController& t = traffic(f);
        // Set after the first frame, because that frame places the car and raises the counter
        // itself.
        t.counter = c.counter;
        // Starting from 3 shows whether the count is kept or cleared. Passing a hittable car unhit
        // clears it even at counter 1, where no miss is reported yet; a struck or forbidden car
        // leaves it.
        UiManager::instance->countHit = 3;
        // For the struck car the flag starts out true and the time at 1.5, so that the checks can
        // tell that passing it clears both.
        UiManager::opponentMiss = c.struck;
        UiManager::oppmissTime = 1.5f;
        t.opponents[0]->isHitted = c.struck;
        bodyOf(f, 0).transform().setPosition({0, OpponentController::kRideHeight, -0.5f});
        f.run(1);
        EXPECT_EQ(UiManager::opponentMiss, c.missAfter) << c.what;
        EXPECT_EQ(UiManager::instance->countHit, c.countHitAfter) << c.what;
        if (c.struck) {
            EXPECT_EQ(UiManager::oppmissTime, 0.0f) << c.what;
        }
        // A car goes back into traffic unhit, otherwise its next pass would be taken for that of a
        // struck one.
        EXPECT_FALSE(t.opponents[0]->isHitted) << c.what;
        EXPECT_GT(zOf(f, 0), 0.0f) << c.what << ": placed ahead again";
    }
}

TEST(Traffic, FromTheThirdLevelPlacementStopsOnceTheTargetIsPlaced) {
    for (const int level : {0, 1, 2, 3}) {
        RaceFixture f({.poolSize = 1});
        startAtLevel(f, level);
        f.startRace();
        f.run(1);
        // Pretends that the target has just been reached, after the first frame has done its own
        // placement and counting.
        OpponentController::hitableCount = FinishLine::targetVehicle;
        bodyOf(f, 0).transform().setPosition({0, OpponentController::kRideHeight, -0.5f});
        f.run(2);
        const bool stops = level >= 2;
        // On levels 0 and 1 the car is placed ahead again and the count goes one past the target.
        // From 2 on it stays behind and the count stands still.
        EXPECT_EQ(zOf(f, 0) < 0.0f, stops) << "level " << level;
        EXPECT_EQ(OpponentController::hitableCount, FinishLine::targetVehicle + (stops ? 0 : 1))
            << "level " << level;
    }
}

TEST(Traffic, LaneDrawsFavourLanesOneAndThree) {
    RaceFixture f({.poolSize = 1});
    f.startGameplay();
    f.startRace();
    f.run(1);
    std::map<int, int> perLane;
    constexpr int kDraws = 4000;
    for (int k = 0; k < kDraws; ++k) {
        // Places the single car again and again without running frames, so that 4000 lane draws
        // can be counted quickly.
        traffic(f).SetOpponentCarPosition(0, true);
        ++perLane[traffic(f).opponents[0]->track];
    }
    // The expected shares of lanes 0 to 3. With 4000 draws the usual scatter is about 0.007, so
    // the tolerance of 0.03 leaves roughly four times that.
    const double share[] = {0.2, 0.3, 0.2, 0.3};
    for (int lane = 0; lane < 4; ++lane)
        EXPECT_NEAR(perLane[lane] / double(kDraws), share[lane], 0.03) << lane;
}

// After the finish the unhit cars ahead pull away and struck ones stay; one the player's car has
// already passed falls back behind it, never driving through the car rolling over the line.
TEST(Traffic, AfterTheFinishUnhitCarsPullAwayAndStruckOnesStay) {
    RaceFixture f({.poolSize = 3});
    f.startGameplay();
    f.startRace();
    f.run(1);
    traffic(f).opponents[1]->isHitted = true;
    const engine::Vec3 player = f.car().transform().position();
    bodyOf(f, 2).transform().setPosition({player.x, OpponentController::kRideHeight, 12.0f});
    const float z0 = zOf(f, 0), z1 = zOf(f, 1);
    GameManager::instance->isPlayerReachedFinishLine = true;
    for (int i = 0; i < 60; ++i) {
        f.run(1);
        EXPECT_LT(zOf(f, 2), f.car().transform().position().z - 4.0f) << "frame " << i;
    }
    EXPECT_GT(zOf(f, 0), z0 + 5.0f);
    EXPECT_FLOAT_EQ(zOf(f, 1), z1);
    EXPECT_LT(zOf(f, 2), 12.0f) << "falling back";
}

TEST(Traffic, APausedRaceFreezesTheTraffic) {
    RaceFixture f({.poolSize = 3});
    f.startGameplay();
    f.startRace();
    f.run(10);
    PauseController::instance->PauseOpponentCar();
    const float z = zOf(f, 0);
    const int placed = traffic(f).counter;
    // In a running race this car would be placed ahead again at once, so the unchanged counter
    // shows that recycling is paused as well as movement.
    bodyOf(f, 1).transform().setPosition({0, OpponentController::kRideHeight, -1.0f});
    f.run(30);
    EXPECT_FLOAT_EQ(zOf(f, 0), z);
    EXPECT_EQ(traffic(f).counter, placed);
}

// From the third level on, the running traffic places exactly the target's hittable cars: the
// finish line comes with the last of them and no car is placed after it.
TEST(Traffic, OnLaterLevelsTheFinishComesWithTheTargetsLastHittableCar) {
    RaceFixture f({.poolSize = 6});
    startAtLevel(f, 2);
    f.startRace();
    const FinishLine& line = *f.finishObject->getComponent<FinishLine>();
    // Waits for the finish line, for at most 240 seconds at 60 frames per second; the assertion
    // after the loop tells its arrival from a timeout.
    for (int i = 0; i < 60 * 240 && !line.isFinishLineInstantiated; ++i) f.run(1);
    ASSERT_TRUE(line.isFinishLineInstantiated);
    EXPECT_EQ(OpponentController::hitableCount, FinishLine::targetVehicle);
    const int placed = traffic(f).counter;
    // Long enough for cars to fall behind after the finish has appeared, so a placement still
    // being made would raise the counter.
    f.runSeconds(30.0);
    EXPECT_EQ(traffic(f).counter, placed);
    EXPECT_EQ(OpponentController::hitableCount, FinishLine::targetVehicle);
}

}  // namespace
