// What a new player must be able to read, on the game's own screens at the sizes of a phone, a
// tall phone, a tablet and a landscape window: the car clear of the start screen's controls, the
// streak and the way to the finish beside the score, the score's digits never covered, the run's
// figures at its end, the hints switch and the help control doing what they say, the race's
// hints clear of the car, its bubble and the traffic, and result cards that say what happened
// without gaps.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "BinaryRun.h"
#include "GameScreen.h"
#include "backend/GlyphAtlas.h"
#include "effects/EmojiManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/HelpManager.h"
#include "race/FinishLine.h"
#include "race/OpponentController.h"
#include "race/PauseController.h"
#include "race/PlayerHitCounter.h"
#include "race/PlayerPowers.h"
#include "race/ScoreManager.h"
#include "race/Touchpad.h"

namespace {

using engine::Rect;
using engine::Vec2;
using test::GameScreen;

std::string sizeName(Vec2 size) {
    return std::to_string(int(size.x)) + "x" + std::to_string(int(size.y));
}

// A hit as the collisions score it.
void hit(GameScreen& g) {
    PlayerHitCounter::playerHitCountInstance->SetPlayerHittingCounts(true);
    g.ui().SetScore(ScoreManager::instance->updateScoreBy);
}

void startRace(GameScreen& g) {
    g.ui().startButtonPressed();
    g.seconds(1.5);
}

std::string text(GameScreen& g, std::string_view name) {
    const engine::GameObject* o = g.find(name);
    const auto* t = o ? o->getComponent<engine::Text>() : nullptr;
    return t ? t->text : "(no " + std::string(name) + ")";
}

// The drawn elements under `root`, by name, with their rectangles.
std::vector<std::pair<std::string, Rect>> drawnUnder(GameScreen& g,
                                                     const engine::GameObject& root) {
    std::vector<std::pair<std::string, Rect>> out;
    for (engine::Graphic* gr : g.e.system<engine::UiSystem>().drawList())
        for (const engine::Transform* t = &gr->transform(); t; t = t->parent())
            if (&t->gameObject() == &root) {
                out.emplace_back(gr->gameObject().name, gr->rectTransform().screenRect());
                break;
            }
    return out;
}

TEST(Reading, ThePlayersCarOnTheStartScreenIsClearOfEveryControlWhateverItDrives) {
    const int roster = 9;
    for (Vec2 size : test::kScreenSizes)
        for (int car = 0; car < roster; ++car) {
            SCOPED_TRACE(sizeName(size) + ", vehicle " + std::to_string(car));
            GameScreen g(size, [car](engine::Preferences& p) { p.setInt("playerCarNumber", car); });
            ASSERT_TRUE(g.ui().startUI->activeSelf());
            // The car sweeps across the road by itself: all the way, both ways.
            for (int sample = 0; sample < 16; ++sample, g.seconds(0.25)) {
                const engine::GameObject* holder =
                    EmojiManager::emojiManagerInstance->emojidDisplayerTransform.get();
                const Rect seen = g.onScreen(GameScreen::worldBox(g.playerCar(), holder));
                for (const auto& [name, r] : drawnUnder(g, *g.ui().startUI))
                    EXPECT_FALSE(GameScreen::overlap(seen, r)) << name << " covers the car";
            }
        }
}

TEST(Reading, TheStreakAndTheWayToTheFinishShowBesideTheScore) {
    for (Vec2 size : test::kScreenSizes) {
        SCOPED_TRACE(sizeName(size));
        GameScreen g(size);
        startRace(g);
        ASSERT_TRUE(PlayerHitCounter::playerHitCountInstance->ui) << "the streak has a label";
        EXPECT_EQ(text(g, "RaceProgressCount"), "0/20");
        for (int i = 0; i < 3; ++i) hit(g);
        g.seconds(0.1);
        EXPECT_EQ(text(g, "PlayerHitCount"), "Hits = 3");
        EXPECT_EQ(text(g, "RaceProgressCount"), "3/20");
        PlayerHitCounter::playerHitCountInstance->LooseHittedCount();
        g.seconds(0.1);
        EXPECT_EQ(text(g, "PlayerHitCount"), " Hit = 2");
        EXPECT_EQ(text(g, "RaceProgressCount"), "3/20") << "a lost streak point is no lost hit";
        g.ui().GoBackToMainScreen();
        EXPECT_EQ(text(g, "PlayerHitCount"), "Hits = 0") << "home: the streak starts again";
        startRace(g);
        hit(g);
        g.seconds(0.1);
        EXPECT_EQ(text(g, "PlayerHitCount"), "Hits = 1");

        const char* top[] = {"Score",      "PlayerHitCount", "RaceProgress",
                             "LiveRating", "HealthImg",      "BoldozerButton"};
        const Rect screen = g.e.system<engine::UiSystem>().screenRect();
        for (const char* a : top) {
            SCOPED_TRACE(a);
            EXPECT_TRUE(g.shown(a));
            const Rect r = g.rect(a);
            EXPECT_TRUE(screen.contains(r.min) && screen.contains(r.max));
            for (const char* b : top) {
                if (a == b) continue;
                EXPECT_FALSE(GameScreen::overlap(r, g.rect(b))) << b;
            }
        }
    }
}

TEST(Reading, OnLaterLevelsTheWayToTheFinishCountsTheCarsToRam) {
    GameScreen g(test::kScreenSizes[0],
                 [](engine::Preferences& p) { p.setInt(Strings::LEVELNUMBER_KEY, 1); });
    startRace(g);
    g.seconds(3.0);
    EXPECT_GT(OpponentController::hitableCount, 0);
    EXPECT_EQ(text(g, "RaceProgressCount"),
              std::to_string(OpponentController::hitableCount) + "/25");
}

// HOME ends the run: the next one's way to the finish counts from nothing, hits on the first
// level and the hittable cars placed on later ones.
TEST(Reading, AfterHomeTheNextRaceCountsItsOwnWayToTheFinish) {
    {
        GameScreen g(test::kScreenSizes[0]);
        startRace(g);
        for (int i = 0; i < 4; ++i) hit(g);
        g.seconds(0.1);
        ASSERT_EQ(text(g, "RaceProgressCount"), "4/20");
        g.ui().GoBackToMainScreen();
        g.seconds(0.5);
        startRace(g);
        EXPECT_EQ(text(g, "RaceProgressCount"), "0/20");
        hit(g);
        g.seconds(0.1);
        EXPECT_EQ(text(g, "RaceProgressCount"), "1/20");
    }
    {
        GameScreen g(test::kScreenSizes[0],
                     [](engine::Preferences& p) { p.setInt(Strings::LEVELNUMBER_KEY, 1); });
        startRace(g);
        g.seconds(3.0);
        ASSERT_GT(OpponentController::hitableCount, 0);
        g.ui().GoBackToMainScreen();
        EXPECT_EQ(OpponentController::hitableCount, 0);
        startRace(g);
        g.seconds(0.1);
        EXPECT_EQ(text(g, "RaceProgressCount"),
                  std::to_string(OpponentController::hitableCount) + "/25");
    }
}

// Where a label's letters land on the screen, laid out by the game's own font as it draws them.
Rect inkOnScreen(backend::GlyphAtlas& atlas, engine::Text& t) {
    const engine::RectTransform& rt = t.rectTransform();
    std::vector<backend::GlyphAtlas::Quad> quads;
    atlas.layout({t.text, float(t.fontSize), t.lineSpacing, t.bold, t.alignment, t.wrap, rt.rect()},
                 quads);
    // A glyph's quad holds its distance margin too: the letters stop that far inside it.
    const float margin =
        backend::GlyphAtlas::kPadding * float(t.fontSize) / backend::GlyphAtlas::kBakeSize;
    Rect local{Vec2(1e9f), Vec2(-1e9f)};
    for (const auto& q : quads) {
        local.min = glm::min(local.min, q.place.min + margin);
        local.max = glm::max(local.max, q.place.max - margin);
    }
    const engine::Mat4 m = rt.localToScreen();
    const Vec2 a(m * engine::Vec4(local.min, 0.0f, 1.0f));
    const Vec2 b(m * engine::Vec4(local.max, 0.0f, 1.0f));
    return {glm::min(a, b), glm::max(a, b)};
}

TEST(Reading, EveryPraiseWordAtRestIsClearOfThePowerControls) {
    backend::GlyphAtlas atlas;
    std::string error;
    ASSERT_TRUE(atlas.load({}, error)) << error;
    for (Vec2 size : test::kScreenSizes) {
        SCOPED_TRACE(sizeName(size));
        GameScreen g(size);
        startRace(g);
        engine::Text* praise = g.ui().perfectText.get();
        ASSERT_TRUE(praise);
        praise->gameObject().setActive(true);
        praise->transform().localScale = engine::Vec3(1.0f);
        for (const std::string& word : g.ui().perfectStrings) {
            praise->text = word;
            const Rect ink = inkOnScreen(atlas, *praise);
            for (const char* power : {"BoldozerButton", "LazerButton", "BulletButton"})
                EXPECT_FALSE(GameScreen::overlap(ink, g.rect(power))) << word << " on " << power;
        }
    }
}

// The points fly up to the total across the edge timer's bar: they pass over it, never under it.
TEST(Reading, FlyingPointsPassOverTheEdgeTimersBar) {
    const char* flying[] = {"TempTotalScore", "ScoreText0", "ScoreText1", "ScoreText2",
                            "ScoreText3"};
    for (Vec2 size : test::kScreenSizes) {
        SCOPED_TRACE(sizeName(size));
        GameScreen g(size);
        startRace(g);
        int crossings = 0;
        for (int frame = 0; frame < 360; ++frame) {
            if (frame % 40 == 0 && frame < 240) hit(g);
            g.e.runFrame(GameScreen::kFrame);
            const auto& drawn = g.e.system<engine::UiSystem>().drawList();
            auto order = [&](std::string_view name) {
                const auto at = std::find_if(drawn.begin(), drawn.end(), [&](engine::Graphic* gr) {
                    return gr->gameObject().name == name;
                });
                return at - drawn.begin();
            };
            for (const char* name : flying) {
                if (!g.shown(name)) continue;
                for (const char* bar : {"HealthImg", "BoundaryTimerHeart"}) {
                    if (!GameScreen::overlap(g.rect(name), g.rect(bar))) continue;
                    ++crossings;
                    EXPECT_GT(order(name), order(bar)) << name << " under " << bar;
                }
            }
        }
        EXPECT_GT(crossings, 0) << "the points cross the bar on their way";
    }
}

TEST(Reading, NoFlyingPointsEverCoverTheScoresDigits) {
    for (Vec2 size : test::kScreenSizes) {
        SCOPED_TRACE(sizeName(size));
        GameScreen g(size);
        startRace(g);
        // Hits close together: labels leave while the bubble of the one before rises.
        const char* flying[] = {"TempTotalScore", "ScoreText0", "ScoreText1", "ScoreText2",
                                "ScoreText3"};
        for (int frame = 0; frame < 360; ++frame) {
            if (frame % 40 == 0 && frame < 240) hit(g);
            g.e.runFrame(GameScreen::kFrame);
            const Rect digits = g.rect("Score");
            for (const char* name : flying) {
                if (!g.shown(name)) continue;
                ASSERT_FALSE(GameScreen::overlap(g.rect(name), digits))
                    << name << " over the score at frame " << frame;
            }
        }
        EXPECT_EQ(text(g, "Score"), std::to_string(ScoreManager::instance->totalScore));
    }
}

TEST(Reading, BothResultScreensShowTheRunsScoreHitsBestAndWhatWasLeft) {
    for (Vec2 size : test::kScreenSizes) {
        SCOPED_TRACE(sizeName(size));
        GameScreen g(size, [](engine::Preferences& p) {
            p.setInt("totalScore", 100);
            p.setInt("bestRunScore", 4);
        });
        startRace(g);
        for (int i = 0; i < 2; ++i) hit(g);  // 1 + 2 points
        g.ui().showGameOverUI(Strings::CRASH_REDCARS);
        g.seconds(3.0);
        EXPECT_EQ(text(g, "RunScore"), "3");
        EXPECT_EQ(text(g, "RunHits"), "2");
        EXPECT_EQ(text(g, "BestRunScore"), "4");
        EXPECT_EQ(text(g, "HitsLeft"), "18");
        for (const char* name : {"RunScore", "RunHits", "BestRunScore", "HitsLeft"})
            EXPECT_TRUE(g.shown(name)) << name;

        // Home and a second run: its own figures, and a new best.
        g.ui().GoBackToMainScreen();
        g.seconds(0.5);
        startRace(g);
        for (int i = 0; i < 3; ++i) hit(g);  // 1 + 2 + 3 points
        g.ui().ShowLevelCompleteUI();
        g.seconds(3.0);
        EXPECT_EQ(text(g, "RunScore"), "6");
        EXPECT_EQ(text(g, "RunHits"), "3");
        EXPECT_EQ(text(g, "BestRunScore"), "6");
        EXPECT_EQ(g.e.prefs().getInt("bestRunScore", 0), 6);
        EXPECT_TRUE(g.shown("HitsLeft"));
    }
}

TEST(Reading, ALevelWithoutABonusLeavesNoEmptyBlockOnItsCard) {
    for (Vec2 size : test::kScreenSizes) {
        SCOPED_TRACE(sizeName(size));
        GameScreen g(size);  // level 1 pays no bonus
        startRace(g);
        g.ui().ShowLevelCompleteUI();
        g.seconds(4.0);
        ASSERT_FALSE(g.shown("BonusBadge"));
        const Rect card = g.rect("LevelCompleteUICard");
        std::vector<std::pair<float, float>> rows;  // what is drawn over the card, bottom up
        for (engine::Graphic* gr : g.e.system<engine::UiSystem>().drawList()) {
            const Rect r = gr->rectTransform().screenRect();
            const std::string& name = gr->gameObject().name;
            if (name == "LevelCompleteUICard" || name == "LevelCompleteUI") continue;
            if (r.max.y > card.min.y && r.min.y < card.max.y && r.max.x > card.min.x &&
                r.min.x < card.max.x && r.size().x < card.size().x * 1.5f)
                rows.emplace_back(std::max(r.min.y, card.min.y), std::min(r.max.y, card.max.y));
        }
        std::sort(rows.begin(), rows.end());
        float reached = card.min.y, widestGap = 0.0f;
        for (const auto& [bottom, top] : rows) {
            widestGap = std::max(widestGap, bottom - reached);
            reached = std::max(reached, top);
        }
        widestGap = std::max(widestGap, card.max.y - reached);
        EXPECT_LT(widestGap, card.size().y * 0.1f);
    }
}

// The run's figures lie on the result card with the card's edge showing all round them, its
// rounded corners too, on the crash's card and on the level's.
TEST(Reading, TheRunsFiguresSitWithinTheResultCardsEdges) {
    for (Vec2 size : test::kScreenSizes) {
        SCOPED_TRACE(sizeName(size));
        for (const bool crash : {true, false}) {
            GameScreen g(size);
            startRace(g);
            if (crash)
                g.ui().showGameOverUI(Strings::CRASH_REDCARS);
            else
                g.ui().ShowLevelCompleteUI();
            g.seconds(4.0);
            const Rect card = g.rect(crash ? "GameOverUICard" : "LevelCompleteUICard");
            const Rect figures = g.rect("GameStatusCard");
            const float edge = card.size().x * 0.02f;
            EXPECT_GE(figures.min.x - card.min.x, edge);
            EXPECT_GE(card.max.x - figures.max.x, edge);
            EXPECT_GE(figures.min.y - card.min.y, edge) << "the figures reach the card's bottom";
            EXPECT_GE(card.max.y - figures.max.y, edge);
        }
    }
}

TEST(Reading, TheCrashTipsCaptionFollowsItsCause) {
    std::string captions[2];
    for (int i = 0; i < 2; ++i) {
        GameScreen g(test::kScreenSizes[0]);
        startRace(g);
        const char* cause = i == 0 ? Strings::CRASH_BOUNDARIES : Strings::CRASH_REDCARS;
        g.ui().showGameOverUI(cause);
        g.seconds(3.0);
        ASSERT_TRUE(g.shown("CrashTipCaption"));
        captions[i] = text(g, "CrashTipCaption");
        const std::string shouldSay = i == 0 ? "EDGES" : "CARS";
        EXPECT_NE(captions[i].find(shouldSay), std::string::npos) << captions[i];
        EXPECT_EQ(g.ui().crashTip->sprite.texture,
                  i == 0 ? g.ui().boundariesCrashTip : g.ui().redCarCrashTip);
    }
    EXPECT_NE(captions[0], captions[1]);
}

TEST(Reading, WithTheHintsSwitchedOffNoHintShowsOrSoundsAfterARestart) {
    GameScreen g(test::kScreenSizes[0], [](engine::Preferences& p) { p.setInt("showHelpImg", 1); });
    EXPECT_FALSE(g.shown("UserHelpUI")) << "on the start screen";
    g.ui().gameOverRestart(0);
    g.seconds(1.0);
    EXPECT_FALSE(g.shown("UserHelpUI")) << "after a restart";
    startRace(g);
    EXPECT_FALSE(g.shown("TouchHint"));
    // A hint falls due on a tutorial level: the hand stays hidden and the fingers silent.
    PlayerController::instance->helpDirectionFlag = 0;
    g.seconds(0.5);
    EXPECT_FALSE(g.shown("UserHelpUI"));
    EXPECT_FALSE(HelpManager::instance->isInvoking("ReleaseFingerSound"));
    EXPECT_FALSE(HelpManager::instance->isInvoking("PressFingerSound"));
    g.ui().GoBackToMainScreen();
    g.seconds(0.1);
    EXPECT_FALSE(g.shown("UserHelpUI")) << "back on the start screen";

    // The switch on the start screen turns them on and off at once.
    g.ui().ShowHelpClicked();
    EXPECT_TRUE(g.shown("UserHelpUI"));
    g.ui().ShowHelpClicked();
    EXPECT_FALSE(g.shown("UserHelpUI"));
}

TEST(Reading, TheHelpControlOpensHowToPlayOnEveryScreenAndItsCloseControlClosesIt) {
    for (Vec2 size : test::kScreenSizes) {
        SCOPED_TRACE(sizeName(size));
        GameScreen g(size);
        EXPECT_FALSE(g.shown("HowToPanel"));
        g.ui().helpButtonClicked();
        ASSERT_TRUE(g.shown("HowToPanel"));
        g.seconds(0.1);
        const Rect screen = g.e.system<engine::UiSystem>().screenRect();
        const auto drawn = drawnUnder(g, *g.find("HowToPanel"));
        EXPECT_GT(drawn.size(), 6u);
        for (const auto& [name, r] : drawn) {
            EXPECT_TRUE(screen.contains(r.min) && screen.contains(r.max)) << name;
        }
        g.find("CloseHowTo")->getComponent<engine::Button>()->onClick.invoke();
        EXPECT_FALSE(g.shown("HowToPanel"));
    }
}

}  // namespace

