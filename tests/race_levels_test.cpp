// Boot, the stored level, the road scene of a level and the advance to the next level.
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <set>

#include "RaceFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "race/Strings.h"

namespace {

using test::RaceFixture;

// Drives boot, level storage, road choice, level advance and the finish line through a complete
// fixture game. Each test builds its own RaceFixture, usually writes a level into the preferences,
// starts the game, steps frames and then reads the loaded scenes, the preferences and the
// singletons. The level has to be written before the start, because that is when it is read and
// normalised. Stored levels count from 0 while road scenes count from 1, so level 2 belongs to
// Road_3.
TEST(Boot, LoadsTheGameplaySceneThenExactlyTheRoadOfTheStoredLevel) {
    RaceFixture f;
    f.prefs().setInt(Strings::LEVELNUMBER_KEY, 2);
    f.boot();
    const std::vector<std::string> loaded = f.e().scenes().loadedNames();
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded[0], LoadFirst::kGameplayScene);
    EXPECT_EQ(loaded[1], "Road_3");
    EXPECT_TRUE(LoadFirst::instance) << "the boot component survives the load";
    EXPECT_NE(f.e().find("Road_3"), nullptr);
}

TEST(Boot, ASecondBootSceneKeepsTheFirstBootComponent) {
    RaceFixture f;
    f.boot();
    LoadFirst* first = LoadFirst::instance.get();
    ASSERT_NE(first, nullptr);
    f.e().scenes().load(0);
    f.run(3);
    EXPECT_EQ(LoadFirst::instance.get(), first);
    int bootObjects = 0;
    // Objects already marked destroyed can still be in the list, so they are left out of the
    // count.
    for (auto& o : f.e().objects()) bootObjects += o->name == "Boot" && !o->isDestroyed();
    EXPECT_EQ(bootObjects, 1);
}

TEST(Boot, TheLoadingIndicatorShowsForAMomentWhenTheGameplaySceneStarts) {
    RaceFixture f;
    f.e().scenes().load(0);
    // Applying the request here means both frames below already run in the loaded scene.
    f.e().applySceneRequests();
    f.run(2);
    engine::GameObject* loading = LoadFirst::instance->loading.get();
    ASSERT_NE(loading, nullptr);
    EXPECT_TRUE(loading->activeSelf());
    // 0.4 s of game time at the pad's time scale of 0.8, then the fade.
    f.runSeconds(0.6 + LoadFirst::kFadeSeconds);
    // 0.4 s of game time at scale 0.8 takes 0.4 / 0.8 = 0.5 s, so waiting 0.6 s plus the fade
    // leaves about 0.1 s to spare.
    EXPECT_FALSE(loading->activeSelf());
}

TEST(Boot, TheCurtainLiftsWithAFadeAndDropsAtOnce) {
    RaceFixture f;
    f.boot(2);
    engine::GameObject& loading = *LoadFirst::instance->loading.get();
    const auto& curtain = loading.addComponent<engine::Image>();
    const auto& words = f.e().createObject("Words", &loading).addComponent<engine::Text>();
    // The hold takes 0.5 s, so half a fade more lands near the middle of the fade. The wide band
    // from 0.1 to 0.9 absorbs the frames already run.
    f.runSeconds(0.5 + LoadFirst::kFadeSeconds / 2);
    ASSERT_TRUE(loading.activeSelf());
    // The casts give both entries one type; a braced list of different pointer types would not
    // compile here.
    for (const engine::Graphic* g : {static_cast<const engine::Graphic*>(&curtain),
                                     static_cast<const engine::Graphic*>(&words)}) {
        EXPECT_GT(g->drawColor().a, 0.1f);
        EXPECT_LT(g->drawColor().a, 0.9f);
    }
    f.runSeconds(LoadFirst::kFadeSeconds);
    EXPECT_FALSE(loading.activeSelf());
    // A reload covers the scene at once, fully, and lifts again.
    f.e().scenes().load(LoadFirst::kGameplayScene);
    f.run(2);
    EXPECT_TRUE(loading.activeSelf());
    // Exactly 1, not merely close to it: covering the scene has no fade-in.
    EXPECT_EQ(curtain.drawColor().a, 1.0f);
    EXPECT_EQ(words.drawColor().a, 1.0f);
    f.runSeconds(0.6 + LoadFirst::kFadeSeconds);
    EXPECT_FALSE(loading.activeSelf());
}

