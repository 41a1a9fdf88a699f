// Every text the game draws is at least 12 pixels tall on a laptop's screen and on phones, on
// every screen of a run at every text size, and the player's text size row scales it at once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameScreen.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "flow/PlayerSettings.h"
#include "race/Strings.h"

namespace {

constexpr float kSmallestText = 12.0f;  // pixels, advised on handhelds

// A text's drawn height: its font size through its scale on the screen and the text size.
float drawnSize(engine::Text& t, float textScale) {
    const engine::Mat4 m = t.rectTransform().localToScreen();
    return static_cast<float>(t.fontSize) * glm::length(engine::Vec3(m[1])) * textScale;
}

// The drawn texts under the smallest size, by name and size; empty when none.
std::string smallTexts(engine::Engine& e) {
    auto& ui = e.system<engine::UiSystem>();
    std::string out;
    for (engine::Graphic* g : ui.drawList())
        if (auto* t = dynamic_cast<engine::Text*>(g); t && !t->text.empty())
            if (const float px = drawnSize(*t, ui.textScale); px < kSmallestText - 0.01f)
                out += t->gameObject().name + " (" + std::to_string(px) + ") ";
    return out;
}

TEST(LegibleText, NoTextUnderTwelvePixelsOnAnyScreenOfARun) {
    const engine::Vec2 screens[] = {{1280, 800}, {540, 960}, {1080, 2340}, {720, 1280}};
    // At the smallest text size too.
    for (const int textSize : {PlayerSettings::kMinInterfaceScale, 100})
        for (const engine::Vec2 screen : screens) {
            SCOPED_TRACE(std::to_string(screen.x) + "x" + std::to_string(screen.y) + " at " +
                         std::to_string(textSize) + "%");
            playerSettings().interfaceScale = textSize;
            test::GameScreen g(screen);
            EXPECT_EQ(smallTexts(g.e), "") << "start screen";
            g.ui().settingsButtonClicked();
            g.seconds(0.1);
            EXPECT_EQ(smallTexts(g.e), "") << "settings";
            g.ui().hideSettingsPanel();
            g.ui().startButtonPressed();
            g.seconds(2.0);
            EXPECT_EQ(smallTexts(g.e), "") << "race";
            g.ui().openPauseMenu();
            g.seconds(0.1);
            EXPECT_EQ(smallTexts(g.e), "") << "pause menu";
            g.ui().resumeFromPause();
            g.ui().showGameOverUI(Strings::CRASH_REDCARS);
            g.seconds(3.0);
            EXPECT_EQ(smallTexts(g.e), "") << "crash";
        }
    playerSettings() = {};
}

// Keeps what the game hands over, as the window's settings file would.
struct KeptSettings : PlayerSettingsStore {
    std::vector<PlayerSettings> kept;
    KeptSettings() { install(this); }
    ~KeptSettings() override {
        install(nullptr);
        playerSettings() = {};
    }
    void changed(const PlayerSettings& now) override { kept.push_back(now); }
};

TEST(LegibleText, TheTextSizeRowScalesEveryTextAtOnceAndIsKept) {
    KeptSettings store;
    test::GameScreen g({1280, 800});
    auto& ui = g.e.system<engine::UiSystem>();
    engine::Text& tagline = *g.find("Tagline")->getComponent<engine::Text>();
    const float base = drawnSize(tagline, ui.textScale);
    g.ui().settingsButtonClicked();
    g.seconds(0.1);
    const engine::Vec2 row = g.rect("InterfaceScaleChoice").center();
    ui.pointerDown(1, row);
    ui.pointerUp(1, row);
    g.seconds(0.1);
    ASSERT_EQ(store.kept.size(), 1u);
    EXPECT_EQ(store.kept.back().interfaceScale, 110);
    EXPECT_FLOAT_EQ(drawnSize(tagline, ui.textScale), base * 1.1f);
}

}  // namespace