namespace {

// The road to itself, for a test that puts the player's car about: no car to crash into, nor a
// miss that takes the streak down.
void clearTheRoad(GameScreen& g) {
    PauseController::instance->pauseOpponentCar = true;
    for (engine::GameObject* car : g.e.findAllWithTag(Strings::OPPONENT_TAG)) car->setActive(false);
    UiManager::opponentMiss = false;
}

// The player's car kept at `x` for a second, long enough for the camera to turn after it.
void holdTheCarAt(GameScreen& g, float x) {
    for (int frame = 0; frame < 60; ++frame) {
        engine::Transform& car = g.playerCar().transform();
        const engine::Vec3 p = car.position();
        car.setPosition({x, p.y, p.z});
        g.e.runFrame(GameScreen::kFrame);
    }
}

TEST(Reading, TheEmojiBubbleNeverCoversTheRoadAheadOfTheCar) {
    constexpr float kRoadHalfWidth = 5.5f;
    for (Vec2 size : test::kScreenSizes) {
        GameScreen g(size);
        startRace(g);
        clearTheRoad(g);
        for (float x : {-4.0f, -2.5f, -1.0f, 0.0f, 1.0f, 2.5f, 4.0f})
            for (bool held : {false, true}) {
                SCOPED_TRACE(sizeName(size) + ", car at x " + std::to_string(x) +
                             (held ? ", the pad held: the camera leans in" : ""));
                Touchpad::instance->isPressed = held;
                // A streak of one: the bubble pops up over the car.
                PlayerHitCounter::playerHitCountInstance->ResetHittingCounts();
                hit(g);
                holdTheCarAt(g, x);
                const engine::GameObject* bubble = g.find("Bubble");
                ASSERT_TRUE(bubble && bubble->activeInHierarchy());
                const engine::GameObject* holder =
                    EmojiManager::emojiManagerInstance->emojidDisplayerTransform.get();
                const engine::Bounds body = GameScreen::worldBox(g.playerCar(), holder);
                // The road ahead starts at the ground under the car's front, across the whole road.
                float aheadFrom = size.y;
                for (float across : {-kRoadHalfWidth, body.center.x, kRoadHalfWidth})
                    aheadFrom =
                        std::min(aheadFrom, g.onScreen({across, body.min().y, body.max().z}).y);
                const Rect seen = g.onScreen(GameScreen::worldBox(*bubble));
                EXPECT_LT(seen.max.y, aheadFrom);
                EXPECT_GE(seen.min.x, 0.0f);
                EXPECT_LE(seen.max.x, size.x);
                EXPECT_GE(seen.min.y, 0.0f);
                EXPECT_GT(seen.size().y, size.y * 0.04f) << "big enough to read";
                EXPECT_GE(GameScreen::worldBox(*bubble).min().y, body.min().y)
                    << "whole: none of it under the road";
            }
    }
}

}  // namespace

