#pragma once
#include "engine/Engine.h"

namespace engine {
class Light;
}

// A light that fades from its own intensity to `finalIntensity` over `duration` game seconds,
// after an optional dark `delay`, each time its object is shown; with `autodestruct` the
// object goes once the fade is over.
class LightIntensityFade : public engine::Component {
public:
    float duration = 1;
    float delay = 0;
    float finalIntensity = 0;
    float baseIntensity = 0;  // the light's intensity at start
    bool autodestruct = false;
    float p_lifetime = 0;  // game seconds of fade so far
    float p_delay = 0;     // game seconds of delay still to wait

protected:
    void onStart() override;
    void onEnable() override;
    void onUpdate() override;

private:
    engine::Light* light() const;
};
