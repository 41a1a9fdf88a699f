// The hit streak, the score and the end-of-run statistics.
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <climits>

#include "RaceFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "race/GameStatusManager.h"
#include "race/RatingPicture.h"
#include "race/ScoreMath.h"

namespace {

using test::RaceFixture;

// Plays hits through the hit counter and checks what reaches the score manager, the preferences
// and the statistics panel. A hit raises the streak, the streak's worth is added to the total, and
// the total survives a scene change through the preferences. Scored starts the scene and gives the
// counter a label before the first hit; Statistics adds a panel that records one run whenever it
// is shown. The accessors look up the static instances on each call, so they also reach the new
// managers after a reload.
PlayerHitCounter& hits() {
    return *PlayerHitCounter::playerHitCountInstance.get();
}
ScoreManager& score() {
    return *ScoreManager::instance.get();
}

struct Scored : RaceFixture {
    explicit Scored(int emojiCount = 6) : RaceFixture({.emojiCount = emojiCount}) {
        // The counter is reached through its static instance, so the scene has to be started
        // before the label can be handed over.
        startGameplay();
        label = &e().createObject("HitLabel").addComponent<engine::Text>();
        hits().ui = label;
    }
    // Returns the points by which the total really grew, so it tests the way from the counter to
    // the score and not just the counter's own figure.
    int hit() {
        const int before = score().totalScore;
        hits().SetPlayerHittingCounts(true);
        return score().totalScore - before;
    }
    engine::Text* label;
};

TEST(Score, AHitIsWorthTheStreakUpToTheNumberOfEmojiPictures) {
    struct Case {
        int pictures;
        std::vector<int> points;  // of hits 1, 2, ... of one streak
    };
    // With six pictures the seventh and eighth hits still give 6; with one picture every hit gives
    // 1, and with none a hit gives nothing.
    for (const Case& c : {Case{6, {1, 2, 3, 4, 5, 6, 6, 6}}, Case{1, {1, 1, 1}}, Case{0, {0, 0}}}) {
        Scored f(c.pictures);
        EXPECT_EQ(hits().MAX_HIT, c.pictures);
        for (std::size_t k = 0; k < c.points.size(); ++k) {
            EXPECT_EQ(f.hit(), c.points[k]) << c.pictures << " pictures, hit " << k + 1;
            EXPECT_EQ(score().updateScoreBy, c.points[k]);
        }
    }
}

TEST(Score, ALostHitLowersTheNextHitsWorthButNotTheScore) {
    Scored f;
    for (int i = 0; i < 4; ++i) f.hit();
    EXPECT_EQ(f.label->text, "Hits = 4");
    hits().LooseHittedCount();
    EXPECT_EQ(f.label->text, " Hit = 3");
    EXPECT_EQ(score().totalScore, 10);
    EXPECT_EQ(f.hit(), 4);
    EXPECT_EQ(hits().totalHitCounts, 5);
    hits().ResetHittingCounts();
    EXPECT_EQ(hits().playerHitCounts, 0);
    EXPECT_EQ(hits().totalHitCounts, 5);
    EXPECT_EQ(f.label->text, "Hits = 0") << "the label follows the streak";
    hits().LooseHittedCount();  // at 0 nothing is lost
    EXPECT_EQ(hits().playerHitCounts, 0);
    EXPECT_EQ(f.label->text, "Hits = 0");
}

TEST(Score, AHitCancelsALostHitScheduledByName) {
    Scored f;
    f.hit();
    f.hit();
    hits().invoke("LooseHittedCount", 0.5);
    // This hit comes before the half second is over, so it must cancel the pending call; otherwise
    // the streak would end at 2 and not 3.
    f.hit();
    f.runSeconds(1.0);
    EXPECT_EQ(hits().playerHitCounts, 3);
    // The same call without a hit after it does take effect, which shows that the name is found
    // and that the first half did not pass for want of a scheduled call.
    hits().invoke("LooseHittedCount", 0.5);
    f.runSeconds(1.0);
    EXPECT_EQ(hits().playerHitCounts, 2);
}

TEST(Score, ScoreSumsStopAtTheIntLimitsInsteadOfWrapping) {
    struct Case {
        int a, b, sum;
    };
    // The cases cover both limits, a sum that lands exactly on INT_MAX, and operands of opposite
    // sign, which cannot overflow.
    for (const Case c : {Case{1, 2, 3}, Case{INT_MAX, 1, INT_MAX}, Case{INT_MAX - 1, 1, INT_MAX},
                         Case{INT_MIN, -1, INT_MIN}, Case{-5, 3, -2}, Case{INT_MAX, INT_MIN, -1}})
        EXPECT_EQ(saturatingAdd(c.a, c.b), c.sum) << c.a << " + " << c.b;

    Scored f;
    // The first hit brings the total to INT_MAX - 1, the second would go one past the limit and
    // stops there, and the third changes nothing.
    score().totalScore = INT_MAX - 2;
    for (int i = 0; i < 3; ++i) f.hit();
    EXPECT_EQ(score().totalScore, INT_MAX);
    score().updateTotalScore(1000);
    EXPECT_EQ(score().totalScore, INT_MAX);
}

TEST(Score, TheTotalIsStoredWhenTheSceneGoesAndReadWhenItComes) {
    Scored f;
    f.hit();
    f.hit();
    f.startGameplay();  // a reload: the old scene stores, the new one reads
    EXPECT_EQ(f.prefs().getInt("totalScore"), 3);
    EXPECT_EQ(score().totalScore, 3);
    // Only the total is carried over; the number of hits starts again at 0 in the new scene.
    EXPECT_EQ(hits().totalHitCounts, 0);
}

TEST(Score, TheMultiplierIndexStepsOnConsecutiveHitsAndFallsBackOnAMiss) {
    Scored f;
    // The index climbs to 2 and stays there however many hits follow. A miss takes it straight to
    // 0, not one step down.
    const int expected[] = {1, 2, 2, 2};
    for (const int index : expected) {
        score().UpdateScoreMultiplierIndex(true);
        EXPECT_EQ(score().CurrentScoreMultiplierIndex, index);
    }
    score().UpdateScoreMultiplierIndex(false);
    EXPECT_EQ(score().CurrentScoreMultiplierIndex, 0);
    EXPECT_EQ(score().localHitCount, 0);
}

// The statistics panel with its two pictures, shown once per call.
struct Statistics : Scored {
    explicit Statistics(int emojiCount = 6) : Scored(emojiCount) {
        engine::GameObject& panel = e().createObject("Statistics");
        // Switched off before the component is added, so that the recording, which runs when the
        // panel is shown, cannot start before both images are assigned.
        panel.setActive(false);
        current = &e().createObject("Current", &panel).addComponent<engine::Image>();
        average = &e().createObject("Average", &panel).addComponent<engine::Image>();
        auto& stats = panel.addComponent<GameStatusManager>();
        stats.playerCurrentTexture = current;
        stats.gameStatusTexture = average;
        this->panel = &panel;
    }
    void show(int rating) {
        EmojiManager::emojiManagerInstance->currentEmojiNumber = rating;
        panel->setActive(true);
        // Hidden again at once, so that the next call is a fresh showing and records another run.
        panel->setActive(false);
    }
    const engine::Texture* picture(int i) const {
        return EmojiManager::emojiManagerInstance->onHitEmojiTexture[static_cast<std::size_t>(i)]
            .get();
    }
    engine::GameObject* panel;
    engine::Image* current;
    engine::Image* average;
};

TEST(Statistics, EachShownPanelRecordsOneRatedRunAndShowsTheAverage) {
    struct Case {
        int rating;
        int shownRating, sum, count, averagePicture;
    };
    Statistics f;
    // The cases share one fixture and build on each other, so their order matters. The average is
    // cut to a whole number: 4/1 = 4, 5/2 = 2, 5/3 = 1, 10/4 = 2. Ratings outside the list are
    // brought to its ends first, -1 to 0 and 6 to 5, and enter the sum that way.
    for (const Case c :
         {Case{4, 4, 4, 1, 4}, Case{1, 1, 5, 2, 2}, Case{-1, 0, 5, 3, 1}, Case{6, 5, 10, 4, 2}}) {
        f.show(c.rating);
        EXPECT_EQ(f.prefs().getInt("overallScoreForStats"), c.sum) << "rating " << c.rating;
        EXPECT_EQ(f.prefs().getInt("totalNumOfPlay"), c.count) << "rating " << c.rating;
        EXPECT_EQ(f.current->sprite.texture.get(), f.picture(c.shownRating))
            << "rating " << c.rating;
        EXPECT_EQ(f.average->sprite.texture.get(), f.picture(c.averagePicture))
            << "rating " << c.rating;
    }
}

// Each save makes a temporary file and renames it over the store, which the folder's watch
// reports (the temporary file's making between two renames keeps them two events).
int savesDuring(const std::filesystem::path& folder, const std::function<void()>& act) {
    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    EXPECT_GE(inotify_add_watch(watch, folder.c_str(), IN_CREATE | IN_MOVED_TO), 0);
    act();
    int saves = 0;
    alignas(inotify_event) char buffer[4096];
    for (ssize_t n; (n = read(watch, buffer, sizeof buffer)) > 0;)
        for (char* p = buffer; p < buffer + n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(p);
            saves += (event->mask & IN_MOVED_TO) != 0 &&
                     std::string(event->name) == engine::Preferences::kFileName;
            p += sizeof(inotify_event) + event->len;
        }
    close(watch);
    return saves;
}

// The sum and the count of rated runs go to the disk in one write, so that no kill between two
// saves can leave a sum without its run.
TEST(Statistics, ARatedRunIsSavedInOneWrite) {
    Statistics f;
    EXPECT_EQ(savesDuring(f.dir.path(), [&] { f.show(3); }), 1);
    const engine::Preferences stored(f.dir.path());
    EXPECT_EQ(stored.getInt("overallScoreForStats"), 3);
    EXPECT_EQ(stored.getInt("totalNumOfPlay"), 1);
}

TEST(Statistics, ACraftedSaveNeverPicksAPictureOutsideTheList) {
    struct Case {
        int storedSum, storedCount, averagePicture;
    };
    // The run being shown adds one to the stored count. A count of -1 thus becomes 0, which cannot
    // be divided by, and -2 becomes -1, by which INT_MIN cannot be divided within int. 1000/1 is
    // held to the last picture, 5.
    for (const Case c : {Case{0, -1, 0}, Case{1000, 0, 5}, Case{INT_MAX, INT_MAX - 1, 1},
                         Case{INT_MIN, 2, 0}, Case{INT_MIN, -2, 0}}) {
        Statistics f;
        f.prefs().setInt("overallScoreForStats", c.storedSum);
        f.prefs().setInt("totalNumOfPlay", c.storedCount);
        f.show(0);
        EXPECT_EQ(f.average->sprite.texture.get(), f.picture(c.averagePicture))
            << c.storedSum << " / " << c.storedCount;
    }
    // Without pictures both images are switched off, yet the run is still counted.
    Statistics none(0);
    none.show(3);
    EXPECT_FALSE(none.current->enabled());
    EXPECT_FALSE(none.average->enabled());
    EXPECT_EQ(none.prefs().getInt("totalNumOfPlay"), 1);
}

}  // namespace
