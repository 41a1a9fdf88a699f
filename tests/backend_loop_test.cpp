// The turn of the loop: every input source enters through one entry point, stamped with its
// frame; a press and its release in one frame make a click whichever way they come; a
// screenshot is packed band by band.
#include <SDL_events.h>
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TempDir.h"
#include "TestFrontend.h"
#include "app/InputScript.h"
#include "backend/Frontend.h"
#include "backend/GameLoop.h"
#include "backend/Screenshot.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"

namespace {

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;

// A control in the middle of the screen, named "Control".
struct Controls {
    engine::Engine e{{1, {}, 0.02f}};
    engine::Button* button = nullptr;
    engine::Toggle* toggle = nullptr;
    int clicks = 0;

    explicit Controls(bool isToggle) {
        engine::GameObject& canvas = e.createObject("canvas");
        canvas.addComponent<engine::Canvas>();
        engine::GameObject& o = e.createObject("Control", &canvas);
        o.addComponent<engine::RectTransform>().sizeDelta = {300, 120};
        o.addComponent<engine::Image>();
        if (isToggle)
            toggle = &o.addComponent<engine::Toggle>();
        else
            (button = &o.addComponent<engine::Button>())->onClick.addListener([this] { ++clicks; });
    }
    // A click made the control do its thing, and it is not left looking pressed.
    void expectClicked() const {
        if (toggle) {
            EXPECT_FALSE(toggle->isOn());
            EXPECT_FALSE(toggle->isPressed());
        } else {
            EXPECT_EQ(clicks, 1);
            EXPECT_FALSE(button->isPressed());
        }
    }
};

SDL_Event mouse(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = kWidth / 2;
    e.button.y = kHeight / 2;
    return e;
}

SDL_Event finger(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 7;
    e.tfinger.fingerId = 1;
    e.tfinger.x = 0.5f;
    e.tfinger.y = 0.5f;
    return e;
}

app::InputScript script(const std::string& text) {
    app::InputScript s;
    std::string error;
    EXPECT_TRUE(s.parse(text, error)) << error;
    return s;
}

TEST(LoopTurn, APressAndItsReleaseInOneFrameClickEveryButtonAndToggleInEveryRunner) {
    using Run = std::function<void(Controls&)>;
    // Three turns: the quick click arrives in the first.
    auto windowEvents = [](std::vector<SDL_Event> events) -> Run {
        return [events](Controls& c) {
            test::TestFrontend window;
            window.events.assign(events.begin(), events.end());
            backend::GameLoop loop(c.e, window, {});
            for (int i = 0; i < 3; ++i) {
                window.now += 1.0 / 60.0;
                loop.turn();
            }
        };
    };
    auto headlessScript = [](std::string text) -> Run {
        return [text](Controls& c) {
            backend::Frontend headless;
            backend::GameLoop loop(c.e, headless, {});
            app::InputScript s = script(text);
            loop.addSource(s);
            for (int i = 0; i < 3; ++i) loop.turn();
        };
    };
    const struct {
        const char* name;
        Run run;
    } runs[] = {
        {"mouse in the window",
         windowEvents({mouse(SDL_MOUSEBUTTONDOWN), mouse(SDL_MOUSEBUTTONUP)})},
        {"finger in the window", windowEvents({finger(SDL_FINGERDOWN), finger(SDL_FINGERUP)})},
        {"script pointer lines",
         headlessScript("0 pointer-down 0 540 960\n0 pointer-up 0 540 960\n")},
        {"script tap", headlessScript("0 tap Control\n")},
    };
    for (const auto& r : runs)
        for (const bool isToggle : {false, true}) {
            SCOPED_TRACE(std::string(r.name) + (isToggle ? ", toggle" : ", button"));
            Controls c(isToggle);
            r.run(c);
            c.expectClicked();
        }
}

TEST(LoopTurn, ScriptInputEntersThroughThePauseRulesStampedWithItsFrame) {
    Controls c(false);
    test::TestFrontend window;
    backend::GameLoop loop(c.e, window, {});
    std::vector<std::uint64_t> stamps;
    loop.onInput = [&](const backend::InputCommand& command) { stamps.push_back(command.frame); };
    for (int i = 0; i < 3; ++i) {
        window.now += 1.0 / 60.0;
        loop.turn();
    }
    // Held by focus loss; the script's press only resumes, so its release is not a click either.
    SDL_Event focusLost{};
    focusLost.type = SDL_WINDOWEVENT;
    focusLost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    window.events.push_back(focusLost);
    app::InputScript s =
        script("0 pointer-down 0 540 960\n0 pointer-up 0 540 960\n0.2 tap Control\n");
    loop.addSource(s);
    window.now += 1.0 / 60.0;
    loop.turn();
    EXPECT_FALSE(loop.paused());
    for (int i = 0; i < 2; ++i) {
        window.now += 1.0 / 60.0;
        loop.turn();
    }
    EXPECT_EQ(c.clicks, 0);
    // The focus loss and the two lines entered before frame 4; the tap is still to come.
    EXPECT_EQ(stamps, (std::vector<std::uint64_t>{4, 4, 4}));

    for (int i = 0; i < 12; ++i) {
        window.now += 1.0 / 60.0;
        loop.turn();
    }
    EXPECT_EQ(c.clicks, 1);
    ASSERT_EQ(stamps.size(), 5u);
    EXPECT_EQ(stamps[3], stamps[4]) << "the tap's press and release enter in one frame";
}

TEST(LoopTurn, AScriptTapOfAControlNotOnScreenEchoesItsNameQuotedAndCut) {
    struct Case {
        const char* what;
        std::string name;
        std::string shows;
    };
    const Case cases[] = {
        {"an ANSI escape", "\x1b[2JGone", "'\\x1b[2JGone'"},
        {"bytes that are not UTF-8", "\xff\xfeName", "'\\xff\\xfeName'"},
        {"a 5 MB name", std::string(5 * 1024 * 1024, 'n'), "'nnnn"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Controls controls(false);
        backend::Frontend headless;
        backend::GameLoop loop(controls.e, headless, {});
        app::InputScript s = script("0 tap " + c.name + "\n");
        loop.addSource(s);
        engine::LogCapture log;
        // Refused once the tap has waited its whole wait for the control.
        const int waitFrames = static_cast<int>(app::InputScript::kTapWaitSeconds * 60.0) + 2;
        for (int i = 0; i < waitFrames; ++i) loop.turn();
        ASSERT_EQ(log.lines().size(), 1u);
        const std::string& line = log.lines()[0];
        EXPECT_EQ(line.rfind("script line 1: tap ", 0), 0u) << line;
        EXPECT_NE(line.find(c.shows), std::string::npos) << line;
        EXPECT_LT(line.size(), 200u);
        for (const char ch : line) EXPECT_FALSE(static_cast<unsigned char>(ch) < 0x20) << line;
    }
}

// A tap waits while something drawn over its control would take the press (the boot's curtain),
// and presses once the control is uncovered; one that stays covered is refused after the wait.
TEST(LoopTurn, AScriptTapWaitsUntilItsControlCanTakeThePress) {
    for (const bool uncovered : {true, false}) {
        SCOPED_TRACE(uncovered ? "the curtain goes" : "the curtain stays");
        Controls c(false);
        engine::GameObject& curtain = c.e.createObject("Curtain", c.e.find("canvas"));
        curtain.addComponent<engine::RectTransform>().sizeDelta = {kWidth, kHeight};
        curtain.addComponent<engine::Image>();
        backend::Frontend headless;
        backend::GameLoop loop(c.e, headless, {});
        app::InputScript s = script("0 tap Control\n");
        loop.addSource(s);
        engine::LogCapture log;
        for (int i = 0; i < 30; ++i) loop.turn();
        EXPECT_EQ(c.clicks, 0) << "the curtain takes nothing: the tap waits";
        EXPECT_FALSE(s.finished());
        if (uncovered) curtain.setActive(false);
        const int waitFrames = static_cast<int>(app::InputScript::kTapWaitSeconds * 60.0);
        for (int i = 0; i < waitFrames; ++i) loop.turn();
        EXPECT_EQ(c.clicks, uncovered ? 1 : 0);
        EXPECT_TRUE(s.finished());
        EXPECT_EQ(log.contains("script line 1: tap 'Control': something covers that control on "
                               "screen"),
                  !uncovered);
    }
}

// The allocation figure handed to the picture is the game frame's alone: what drawing the
// picture allocates (the renderer, the driver, the debug panel) stays out of it.
std::uint64_t g_counted = 0;
std::uint64_t counted() {
    return g_counted;
}

struct AllocatesInItsUpdate : engine::Component {
    void onUpdate() override { g_counted += 3; }
};

struct AllocatingPicture : test::TestFrontend {
    std::vector<long long> told;
    bool draws() const override { return true; }
    void draw(engine::Engine&, float, bool, double, long long allocations) override {
        told.push_back(allocations);
        g_counted += 100;
    }
};

TEST(LoopTurn, TheFrameAllocationsAreTheGameFramesOnly) {
    engine::Engine e({.seed = 1, .dataDir = {}, .physicsStep = 1.0 / 60.0});
    e.createObject("game").addComponent<AllocatesInItsUpdate>();
    AllocatingPicture window;
    backend::GameLoop::Options options;
    options.allocations = &counted;
    backend::GameLoop loop(e, window, options);
    for (int i = 0; i < 4; ++i) {
        window.now += 1.0 / 60.0;
        loop.turn();
    }
    ASSERT_GE(window.told.size(), 3u);
    for (std::size_t i = 1; i < window.told.size(); ++i) EXPECT_EQ(window.told[i], 3) << i;
}

}  // namespace

// A picture read band by band comes back whole from its file, whatever its size against the
// bands; the window is opaque, so only the colour is kept.
TEST(Screenshot, APictureReadInBandsDecodesToItsPixels) {
    test::TempDir folder;
    for (const glm::ivec2 size : {glm::ivec2(1, 1), glm::ivec2(37, 70), glm::ivec2(64, 33)}) {
        // Smooth ramps with a speck of noise, so every row filter gets chosen somewhere.
        auto pixel = [](int x, int y, int channel) {
            return static_cast<std::uint8_t>((x * 7 + y * 3 + channel * 50 + (x * y) % 5) & 0xFF);
        };
        std::vector<int> asked;
        const auto rows = [&](int first, int count, std::uint8_t* rgba) {
            asked.push_back(first);
            for (int y = first; y < first + count; ++y)
                for (int x = 0; x < size.x; ++x)
                    for (int c = 0; c < 4; ++c) *rgba++ = c == 3 ? 0 : pixel(x, y, c);
        };
        const std::filesystem::path file = folder.path() / "shot.png";
        std::string error;
        ASSERT_TRUE(backend::Screenshot::save(file, size, rows, error)) << error;
        EXPECT_EQ(asked.front(), 0);
        int w = 0, h = 0, channels = 0;
        std::unique_ptr<stbi_uc, void (*)(void*)> decoded(
            stbi_load(file.c_str(), &w, &h, &channels, 4), stbi_image_free);
        ASSERT_TRUE(decoded) << size.x << "x" << size.y;
        ASSERT_EQ(glm::ivec2(w, h), size);
        int wrong = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                for (int c = 0; c < 4; ++c)
                    wrong += decoded.get()[(y * w + x) * 4 + c] != (c == 3 ? 255 : pixel(x, y, c));
        EXPECT_EQ(wrong, 0) << size.x << "x" << size.y;
    }
}
