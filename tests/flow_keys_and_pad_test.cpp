// Every screen worked by keys alone and by a pad alone, through the window's input mapping and
// the loop's one entry point: the focus moves between the controls of the top panel, the
// primary action presses the focused one, Back presses the way back, and the pause action
// opens the pause menu, with the race standing still behind it.
#include <SDL_events.h>
#include <SDL_gamecontroller.h>
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "TempDir.h"
#include "TestFrontend.h"
#include "app/CommandLine.h"
#include "app/Session.h"
#include "backend/GameLoop.h"
#include "engine/GameActions.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"
#include "flow/UiManager.h"
#include "platform/SimulatedAdService.h"
#include "race/GameManager.h"
#include "race/LevelManager.h"
#include "race/Strings.h"

namespace {

enum class Move { Primary, Back, Up, Down, Left, Right, Pause };

SDL_Event keyDown(SDL_Scancode key, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = key;
    return e;
}

SDL_Event padButton(SDL_GameControllerButton button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.button = static_cast<Uint8>(button);
    return e;
}

// One device: the event that makes each move, going down or up.
struct Device {
    const char* name;
    SDL_Event (*event)(Move, bool);
};

SDL_Event keys(Move m, bool down) {
    constexpr SDL_Scancode kKeys[] = {
        SDL_SCANCODE_RETURN, SDL_SCANCODE_BACKSPACE, SDL_SCANCODE_UP,    SDL_SCANCODE_DOWN,
        SDL_SCANCODE_LEFT,   SDL_SCANCODE_RIGHT,     SDL_SCANCODE_ESCAPE};
    return keyDown(kKeys[static_cast<int>(m)], down);
}

SDL_Event pad(Move m, bool down) {
    constexpr SDL_GameControllerButton kButtons[] = {
        SDL_CONTROLLER_BUTTON_A,         SDL_CONTROLLER_BUTTON_B,
        SDL_CONTROLLER_BUTTON_DPAD_UP,   SDL_CONTROLLER_BUTTON_DPAD_DOWN,
        SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
        SDL_CONTROLLER_BUTTON_START};
    return padButton(kButtons[static_cast<int>(m)], down);
}

constexpr Device kDevices[] = {{"keys", keys}, {"pad", pad}};

void PrintTo(const Device& d, std::ostream* os) {
    *os << d.name;
}

// The game's own session on a phone-sized screen (as on a phone with `mobile`), played
// through a loop on a test frontend.
struct Walk {
    static constexpr double kFrame = 1.0 / 60.0;
    test::TempDir data;
    app::Session session;
    engine::Engine& e = session.engine();
    test::TestFrontend frontend;
    backend::GameLoop loop{e, frontend, {}};
    const Device& device;

    static app::Options options(const test::TempDir& data, bool mobile) {
        app::Options o;
        o.headless = true;
        o.seed = 1;
        o.dataDir = data.path().string();
        o.mobile = mobile;
        return o;
    }
    explicit Walk(const Device& d, bool mobile = false)
        : session(options(data, mobile)), device(d) {
        e.system<engine::UiSystem>().setScreenSize({1080, 1920});
        session.boot();
        seconds(1.0);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            frontend.now += kFrame;
            loop.turn();
        }
    }
    void seconds(double s) { frames(static_cast<int>(s / kFrame)); }
    void hold(Move m, bool down) { frontend.events.push_back(device.event(m, down)); }
    void press(Move m) {
        hold(m, true);
        frames(1);
        hold(m, false);
        frames(2);
    }
    engine::GameObject* find(const std::string& name) {
        for (const auto& o : e.objects())
            if (o->name == name && !o->isDestroyed()) return o.get();
        return nullptr;
    }
    bool shown(const std::string& name) {
        const engine::GameObject* o = find(name);
        return o && o->activeInHierarchy();
    }
    engine::Rect rect(const std::string& name) {
        const engine::GameObject* o = find(name);
        return o ? o->getComponent<engine::RectTransform>()->screenRect() : engine::Rect{};
    }
    std::string focused() {
        const engine::Selectable* s = e.system<engine::UiSystem>().focus().focused();
        return s ? s->gameObject().name : "";
    }
    // Steps the focus toward the named control, a row at a time and then along the row, as a
    // player looking at the screen would; false when it does not get there.
    bool walkTo(const std::string& name) {
        for (int step = 0; step < 12 && focused() != name; ++step) {
            const engine::Rect to = rect(name);
            const engine::Vec2 d = to.center() - rect(focused()).center();
            press(std::abs(d.y) > to.size().y / 2 ? (d.y < 0 ? Move::Down : Move::Up)
                                                  : (d.x < 0 ? Move::Left : Move::Right));
        }
        return focused() == name;
    }
    UiManager& ui() { return *UiManager::instance.get(); }
    bool racing() { return GameManager::instance->isRaceStarted; }
};

