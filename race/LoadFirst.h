#pragma once
#include <vector>

#include "engine/Engine.h"

namespace engine {
class Graphic;
}

// The boot component: survives every scene load, opens the gameplay scene and carries the
// loading indicator. A later copy (the boot scene loaded again) removes itself.
//
// The indicator is a curtain over the whole screen: it drops at once (the scene behind it is
// already gone) and lifts with a short fade in real time, so the road shows through instead of
// cutting in.
class LoadFirst : public engine::Component {
public:
    static constexpr const char* kGameplayScene = "Skidra_GamePlay";
    static constexpr float kFadeSeconds = 0.35f;
    static inline engine::Ref<LoadFirst> instance;

    engine::Ref<engine::GameObject> loading;  // the loading indicator, under the boot object

    // Shows, or fades out and hides, the indicator when the boot component exists.
    static void showLoading(bool on);

protected:
    void onCreate() override;
    void onStart() override;

private:
    void show(engine::GameObject& indicator);
    void fadeOut(engine::GameObject& indicator);
    // Every picture and text of the indicator at `opacity` times its own colour.
    void setOpacity(float opacity);

    std::vector<engine::Graphic*> graphics_;  // of the indicator, while it fades
};
