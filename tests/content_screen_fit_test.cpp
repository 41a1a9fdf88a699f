// The interface fits every screen: the start screen laid out on phones, tablets and landscape
// windows, at start and after the screen changes size.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "content/SceneList.h"
#include "engine/Engine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "flow/UiManager.h"
#include "race/LoadFirst.h"

namespace {

using engine::Vec2;
using Rects = std::map<std::string, engine::Rect>;

constexpr Vec2 kReference{1080, 1920};
constexpr float kPixel = 1.0f;  // rounding allowed on a side

struct StartScreen {
    engine::Engine e{{.seed = 3, .dataDir = {}}};
    explicit StartScreen(Vec2 screen) {
        e.system<engine::UiSystem>().setScreenSize(screen);
        content::registerScenes(e.scenes());
        e.scenes().load(LoadFirst::kGameplayScene);
        e.applySceneRequests();
        e.runFrame(1.0 / 60.0);
    }
    // Every element drawn, by name.
    Rects rects() {
        Rects out;
        for (engine::Graphic* g : e.system<engine::UiSystem>().drawList())
            out[g->gameObject().name] = g->rectTransform().screenRect();
        return out;
    }
};

// A layout of the reference size scales by the factor that fits it whole on the screen.
float fitFactor(Vec2 screen) {
    return std::min(screen.x / kReference.x, screen.y / kReference.y);
}

const Vec2 kScreens[] = {{540, 960}, {1080, 2340}, {1280, 720}, {2048, 1536}};

TEST(ScreenFit, TheStartScreenLiesOnEveryScreenAtASizeProportionalToIt) {
    const Rects reference = StartScreen(kReference).rects();
    ASSERT_GT(reference.size(), 4u);
    for (const Vec2 screen : kScreens) {
        SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y);
        const Rects rects = StartScreen(screen).rects();
        ASSERT_EQ(rects.size(), reference.size());
        const float factor = fitFactor(screen);
        for (const auto& [name, r] : rects) {
            SCOPED_TRACE(name);
            EXPECT_GE(r.min.x, -kPixel);
            EXPECT_GE(r.min.y, -kPixel);
            EXPECT_LE(r.max.x, screen.x + kPixel);
            EXPECT_LE(r.max.y, screen.y + kPixel);
            const Vec2 size = r.max - r.min;
            const Vec2 expected = (reference.at(name).max - reference.at(name).min) * factor;
            EXPECT_NEAR(size.x, expected.x, kPixel);
            EXPECT_NEAR(size.y, expected.y, kPixel);
        }
    }
}

TEST(ScreenFit, EveryResizeLaysTheInterfaceOutAsAFreshStartWould) {
    const Vec2 sizes[] = {kScreens[1], kScreens[2], kScreens[3], kScreens[0], kScreens[2]};
    std::vector<Rects> fresh;  // one engine at a time: the fresh layouts first
    for (const Vec2 size : sizes) fresh.push_back(StartScreen(size).rects());
    StartScreen screen(kScreens[0]);
    for (std::size_t i = 0; i < std::size(sizes); ++i) {
        SCOPED_TRACE(testing::Message() << sizes[i].x << "x" << sizes[i].y);
        screen.e.system<engine::UiSystem>().setScreenSize(sizes[i]);
        const Rects resized = screen.rects();
        ASSERT_EQ(resized.size(), fresh[i].size());
        for (const auto& [name, r] : fresh[i]) {
            SCOPED_TRACE(name);
            EXPECT_NEAR(resized.at(name).min.x, r.min.x, kPixel);
            EXPECT_NEAR(resized.at(name).min.y, r.min.y, kPixel);
            EXPECT_NEAR(resized.at(name).max.x, r.max.x, kPixel);
            EXPECT_NEAR(resized.at(name).max.y, r.max.y, kPixel);
        }
    }
}

// The power controls of the race screen lie whole on every screen, clear of the touch pad
// below them, so a drag that starts on the pad is never taken by a control.
TEST(ScreenFit, ThePowerControlsLieOnEveryScreenClearOfTheTouchPad) {
    for (const Vec2 screen : kScreens) {
        SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y);
        StartScreen game(screen);
        UiManager::instance->startButtonPressed();
        for (int i = 0; i < 90; ++i) game.e.runFrame(1.0 / 60.0);
        const Rects rects = game.rects();
        const engine::Rect pad =
            game.e.find("Touchpad")->getComponent<engine::RectTransform>()->screenRect();
        for (const char* name : {"BoldozerButton", "LazerButton", "BulletButton",
                                 "BoldozerButtonBadge", "LazerButtonBadge", "BulletButtonBadge"}) {
            SCOPED_TRACE(name);
            ASSERT_EQ(rects.count(name), 1u);
            const engine::Rect r = rects.at(name);
            EXPECT_GE(r.min.x, -kPixel);
            EXPECT_GE(r.min.y, -kPixel);
            EXPECT_LE(r.max.x, screen.x + kPixel);
            EXPECT_LE(r.max.y, screen.y + kPixel);
            const bool apart = r.min.x >= pad.max.x || r.max.x <= pad.min.x ||
                               r.min.y >= pad.max.y || r.max.y <= pad.min.y;
            EXPECT_TRUE(apart);
        }
    }
}

}  // namespace