class KeysAndPad : public testing::TestWithParam<Device> {};

TEST_P(KeysAndPad, WorkTheStartScreenItsPanelsAndThePauseMenu) {
    Walk w(GetParam());
    EXPECT_EQ(w.focused(), "StartButton") << "the screen's main control comes first";
    EXPECT_FALSE(w.shown("FocusEdge")) << "no ring before a key or button";

    struct Panel {
        const char* opener;
        const char* shown;
        const char* first;
    };
    for (const Panel p : {Panel{"SettingsButton", "SettingsPanel", "CloseSettings"},
                          Panel{"HelpButton", "HowToPanel", "CloseHowTo"}}) {
        SCOPED_TRACE(p.opener);
        ASSERT_TRUE(w.walkTo(p.opener));
        EXPECT_TRUE(w.shown("FocusEdge"));
        w.press(Move::Primary);
        EXPECT_TRUE(w.shown(p.shown));
        EXPECT_EQ(w.focused(), p.first) << "the panel takes the focus";
        w.press(Move::Back);
        EXPECT_FALSE(w.shown(p.shown));
        EXPECT_FALSE(w.racing());
    }

    // The start screen's pause menu: settings and resume, none of the race's entries.
    w.press(Move::Pause);
    ASSERT_TRUE(w.shown("PauseMenu"));
    EXPECT_EQ(w.focused(), "ResumeButton");
    EXPECT_FALSE(w.shown("RestartLevelButton"));
    EXPECT_FALSE(w.shown("QuitGameButton")) << "a headless run cannot quit from the menu";
    ASSERT_TRUE(w.walkTo("PauseSettingsButton"));
    w.press(Move::Primary);
    EXPECT_TRUE(w.shown("SettingsPanel"));
    w.press(Move::Back);
    EXPECT_FALSE(w.shown("SettingsPanel"));
    EXPECT_TRUE(w.shown("PauseMenu")) << "the settings go back to the menu";
    w.press(Move::Back);
    EXPECT_FALSE(w.shown("PauseMenu"));

    ASSERT_TRUE(w.walkTo("StartButton"));
    w.press(Move::Primary);
    EXPECT_TRUE(w.racing());
}

TEST_P(KeysAndPad, SteerInARaceAndPauseItStandingStill) {
    Walk w(GetParam());
    w.press(Move::Primary);
    ASSERT_TRUE(w.racing());
    w.seconds(1.5);
    const std::string before = w.focused();
    w.hold(Move::Left, true);
    w.frames(3);
    EXPECT_TRUE(w.e.system<engine::GameActions>().held(engine::GameAction::SteerLeft));
    EXPECT_EQ(w.focused(), before) << "left steers; it does not move the focus";
    w.hold(Move::Left, false);
    w.frames(1);

    w.press(Move::Pause);
    ASSERT_TRUE(w.shown("PauseMenu"));
    EXPECT_TRUE(w.shown("RestartLevelButton"));
    EXPECT_EQ(w.e.time().timeScale, 0.0f);
    const double time = w.e.time().time;
    w.seconds(1.0);
    EXPECT_EQ(w.e.time().time, time) << "the race stands still behind the menu";
    EXPECT_EQ(w.focused(), "ResumeButton");
    w.press(Move::Primary);
    EXPECT_FALSE(w.shown("PauseMenu"));
    EXPECT_GT(w.e.time().timeScale, 0.0f);
    w.frames(1);
    EXPECT_GT(w.e.time().time, time);
    EXPECT_TRUE(w.racing());

    // Focus loss holds the loop; the player comes back to the menu, not to the race.
    SDL_Event lost{};
    lost.type = SDL_WINDOWEVENT;
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    w.frontend.events.push_back(lost);
    w.frames(2);
    EXPECT_TRUE(w.loop.paused());
    w.press(Move::Primary);  // resumes the loop only
    EXPECT_FALSE(w.loop.paused());
    EXPECT_TRUE(w.shown("PauseMenu"));
    EXPECT_EQ(w.e.time().timeScale, 0.0f);
}

