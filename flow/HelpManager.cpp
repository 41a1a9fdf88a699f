#include "flow/HelpManager.h"

#include "engine/ui/Image.h"
#include "flow/SoundManager.h"
#include "flow/UiManager.h"
#include "race/LevelManager.h"
#include "race/PlayerController.h"

namespace {

constexpr const char* kPressSound = "PressFingerSound";
constexpr const char* kReleaseSound = "ReleaseFingerSound";

// With the help switch off the hints stay hidden, and so silent.
bool hintsOff() {
    const UiManager* flow = UiManager::instance.get();
    return flow && !flow->hintsOn();
}

bool runHasEnded() {
    const UiManager* flow = UiManager::instance.get();
    return flow && (flow->isPlayerReachedFinishLine || flow->isPlayerCarCrashed);
}

// The stored level counts from 0: 2 is shown as 3, the last tutorial level, and 3 as 4. Without a
// level manager the answer is 1.
int shownLevel() {
    const LevelManager* levels = LevelManager::levelManagerInstance.get();
    return (levels ? levels->currentLevelNumber : 0) + 1;
}

// The member pointer picks the press or release clip; without a SoundManager the result is null.
SoundManager::Clip fingerClip(SoundManager::Clip SoundManager::*which) {
    const SoundManager* sound = SoundManager::instance.get();
    return sound ? sound->*which : nullptr;
}

}  // namespace

void HelpManager::onCreate() {
    instance = this;
    registerMethod(kPressSound, [this] { PressFingerSound(); });
    registerMethod(kReleaseSound, [this] { ReleaseFingerSound(); });
    co_0 = StartHelp(0);
    co_1 = StartHelp(1);
}

// What the routine does is decided when it first runs: nothing once the run is over, one showing
// on the start screen, past the tutorial levels and with the hints switched off, and on the
// tutorial levels showings with the finger sound until the player's controller has no hint due.
engine::Routine HelpManager::StartHelp(int side) {
    if (runHasEnded()) {
        CancelInvokeSounds();
        co_return;
    }
    const PlayerController* player = PlayerController::instance.get();
    const bool tutorial =
        !(player && player->startHelp) && shownLevel() <= splHelpInLevel && !hintsOff();
    if (tutorial) {
        if (!SoundManager::IsMusicOff()) SoundManager::MusicVolume(kTutorialMusicVolume);
        cancelInvoke(side == 0 ? kPressSound : kReleaseSound);
    }
    for (;;) {
        if (engine::Image* direction = arrow.get()) direction->setTexture(side == 0 ? right : left);
        for (int step = 0; step < static_cast<int>(_textures.size()); ++step) {
            showFrame(side, step);
            co_await engine::waitSeconds(kFrameSeconds);
        }
        co_await engine::waitSeconds(kHoldSeconds);
        endShowing(side);
        if (!tutorial) co_return;
        armFingerSound(side);
        player = PlayerController::instance.get();
        if (!player || player->helpDirectionFlag == 0) co_return;
    }
}

void HelpManager::showFrame(int side, int step) {
    const int last = static_cast<int>(_textures.size()) - 1;
    // Side 0 plays the pictures backwards: with five of them, step 0 shows index 4.
    if (engine::Image* picture = hand.get())
        picture->sprite = _textures[static_cast<std::size_t>(side == 1 ? step : last - step)];
}

void HelpManager::endShowing(int side) {
    if (PlayerController* player = PlayerController::instance.get())
        (side == 0 ? player->holdFlag : player->releaseFlag) = 0;
}

void HelpManager::armFingerSound(int side) {
    // A hint that was running when the run ended must not start a sound that nothing cancels.
    if (runHasEnded()) {
        CancelInvokeSounds();
        return;
    }
    int& armed = side == 1 ? pressFlag : releaseFlag;
    // Later showings leave a running repeat alone, so its timing is not restarted.
    if (armed != 0) return;
    armed = 1;
    cancelInvoke(side == 1 ? kReleaseSound : kPressSound);
    // The sound plays 1.5 seconds after arming, then at 4.5, 7.5 and so on.
    invokeRepeating(side == 1 ? kPressSound : kReleaseSound, kFirstSoundDelay, kSoundPeriod);
}

void HelpManager::CancelInvokeSounds() {
    cancelInvoke(kPressSound);
    cancelInvoke(kReleaseSound);
}

void HelpManager::PressFingerSound() {
    // Clearing the other side's flag lets its sound be armed again when the hint changes over.
    releaseFlag = 0;
    SoundManager::StopSfx(fingerClip(&SoundManager::release));
    SoundManager::PlaySfx(fingerClip(&SoundManager::press));
}

void HelpManager::ReleaseFingerSound() {
    pressFlag = 0;
    SoundManager::StopSfx(fingerClip(&SoundManager::press));
    SoundManager::PlaySfx(fingerClip(&SoundManager::release));
}
