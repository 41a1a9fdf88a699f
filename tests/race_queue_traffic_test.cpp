// Queue traffic beside the lane traffic: the fill, the queue's places and lanes, miss reports,
// marking, its step size, its template lists, and whole races with both kinds of traffic.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "BinaryRun.h"
#include "RaceFixture.h"
#include "app/Autopilot.h"
#include "app/CommandLine.h"
#include "app/StateSnapshot.h"
#include "flow/UiManager.h"
#include "race/OpponentController1.h"
#include "race/Strings.h"

namespace {

using test::RaceFixture;
using test::RaceOptions;

// Tests the queue traffic of OpponentController1, which lines its cars up one behind another and
// shares the road with the lane traffic of OpponentController. At the start every slot gets a
// body; a car that falls behind the player is reported as hit or missed and placed ahead again in
// the same slot. Most tests force that by moving a body behind and running one frame. The closing
// speed comes from the lane controller, so the two kinds of traffic are also run together, last of
// all in the real program.
constexpr float kCarLength = 4.0f;  // the test traffic's body, along the road

// Dereferences without a check, so the fixture must have been made with queueTraffic set.
OpponentController1& queue(RaceFixture& f) {
    return *f.e().find("GameManager")->getComponent<OpponentController1>();
}
// The index names a slot, not a place on the road: a recycled car keeps its slot while its place
// in the queue changes.
Vehicle& carOf(RaceFixture& f, std::size_t i) {
    return *queue(f).opponents[i];
}
// Slots have no body until the fill, so call this only after the gameplay has started.
engine::GameObject& bodyOf(RaceFixture& f, std::size_t i) {
    return *carOf(f, i).body.get();
}
float zOf(RaceFixture& f, std::size_t i) {
    return bodyOf(f, i).transform().position().z;
}
// Moves the body to a slightly negative z, which makes the controller recycle the car on the next
// frame.
void sendBehind(RaceFixture& f, std::size_t i) {
    bodyOf(f, i).transform().setPosition({0, OpponentController::kRideHeight, -0.5f});
}
// The level goes into the preferences first because the start reads it. The last frame lets the
// controllers run once with the race under way.
void startRace(RaceFixture& f, int level = 0) {
    f.prefs().setInt(Strings::LEVELNUMBER_KEY, level);
    f.startGameplay();
    f.startRace();
    f.run(1);
}
// Returns the shared pointer itself, so comparisons test for the same texture object and not for
// similar pictures.
const std::shared_ptr<const engine::Texture>& paintOf(const engine::MeshRenderer& r,
                                                      std::size_t m = 0) {
    return r.sharedMaterial(m)->mainTexture;
}

TEST(QueueTraffic, TheSceneCarriesItOnlyWhenAskedAndItsSlotsComeWithIt) {
    for (const bool asked : {false, true}) {
        RaceFixture f({.queueTraffic = asked});
        f.e().scenes().load(LoadFirst::kGameplayScene);
        // Loads the scene without running a frame, so the slots are seen as they were made, before
        // the fill.
        f.e().applySceneRequests();
        const auto* q = f.e().find("GameManager")->getComponent<OpponentController1>();
        ASSERT_EQ(q != nullptr, asked);
        if (!q) continue;
        // Made with the controller, before anything has started: empty slots.
        ASSERT_FALSE(q->opponents.empty());
        for (const auto& slot : q->opponents) {
            ASSERT_TRUE(slot);
            EXPECT_EQ(slot->gameObject().name, "OpponentVehicle");
            EXPECT_FALSE(slot->body);
        }
    }
}

TEST(QueueTraffic, TheFillLinesTheCarsUpAheadWhereTheyWaitForTheStart) {
    RaceFixture f({.trafficTypes = {1, 2}, .queueTraffic = true});
    // Thirty frames pass without a race start, so a queue that crept forward while waiting would
    // fail the position checks.
    f.startGameplay(30);
    const OpponentController1& q = queue(f);
    // The far end of the car before. With gap g, the first car stands at kQueueStartZ + g and the
    // second at kQueueStartZ + 2g + 4, as each car is 4 long.
    float end = OpponentController1::kQueueStartZ;
    for (std::size_t i = 0; i < q.opponents.size(); ++i) {
        SCOPED_TRACE(i);
        const Vehicle& v = carOf(f, i);
        const engine::Vec3 p = bodyOf(f, i).transform().position();
        EXPECT_FLOAT_EQ(p.z, end + q.opponentCarDistances);
        EXPECT_FLOAT_EQ(p.y, OpponentController::kRideHeight);
        EXPECT_FLOAT_EQ(p.x, OpponentController::kLaneX[static_cast<std::size_t>(v.track)]);
        EXPECT_FLOAT_EQ(v.speed, OpponentController1::opponentOwnSpeed);
        EXPECT_EQ(v.gameObject().name, std::to_string(i + 1));
        EXPECT_EQ(bodyOf(f, i).tag, Strings::OPPONENT_TAG);
        end = p.z + kCarLength;
    }
    EXPECT_EQ(q.counter, static_cast<int>(q.opponents.size()));
    // The controller remembers the far end of the last car, length included, so the next gap is
    // measured bumper to bumper.
    EXPECT_FLOAT_EQ(q.lastOpponentZPosition, end);
    // Cars placed by the fill do not count as recycled.
    EXPECT_EQ(q.respawnedCarNumber, 0);
}

// Back on the start screen without a reload the queue waits ahead again, as the fill left it,
// and no car stays where the player's car waits.
TEST(QueueTraffic, BackOnTheStartScreenTheCarsLineUpAheadAgain) {
    RaceFixture f({.trafficTypes = {1, 2}, .queueTraffic = true});
    startRace(f);
    f.runSeconds(5);
    bodyOf(f, 0).transform().setPosition(f.car().transform().position());
    carOf(f, 1).isHitted = true;
    UiManager::instance->showGameOverUI(Strings::CRASH_REDCARS);
    f.runSeconds(2);
    UiManager::instance->GoBackToMainScreen();
    const OpponentController1& q = queue(f);
    float end = OpponentController1::kQueueStartZ;
    for (std::size_t i = 0; i < q.opponents.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(zOf(f, i), end + q.opponentCarDistances);
        EXPECT_FALSE(carOf(f, i).isHitted);
        end = zOf(f, i) + kCarLength;
    }
}

TEST(QueueTraffic, NoTwoPlacementsInARowShareALane) {
    RaceFixture f({.queueTraffic = true});
    startRace(f);
    OpponentController1& q = queue(f);
    std::vector<int> lanes;  // in placement order: the fill's, then the recycled ones
    for (std::size_t i = 0; i < q.opponents.size(); ++i) lanes.push_back(carOf(f, i).track);
    for (int k = 0; k < 400; ++k) {
        // Placing the same slot over and over needs no frames and gives a long run of lane draws.
        q.SetOpponentCarPosition(0, true);
        lanes.push_back(carOf(f, 0).track);
        ASSERT_FLOAT_EQ(bodyOf(f, 0).transform().position().x,
                        OpponentController::kLaneX[static_cast<std::size_t>(lanes.back())]);
    }
    std::map<int, int> perLane;
    int backAfterOne = 0;
    for (std::size_t j = 0; j < lanes.size(); ++j) {
        ++perLane[lanes[j]];
        // The run crosses from the fill into the recycled cars, so the rule is also checked where
        // the two meet.
        if (j >= 1) {
            ASSERT_NE(lanes[j], lanes[j - 1]) << "placement " << j;
        }
        // A sequence such as 1, 3, 1 is allowed: only the lane used immediately before is barred.
        if (j >= 2 && lanes[j] == lanes[j - 2]) ++backAfterOne;
    }
    EXPECT_GT(backAfterOne, 0) << "a lane comes back after one other";
    // With hundreds of draws, each of the four lanes has to turn up.
    EXPECT_EQ(perLane.size(), 4u);
    EXPECT_NE(lanes.front(), 0) << "the first draw differs from the previous lane, 0";
}

TEST(QueueTraffic, RecycledCarsRestartTheQueueAt120EveryTenthAndOtherwiseQueueUp) {
    RaceFixture f({.queueTraffic = true});
    startRace(f);
    OpponentController1& q = queue(f);
    const std::size_t n = q.opponents.size();
    // The test keeps its own record of the queue's end and works out each place from it, instead
    // of asking the controller.
    float end = q.lastOpponentZPosition;
    // Twenty-five placements include three restarts, at k = 1, 11 and 21.
    for (int k = 1; k <= 25; ++k) {
        SCOPED_TRACE(k);
        // Walks through the slots in turn, starting with slot 1.
        const std::size_t i = static_cast<std::size_t>(k) % n;
        const int counted = q.counter;
        sendBehind(f, i);
        f.run(1);
        // The first car goes to 120 and ends at 124, so the second goes to 124 plus the respawn
        // gap; the eleventh is at 120 again.
        const float expected =
            k % 10 == 1 ? OpponentController1::kQueueRestartZ : end + q.opponentCarRespawnDistances;
        EXPECT_FLOAT_EQ(zOf(f, i), expected);
        // The count runs from 1 to 9 and returns to 0 at the tenth car, so the car after that
        // restarts the queue.
        EXPECT_EQ(q.respawnedCarNumber, k % 10);
        EXPECT_EQ(q.counter, counted + 1);
        // The running counter becomes the car's name, so a recycled car gets a new number.
        EXPECT_EQ(carOf(f, i).gameObject().name, std::to_string(q.counter));
        EXPECT_FLOAT_EQ(carOf(f, i).speed, OpponentController1::opponentOwnSpeed);
        end = expected + kCarLength;
    }
}

TEST(QueueTraffic, EveryUnhitCarThatFallsBehindIsAMissForbiddenOnesToo) {
    struct Case {
        const char* what;
        int type;  // the player's is 1
        bool struck;
        bool missAfter;
        int countHitAfter;
    };
    // A car is hittable when its type is no higher than the player's, so type 2 is forbidden here.
    // It still counts as a miss when it gets past.
    for (const Case c : {Case{"forbidden", 2, false, true, 0}, Case{"hittable", 1, false, true, 0},
                         Case{"struck", 1, true, false, 3}}) {
        SCOPED_TRACE(c.what);
        RaceFixture f({.trafficTypes = {c.type}, .queueTraffic = true});
        startRace(f);
        ASSERT_FALSE(UiManager::opponentMiss) << "the fill leaves no car behind";
        // A miss sets the streak back to 0, while a struck car leaves these three hits in place.
        UiManager::instance->countHit = 3;
        // Starts as the opposite of the expected result, so the check fails if nothing writes the
        // flag.
        UiManager::opponentMiss = c.struck;
        // Not zero, so that the reset in the struck case can be seen.
        UiManager::oppmissTime = 1.5f;
        carOf(f, 0).isHitted = c.struck;
        sendBehind(f, 0);
        f.run(1);
        EXPECT_EQ(UiManager::opponentMiss, c.missAfter);
        EXPECT_EQ(UiManager::instance->countHit, c.countHitAfter);
        if (c.struck) {
            EXPECT_EQ(UiManager::oppmissTime, 0.0f);
        }
        // The slot is used again, so the hit mark of its previous trip must not carry over.
        EXPECT_FALSE(carOf(f, 0).isHitted);
        EXPECT_GT(zOf(f, 0), 0.0f) << "placed ahead again";
    }
}

TEST(QueueTraffic, OnEveryLevelForbiddenCarsShowTheirMarkAndOnlyTheMainPaintChanges) {
    // Two levels from the configured list and one past its end, since the cars come from different
    // sets there.
    for (const int level : {0, 3, 5}) {
        SCOPED_TRACE(level);
        RaceFixture f({.trafficTypes = {1, 2}, .queueTraffic = true});
        f.prefs().setInt(Strings::LEVELNUMBER_KEY, level);
        f.startGameplay();
        OpponentController1& q = queue(f);
        ASSERT_EQ(PlayerController::playerCarTypeNumber, 1);
        std::vector<std::size_t> forbidden;
        for (std::size_t i = 0; i < q.opponents.size(); ++i) {
            const Links& links = *bodyOf(f, i).getComponent<Links>();
            const bool hittable = bodyOf(f, i).getComponent<CarType>()->carType <= 1;
            const auto& body = *links.actualBody->getComponent<engine::MeshRenderer>();
            EXPECT_EQ(carOf(f, i).isHittable, hittable);
            // Comparing with !hittable checks both directions: forbidden cars wear this paint and
            // hittable ones do not.
            EXPECT_EQ(paintOf(body) == links.nonHittableCarTexture, !hittable);
            EXPECT_EQ(paintOf(*links.hitOrNot) == q.dontHit, !hittable);
            EXPECT_TRUE(links.hitOrNot->gameObject().activeSelf()) << "markers are never hidden";
            if (!hittable) forbidden.push_back(i);
        }
        // Without a forbidden car the second half would loop over nothing and pass.
        ASSERT_FALSE(forbidden.empty());

        // A bigger vehicle makes them hittable: the main material takes the normal paint, the
        // mark shows "hit", and a second material keeps its own picture.
        const auto own = std::make_shared<engine::Texture>(1, 1, "trim");
        auto trim = std::make_shared<engine::Material>();
        trim->mainTexture = own;
        for (std::size_t i : forbidden)
            bodyOf(f, i)
                .getComponent<Links>()
                ->actualBody->getComponent<engine::MeshRenderer>()
                ->setSharedMaterial(trim, 1);
        // Type 2 now covers both template types, so no car stays forbidden.
        PlayerController::playerCarTypeNumber = 2;
        // Marks the cars already on the road afresh; none of them is placed again in between.
        q.SetOppCarTypeWithRespectToThePlayer();
        for (std::size_t i : forbidden) {
            const Links& links = *bodyOf(f, i).getComponent<Links>();
            const auto& body = *links.actualBody->getComponent<engine::MeshRenderer>();
            EXPECT_TRUE(carOf(f, i).isHittable);
            EXPECT_EQ(paintOf(body), links.originalTexture);
            EXPECT_EQ(paintOf(body, 1), own);
            EXPECT_EQ(paintOf(*links.hitOrNot), q.hit);
        }
    }
}

TEST(QueueTraffic, AMarkHiddenByAHitIsNotShownAgainWhenTheCarIsPlaced) {
    RaceFixture f({.queueTraffic = true});
    startRace(f);
    engine::GameObject& mark = bodyOf(f, 0).getComponent<Links>()->hitOrNot->gameObject();
    // Puts the marker in the state a hit leaves it in.
    mark.setActive(false);
    const int counted = queue(f).counter;
    sendBehind(f, 0);
    f.run(1);
    // Proves that the car really was placed again; otherwise the hidden marker would say nothing.
    EXPECT_EQ(queue(f).counter, counted + 1);
    EXPECT_FALSE(mark.activeSelf());
}

// Its own step size is published but read by nothing: its cars close in by the lane traffic's
// step, and without lane traffic they only drift ahead by their own speed.
TEST(QueueTraffic, ItsCarsCloseInOnlyByTheLaneTrafficsStep) {
    for (const bool laneTraffic : {true, false}) {
        SCOPED_TRACE(laneTraffic);
        RaceFixture f({.queueTraffic = true});
        f.startGameplay();
        auto* lanes = f.e().find("GameManager")->getComponent<OpponentController>();
        // Removed before the race starts, so no lane step is ever published in this case.
        if (!laneTraffic) f.e().destroy(*lanes);
        f.run(1);
        OpponentController1& q = queue(f);
        // A value unlike the lane traffic's, so the two steps cannot be confused: 0.6 + 0.08 =
        // 0.68 here against 0.28 there.
        q.opponentSpeed = 0.6f;
        f.startRace();
        f.run(10);
        const float step = f.e().time().fixedDeltaTime;
        EXPECT_FLOAT_EQ(OpponentController1::opponentCurrentSpeed, distancePerStep(0.68f, step));
        // Without the lane controller the shared step is 0, which leaves only the cars' own speed.
        const float laneStep = laneTraffic ? distancePerStep(0.28f, step) : 0.0f;
        EXPECT_FLOAT_EQ(OpponentController::opponentCurrentSpeed, laneStep);

        const float z = zOf(f, 0);
        // Movement happens per physics step and a frame need not hold exactly one, so steps are
        // counted instead of frames.
        const std::uint64_t steps = f.e().time().physicsStepCount;
        f.run(60);
        const auto moved = static_cast<float>(f.e().time().physicsStepCount - steps);
        ASSERT_GT(moved, 10.0f);
        // Each step adds the car's own speed and takes off the lane step, both being distances per
        // step.
        EXPECT_NEAR(zOf(f, 0), z + moved * (OpponentController1::opponentOwnSpeed - laneStep),
                    1e-3f);
        // With lane traffic the car comes closer to the player; without it, the car drifts away.
        EXPECT_EQ(zOf(f, 0) < z, laneTraffic);
    }
}

TEST(QueueTraffic, PastTheLevelListItTakesTheLastLevelsCarsThenEveryCar) {
    struct Case {
        int configured;
        int level;
        std::set<std::string> bodies;
    };
    // Type 3 appears only in the configured levels, so a body's name tells which set it was taken
    // from.
    const std::set<std::string> configuredCars{"Traffic3"};
    const std::set<std::string> everyCar{"Traffic1", "Traffic2"};  // the fixture's allOpp
    // Five levels are numbered 0 to 4. Level 5 still takes the cars of the last one, and the full
    // set starts at level 6; the level manager's own set changes at 5 already. With no levels
    // configured, even level 0 uses the full set.
    for (const Case& c : {Case{5, 4, configuredCars}, Case{5, 5, configuredCars},
                          Case{5, 6, everyCar}, Case{5, 40, everyCar}, Case{0, 0, everyCar}}) {
        SCOPED_TRACE(testing::Message() << c.configured << " levels, level " << c.level);
        RaceFixture f(
            {.configuredLevels = c.configured, .trafficTypes = {3}, .queueTraffic = true});
        f.prefs().setInt(Strings::LEVELNUMBER_KEY, c.level);
        f.startGameplay();
        const OpponentController1& q = queue(f);
        EXPECT_EQ(q.counter, static_cast<int>(q.opponents.size())) << "every car is placed";
        for (std::size_t i = 0; i < q.opponents.size(); ++i) {
            ASSERT_TRUE(carOf(f, i).body);
            EXPECT_TRUE(c.bodies.contains(bodyOf(f, i).name)) << bodyOf(f, i).name;
        }
    }
}

// The autopilot plays a first level with both kinds of traffic on the road until the level is
// complete or the car has crashed: cars of both are hit, and nothing breaks.
TEST(QueueTraffic, AWholeRaceRunsWithBothKindsOfTraffic) {
    RaceFixture f({.poolSize = 12, .trafficTypes = {1, 2}, .queueTraffic = true});
    app::Autopilot pilot;
    f.loop().addSource(pilot);
    f.startGameplay();
    std::set<std::string> struck;  // which traffic had a car hit
    const auto ended = [] {
        const UiManager* flow = UiManager::instance.get();
        return flow->isPlayerReachedFinishLine || flow->isPlayerCarCrashed;
    };
    const FinishLine& finish = *f.finishObject->getComponent<FinishLine>();
    // The bound of 300 game seconds turns a race that never finishes into a failed check instead
    // of an endless loop.
    while (!ended() && f.e().time().time < 300.0) {
        f.run(1);
        // The fixture's plain finish box, once it rides in, is the point to cross.
        if (engine::GameObject* line = finish.finishTransform.get())
            line->tag = Strings::FINISH_TAG;
        // Checked every frame because the mark is cleared when the car is placed again, so a look
        // at the end could miss it.
        for (const auto& v : queue(f).opponents)
            if (v->isHitted) struck.insert("queue");
        for (const auto& v :
             f.e().find("GameManager")->getComponent<OpponentController>()->opponents)
            if (v->isHitted) struck.insert("lanes");
    }
    EXPECT_TRUE(ended());
    EXPECT_GT(PlayerHitCounter::playerHitCountInstance->totalHitCounts, 0);
    EXPECT_TRUE(struck.contains("queue"));
    EXPECT_TRUE(struck.contains("lanes"));
    f.runSeconds(5.0);  // the end sequence plays on
}

// The state lists every car on the road, the queue's too, each with the controller it belongs to
// and the class its body carries (the queue never copies it into the record).
TEST(QueueTraffic, TheStateListsTheCarsOfBothTrafficsWithTheirController) {
    RaceFixture f({.poolSize = 5, .trafficTypes = {1, 2}, .queueTraffic = true});
    startRace(f);
    const auto& lanes = f.e().find("GameManager")->getComponent<OpponentController>()->opponents;
    const auto& queued = queue(f).opponents;
    const nlohmann::json cars = app::stateSnapshot(f.e())["opponents"];
    ASSERT_EQ(cars.size(), lanes.size() + queued.size()) << cars;
    for (std::size_t i = 0; i < cars.size(); ++i) {
        const bool ofQueue = i >= lanes.size();
        const std::size_t slot = ofQueue ? i - lanes.size() : i;
        const Vehicle& v = ofQueue ? *queued[slot] : *lanes[slot];
        const engine::Vec3 at = v.body->transform().position();
        const nlohmann::json& c = cars[i];
        EXPECT_EQ(c["controller"], ofQueue ? "OpponentController1" : "OpponentController") << c;
        EXPECT_EQ(c["slot"], slot);
        EXPECT_FLOAT_EQ(c["x"].get<float>(), at.x);
        EXPECT_FLOAT_EQ(c["z"].get<float>(), at.z);
        EXPECT_EQ(c["track"], v.track);
        EXPECT_EQ(c["hittable"], v.isHittable);
        EXPECT_EQ(c["hit"], v.isHitted);
        EXPECT_EQ(c["class"], v.body->getComponent<CarType>()->carType) << c;
    }
}

TEST(QueueTraffic, TheCommandLineChoosesTheTraffic) {
    struct Case {
        std::vector<std::string> args;
        bool queue;
        bool good;
    };
    // Lane traffic is the default. An unknown name and a missing value both have to give an error.
    for (const Case& c :
         {Case{{}, false, true}, Case{{"--traffic", "lanes"}, false, true},
          Case{{"--traffic", "queue"}, true, true}, Case{{"--traffic", "queues"}, false, false},
          Case{{"--traffic"}, false, false}}) {
        const app::ParseResult r = app::parseCommandLine(c.args);
        EXPECT_EQ(r.error.empty(), c.good) << r.error;
        // The options are examined only after a successful parse.
        if (c.good) {
            EXPECT_EQ(r.options.queueTraffic, c.queue);
        }
    }
    EXPECT_NE(app::usage().find("--traffic"), std::string::npos);
}

TEST(QueueTraffic, TheBinaryPlaysAMinuteWithQueueTrafficOnItsOwn) {
    // A directory of its own keeps the run away from any saved level or car, which would change
    // the race.
    test::TempDir data;
    const auto traceFile = data.path() / "trace.jsonl";
    // Starts the program as a separate process, so the real start-up and its options are covered
    // as well as the fixture's.
    const test::Outcome run =
        test::runBinary({"--headless", "--traffic", "queue", "--autopilot", "--seconds", "60",
                         "--data-dir", data.path().string(), "--trace", traceFile.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // At least one hits record must be in the trace, so an idle run that merely exits cleanly does
    // not pass.
    EXPECT_NE(test::slurp(traceFile).find(R"("kind":"hits")"), std::string::npos);
}

}  // namespace