namespace {

void press(GameScreen& g, const char* button) {
    g.find(button)->getComponent<engine::Button>()->onClick.invoke();
}

TEST(Reading, EveryPowerShowsWhatItDoesOnTheRoadAheadOfTheCar) {
    for (Vec2 size : test::kScreenSizes) {
        SCOPED_TRACE(sizeName(size));
        GameScreen g(size);
        startRace(g);
        const Rect screen = g.e.system<engine::UiSystem>().screenRect();
        auto ahead = [&](const char* name) {
            const engine::GameObject* o = g.find(name);
            if (!o || !o->activeInHierarchy()) return std::string(name) + " not shown";
            const engine::Bounds look = GameScreen::worldBox(*o);
            const engine::Bounds car = GameScreen::worldBox(
                g.playerCar(), EmojiManager::emojiManagerInstance->emojidDisplayerTransform.get());
            const Rect seen = g.onScreen(look);
            if (look.min().z < car.max().z - 0.5f) return std::string(name) + " not ahead";
            if (!GameScreen::overlap(seen, screen)) return std::string(name) + " off screen";
            return std::string();
        };

        press(g, "BoldozerButton");
        g.seconds(0.2);
        EXPECT_EQ(ahead("BigTyres").find("not shown"), std::string::npos);

        press(g, "LazerButton");
        g.seconds(0.2);
        EXPECT_EQ(ahead("LaserBeam"), "");
        EXPECT_EQ(PlayerPowers::instance->lazerCount, PlayerPowers::kStartCount - 1);

        press(g, "BulletButton");
        g.e.runFrame(GameScreen::kFrame);
        EXPECT_EQ(ahead("BulletTracer"), "");
        const float leftAt = g.find("BulletTracer")->transform().position().z;
        g.seconds(0.2);
        EXPECT_GT(g.find("BulletTracer")->transform().position().z, leftAt + 10.0f)
            << "the shot flies down the road";
        g.seconds(0.5);
        EXPECT_FALSE(g.shown("BulletTracer")) << "and is gone";
        EXPECT_EQ(PlayerPowers::instance->bulletCount, PlayerPowers::kStartCount);

        // The beam lasts as long as the laser runs: ten seconds of game time.
        g.seconds(PlayerPowers::kPowerSeconds / g.e.time().timeScale);
        EXPECT_FALSE(PlayerPowers::instance->launch_LazerEffect);
        EXPECT_FALSE(g.shown("LaserBeam"));
    }
}

}  // namespace

