#include "flow/UiManager.h"

#include <algorithm>
#include <type_traits>

#include "effects/CameraShake.h"
#include "effects/EmojiManager.h"
#include "engine/GameActions.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "flow/HelpManager.h"
#include "flow/PlayerSettings.h"
#include "flow/SelectPlayerCar.h"
#include "flow/SoundManager.h"
#include "platform/Application.h"
#include "platform/Haptics.h"
#include "platform/KivoBridge.h"
#include "race/CarCollisionTriggers.h"
#include "race/GameManager.h"
#include "race/GameStatusManager.h"
#include "race/LevelManager.h"
#include "race/PauseController.h"
#include "race/PlayerController.h"
#include "race/PlayerHitCounter.h"
#include "race/PlayerPowers.h"
#include "race/RatingPicture.h"
#include "race/ScoreManager.h"
#include "race/ScoreMath.h"
#include "race/Strings.h"
#include "race/Touchpad.h"
#include "race/UpgradeLevel.h"

namespace {

// Takes objects and components alike: a component is switched through the object that carries it.
// The choice is made at compile time because a plain if would need both branches to compile for
// each type. An empty reference is skipped, so a scene may leave slots unfilled.
template <class T>
void show(const engine::Ref<T>& o, bool on) {
    if (T* c = o.get()) {
        if constexpr (std::is_same_v<T, engine::GameObject>)
            c->setActive(on);
        else
            c->gameObject().setActive(on);
    }
}

void setText(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* t = label.get()) t->text = text;
}

// "+" and the points, as the flying labels and the bubble show them.
std::string plusPoints(int points) {
    std::string text = std::to_string(points);
    text.insert(text.begin(), '+');
    return text;
}

