// Every screen of a run, as the game's own scene lays it out, fits a phone, a tall phone and a
// landscape window: everything it draws lies on the screen.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "content/SceneList.h"
#include "engine/Engine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "flow/SelectPlayerCar.h"
#include "flow/UiManager.h"
#include "race/PhysicsStep.h"
#include "race/ScoreManager.h"
#include "race/Strings.h"

namespace {

// A fixed step, together with the fixed seed below, keeps the runs alike on any machine.
constexpr double kFrame = 1.0 / 60.0;
constexpr float kTolerance = 1.0f;  // pixels: rounding at the screen's edges

// Runs the game's registered scenes, not a test fixture, so the layout checked is the one players
// see.
struct Game {
    engine::Engine e{{.seed = 3, .dataDir = {}, .physicsStep = kPhysicsStepSeconds}};
    Game(engine::Vec2 screen, int level) {
        content::registerScenes(e.scenes());
        // The size and the level are set before the scene loads, so the first layout is already
        // made for them.
        e.system<engine::UiSystem>().setScreenSize(screen);
        e.prefs().setInt(Strings::LEVELNUMBER_KEY, level);
        e.scenes().load(0);
        e.applySceneRequests();
        seconds(1.0);
    }
    void seconds(double realSeconds) {
        // The cast drops any part of a frame, so a wait may fall just short of the time asked for.
        // The waits in the table leave room for that.
        for (int i = 0; i < static_cast<int>(realSeconds / kFrame); ++i) e.runFrame(kFrame);
    }
    UiManager& ui() { return *UiManager::instance.get(); }

    // Every drawn element that leaves the screen, by name; empty when all fit.
    std::string offScreen() {
        const engine::Rect screen = e.system<engine::UiSystem>().screenRect();
        std::string out;
        int drawn = 0;
        for (engine::Graphic* g : e.system<engine::UiSystem>().drawList()) {
            ++drawn;
            const engine::Rect r = g->rectTransform().screenRect();
            if (r.min.x < screen.min.x - kTolerance || r.min.y < screen.min.y - kTolerance ||
                r.max.x > screen.max.x + kTolerance || r.max.y > screen.max.y + kTolerance)
                out += g->gameObject().name + " ";
        }
        // An empty draw list has nothing off the screen and would pass as a perfect fit, so it
        // gets a text of its own.
        if (drawn == 0) out = "nothing drawn";
        return out;
    }
    // Only tells that the element is in the draw list. Whether it lies on the screen is checked by
    // offScreen().
    bool drawn(std::string_view name) {
        for (engine::Graphic* g : e.system<engine::UiSystem>().drawList())
            if (g->gameObject().name == name) return true;
        return false;
    }
};

// One screen and the way to it from the start screen. mustShow guards the route: if reach ended on
// a different screen, that one might fit as well and the test would pass without having seen the
// right one.
struct Screen {
    const char* name;
    int level;
    std::function<void(Game&)> reach;
    std::vector<const char*> mustShow;
};

TEST(Screens, EveryScreenFitsPhonesAndALandscapeWindow) {
    const Screen screens[] = {
        {"start",
         0,
         [](Game&) {},
         {"StartButton", "SkipLevelButton", "SettingsButton", "HelpButton", "LevelNum",
          "TotalScoreStart", "UpgradeVehicle", "VehicleValue", "BuyButton"}},
        {"the upgrade offer",
         3,
         [](Game& g) {
             // The game was loaded with the total from the store, so the new one is set live and
             // the scene restarted. The reload then lays out the offer with a total that reaches
             // the next price.
             ScoreManager::instance->totalScore = 1600;  // stored as the scene goes
             g.ui().gameOverRestart(0);
             g.seconds(0.5);
         },
         {"BuyVehicleBg", "OfferText", "UpgradeVehicle", "VehicleValue", "BuyButton"}},
        {"a purchase and a buy without the score",
         3,
         [](Game& g) {
             // The first buy takes 750 and leaves 250, less than any further price, so the second
             // one is refused. With no frame between them, the purchase note and the refusal are
             // on the screen together.
             ScoreManager::instance->totalScore = 1000;
             g.ui().gameOverRestart(0);
             g.seconds(0.5);
             SelectPlayerCar::instance->SelectPlayerCarBtn(Strings::SELECT_PLAYER_CAR_BTN_RIGHT);
             SelectPlayerCar::instance->SelectPlayerCarBtn(Strings::SELECT_PLAYER_CAR_BTN_RIGHT);
         },
         {"UpgradeText", "NotEnoughMoney", "UpgradeVehicle", "BuyButton"}},
        {"the last vehicle owned",
         0,
         [](Game& g) {
             // This index must be that of the roster's last vehicle. If the roster grows it has to
             // follow, or the coming-soon parts will not appear.
             g.e.prefs().setInt("playerCarNumber", 8);
             g.ui().gameOverRestart(0);
             g.seconds(0.5);
         },
         {"MoreCarsSoon", "ComingSoon", "BuyButton"}},
        {"settings",
         0,
         [](Game& g) { g.ui().settingsButtonClicked(); },
         {"SoundSwitch", "MusicSwitch", "HelpSwitch", "CloseSettings"}},
        {"race",
         0,
         [](Game& g) {
             // Puts the red frame, a score label, the praise and both pop-ups on the screen at the
             // same time, so the race is checked at its most crowded.
             g.ui().startButtonPressed();
             g.seconds(1.5);
             g.ui().redFrame->setActive(true);
             g.ui().SetScore(2);
             g.ui().popPerfect(1);
             g.ui().startRoutine(g.ui().showLargePopUp(LargePopUpMessages::perfectDrift));
             g.ui().startRoutine(g.ui().showSmallPopUp(SmallPopUpMessages::flipBonus));
             g.seconds(0.7);  // the praise has shrunk to its rest size
         },
         {"Score", "HealthImg", "PerfectText", "RedFrameTop", "RedFrameRight", "SteeringMark",
          "LargePopUp", "BoldozerButton", "LazerButton", "BulletButton", "BulletButtonCount"}},
        {"crash",
         0,
         [](Game& g) {
             g.ui().startButtonPressed();
             g.seconds(1.5);
             g.ui().showGameOverUI(Strings::CRASH_REDCARS);
             // The crash screen builds up over time, so the wait has to last until the buttons and
             // the status card are there.
             g.seconds(3.5);
         },
         {"CrashedImg", "CrashMsgText", "CrashTip", "RetryButton", "HomeButton", "GameStatusCard"}},
        {"level complete with a bonus",
         2,
         [](Game& g) {
             // Level 2 is shown as level 3, which pays the unlock bonus, so the badge has
             // something to show.
             g.ui().startButtonPressed();
             g.seconds(1.5);
             g.ui().ShowLevelCompleteUI();
             g.seconds(5.0);
         },
         {"LevelCompleteText", "LevelCompleteScore", "BonusBadge", "BonusText", "ContinueButton",
          "GameStatusCard"}},
    };
    const engine::Vec2 sizes[] = {{540, 960}, {1080, 2340}, {1280, 720}};
    for (const engine::Vec2& size : sizes)
        for (const Screen& s : screens) {
            SCOPED_TRACE(std::string(s.name) + " at " + std::to_string(int(size.x)) + "x" +
                         std::to_string(int(size.y)));
            // Each of the 8 screens at each of the 3 sizes gets a new game, so nothing left by one
            // case can help or spoil the next.
            Game g(size, s.level);
            s.reach(g);
            EXPECT_EQ(g.offScreen(), "");
            for (const char* name : s.mustShow) EXPECT_TRUE(g.drawn(name)) << name;
        }
}

}  // namespace
