// The emoji reactions: the picture a streak shows over the car and as the live rating, the
// rating kept for the statistics, the fever level that follows the streak, and the holder that
// every vehicle of the roster carries.
#include <gtest/gtest.h>

#include "RaceFixture.h"
#include "content/scenes/Templates.h"
#include "engine/render/FocusBlurFilter.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RainFilter.h"
#include "engine/ui/Image.h"
#include "race/FeverModeRef.h"
#include "race/FeverModeValues.h"
#include "race/GameStatusManager.h"
#include "race/Strings.h"

namespace {

using test::RaceFixture;

// A started race plus shortcuts into the scene. The shortcuts look the objects up through the
// static instances on each call, so they need the race that the constructor starts.
class Emoji {
public:
    Emoji() {
        f.startGameplay();
        f.startRace();
        f.runSeconds(0.5);  // the fever look finds the camera's filters
    }
    EmojiManager& emoji() { return *EmojiManager::emojiManagerInstance.get(); }
    engine::GameObject& holder() { return *emoji().emojidDisplayerTransform.get(); }
    const engine::Texture* onCar() {
        return emoji().EmojiTexture->sharedMaterial()->mainTexture.get();
    }
    const engine::Texture* live() { return UiManager::instance->stats->sprite.texture.get(); }
    // The index is not checked here; callers stay within the six pictures, 0 to 5.
    const engine::Texture* picture(int i) {
        return emoji().onHitEmojiTexture[static_cast<std::size_t>(i)].get();
    }
    // Starts the reaction on the hit counter and returns the handle, which a test can later ask
    // whether the routine is done.
    engine::Routine react(int streak) {
        engine::Routine r = emoji().OnHitShowEmoji(streak);
        PlayerHitCounter::playerHitCountInstance->startRoutine(r);
        return r;
    }
    void runGame(double seconds) {
        // Measured in game time, so waits are timed right even when the time scale is not 1. The
        // 1e-9 keeps a rounding error in the summed time from costing one more frame.
        const double end = f.e().time().time + seconds;
        while (f.e().time().time + 1e-9 < end) f.run(1);
    }
    // The fever level the scene shows, told by its look record's speed lines and filters.
    void expectFeverLevel(int level) {
        // The level is used directly as the index of a record; level 0 is the look without a
        // streak.
        const FeverModeValue& v =
            FeverModeValues::instance->values[static_cast<std::size_t>(level)];
        const FeverModeRef& ref = *FeverModeRef::instance.get();
        // Compares the scene's own particle rate and filter switches with the record, so a level
        // that was stored but not applied would fail.
        EXPECT_FLOAT_EQ(ref.emsn_speedParticle->emission.rateOverTime, v.rateovertime_ps2);
        EXPECT_EQ(ref.rainEffect->enabled(), v.cameraFilterRain);
        EXPECT_EQ(ref.focusEffect->enabled(), v.cameraFilterFocus);
    }