// The live total, or 0 without a score manager, so labels and price tests always have a number.
int totalScore() {
    const ScoreManager* s = ScoreManager::instance.get();
    return s ? s->totalScore : 0;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Creation and scene start

void UiManager::onCreate() {
    show(stats, false);
    show(upgradeText, false);
    show(notEnoughMoney, false);
    show(_tempLvlComplete, false);
    show(levlCompletBonus, false);
    bonus = 0;
    instance = this;
    opponentMiss = false;
    oppmissTime = 0;

    // The price table is drawn anew with every load.
    vehicleValues.assign(kPriceCount, 0);
    vehicleValues[1] = kSecondVehiclePrice;
    for (int i = 2; i < kPriceCount; ++i)
        vehicleValues[i] = engine().random().range(0, 2) ? kHighPrice : kLowPrice;
    holdPaidForPrice();

    helpStats = engine().prefs().getInt(kShowHelpKey, 0);
    showHelpFace();
    show(winParticles, false);

    registerMethod("StampSound", [this] { StampSound(); });
    registerMethod("ShowFinalScore", [this] { ShowFinalScore(); });
    registerMethod("SetScoreOnce", [this] { SetScoreOnce(); });
    registerMethod("SetScoreAfterDelay", [this] { SetScoreAfterDelay(); });
    registerMethod("SetTotalScore", [this] { SetTotalScore(); });
    registerMethod("ResetDoubleScore", [this] { ResetDoubleScore(); });
}

void UiManager::onStart() {
    engine::Engine& e = engine();
    if (const Touchpad* pad = Touchpad::instance.get()) e.time().timeScale = pad->timeScaleValue;
    if (engine::RectTransform* note = upgradeText.get())
        upgradeTextPos = note->transform().localPosition;
    show(levelCompleteButton, false);
    setText(score, std::to_string(totalScore()));
    show(perfectText, false);
    if (engine::Text* praise = perfectText.get())
        outline = praise->gameObject().getComponent<engine::Outline>();
    cameraTransform = e.findWithTag(Strings::cameraTag);
    if (const engine::GameObject* cam = cameraTransform.get()) {
        cameraRestPosition_ = cam->transform().localPosition;
        cameraRestRotation_ = cam->transform().localRotation;
    }
    show(redFrame, false);
    show(carSteeringImg, true);
    ShowUserHelp();
    if (engine::Text* bubble = tempTotalScore.get()) {
        actualScale = bubble->transform().localScale;
        tempTotalScoreLocalPos = bubble->transform().localPosition;
    }
    show(gameplayUI, false);
    show(levelCompleteUI, false);
    show(gameOverUI, false);
    show(gameStatusUI, false);
    show(finishLine, false);
    for (engine::Image* panel : {levelCompleteUI.get(), gameOverUI.get()})
        if (panel) panel->color.a = 0.0f;
    startRace = false;
    show(largePopUpText, false);
    show(smallPopUpText, false);
    show(startUI, true);
    show(settingsPanel, false);
    show(howToPanel, false);
    show(pauseMenu, false);
    setText(score, std::to_string(totalScore()));
    setText(totalText_start, std::to_string(totalScore()));
    showSwitchFaces();
    setText(levelnum, "Level " + std::to_string(shownLevel()));
    showAverageRating();
    SelectPlayerCar::LoadPlayerCarNumber(e);
    ShowNextVehiclePreview();
    if (const SelectPlayerCar* roster = SelectPlayerCar::instance.get())
        if (PlayerController* player = roster->playerController.get()) player->SetPlayerCar();
    MAX_COUNT = kPraiseStreak;
    sendProgression(platform::ProgressionStatus::Start, kStartEvent);
    show(bonusText, false);
}

int UiManager::shownLevel() const {
    const LevelManager* levels = LevelManager::levelManagerInstance.get();
    // The level manager counts from 0 and players see levels from 1: number 4 is shown as level 5.
    // Without a manager it is level 1.
    return (levels ? levels->currentLevelNumber : 0) + 1;
}

void UiManager::sendProgression(platform::ProgressionStatus status, const char* prefix) const {
    platform::Analytics::current().progression(status, prefix + std::to_string(shownLevel()));
}

void UiManager::showAverageRating() {
    engine::Image* picture = overallstats_1.get();
    const EmojiManager* emoji = EmojiManager::emojiManagerInstance.get();
    if (!picture || !emoji) return;
    const long long sum = engine().prefs().getInt(GameStatusManager::kRatingSumKey, 0);
    long long count = engine().prefs().getInt(GameStatusManager::kRatedRunsKey, 0);
    // With no rated runs the divisor becomes 1, which avoids a division by zero. The division
    // drops the remainder: a sum of 11 over 4 runs gives rating 2.
    if (count == 0) count = 1;
    const Picture shown = ratingPicture(emoji->onHitEmojiTexture, sum / count);
    picture->setTexture(shown);
    picture->gameObject().setActive(shown != nullptr);
}

// ---------------------------------------------------------------------------------------------
// The start of a race

void UiManager::startButtonPressed() {
    PlayerController* player = playerController.get();
    if (!player || !player->startHelp) return;
    isPlayerCarCrashed = false;
    isPlayerReachedFinishLine = false;
    player->startHelp = false;
    player->directionFlag = 0;
    player->xPos = 0;
    if (const HelpManager* help = HelpManager::instance.get(); help && hintsOn())
        if (engine::GameObject* touch = help->touch.get()) {
            touch->transform().localScale = engine::Vec3(1.0f);
            touch->setActive(true);
        }
    show(startUI, false);
    show(userHelpUI, false);
    if (GameManager* game = GameManager::instance.get()) game->isRaceStarted = true;
    if (PauseController* pause = PauseController::instance.get()) pause->UnPause();
    startRoutine(raceStart());
    player->xLimit = kRaceXLimit;
    OnStartClicked.raise();
}

engine::Routine UiManager::raceStart() {
    // The delay applies only when there is a sound manager. Until startRace is set, neither the
    // miss timer nor the contacts with the road sides count.
    if (SoundManager::instance) co_await engine::waitSeconds(kRaceStartDelay);
    startRace = true;
    show(gameplayUI, true);
    show(finishLine, true);
}

// ---------------------------------------------------------------------------------------------
// Per frame

void UiManager::onUpdate() {
    readPauseActions();
    // Left and right steer in a race; elsewhere they move the focus between the controls.
    engine().system<engine::UiSystem>().focus().steering = racing() && !pauseMenuOpen();
    if (startAfterLoad && playerController && playerController->startHelp) {
        startAfterLoad = false;
        startButtonPressed();
    }
    updateMissTimer();
    if (KivoBridge::rewardVideoStatus == RewardVideoStatus::giveReward) takeVideoReward();
}

bool UiManager::racing() const {
    const GameManager* game = GameManager::instance.get();
    return game && game->isRaceStarted && !isPlayerCarCrashed && !isPlayerReachedFinishLine;
}

// ---------------------------------------------------------------------------------------------
// The pause menu

void UiManager::readPauseActions() {
    const auto& actions = engine().system<engine::GameActions>();
    if (actions.pauseAsked())
        openPauseMenu();
    else if (actions.pressed(engine::GameAction::Pause))
        pauseMenuOpen() ? resumeFromPause() : openPauseMenu();
}

bool UiManager::pauseMenuOpen() const {
    const engine::GameObject* menu = pauseMenu.get();
    return menu && menu->activeSelf();
}

void UiManager::openPauseMenu() {
    // Something else holds the game already (a video), with its own panel on top.
    if (pauseMenuOpen() || !pauseMenu || engine().time().timeScale == 0.0f) return;
    heldTimeScale_ = engine().time().timeScale;
    engine().time().timeScale = 0.0f;
    // Restarting or leaving a race is for a race; the start screen's menu goes without them.
    const bool inRace = !startUI || !startUI->activeSelf();
    show(pauseEntries[kRestartLevel], inRace);
    show(pauseEntries[kQuitToStart], inRace);
    show(pauseEntries[kQuitGame], platform::Application::current().canQuit());
    float y = pauseEntryTop;
    for (const engine::Ref<engine::GameObject>& entry : pauseEntries)
        if (engine::GameObject* o = entry.get(); o && o->activeSelf()) {
            if (auto* rect = o->getComponent<engine::RectTransform>())
                rect->setAnchoredPosition({0.0f, y});
            y -= pauseEntryStep;
        }
    show(settingsPanel, false);
    show(pauseMenu, true);
}

void UiManager::resumeFromPause() {
    if (!pauseMenuOpen()) return;
    show(settingsPanel, false);
    show(pauseMenu, false);
    engine().time().timeScale = heldTimeScale_;
}

void UiManager::restartFromPause() {
    resumeFromPause();
    startAfterLoad = true;
    gameOverRestart(0);
}

void UiManager::quitToStartFromPause() {
    resumeFromPause();
    gameOverRestart(0);
}

void UiManager::quitGame() {
    platform::Application::current().quit();
}

void UiManager::updateMissTimer() {
    // The streak is the run's: once the run has ended no miss takes anything from it.
    if (!startRace || !opponentMiss || isPlayerCarCrashed || isPlayerReachedFinishLine) return;
    oppmissTime += static_cast<float>(engine().time().deltaTime);
    if (oppmissTime < kMissSeconds) return;
    oppmissTime = 0;
    if (PlayerHitCounter* hits = PlayerHitCounter::playerHitCountInstance.get())
        hits->LooseHittedCount();
}

void UiManager::takeVideoReward() {
    KivoBridge::rewardVideoStatus = RewardVideoStatus::none;
    if (const std::optional<int> amount = rewardUnlockBonus()) {
        payUnlockBonus(*amount);
        if (const ScoreManager* s = ScoreManager::instance.get())
            engine().prefs().setInt(ScoreManager::kTotalScoreKey, s->totalScore);
    }
    gameOverRestart(1);
}

// ---------------------------------------------------------------------------------------------
// A crash

void UiManager::showGameOverUI(const std::string& crashType) {
    if (isPlayerCarCrashed || isPlayerReachedFinishLine) return;
    if (HelpManager* help = HelpManager::instance.get()) help->CancelInvokeSounds();
    isPlayerCarCrashed = true;
    show(carSteeringImg, false);
    if (GameManager* game = GameManager::instance.get()) game->isRaceStarted = false;
    if (PauseController* pause = PauseController::instance.get()) pause->pauseOpponentCar = true;
    if (engine::GameObject* cam = cameraTransform.get())
        engine().system<engine::Tweens>().moveAxisTo(
            *cam, engine::Axis::Z, cam->transform().position().z + kCrashCameraTravel,
            kCrashCameraSeconds);
    if (engine::Image* tip = crashTip.get()) {
        if (crashType == Strings::CRASH_BOUNDARIES) tip->setTexture(boundariesCrashTip);
        if (crashType == Strings::CRASH_REDCARS) tip->setTexture(redCarCrashTip);
    }
    if (crashType == Strings::CRASH_BOUNDARIES) setText(crashTipCaption, boundariesCrashTipText);
    if (crashType == Strings::CRASH_REDCARS) setText(crashTipCaption, redCarCrashTipText);
    show(userHelpUI, false);
    show(startUI, false);
    show(gameplayUI, false);
    show(levelCompleteUI, false);
    show(finishLine, false);
    startRoutine(crashScreen());
}

engine::Routine UiManager::crashScreen() {
    // The pictures come one after another at every crash, also at a second one of the load.
    show(crashedImg, false);
    show(crashMsg, false);
    show(crashTip, false);
    platform::Haptics::current().heavy();
    if (engine::GameObject* cam = cameraTransform.get(); cam && !playerSettings().reduceMotion)
        engine().system<engine::Tweens>().shakeRotation(*cam, kCrashShakeSeconds, kCrashShake);
    co_await engine::waitSeconds(kCrashScreenDelay);
    show(gameOverUI, true);
    if (const SoundManager* sound = SoundManager::instance.get())
        SoundManager::PlaySfx(sound->Fx_Fail);
    if (PauseController* pause = PauseController::instance.get()) pause->pauseRoad = true;
    show(gameStatusUI, true);
    co_await engine::waitSeconds(kCrashPictureDelay);
    show(crashedImg, true);
    co_await engine::waitSeconds(kCrashStepDelay);
    show(crashMsg, true);
    co_await engine::waitSeconds(kCrashStepDelay);
    show(crashTip, true);
    sendProgression(platform::ProgressionStatus::Fail, kFailEvent);
}

// A contact with a side of the road is a physics step of a race in which the car sits in the
// edge band, where its controller does not reset the boundary timer, while the player pushes
// toward that side (a drag that way, by finger or key, within the pad's hold-off). A car merely
// left resting against a side is not touching it. The step, not the frame, counts, so the time
// to a crash does not depend on the frame rate: 100 / 0.7 = 143 steps, about 4.8 s of game time
// of pushing, with the way-back hint from about 1.9 s. A brush lasts a few steps, and the timer
// is back at 100 as soon as the car is inside again.
void UiManager::onPhysicsStep() {
    if (!startRace || isPlayerCarCrashed || isPlayerReachedFinishLine) return;
    const PlayerController* player = playerController.get();
    const Touchpad* pad = Touchpad::instance.get();
    const engine::GameObject* car = player ? player->body() : nullptr;
    if (!car || !pad || player->startHelp) return;
    // Despite its name, prevXvalue is used as a time on the real clock. Once the hold-off after it
    // has passed, the push counts as ended, even if horizontalValue still holds a direction.
    if (engine().time().realtime > pad->prevXvalue + Touchpad::kDragHoldOff) return;
    const float x = car->transform().position().x;
    // The band starts a margin inside the limit. With a limit of 3 and a margin of 0.5, pushing
    // left counts from x = -2.5 outward. Each side has its own margin.
    const bool pushLeft =
        pad->horizontalValue < 0 && x <= -(player->xLimit - PlayerController::kLeftTimerMargin);
    const bool pushRight =
        pad->horizontalValue > 0 && x >= player->xLimit - PlayerController::kRightTimerMargin;
    // Each step of contact starts its own routine, so the timer falls once per step while the
    // earlier routines are still waiting to hide the red frame.
    if (pushLeft || pushRight) startRoutine(PlayerCarCollidedWithSideLane());
}

engine::Routine UiManager::PlayerCarCollidedWithSideLane() {
    show(redFrame, true);
    ShowUserHelp();
    PlayerController* player = playerController.get();
    if (!player) co_return;
    if (engine::Slider* timer = healthImg.get())
        timer->setValue(player->crashTimerAfterHittingBoundaries);
    player->crashTimerAfterHittingBoundaries -= kBoundaryTimerStep;
    const float left = player->crashTimerAfterHittingBoundaries;
    if (left <= 0) showGameOverUI(Strings::CRASH_BOUNDARIES);
    if (left > kHintTimerLow && left < kHintTimerHigh) {
        if (HelpManager* help = HelpManager::instance.get())
            startRoutine(help->StartHelp(player->directionFlag != 1 ? 1 : 0));
    } else {
        show(userHelpUI, false);
    }
    co_await engine::waitSeconds(kRedFrameSeconds);
    show(redFrame, false);
    if (CameraShake* camera = CameraShake::instance.get()) camera->ShakeCameraEffect();
}

// ---------------------------------------------------------------------------------------------
// The finish line

void UiManager::ShowLevelCompleteUI() {
    if (isPlayerCarCrashed || isPlayerReachedFinishLine) return;
    if (HelpManager* help = HelpManager::instance.get()) help->CancelInvokeSounds();
    isPlayerReachedFinishLine = true;
    GameManager* game = GameManager::instance.get();
    if (game) game->isPlayerReachedFinishLine = true;
    show(carSteeringImg, false);
    show(userHelpUI, false);
    if (game) game->isRaceStarted = false;
    show(startUI, false);
    show(gameplayUI, false);
    show(finishLine, false);
    if (engine::GameObject* particles = winParticles.get()) {
        if (engine::GameObject* cam = cameraTransform.get())
            particles->transform().setParent(&cam->transform(), true);
        particles->transform().localPosition = engine::Vec3(0.0f);
        particles->transform().localRotation = engine::Quat(1, 0, 0, 0);
        particles->setActive(true);
    }
    startRoutine(finishScreen());
}

engine::Routine UiManager::finishScreen() {
    setText(levlCompleteScore, std::to_string(totalScore()));
    platform::Haptics::current().success();
    if (PauseController* pause = PauseController::instance.get()) pause->pauseRoad = true;
    co_await engine::waitSeconds(kFinishScreenDelay);
    if (GameManager* game = GameManager::instance.get()) game->isPlayerReachedFinishLine = false;
    show(levelCompleteUI, true);
    show(gameStatusUI, true);
    if (PauseController* pause = PauseController::instance.get()) pause->pauseOpponentCar = true;
    if (const std::optional<int> amount = levelEndUnlockBonus()) {
        payUnlockBonus(*amount);
        setText(bonusText, std::to_string(bonus));
        show(bonusText, true);
        setText(_tempLvlComplete, plusPoints(bonus));  // reads as the sum it joins
        if (engine::Image* badge = levlCompletBonus.get()) {
            engine::GameObject& o = badge->gameObject();
            o.transform().localScale = engine::Vec3(kBadgeStartScale);
            o.setActive(true);
            engine()
                .system<engine::Tweens>()
                .scaleTo(o, engine::Vec3(1.0f), kBadgeSeconds)
                .ease(engine::Ease::InOutBack);
        }
        invoke("StampSound", kStampDelay);
    } else {
        ShowFinalScore();
    }
    engine().prefs().setInt(ScoreManager::kTotalScoreKey, totalScore());
    sendProgression(platform::ProgressionStatus::Complete, kCompleteEvent);
    co_await engine::waitSeconds(kFinishTail);
}

void UiManager::StampSound() {
    if (const SoundManager* sound = SoundManager::instance.get())
        SoundManager::PlaySfx(sound->Fx_Stamp);
    engine::Text* flying = _tempLvlComplete.get();
    const engine::Text* target = levlCompleteScore.get();
    // Without both labels there is no flight whose end could call ShowFinalScore, and that method
    // is what brings up the button to go on. So it is called directly.
    if (!flying || !target) {
        ShowFinalScore();
        return;
    }
    flying->gameObject().setActive(true);
    engine()
        .system<engine::Tweens>()
        .moveTo(flying->gameObject(), target->transform().localPosition, kStampFlightSeconds,
                engine::TweenSpace::Local)
        .ease(engine::Ease::InOutSine)
        .onComplete(*this, "ShowFinalScore");
}

void UiManager::ShowFinalScore() {
    show(_tempLvlComplete, false);
    setText(levlCompleteScore, std::to_string(totalScore()));
    if (engine::Text* label = levlCompleteScore.get()) ZoomIn(label->gameObject());
    show(levelCompleteButton, true);
}

// The completions hold the object itself: a tween of a destroyed object never completes, and a
// capture this small needs no allocation.
void UiManager::ZoomIn(engine::GameObject& rt) {
    // Grows the label and then hands it to ResetScale, which shrinks it back. Both work from the
    // bubble's scale noted at the start, not from the label's current one, so repeated zooms do
    // not add up, but every zoomed label ends at that scale.
    engine()
        .system<engine::Tweens>()
        .scaleTo(rt, actualScale * kZoomFactor, kZoomSeconds)
        .ease(engine::Ease::InBack)
        .realTime()
        .onComplete([this, &rt] { ResetScale(rt); });
}

void UiManager::ResetScale(engine::GameObject& rt) {
    engine()
        .system<engine::Tweens>()
        .scaleTo(rt, actualScale, kZoomSeconds)
        .ease(engine::Ease::OutBack)
        .realTime();
}

// ---------------------------------------------------------------------------------------------
// Leaving a run

void UiManager::gameOverRestart(int skiplevel) {
    if (PauseController* pause = PauseController::instance.get()) pause->UnPause();
    // The level is raised before the load, so the reloaded scene starts on the new one. Any other
    // value of skiplevel replays the same level.
    if (skiplevel == 1)
        if (UpgradeLevel* upgrade = UpgradeLevel::upgradeLevelInstance.get())
            upgrade->UpgradeToNextLevel(Strings::NEW_LEVEL);
    engine::SceneManager& scenes = engine().scenes();
    scenes.load(scenes.activeSceneIndex());
}

void UiManager::GoBackToMainScreen() {
    show(levelCompleteUI, false);
    show(gameOverUI, false);
    show(gameplayUI, false);
    show(gameStatusUI, false);
    show(startUI, true);
    ShowUserHelp();
    // Back on the start screen without a reload: the run's points count toward the next vehicle.
    setText(totalText_start, std::to_string(totalScore()));
    ShowBuyFace();
    if (PlayerController* player = playerController.get()) player->startHelp = true;
    if (PauseController* pause = PauseController::instance.get()) pause->UnPauseRoad();
    if (PlayerHitCounter* hits = PlayerHitCounter::playerHitCountInstance.get()) {
        hits->ResetHittingCounts();
        hits->totalHitCounts = 0;  // the next run's hits alone bring the finish
    }
    startAfreshOnTheStartScreen();
}

// The next start must begin a race like a fresh load's: the run's end, its miss and its streak
// of praise forgotten, the crash rule armed again, the camera back from the crash and the
// traffic parked behind it, so no car is left where the player's car waits.
void UiManager::startAfreshOnTheStartScreen() {
    isPlayerCarCrashed = false;
    isPlayerReachedFinishLine = false;
    startRace = false;
    opponentMiss = false;
    oppmissTime = 0;
    countHit = 0;
    show(carSteeringImg, true);
    // The next run is rated on its own streak, its picture shown from its first hit.
    if (EmojiManager* emoji = EmojiManager::emojiManagerInstance.get())
        emoji->currentEmojiNumber = 0;
    show(stats, false);
    if (const PlayerController* player = playerController.get())
        if (engine::GameObject* car = player->body())
            if (auto* triggers = car->getComponent<CarCollisionTriggers>()) triggers->crashFlag = 0;
    if (engine::GameObject* cam = cameraTransform.get()) {
        engine().system<engine::Tweens>().kill(*cam);
        cam->transform().localPosition = cameraRestPosition_;
        cam->transform().localRotation = cameraRestRotation_;
    }
    OnBackToMainScreen.raise();
}

void UiManager::skipLevelClicked() {
    engine::log("skipLevelClicked");
    KivoBridge::LaunchRewardVideoAd();
    // On the phone the method ends here, and onUpdate grants the reward once the status says so.
    if (KivoBridge::isMobilePlatform) return;
    // Off the phone there is no video to watch: the reward is granted on the next frame.
    engine::log("skipLevelClicked");
    KivoBridge::rewardVideoStatus = RewardVideoStatus::giveReward;
}

// ---------------------------------------------------------------------------------------------
// Settings and help

void UiManager::settingsButtonClicked() {
    engine::GameObject* panel = settingsPanel.get();
    if (!panel) return;
    panel->setActive(!panel->activeSelf());
    if (panel->activeSelf())
        for (const auto& face : settingsFaces) face();
}

void UiManager::hideSettingsPanel() {
    show(settingsPanel, false);
}

void UiManager::soundSwitchButtonClicked() {
    if (SoundManager* sound = SoundManager::instance.get()) {
        // The click is requested before the switch flips, so the old setting decides whether it is
        // played.
        sound->ButtonSound();
        sound->ToggleSound();
    }
    showSwitchFaces();
}

void UiManager::musicSwitchButtonClicked() {
    if (SoundManager* sound = SoundManager::instance.get()) {
        sound->ButtonSound();
        sound->ToggleMusic();
    }
    showSwitchFaces();
}

void UiManager::showSwitchFaces() {
    show(soundOnButton, !SoundManager::IsSoundOff());
    show(musicOnButton, !SoundManager::IsMusicOff());
}

void UiManager::helpButtonClicked() {
    if (SoundManager* sound = SoundManager::instance.get()) sound->ButtonSound();
    if (engine::GameObject* panel = howToPanel.get()) panel->setActive(!panel->activeSelf());
}

void UiManager::hideHowToPanel() {
    show(howToPanel, false);
}

void UiManager::ShowHelpClicked() {
    engine::Preferences& prefs = engine().prefs();
    prefs.setInt(kShowHelpKey, prefs.getInt(kShowHelpKey, 0) == 0 ? 1 : 0);
    helpStats = prefs.getInt(kShowHelpKey, 0);
    showHelpFace();
    // The switch sits on the start screen, where the steering help shows while it is on.
    if (const engine::GameObject* start = startUI.get(); start && start->activeSelf())
        ShowUserHelp();
}

void UiManager::ShowUserHelp() {
    show(userHelpUI, hintsOn());
}

void UiManager::showHelpFace() {
    if (engine::Image* face = showHelpImg.get())
        face->setTexture(helpStats == 0 ? helpOn : helpOff);
}

void UiManager::Btn_EnablePowers(const std::string& power) {
    if (PlayerPowers* powers = PlayerPowers::instance.get())
        startRoutine(powers->LaunchPower(power));
}

// ---------------------------------------------------------------------------------------------
// The roster

// Both unlock tests share the cadence: a level is an unlock level when it is a multiple of it.
bool UiManager::isCadenceLevel(int level) const {
    // The first test keeps a cadence of 0 from dividing by zero. The maximum matters for level 0,
    // which isOfferLevel asks about on level 1: 0 is a multiple of everything, but 1 is not. With
    // a cadence of 3, levels 3 and 6 pass.
    return unlockVehAtLevel > 0 && std::max(level, 1) % unlockVehAtLevel == 0;
}

bool UiManager::isUnlockLevel() const {
    return isCadenceLevel(shownLevel());
}

bool UiManager::isOfferLevel() const {
    // Looks at the level before the shown one: with a cadence of 3 the bonus falls at the end of
    // level 3 and the offer appears on level 4.
    return isCadenceLevel(shownLevel() - 1);
}

std::optional<int> UiManager::nextVehiclePrice() const {
    const PlayerController* player = playerController.get();
    const int roster = player ? static_cast<int>(player->plrVehiclePrefab.size()) : 0;
    const int next = SelectPlayerCar::playerCarNumber + 1;
    // The next number must lie in both the roster and the price table. With 5 vehicles and number
    // 4 selected, next is 5 and there is no price, which callers read as nothing left to buy. A
    // missing player counts as an empty roster and ends the same way.
    if (next < 1 || next >= roster || next >= static_cast<int>(vehicleValues.size()))
        return std::nullopt;
    return vehicleValues[next];
}

// With the next vehicle out of reach, enough to reach it and r more; else a small gift.
std::optional<int> UiManager::topUpBonus(int r) const {
    const int total = totalScore();
    // With a price of 1500, a total of 1200 and r = 5 the bonus is 305, which makes 1505. The
    // subtraction is done in a wider type, so an extreme total cannot overflow before the clamp.
    if (const std::optional<int> price = nextVehiclePrice(); price && total < *price)
        return clampToInt(static_cast<long long>(*price) - total + r);
    return r < kSmallBonusBelow ? kSmallBonus : kLargeBonus;
}

std::optional<int> UiManager::levelEndUnlockBonus() {
    // The draw comes before the test, so one number is used up whether or not a bonus follows.
    // rewardUnlockBonus does the same.
    const int r = engine().random().range(1, kBonusTopUpMax + 1);
    if (!isUnlockLevel()) return std::nullopt;
    return topUpBonus(r);
}

std::optional<int> UiManager::rewardUnlockBonus() {
    const int r = engine().random().range(1, kBonusTopUpMax + 1);
    // Unlike the bonus at the finish, the reward for a video pays nothing once the last vehicle is
    // reached.
    if (isLastVehicle() || !isUnlockLevel()) return std::nullopt;
    return topUpBonus(r);
}

// A bonus brings the next vehicle within reach at its price of that load; a later load's draw
// must not take it away again.
void UiManager::payUnlockBonus(int amount) {
    bonus = amount;
    if (ScoreManager* s = ScoreManager::instance.get())
        s->totalScore = saturatingAdd(s->totalScore, bonus);
    const std::optional<int> price = nextVehiclePrice();
    if (!price) return;
    engine::Preferences& prefs = engine().prefs();
    const engine::Preferences::Batch hold(prefs);
    prefs.setInt(kHeldPriceVehicleKey, SelectPlayerCar::playerCarNumber + 1);
    prefs.setInt(kHeldPriceKey, *price);
}

// Only a price the table can draw is held: a damaged store gives nothing away.
void UiManager::holdPaidForPrice() {
    const engine::Preferences& prefs = engine().prefs();
    const int vehicle = prefs.getInt(kHeldPriceVehicleKey, 0);
    const int price = prefs.getInt(kHeldPriceKey, 0);
    if (vehicle >= 2 && vehicle < kPriceCount && (price == kLowPrice || price == kHighPrice))
        vehicleValues[vehicle] = price;
}

void UiManager::ShowNextVehiclePreview() {
    const std::optional<int> price = nextVehiclePrice();
    if (!price) {
        show(upgradeVehicle, false);
        if (engine::Image* face = moreCommingSoon_img.get())
            face->setTexture(moreCommingSoon_sprite);
        return;
    }
    const std::size_t next = static_cast<std::size_t>(SelectPlayerCar::playerCarNumber + 1);
    // A sprite list shorter than the roster leaves the previous picture in place, while the price
    // below is still updated.
    if (engine::Image* preview = upgradeVehicle.get(); preview && next < _vehicleSprites.size())
        preview->setTexture(_vehicleSprites[next]);
    setText(vehilceValueText, std::to_string(*price));
}

void UiManager::ShowBuyFace() {
    engine::Image* face = moreCommingSoon_img.get();
    if (!face) return;
    const std::optional<int> price = nextVehiclePrice();
    if (!price)
        face->setTexture(moreCommingSoon_sprite);
    else
        face->setTexture(totalScore() < *price ? dontBuyTexture : buyTexture);
}

// ---------------------------------------------------------------------------------------------
// The score display

void UiManager::SetScore(int scr) {
    if (scr <= 0) return;
    auto free = std::find_if(_scoreTexts.begin(), _scoreTexts.end(),
                             [](const engine::Ref<engine::Text>& t) {
                                 const engine::Text* label = t.get();
                                 return label && !label->gameObject().activeSelf();
                             });
    if (free == _scoreTexts.end()) return;
    engine::Text& label = *free->get();
    countTempScore = scr;
    if (doubleScoreFlag) return;
    label.text = plusPoints(scr);
    label.gameObject().setActive(true);
    if (++countHit >= MAX_COUNT) {
        countHit = 0;
        popPerfect(1);
    }
    // To where the bubble rests: while it rises to the score a label would follow it there.
    engine::GameObject& flying = label.gameObject();
    engine()
        .system<engine::Tweens>()
        .moveTo(flying, tempTotalScoreLocalPos, kLabelFlightSeconds, engine::TweenSpace::Local)
        .ease(engine::Ease::InOutSine)
        .realTime()
        .onComplete([this, &flying] { DeActive(flying); });
}

void UiManager::DeActive(engine::GameObject& rt) {
    // The bubble shows the latest amount given to SetScore, which need not be the one this label
    // carried.
    if (!doubleScoreFlag && countTempScore > 0)
        if (engine::Text* bubble = tempTotalScore.get()) {
            bubble->text = plusPoints(countTempScore);
            bubble->gameObject().setActive(true);
            ZoomIn(bubble->gameObject());
        }
    // Hiding the label frees it for SetScore, and the reset position is where its next flight
    // begins.
    rt.setActive(false);
    rt.transform().localPosition = engine::Vec3(0.0f);
    // Starts the way to the total: SetScoreOnce picks a wait, SetScoreAfterDelay flies the bubble
    // to the score, and SetTotalScore writes the number.
    invoke("SetScoreOnce", kBubbleWait);
}

void UiManager::SetScoreOnce() {
    // The longer wait keeps the doubled amount readable before the bubble leaves.
    invoke("SetScoreAfterDelay", doubleScoreFlag ? kDoubleScoreBubbleWait : 0.0);
}

void UiManager::SetScoreAfterDelay() {
    engine::Text* bubble = tempTotalScore.get();
    const engine::Text* main = score.get();
    if (!bubble || !main) return;
    engine()
        .system<engine::Tweens>()
        .moveTo(bubble->gameObject(), bubbleStop(), kBubbleFlightSeconds, engine::TweenSpace::Local)
        .ease(engine::Ease::InOutBounce)
        .realTime()
        .onComplete(*this, "SetTotalScore");
}

// The bubble rises toward the score and stops just under it, where even the score's zoom pulse
// leaves its digits clear.
engine::Vec3 UiManager::bubbleStop() const {
    const engine::Text* main = score.get();
    const engine::Text* bubble = tempTotalScore.get();
    const engine::Vec3 at = main->transform().localPosition;
    const auto* mainRect = main->gameObject().getComponent<engine::RectTransform>();
    const auto* bubbleRect = bubble->gameObject().getComponent<engine::RectTransform>();
    if (!mainRect || !bubbleRect) return at;
    const float below = mainRect->sizeDelta.y * actualScale.y * kZoomFactor / 2 +
                        bubbleRect->sizeDelta.y * actualScale.y / 2;
    return {at.x, at.y - below, at.z};
}

void UiManager::SetTotalScore() {
    if (engine::Text* main = score.get()) {
        ZoomIn(main->gameObject());
        // The label changes only when the bubble arrives, though the live total may have risen
        // earlier.
        main->text = std::to_string(totalScore());
    }
    if (engine::Text* bubble = tempTotalScore.get()) {
        bubble->gameObject().setActive(false);
        bubble->transform().localPosition = tempTotalScoreLocalPos;
    }
    // With the amount back at 0, DoubleScore does nothing until new points come in.
    countTempScore = 0;
}

void UiManager::DoubleScore() {
    // There must be points on display to double. An amount of 50 reads "50X 2"; the method changes
    // only the display and the flag, not the total.
    if (countTempScore <= 0) return;
    for (const auto& label : _scoreTexts) show(label, false);
    doubleScoreFlag = true;
    if (engine::Text* bubble = tempTotalScore.get()) {
        bubble->text = std::to_string(countTempScore) + "X 2";
        bubble->gameObject().setActive(true);
    }
    invoke("ResetDoubleScore", kDoubleScoreSeconds);
}

void UiManager::ResetDoubleScore() {
    doubleScoreFlag = false;
    show(tempTotalScore, false);
    for (const auto& label : _scoreTexts) show(label, false);
}

void UiManager::popPerfect(int /*_score*/) {
    engine::Text* praise = perfectText.get();
    if (!praise) return;
    engine::Engine& e = engine();
    engine::GameObject& o = praise->gameObject();
    o.transform().localScale = kPraiseStartScale;
    o.setActive(true);
    e.system<engine::Tweens>()
        .scaleTo(o, engine::Vec3(1.0f), kPraiseGrowSeconds)
        .ease(engine::Ease::OutBack);
    if (!perfectStrings.empty())
        praise->text = perfectStrings[e.random().range(0, static_cast<int>(perfectStrings.size()))];
    if (engine::Outline* edge = outline.get(); edge && !perfectColors.empty())
        edge->effectColor =
            perfectColors[e.random().range(0, static_cast<int>(perfectColors.size()))];
    startRoutine(deactivatePerfectText(o, 0));
    if (CameraShake* camera = CameraShake::instance.get())
        startRoutine(camera->PerfectDriftBlast());
}

engine::Routine UiManager::deactivatePerfectText(engine::GameObject& nearOrPerfect,
                                                 int /*gotScore*/) {
    // The caller's reference may outlive the object across the waits below, so a checked reference
    // is taken before the first one and asked again after each.
    engine::Ref<engine::GameObject> label = &nearOrPerfect;
    co_await engine::waitSeconds(kPraiseShakeDelay);
    if (engine::GameObject* o = label.get())
        engine().system<engine::Tweens>().shakeRotation(*o, kPraiseShakeSeconds,
                                                        {0.0f, 0.0f, kPraiseShakeDegrees});
    co_await engine::waitSeconds(kPraiseHoldSeconds);
    if (engine::GameObject* o = label.get()) {
        o->setActive(false);
        // Ends tweens still running on the hidden label, so they cannot disturb the next praise.
        engine().system<engine::Tweens>().kill(*o);
    }
}

engine::Routine UiManager::showLargePopUp(LargePopUpMessages msg) {
    // A large message also sends the score bubble on its way, before the picture is even looked
    // up.
    SetScoreOnce();
    if (const SoundManager* sound = SoundManager::instance.get())
        SoundManager::PlaySfx(msg == LargePopUpMessages::perfectDrift ? sound->Fx_Perfect
                                                                      : sound->Fx_LargePop);
    engine::Image* popUp = largePopUpText.get();
    if (!popUp) co_return;
    auto match = std::find_if(largePopUpMessageTexutres.begin(), largePopUpMessageTexutres.end(),
                              [msg](const LargePopUpTextures& r) { return r.popUpMessage == msg; });
    // A message without an entry in the table keeps the previous picture.
    if (match != largePopUpMessageTexutres.end()) popUp->setTexture(match->popUpImage);
    // The object may be gone after the wait, so it is held by a reference that show can test.
    engine::Ref<engine::GameObject> o = &popUp->gameObject();
    engine().system<engine::Tweens>().punchScale(*o, kLargePopUpPunch, kPopUpPunchSeconds);
    o->setActive(true);
    co_await engine::waitSeconds(kLargePopUpSeconds);
    show(o, false);
}

engine::Routine UiManager::showSmallPopUp(SmallPopUpMessages msg) {
    if (const SoundManager* sound = SoundManager::instance.get())
        SoundManager::PlaySfx(sound->Fx_SmallPop);
    engine::Image* popUp = smallPopUpText.get();
    if (!popUp) co_return;
    auto match = std::find_if(smallPopUpMessageTexutres.begin(), smallPopUpMessageTexutres.end(),
                              [msg](const SmallPopUpTextures& r) { return r.popUpMessage == msg; });
    if (match != smallPopUpMessageTexutres.end()) popUp->setTexture(match->popUpImage);
    engine::Ref<engine::GameObject> o = &popUp->gameObject();
    // Works like the large message, but shakes the position sideways instead of the scale and
    // leaves the score bubble alone.
    engine().system<engine::Tweens>().punchPosition(*o, {kSmallPopUpPunchX, 0.0f, 0.0f},
                                                    kPopUpPunchSeconds);
    o->setActive(true);
    co_await engine::waitSeconds(kSmallPopUpSeconds);
    show(o, false);
}