namespace {

// The help control and the close control as a finger taps them, in the trace's panel list.
TEST(Reading, HowToPlayShowsInTheTraceWhenTheHelpControlIsTapped) {
    test::TempDir dir;
    const auto script = dir.path() / "input.txt";
    std::ofstream(script) << "1.0 tap HelpButton\n2.0 tap CloseHowTo\n";
    const auto trace = dir.path() / "trace.jsonl";
    const test::Outcome run = test::runBinary({"--headless", "--seconds", "3", "--data-dir",
                                               (dir.path() / "data").string(), "--script",
                                               script.string(), "--trace", trace.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::vector<bool> shown;
    std::istringstream lines(test::slurp(trace));
    for (std::string line; std::getline(lines, line);) {
        const nlohmann::json j = nlohmann::json::parse(line);
        if (j["kind"] == "panel" && j["name"] == "howToPanel") shown.push_back(j["shown"]);
    }
    EXPECT_EQ(shown, (std::vector<bool>{false, true, false})) << "hidden at the start";
    EXPECT_EQ(run.err.find("script line"), std::string::npos) << run.err;
}

}  // namespace

namespace {

std::size_t drawIndex(GameScreen& g, std::string_view name) {
    const auto& list = g.e.system<engine::UiSystem>().drawList();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i]->gameObject().name == name) return i;
    return list.size();
}

TEST(Reading, TheLevelEndBonusFliesIntoTheTotalFromUnderItsDigits) {
    GameScreen g(test::kScreenSizes[0],
                 [](engine::Preferences& p) { p.setInt(Strings::LEVELNUMBER_KEY, 2); });
    startRace(g);
    g.ui().ShowLevelCompleteUI();
    int overlapping = 0;
    for (int frame = 0; frame < 300; ++frame) {
        g.e.runFrame(GameScreen::kFrame);
        if (!g.shown("TempLvlComplete") ||
            !GameScreen::overlap(g.rect("TempLvlComplete"), g.rect("LevelCompleteScore")))
            continue;
        ++overlapping;
        EXPECT_LT(drawIndex(g, "TempLvlComplete"), drawIndex(g, "LevelCompleteScore"));
    }
    EXPECT_GT(overlapping, 0) << "the bonus reached the total";
    std::string sum = std::to_string(g.ui().bonus);
    sum.insert(sum.begin(), '+');
    EXPECT_EQ(text(g, "TempLvlComplete"), sum) << "as a sum";
    EXPECT_TRUE(g.shown("ContinueButton"));
}

}  // namespace