    RaceFixture f;
};

TEST(Emoji, TheReactionClampsToThePictures) {
    Emoji t;
    // The cases below rely on six pictures: a streak of n from 1 to 6 shows picture n - 1, so 6
    // gives the last one, 5.
    ASSERT_EQ(t.emoji().onHitEmojiTexture.size(), 6u);
    // The live rating starts hidden, so the checks in the loop prove that the first reaction shows
    // it.
    EXPECT_FALSE(UiManager::instance->stats->gameObject().activeSelf());
    struct Case {
        int streak;
        int shown;  // the picture on the car and the live rating afterwards
        bool holderShown;
    };
    // In this order: each case starts from the one before.
    const Case cases[] = {
        {1, 0, true},   // one hit: the first picture
        {6, 5, true},   // as many as there are pictures: the last
        {7, 5, true},   // above: nothing changes
        {-1, 5, true},  // below 0: nothing changes
        {0, 5, false},  // back to 0: the holder hides, the live rating stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.streak);
        t.react(c.streak);
        // Checked without running a frame, so the picture has to change before the routine's first
        // wait.
        EXPECT_EQ(t.onCar(), t.picture(c.shown));
        EXPECT_EQ(t.live(), t.picture(c.shown));
        EXPECT_TRUE(UiManager::instance->stats->gameObject().activeSelf());
        EXPECT_EQ(t.emoji().currentEmojiNumber, c.shown) << "kept for the statistics";
        EXPECT_EQ(t.holder().activeSelf(), c.holderShown);
    }
}

TEST(Emoji, TheHolderShowsForTheReactionsPausesAndTheLatestReactionPutsItAway) {
    Emoji t;
    // A reaction lasts 0.17 s + 3 s = 3.17 s. The first runs from 0 to 3.17 s, the second from 2
    // to 5.17 s. The checks fall on both sides of each end: at 3.1 and 3.2 s, then at 5.1 and 5.3
    // s.
    engine::Routine first = t.react(2);
    EXPECT_TRUE(t.holder().activeSelf()) << "at once";
    t.runGame(2.0);
    engine::Routine second = t.react(3);
    t.runGame(1.1);
    EXPECT_FALSE(first.done());
    t.runGame(0.1);
    EXPECT_TRUE(first.done()) << "0.17 s and 3 s";
    // The first routine has ended by now, but a reaction that has been followed by another must
    // not hide the holder.
    EXPECT_TRUE(t.holder().activeSelf()) << "the second reaction is still on";
    t.runGame(1.9);
    EXPECT_TRUE(t.holder().activeSelf());
    EXPECT_FALSE(second.done());
    t.runGame(0.2);
    EXPECT_TRUE(second.done());
    EXPECT_FALSE(t.holder().activeSelf());
    // The holder is left at 0.3 of its size when it is put away, so the next reaction has to bring
    // the scale back up.
    EXPECT_FLOAT_EQ(t.holder().transform().localScale.x, EmojiManager::kHolderScale * 0.3f);
    t.react(1);
    // Longer than the 0.17 s pause, so the scale is read after the holder has settled.
    t.runGame(0.5);
    EXPECT_FLOAT_EQ(t.holder().transform().localScale.x, EmojiManager::kHolderScale)
        << "shown again at its size";
}

TEST(Emoji, TheFeverLevelFollowsTheStreak) {
    Emoji t;
    PlayerHitCounter& hits = *PlayerHitCounter::playerHitCountInstance.get();
    ASSERT_EQ(FeverModeValues::instance->values.size(), 7u) << "a record per picture and 0";
    t.expectFeverLevel(0);
    for (int streak = 1; streak <= 6; ++streak) {
        SCOPED_TRACE(streak);
        hits.SetPlayerHittingCounts(true);
        // No frame runs between the hit and this check, so the look must be applied within the
        // call itself.
        t.expectFeverLevel(streak);
    }
    hits.SetPlayerHittingCounts(true);
    t.expectFeverLevel(6);  // a streak past the pictures stays at the top
    // The count goes on past the top level: seven hits less two leave 5. A count that stopped at 6
    // would give level 4 here.
    hits.LooseHittedCount();
    hits.LooseHittedCount();
    t.expectFeverLevel(5);
    // Set directly to reach the last step quickly; the loss that follows takes the streak from 1
    // to 0 and the look back to level 0.
    hits.playerHitCounts = 1;
    hits.LooseHittedCount();
    t.expectFeverLevel(0);
}

TEST(Emoji, TheRatingReachesTheStatisticsPanelOncePerRun) {
    Emoji t;
    engine::Preferences& prefs = t.f.prefs();
    EXPECT_EQ(prefs.getInt(GameStatusManager::kRatedRunsKey), 0) << "a load records nothing";
    // A streak of 3 shows picture 2, and that index is the rating which the sum below expects.
    t.react(3);
    UiManager::instance->showGameOverUI(Strings::CRASH_REDCARS);
    // Gives the panel time to come up before its pictures are read.
    t.runGame(1.2);
    engine::GameObject& panel = *UiManager::instance->gameStatusUI.get();
    ASSERT_TRUE(panel.activeInHierarchy());
    const GameStatusManager& ratings = *panel.getComponent<GameStatusManager>();
    // One rated run with a sum of 2: the run is counted once, and the sum holds the picture's
    // index, not the streak.
    EXPECT_EQ(prefs.getInt(GameStatusManager::kRatedRunsKey), 1);
    EXPECT_EQ(prefs.getInt(GameStatusManager::kRatingSumKey), 2);
    // Both pictures of the panel must be visible and show the very texture of the reaction, as
    // pointers are compared.
    for (const auto& picture : {ratings.playerCurrentTexture, ratings.gameStatusTexture}) {
        EXPECT_TRUE(picture->isActiveAndEnabled());
        EXPECT_EQ(picture->sprite.texture.get(), t.picture(2));
    }
}

TEST(Emoji, EveryVehicleOfTheRosterCarriesTheHolderOverItsRoof) {
    for (const engine::ObjectTemplate& vehicle : content::playerRoster()) {
        SCOPED_TRACE(vehicle.name);
        // A new engine for each vehicle, so no holder or car of the one before is left in the
        // scene.
        engine::Engine e(engine::Engine::Config{});
        auto& emoji = e.createObject("Emoji").addComponent<EmojiManager>();
        emoji.emojiDisplayerDialogBox = content::emojiHolderTemplate();
        engine::GameObject& car = e.instantiate(vehicle, {0, -4.9f, 22});
        const Links& links = *car.getComponent<Links>();
        // The holder is placed at the spawn point's position within the car, so each vehicle's
        // template decides how high its emoji floats.
        emoji.SetPlayerCarEmojiHolder(car, links.spawnpoint->transform().localPosition);
        ASSERT_NE(emoji.EmojiTexture.get(), nullptr) << "the emoji mesh is found in the holder";
        const engine::Bounds body =
            links.actualBody->getComponent<engine::MeshRenderer>()->bounds();
        const engine::Bounds bubble = emoji.EmojiTexture->bounds();
        // The lowest point of the emoji mesh against the highest point of the body. The next check
        // wants the two centred within 0.1 in x; z is left open.
        EXPECT_GT(bubble.min().y, body.max().y) << "the emoji clears the roof";
        EXPECT_LT(std::abs(bubble.center.x - body.center.x), 0.1f);
    }
}

TEST(Emoji, AHolderWithoutAnEmojiMeshLeavesTheScenesOne) {
    engine::Engine e(engine::Engine::Config{});
    auto& emoji = e.createObject("Emoji").addComponent<EmojiManager>();
    auto& scenes = e.createObject(Strings::EMOJITEXTURE).addComponent<engine::MeshRenderer>();
    emoji.EmojiTexture = &scenes;
    // A template whose child has the name of the emoji mesh but no renderer, so a search by name
    // alone would pick the wrong object.
    emoji.emojiDisplayerDialogBox = {"plain", [](engine::Engine& en) -> engine::GameObject& {
                                         engine::GameObject& h = en.createObject("Holder");
                                         en.createObject(Strings::EMOJITEXTURE, &h);  // no mesh
                                         return h;
                                     }};
    engine::GameObject& car = e.createObject("Car");
    emoji.SetPlayerCarEmojiHolder(car, engine::Vec3(0.0f));
    // The scene's renderer must stay in use and not be replaced by null, while the holder is still
    // hung on the car and hidden.
    EXPECT_EQ(emoji.EmojiTexture.get(), &scenes);
    EXPECT_EQ(emoji.emojidDisplayerTransform->transform().parent(), &car.transform());
    EXPECT_FALSE(emoji.emojidDisplayerTransform->activeSelf());
}

}  // namespace
