/*
 * Decides what happens when the player's car enters another object's trigger, going by that
 * object's tag. The finish shows the level-complete screen; an opponent is either knocked away for
 * score or, if it cannot be hit, ends the run. Both opponent cases also show a hit effect.
 * Managers are reached through their static instances, and each is tested first, so a scene
 * without one skips just that part.
 */
#include "race/CarCollisionTriggers.h"

#include "effects/CameraShake.h"
#include "engine/render/MeshRenderer.h"
#include "flow/SoundManager.h"
#include "flow/UiManager.h"
#include "race/FeverModeRef.h"
#include "race/Links.h"
#include "race/PlayerHitCounter.h"
#include "race/RollOn.h"
#include "race/ScoreManager.h"
#include "race/Strings.h"
#include "race/Vehicle.h"

namespace {
// Takes a pointer to a member so that the clip is read only once a SoundManager is known to exist.
void playSfx(std::shared_ptr<const engine::AudioClip> SoundManager::*clip) {
    if (const SoundManager* sound = SoundManager::instance.get())
        SoundManager::PlaySfx(sound->*clip);
}
}  // namespace

void CarCollisionTriggers::onTriggerEnter(engine::GameObject& other) {
    if (other.tag == Strings::FINISH_TAG) {
        if (UiManager* flow = UiManager::instance.get()) flow->ShowLevelCompleteUI();
        return;
    }
    if (other.tag != Strings::OPPONENT_TAG) return;
    // The Vehicle is looked up through the parents because the collider's object may sit below it;
    // RollOn and Links are read from the collider's own object.
    const Vehicle* v = other.getComponentInParent<Vehicle>();
    if (!v) return;
    if (v->isHittable) {
        PlayerCollidedWithOpponentCar(other);
        HitEffect(other);
        return;
    }
    // Lets only the first crash through, so touching a second car does not repeat the sound or the
    // game-over screen. Hittable cars returned earlier and are not held back by this flag.
    if (crashFlag != 0) return;
    crashFlag = 1;
    playSfx(&SoundManager::Fx_Crash);
    HitEffect(other);
    if (UiManager* flow = UiManager::instance.get()) flow->showGameOverUI(Strings::CRASH_REDCARS);
}

void CarCollisionTriggers::PlayerCollidedWithOpponentCar(engine::GameObject& opponent) {
    RollOn* roll = opponent.getComponent<RollOn>();
    if (!roll || roll->rollFlag) return;  // a car still flying from an earlier hit scores nothing
    if (CameraShake* camera = CameraShake::instance.get()) camera->ShakeOnHittingOppCar();
    if (PlayerHitCounter* hits = PlayerHitCounter::playerHitCountInstance.get())
        hits->SetPlayerHittingCounts(true);
    if (UiManager* flow = UiManager::instance.get())
        if (const ScoreManager* score = ScoreManager::instance.get())
            flow->SetScore(score->updateScoreBy);
    if (Vehicle* v = opponent.getComponentInParent<Vehicle>()) v->isHitted = true;
    if (const Links* links = opponent.getComponent<Links>())
        if (engine::MeshRenderer* marker = links->hitOrNot.get())
            marker->gameObject().setActive(false);
    const float playerX = transform().position().x;
    const float opponentX = opponent.transform().position().x;
    // The car is thrown away from the player: with the player at x = 0 and the opponent at x = 2
    // it rolls right, and at x = -2 it rolls left.
    if (playerX < opponentX) roll->rollRight();
    if (playerX > opponentX) roll->rollLeft();
    playSfx(&SoundManager::Fx_Hit);
}

void CarCollisionTriggers::HitEffect(engine::GameObject& opponent) {
    const FeverModeRef* fever = FeverModeRef::instance.get();
    if (!fever || !fever->hitEff.get()) return;
    const engine::Vec3 player = transform().position();
    const engine::Vec3 other = opponent.transform().position();
    // A car more than kAheadMargin further along z gets the front effect, whatever its x.
    // Otherwise the side decides: player x = 0 and other x = 2 picks hitEffLeft, while x = -2 or
    // an equal x picks hitEffRight.
    const engine::Ref<engine::GameObject>& effect = other.z > player.z + kAheadMargin
                                                        ? fever->hitEff
                                                    : player.x < other.x ? fever->hitEffLeft
                                                                         : fever->hitEffRight;
    if (engine::GameObject* e = effect.get()) {
        e->setActive(false);  // shown again, the effect replays
        e->setActive(true);
    }
}
