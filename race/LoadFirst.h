#pragma once
#include "engine/Engine.h"

// The boot component: survives every scene load, opens the gameplay scene and carries the
// loading indicator. A later copy (the boot scene loaded again) removes itself.
class LoadFirst : public engine::Component {
public:
    static constexpr const char* kGameplayScene = "Skidra_GamePlay";
    static inline engine::Ref<LoadFirst> instance;

    engine::Ref<engine::GameObject> loading;  // the loading indicator, under the boot object

    // Shows or hides the indicator when the boot component exists.
    static void showLoading(bool on);

protected:
    void onCreate() override;
    void onStart() override;
};
