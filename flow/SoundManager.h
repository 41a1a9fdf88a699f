#pragma once
#include <memory>

#include "engine/Engine.h"

namespace engine {
class AudioClip;
}

// Sound and music. Only the members the collisions call exist so far; the sources, the switches
// and the playing arrive with sound and music.
class SoundManager : public engine::Component {
public:
    static inline engine::Ref<SoundManager> instance;

    std::shared_ptr<const engine::AudioClip> Fx_Hit;        // the player strikes a hittable car
    std::shared_ptr<const engine::AudioClip> Fx_Crash;      // the player hits a forbidden car
    std::shared_ptr<const engine::AudioClip> Fx_CrashThud;  // a tumbling wreck lands

    // Plays `clip` once over the effects; with no manager nothing plays.
    static void PlaySfx(const std::shared_ptr<const engine::AudioClip>& clip);

protected:
    void onCreate() override { instance = this; }
};