namespace {

// The steering help shows wherever the car is, with the camera leaned in or not: under the car
// and its bubble, never over them or the road ahead.
TEST(Reading, TheSteeringHintLiesUnderTheCarAndItsBubble) {
    for (Vec2 size : test::kScreenSizes) {
        GameScreen g(size);
        startRace(g);
        clearTheRoad(g);
        for (float x : {-4.0f, 0.0f, 4.0f})
            for (bool held : {false, true}) {
                SCOPED_TRACE(sizeName(size) + ", car at x " + std::to_string(x) +
                             (held ? ", the pad held: the camera leans in" : ""));
                Touchpad::instance->isPressed = held;
                PlayerHitCounter::playerHitCountInstance->ResetHittingCounts();
                hit(g);
                holdTheCarAt(g, x);
                g.ui().ShowUserHelp();
                g.e.runFrame(GameScreen::kFrame);
                const engine::GameObject* bubble = g.find("Bubble");
                ASSERT_TRUE(bubble && bubble->activeInHierarchy());
                ASSERT_TRUE(g.shown("UserHelpUI"));
                const engine::Bounds body = GameScreen::worldBox(
                    g.playerCar(),
                    EmojiManager::emojiManagerInstance->emojidDisplayerTransform.get());
                const Rect car = g.onScreen(body);
                const Rect seen = g.onScreen(GameScreen::worldBox(*bubble));
                const auto drawn = drawnUnder(g, *g.find("UserHelpUI"));
                EXPECT_EQ(drawn.size(), 3u) << "the caption, the arrow and the hand";
                for (const auto& [name, r] : drawn) {
                    EXPECT_FALSE(GameScreen::overlap(car, r)) << name << " covers the car";
                    EXPECT_FALSE(GameScreen::overlap(seen, r)) << name << " covers the bubble";
                    EXPECT_LT(r.max.y, car.min.y) << name << " is not under the car";
                }
            }
    }
}

// For the seconds it shows at the start, the touch hint covers neither the car nor the traffic
// coming down the road, and it is drawn at the screen's scale, whole on the screen.
TEST(Reading, TheTouchHintAtTheStartLeavesTheCarAndTheTrafficAheadInSight) {
    for (Vec2 size : test::kScreenSizes) {
        GameScreen g(size);
        g.ui().startButtonPressed();
        ASSERT_TRUE(g.shown("TouchHint"));
        const Rect screen = g.e.system<engine::UiSystem>().screenRect();
        for (double at = 0; g.shown("TouchHint"); at += 0.25, g.seconds(0.25)) {
            SCOPED_TRACE(sizeName(size) + ", " + std::to_string(at) + " s after the start");
            std::vector<Rect> cars{g.onScreen(GameScreen::worldBox(
                g.playerCar(),
                EmojiManager::emojiManagerInstance->emojidDisplayerTransform.get()))};
            for (engine::GameObject* car : g.e.findAllWithTag(Strings::OPPONENT_TAG))
                if (car->activeInHierarchy())
                    cars.push_back(g.onScreen(GameScreen::worldBox(*car)));
            for (const auto& [name, r] : drawnUnder(g, *g.find("TouchHint"))) {
                EXPECT_TRUE(screen.contains(r.min) && screen.contains(r.max)) << name;
                for (const Rect& car : cars)
                    EXPECT_FALSE(GameScreen::overlap(car, r)) << name << " covers a car";
            }
        }
    }
}

}  // namespace
