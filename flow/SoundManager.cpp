#include "flow/SoundManager.h"

void SoundManager::PlaySfx(const std::shared_ptr<const engine::AudioClip>& /*clip*/) {
    // No effects source yet: this stays silent until sound and music fill it in, as it must
    // with no manager in the scene.
}