TEST_P(KeysAndPad, LeaveOrRestartARaceFromThePauseMenu) {
    struct Case {
        const char* entry;
        bool racingAfter;
    };
    for (const Case c : {Case{"RestartLevelButton", true}, Case{"QuitToStartButton", false}}) {
        SCOPED_TRACE(c.entry);
        Walk w(GetParam());
        w.press(Move::Primary);
        w.seconds(1.5);
        w.press(Move::Pause);
        ASSERT_TRUE(w.walkTo(c.entry));
        w.press(Move::Primary);
        w.seconds(0.5);
        EXPECT_EQ(w.racing(), c.racingAfter);
        EXPECT_EQ(w.shown("StartUI"), !c.racingAfter);
        EXPECT_GT(w.e.time().timeScale, 0.0f);
    }
}

TEST_P(KeysAndPad, WorkTheCrashAndTheLevelCompleteScreens) {
    {
        Walk w(GetParam());
        w.press(Move::Primary);
        w.seconds(1.5);
        w.ui().showGameOverUI(Strings::CRASH_REDCARS);
        w.seconds(2.0);
        EXPECT_EQ(w.focused(), "RetryButton");
        w.press(Move::Back);  // HOME
        EXPECT_TRUE(w.shown("StartUI"));
        EXPECT_EQ(w.focused(), "StartButton");
    }
    {
        Walk w(GetParam());
        w.press(Move::Primary);
        w.seconds(1.5);
        w.ui().showGameOverUI(Strings::CRASH_REDCARS);
        w.seconds(2.0);
        w.press(Move::Primary);  // RETRY
        w.seconds(0.5);
        EXPECT_TRUE(w.shown("StartUI")) << "the level loads anew";
    }
    {
        Walk w(GetParam());
        const int level = LevelManager::levelManagerInstance->currentLevelNumber;
        w.press(Move::Primary);
        w.seconds(1.5);
        w.ui().ShowLevelCompleteUI();
        w.seconds(4.0);
        EXPECT_EQ(w.focused(), "ContinueButton");
        w.press(Move::Primary);
        w.seconds(0.5);
        EXPECT_EQ(LevelManager::levelManagerInstance->currentLevelNumber, level + 1);
    }
}

// The phone's path (--mobile): the skip control plays a video, whose close control Back presses.
TEST_P(KeysAndPad, CloseTheRewardedVideo) {
    Walk w(GetParam(), true);
    w.seconds(2.0);  // the video loads
    auto& ads = w.e.system<platform::SimulatedAdService>();
    const int level = LevelManager::levelManagerInstance->currentLevelNumber;
    ASSERT_TRUE(w.walkTo("SkipLevelButton"));
    w.press(Move::Primary);
    w.seconds(0.5);
    EXPECT_TRUE(ads.showing());
    EXPECT_EQ(w.focused(), "CloseVideoButton");
    w.press(Move::Back);
    w.seconds(0.5);
    EXPECT_FALSE(ads.showing());
    EXPECT_EQ(LevelManager::levelManagerInstance->currentLevelNumber, level);
}

INSTANTIATE_TEST_SUITE_P(Devices, KeysAndPad, testing::ValuesIn(kDevices),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
