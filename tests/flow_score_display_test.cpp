// The in-race score feedback: "+" labels from a pool fly into the bubble and the bubble into the
// score, praise every third hit in a row, the double-score display and the message pop-ups.
#include <gtest/gtest.h>

#include "RaceFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"
#include "race/ScoreManager.h"

namespace {

using test::RaceFixture;

// Small enough for a test to put every label in flight with a few hits.
constexpr int kLabels = 3;

// Loads the gameplay scene and swaps in its own labels, bubble, score and praise before the first
// frames run, so the tests can watch each of them.
struct Display : RaceFixture {
    std::vector<engine::Text*> labels;

    Display() {
        e().scenes().load(LoadFirst::kGameplayScene);
        e().applySceneRequests();
        UiManager& ui = flow();
        ui.score = &text("Score", {0, 500});
        ui.tempTotalScore = &text("Bubble", {0, 300});
        ui._scoreTexts.clear();  // the scene's own labels make way for these
        for (int i = 0; i < kLabels; ++i) {
            engine::Text& label = text("Label", {0, 0});
            // A hidden label is a free one: a hit shows it, and it is hidden again when its flight
            // ends.
            label.gameObject().setActive(false);
            labels.push_back(&label);
            ui._scoreTexts.push_back(&label);
        }
        engine::Text& praise = text("Praise", {0, 100});
        praise.gameObject().addComponent<engine::Outline>();
        ui.perfectText = &praise;
        ui.perfectColors = {{1, 0, 0, 1}, {0, 1, 0, 1}};
        run(2);
    }
    UiManager& flow() { return *UiManager::instance.get(); }
    engine::Text& text(const char* name, engine::Vec2 at) {
        engine::GameObject& o = e().createObject(name);
        engine::RectTransform::require(o).setAnchoredPosition(at);
        return o.addComponent<engine::Text>();
    }
    bool shown(const engine::Ref<engine::Text>& t) { return t->gameObject().activeSelf(); }
    int labelsShown() {
        int n = 0;
        for (engine::Text* l : labels) n += l->gameObject().activeSelf() ? 1 : 0;
        return n;
    }
    // A hit as the collisions score it.
    void hit(int points) {
        // This call changes the score and SetScore() only shows the hit. Tests that call
        // SetScore() alone look at the feedback without touching the total.
        ScoreManager::instance->IncrementScoreBy(points);
        flow().SetScore(points);
    }
};

TEST(ScoreDisplay, AHitFliesALabelIntoTheBubbleAndTheBubbleIntoTheScore) {
    Display d;
    d.hit(4);
    ASSERT_EQ(d.labelsShown(), 1);
    EXPECT_EQ(d.labels[0]->text, "+4");
    // The points wait here from the moment of the hit, before the label has landed.
    EXPECT_EQ(d.flow().countTempScore, 4);
    d.runSeconds(0.8);  // the flight: 0.75 s of real time
    EXPECT_EQ(d.labelsShown(), 0);
    EXPECT_EQ(engine::Vec2(d.labels[0]->transform().localPosition), engine::Vec2(0.0f))
        << "back at rest";
    EXPECT_TRUE(d.shown(d.flow().tempTotalScore));
    EXPECT_EQ(d.flow().tempTotalScore->text, "+4");
    // Long enough for the bubble's own flight, after which the score text catches up and the
    // waiting points return to 0.
    d.runSeconds(2.0);
    EXPECT_FALSE(d.shown(d.flow().tempTotalScore));
    EXPECT_EQ(d.flow().score->text, "4");
    EXPECT_EQ(d.flow().countTempScore, 0);
    // The bubble must be back at its start, or the next flight would begin at the score.
    EXPECT_EQ(engine::Vec3(d.flow().tempTotalScore->transform().localPosition),
              d.flow().tempTotalScoreLocalPos);
}

TEST(ScoreDisplay, NothingToShowAndNoFreeLabelChangeNothing) {
    Display d;
    for (int points : {0, -3}) {
        d.flow().SetScore(points);
        EXPECT_EQ(d.labelsShown(), 0);
        EXPECT_EQ(d.flow().countTempScore, 0);
    }
    for (int i = 1; i <= kLabels; ++i) d.flow().SetScore(i);
    EXPECT_EQ(d.labelsShown(), kLabels);
    d.flow().SetScore(9);
    // The value is the points of the last hit shown, not a sum: after hits of 1, 2 and 3 it is 3,
    // and the refused hit of 9 leaves it there.
    EXPECT_EQ(d.flow().countTempScore, kLabels) << "every label in flight: the hit shows nothing";
}

TEST(ScoreDisplay, EveryThirdHitInARowShowsPraiseForAboutTwoSeconds) {
    Display d;
    const std::vector<std::string>& words = d.flow().perfectStrings;
    ASSERT_EQ(words.size(), 19u);
    // Two hits must not be enough. With the third, the streak uses exactly the three labels of the
    // pool.
    for (int i = 1; i <= 2; ++i) d.flow().SetScore(1);
    EXPECT_FALSE(d.shown(d.flow().perfectText));
    d.flow().SetScore(1);
    ASSERT_TRUE(d.shown(d.flow().perfectText)) << "the third hit";
    EXPECT_NE(std::find(words.begin(), words.end(), d.flow().perfectText->text), words.end());
    EXPECT_EQ(d.flow().countHit, 0) << "the fourth starts a new streak";
    // The two waits reach 1.7 s and then 1.8 s of game time, either side of the 1.75 s at which
    // the praise goes.
    d.runSeconds(1.7 / 0.8);
    EXPECT_TRUE(d.shown(d.flow().perfectText));
    d.runSeconds(0.1 / 0.8);
    EXPECT_FALSE(d.shown(d.flow().perfectText)) << "hidden 1.75 s of game time later";
}

TEST(ScoreDisplay, TheDoubleScoreDisplayHidesTheLabelsForSixSeconds) {
    Display d;
    // Called before any hit, so no points are waiting and the display must not start.
    d.flow().DoubleScore();
    EXPECT_FALSE(d.flow().doubleScoreFlag) << "nothing waiting: nothing to double";
    d.flow().SetScore(3);
    d.flow().DoubleScore();
    EXPECT_TRUE(d.flow().doubleScoreFlag);
    // The label of the hit of 3 had just taken off and is hidden at once.
    EXPECT_EQ(d.labelsShown(), 0);
    EXPECT_EQ(d.flow().tempTotalScore->text, "3X 2");
    // While the display is on, a hit launches no label but still replaces the waiting points, here
    // 3 by 5.
    d.flow().SetScore(5);
    EXPECT_EQ(d.labelsShown(), 0);
    EXPECT_EQ(d.flow().countTempScore, 5);
    // 6.1 s of game time take 7.625 s of real time at the scale of 0.8.
    d.runSeconds(6.1 / 0.8);
    EXPECT_FALSE(d.flow().doubleScoreFlag);
    EXPECT_FALSE(d.shown(d.flow().tempTotalScore));
}

TEST(ScoreDisplay, APopUpCodeWithoutAPictureKeepsTheLastOne) {
    Display d;
    auto perfect = std::make_shared<engine::Texture>(1, 1, "perfect");
    engine::GameObject& large = d.e().createObject("Large");
    d.flow().largePopUpText = &large.addComponent<engine::Image>();
    // Only one code gets a picture, so the other code used below has none to find.
    d.flow().largePopUpMessageTexutres = {{LargePopUpMessages::perfectDrift, perfect}};
    d.flow().startRoutine(d.flow().showLargePopUp(LargePopUpMessages::perfectDrift));
    // Checked without running a frame: the routine sets the picture and shows the object before
    // its first wait.
    EXPECT_EQ(d.flow().largePopUpText->sprite.texture, perfect);
    EXPECT_TRUE(large.activeSelf());
    // The second pop-up starts while the first is still up, and must neither blank the picture nor
    // stop the object from being hidden in the end.
    d.flow().startRoutine(d.flow().showLargePopUp(LargePopUpMessages::outOfTime));
    EXPECT_EQ(d.flow().largePopUpText->sprite.texture, perfect);
    d.runSeconds(2.6 / 0.8);
    EXPECT_FALSE(large.activeSelf()) << "hidden 2.5 s later";
}

}  // namespace
