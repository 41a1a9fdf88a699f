#pragma once
#include "engine/Engine.h"

class CameraShakeBulletShoot;
class PlayerPowers;
class UiManager;

namespace content {

// The mount between the camera rig and its lens that the bullet control kicks: its animator's
// trigger "CameraShakeTrigger" plays a short recoil and goes back to rest. The rig follows the
// car and the objects under the mount take the shakes and the crash's pull-back; the mount is
// written by nothing else, so none of them fight. They go under the returned component's
// object.
CameraShakeBulletShoot& buildBulletShakeMount(engine::Engine& e, engine::GameObject& rig);

// The three power controls with their charge counters, in a column on the right of the race
// layout, above the touch pad so they never take a drag from it. The bullet control also kicks
// the camera.
void buildPowerControls(engine::Engine& e, engine::GameObject& race, UiManager& flow,
                        PlayerPowers& powers, CameraShakeBulletShoot& bulletShake);

}  // namespace content
