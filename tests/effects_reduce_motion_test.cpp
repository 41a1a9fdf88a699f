// The reduce-motion switch, on the game's own scene: no camera shakes, the fever look's
// colours without rain, blur or speed lines, steady beacons. And the car marks on every level
// with their switch.
#include <gtest/gtest.h>

#include <string>

#include "GameScreen.h"
#include "effects/CameraShake.h"
#include "effects/FlashingLight.h"
#include "engine/render/FocusBlurFilter.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RainFilter.h"
#include "flow/PlayerSettings.h"
#include "race/FeverModeRef.h"
#include "race/FeverModeValues.h"
#include "race/Links.h"
#include "race/Strings.h"

namespace {

struct Reduced {
    explicit Reduced(bool on) { playerSettings().reduceMotion = on; }
    ~Reduced() { playerSettings() = {}; }
};

class ReduceMotion : public testing::TestWithParam<bool> {};

TEST_P(ReduceMotion, TakesTheShakesFlickerRainBlurAndSpeedLinesAway) {
    const bool reduced = GetParam();
    Reduced setting(reduced);
    test::GameScreen g({1080, 1920});
    g.ui().startButtonPressed();
    g.seconds(1.5);

    CameraShake& camera = *CameraShake::instance.get();
    camera.ShakeOnHittingOppCar();
    g.seconds(0.1);
    const engine::Vec3 jitter = camera.jitter->transform().localPosition;
    EXPECT_EQ(jitter == engine::Vec3(0.0f), reduced) << "the hit's shake";

    engine::GameObject& beacon = g.e.createObject("Beacon");
    beacon.addComponent<engine::Light>();
    beacon.addComponent<FlashingLight>();
    int dark = 0;
    for (int i = 0; i < 120; ++i) {
        g.seconds(test::GameScreen::kFrame);
        dark += !beacon.getComponent<engine::Light>()->enabled();
    }
    EXPECT_EQ(dark == 0, reduced) << dark << " frames dark of 120";

    // The fever's wettest look: its colours stay, what moves or smears the picture goes.
    FeverModeValues& fever = *FeverModeValues::instance.get();
    int wet = 0;
    while (wet < static_cast<int>(fever.values.size()) &&
           !(fever.values[static_cast<std::size_t>(wet)].cameraFilterRain))
        ++wet;
    ASSERT_LT(wet, static_cast<int>(fever.values.size()));
    fever.SetFeverMode(wet);
    const FeverModeRef& ref = *FeverModeRef::instance.get();
    EXPECT_EQ(ref.rainEffect->enabled(), !reduced);
    EXPECT_EQ(ref.emsn_speedParticle->emission.rateOverTime == 0.0f,
              reduced || fever.values[static_cast<std::size_t>(wet)].rateovertime_ps2 == 0.0f);
    if (ref.focusEffect && fever.values[static_cast<std::size_t>(wet)].cameraFilterFocus) {
        EXPECT_EQ(ref.focusEffect->enabled(), !reduced);
    }

    // Switched back mid-race, at once.
    playerSettings().reduceMotion = !reduced;
    g.seconds(0.1);
    EXPECT_EQ(ref.rainEffect->enabled(), reduced);
}

INSTANTIATE_TEST_SUITE_P(Switch, ReduceMotion, testing::Bool(),
                         [](const auto& info) { return info.param ? "On" : "Off"; });

TEST(CarMarks, ShowOnTheFirstLevelsAndOnEveryLevelWithTheirSwitch) {
    struct Case {
        int level;  // as stored: the first is 0
        bool always;
        bool shown;
    };
    for (const Case c : {Case{0, false, true}, Case{5, false, false}, Case{5, true, true}}) {
        SCOPED_TRACE(std::to_string(c.level) + (c.always ? " always" : ""));
        playerSettings().alwaysShowCarMarks = c.always;
        test::GameScreen g({1080, 1920}, [&](engine::Preferences& prefs) {
            prefs.setInt(Strings::LEVELNUMBER_KEY, c.level);
        });
        g.ui().startButtonPressed();
        g.seconds(4.0);
        int marked = 0;
        for (const auto& o : g.e.objects())
            if (const Links* links = o->getComponent<Links>())
                if (const engine::MeshRenderer* marker = links->hitOrNot.get())
                    marked += marker->gameObject().activeInHierarchy();
        EXPECT_EQ(marked > 0, c.shown) << marked;
        playerSettings() = {};
    }
}

}  // namespace