struct StoredLevelCase {
    // Empty stands for a preference that was never written, which is different from a stored 0.
    std::optional<int> stored;
    int level;
};

TEST(Levels, TheStoredLevelIsNormalisedWrittenBackAndPicksTheRoad) {
    // Absent and negative values become 0, a value in range stays, and a huge one is capped at
    // kMaxLevel.
    const StoredLevelCase cases[] = {
        {std::nullopt, 0}, {-3, 0}, {0, 0}, {4, 4}, {INT_MAX, LevelManager::kMaxLevel},
    };
    for (const StoredLevelCase& c : cases) {
        SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "absent");
        RaceFixture f;
        if (c.stored) f.prefs().setInt(Strings::LEVELNUMBER_KEY, *c.stored);
        f.startGameplay();
        EXPECT_EQ(LevelManager::levelManagerInstance->CurrentLevelNumber(), c.level);
        // The fallback of -99 would show up if the key were still absent, so the first case also
        // proves the write-back.
        EXPECT_EQ(f.prefs().getInt(Strings::LEVELNUMBER_KEY, -99), c.level);
        ASSERT_EQ(f.roadScenes().size(), 1u);
        // The fixture configures five roads by default, so only levels 0 to 4 have a predictable
        // name; later ones are drawn at random.
        if (c.level < 5) {
            EXPECT_EQ(f.roadScenes()[0], "Road_" + std::to_string(c.level + 1));
        }
    }
}

TEST(Levels, PastTheConfiguredListARandomConfiguredRoadAndAllOpp) {
    std::set<std::string> roads;
    // Two loads in each of twelve runs give 24 draws, enough for the final check that more than
    // one road turns up.
    for (int run = 0; run < 12; ++run) {
        RaceFixture f;
        f.prefs().setInt(Strings::LEVELNUMBER_KEY, 5);
        f.startGameplay();
        ASSERT_EQ(f.roadScenes().size(), 1u);
        roads.insert(f.roadScenes()[0]);
        // Comparing addresses shows that the very set allOpp is used, not another one with equal
        // contents.
        EXPECT_EQ(&LevelManager::levelManagerInstance->opponentSet(),
                  &LevelManager::levelManagerInstance->allOpp);
        // Restarting the same level draws the road anew.
        f.e().scenes().load(LoadFirst::kGameplayScene);
        f.run(4);
        ASSERT_EQ(f.roadScenes().size(), 1u);
        roads.insert(f.roadScenes()[0]);
    }
    for (const std::string& r : roads) {
        // Dropping the five characters of "Road_" leaves the number: "Road_4" gives 4.
        const int n = std::stoi(r.substr(5));
        EXPECT_GE(n, 1);
        EXPECT_LE(n, 5) << "only configured roads are drawn";
    }
    EXPECT_GT(roads.size(), 1u) << "the draw varies between loads";
}

TEST(Levels, AnEmptyLevelListRunsWithoutARoadScene) {
    RaceFixture f({.configuredLevels = 0});
    f.startGameplay();
    EXPECT_TRUE(f.roadScenes().empty());
    EXPECT_TRUE(RoadsController::firstRoad) << "the conveyor still runs";
}

