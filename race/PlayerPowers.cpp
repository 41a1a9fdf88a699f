/*
 * Each start fills the three stocks and their labels. LaunchPower then spends one charge, raises
 * the power's flag and waits frame by frame until the timer reaches powerTime, after which it
 * removes the tyres and clears the flags. The flags, the timer and the tyres belong to the
 * component, not to a single launch.
 */
#include "race/PlayerPowers.h"

#include "engine/ui/Text.h"
#include "race/Strings.h"

namespace {

void showCount(const engine::Ref<engine::Text>& counter, int count) {
    if (engine::Text* t = counter.get()) t->text = std::to_string(count);
}

// Spends one charge of a power and shows the rest; false when none is left.
bool spend(int& count, const engine::Ref<engine::Text>& counter) {
    // The test comes before the decrement, so a stock never falls below 0 here and its label stays
    // as it is.
    if (count <= 0) return false;
    --count;
    showCount(counter, count);
    return true;
}

}  // namespace

void PlayerPowers::onStart() {
    instance = this;
    boldozerCount = kStartCount;
    lazerCount = kStartCount;
    bulletCount = kStartCount;
    showCount(lazerCountText, lazerCount);
    showCount(bulletCountText, bulletCount);
    showCount(boldozerCountText, boldozerCount);
    powerTime = kPowerSeconds;
}

bool PlayerPowers::anyPowerRunning() const {
    return launch_BoldozerEffect || launch_LazerEffect || launch_BulletFiringEffect;
}

engine::Routine PlayerPowers::LaunchPower(std::string power) {
    // The routine runs on the race flow, so it checks that this component is still there after
    // every wait.
    const engine::Ref<PlayerPowers> self = this;
    timer = 0;
    if (power == Strings::POWER_BOLDOZER) {
        if (spend(boldozerCount, boldozerCountText)) {
            launch_BoldozerEffect = true;
            EnableBigTyresEffect();
        }
    } else if (power == Strings::POWER_LAZER) {
        if (spend(lazerCount, lazerCountText)) launch_LazerEffect = true;
    }
    // When nothing was spent, as with an empty stock or the bullet, the routine ends here unless
    // an earlier launch still has its flag up.
    if (!anyPowerRunning()) co_return;
    while (timer < static_cast<float>(powerTime)) {
        timer += engine().time().deltaTime;
        co_await engine::nextFrame();
        if (!self) co_return;
    }
    DisableBigTyresEffect();
    launch_BoldozerEffect = false;
    launch_LazerEffect = false;
    launch_BulletFiringEffect = false;
}

void PlayerPowers::EnableBigTyresEffect() {
    DisableBigTyresEffect();
    if (!bigTyres_Prefab) return;
    bigTyresTransform = &engine().instantiate(bigTyres_Prefab, kBigTyresPosition);
}

void PlayerPowers::DisableBigTyresEffect() {
    if (engine::GameObject* tyres = bigTyresTransform.get()) engine().destroy(*tyres);
    bigTyresTransform.reset();
}