TEST(Levels, UpgradeAdvancesFromTheStoredValueAndTheReloadKeepsOnlyTheNewRoad) {
    RaceFixture f({.configuredLevels = 10});
    f.prefs().setInt(Strings::LEVELNUMBER_KEY, 6);
    f.startGameplay();
    f.prefs().setInt(Strings::LEVELNUMBER_KEY, 7);  // stored 7 while the current level is 6
    UpgradeLevel::upgradeLevelInstance->UpgradeToNextLevel(Strings::NEW_LEVEL);
    // 7 + 1 = 8. Counting from the current level 6 would have given 7, so this tells the two
    // sources apart.
    EXPECT_EQ(f.prefs().getInt(Strings::LEVELNUMBER_KEY), 8);
    EXPECT_EQ(LevelManager::levelManagerInstance->currentLevelNumber, 8);
    // The segments are looked up a frame later, once their destruction has taken effect.
    f.run(1);
    EXPECT_TRUE(f.e().findAllWithTag(Strings::ROAD_TAG).empty()) << "the segments are destroyed";
    f.e().scenes().load(LoadFirst::kGameplayScene);
    f.run(4);
    // Level 8 lies within the ten configured, so its road is fixed. Comparing the whole list also
    // shows that the road of level 6 has gone.
    EXPECT_EQ(f.roadScenes(), std::vector<std::string>{"Road_9"});
}

TEST(Levels, UpgradeAtTheHighestLevelStaysThere) {
    RaceFixture f;
    f.prefs().setInt(Strings::LEVELNUMBER_KEY, LevelManager::kMaxLevel);
    f.startGameplay();
    UpgradeLevel::upgradeLevelInstance->UpgradeToNextLevel(Strings::NEW_LEVEL);
    EXPECT_EQ(f.prefs().getInt(Strings::LEVELNUMBER_KEY), LevelManager::kMaxLevel);
}

TEST(FinishLine, PlacedOnceTheTargetIsMetAlongTheSecondSegmentAndRidesWithIt) {
    struct Case {
        int level;
        int target;
    };
    for (const Case c : {Case{0, 20}, Case{3, 25}}) {
        SCOPED_TRACE(c.level);
        RaceFixture f;
        f.prefs().setInt(Strings::LEVELNUMBER_KEY, c.level);
        engine::LogCapture log;
        f.startGameplay();
        f.startRace();
        f.run(2);
        EXPECT_EQ(FinishLine::targetVehicle, c.target);
        EXPECT_TRUE(log.contains("targetVehicle" + std::to_string(c.target)));
        FinishLine* line = f.finishObject->getComponent<FinishLine>();
        // Level 0 measures progress by the total hits, level 3 by the hittable count, so the
        // helper writes whichever counter the level uses.
        auto setCount = [&](int n) {
            if (c.level == 0)
                PlayerHitCounter::playerHitCountInstance->totalHitCounts = n;
            else
                OpponentController::hitableCount = n;
        };
        // One short of the target must place nothing; reaching it exactly must place the line
        // within a frame.
        setCount(c.target - 1);
        f.run(2);
        EXPECT_FALSE(line->isFinishLineInstantiated);
        setCount(c.target);
        f.run(1);
        ASSERT_TRUE(line->isFinishLineInstantiated);
        engine::GameObject* placed = line->finishTransform.get();
        ASSERT_NE(placed, nullptr);
        // The pointer is kept so that the later gap is measured against this same segment,
        // whatever secondRoad refers to by then.
        engine::GameObject* segment = RoadsController::secondRoad.get();
        EXPECT_EQ(placed->transform().parent(), &segment->transform());
        EXPECT_FLOAT_EQ(placed->transform().localPosition.z, 180.0f);
        EXPECT_NEAR(placed->transform().localEulerAngles().y, 270.0f, 1e-3f);
        const float gap = placed->transform().position().z - segment->transform().position().z;
        f.run(10);
        EXPECT_NEAR(placed->transform().position().z - segment->transform().position().z, gap,
                    1e-3f);
        // Going further past the target must not place a second line.
        setCount(c.target + 5);
        f.run(3);
        int finishes = 0;
        for (auto& o : f.e().objects()) finishes += o->name == "Finish" && !o->isDestroyed();
        EXPECT_EQ(finishes, 1) << "placed once per enabling";
        // Enabled again (a new race), the line may be placed again.
        f.finishObject->setActive(false);
        f.finishObject->setActive(true);
        EXPECT_FALSE(line->isFinishLineInstantiated);
    }
}

}  // namespace
