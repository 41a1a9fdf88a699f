#pragma once
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Event.h"
#include "engine/Texture.h"
#include "flow/PopUpTextures.h"
#include "platform/Analytics.h"

class PlayerController;
namespace engine {
class Image;
class Outline;
class RectTransform;
class Slider;
class Text;
}  // namespace engine

// The race flow: one run from the start screen to a crash or the finish line and the reload of
// the gameplay scene, with the result screens, the settings and help switches, the skip-level
// reward and the progression events; and the in-race score feedback: "+" labels that fly into
// the score, praise every third hit in a row, the double-score display and message pop-ups.
class UiManager : public engine::Component {
public:
    using Picture = std::shared_ptr<const engine::Texture>;

    static constexpr float kRaceXLimit = 4.0f;
    static constexpr double kRaceStartDelay = 1.0;
    static constexpr float kMissSeconds =
        2.0f;  // a hit is lost each time the miss timer reaches it
    // The crash sequence: screen at 1 s, crashed picture 0.5 s later, message and tip 0.4 s apart.
    static constexpr double kCrashScreenDelay = 1.0;
    static constexpr double kCrashPictureDelay = 0.5;
    static constexpr double kCrashStepDelay = 0.4;
    static constexpr float kCrashCameraTravel = 20.0f;
    static constexpr float kCrashCameraSeconds = 5.0f;
    static inline const engine::Vec3 kCrashShake{1.0f, 0.5f, 1.0f};
    static constexpr float kCrashShakeSeconds = 0.75f;
    // The finish: the level-complete screen at 1.3 s, the stamp 1 s after the bonus badge.
    static constexpr double kFinishScreenDelay = 1.3;
    static constexpr double kStampDelay = 1.0;
    static constexpr double kFinishTail = 1.0;
    static constexpr float kBadgeStartScale = 4.0f;
    static constexpr float kBadgeSeconds = 1.0f;
    static constexpr float kStampFlightSeconds = 1.0f;
    // The boundary contact: each contact lowers the timer that a crash waits for.
    static constexpr float kBoundaryTimerStep = 0.7f;
    static constexpr float kHintTimerHigh = 60.0f;
    static constexpr float kHintTimerLow = 5.0f;
    static constexpr double kRedFrameSeconds = 0.05;
    // The zoom pulse of a score label.
    static constexpr float kZoomFactor = 1.5f;
    static constexpr float kZoomSeconds = 0.1f;
    // The flying labels.
    static constexpr float kLabelFlightSeconds = 0.75f;
    static constexpr double kBubbleWait = 0.5;
    static constexpr double kDoubleScoreBubbleWait = 2.0;
    static constexpr float kBubbleFlightSeconds = 0.85f;
    static constexpr double kDoubleScoreSeconds = 6.0;
    // Praise.
    static constexpr int kPraiseStreak = 3;
    static inline const engine::Vec3 kPraiseStartScale{2.0f, 2.0f, 1.0f};
    static constexpr float kPraiseGrowSeconds = 0.6f;
    static constexpr double kPraiseShakeDelay = 0.25;
    static constexpr float kPraiseShakeSeconds = 0.25f;
    static constexpr float kPraiseShakeDegrees = 10.0f;
    static constexpr double kPraiseHoldSeconds = 1.5;
    // Pop-ups.
    static inline const engine::Vec3 kLargePopUpPunch{3.0f, 3.0f, 3.0f};
    static constexpr float kPopUpPunchSeconds = 1.0f;
    static constexpr double kLargePopUpSeconds = 2.5;
    static constexpr float kSmallPopUpPunchX = 300.0f;
    static constexpr double kSmallPopUpSeconds = 1.25;
    // The roster's price table and unlock bonus.
    static constexpr int kPriceCount = 20;
    static constexpr int kSecondVehiclePrice = 750;
    static constexpr int kLowPrice = 700;
    static constexpr int kHighPrice = 710;
    static constexpr int kBonusTopUpMax = 9;
    static constexpr int kSmallBonus = 5;
    static constexpr int kLargeBonus = 10;
    static constexpr int kSmallBonusBelow = 5;
    static constexpr int kUnlockVehAtLevel = 3;  // every third level pays for the next vehicle

    static constexpr const char* kShowHelpKey = "showHelpImg";
    // The next vehicle's price once an unlock bonus was paid against it, held until it is bought.
    static constexpr const char* kHeldPriceVehicleKey = "heldPriceVehicle";
    static constexpr const char* kHeldPriceKey = "heldPrice";
    static constexpr const char* kStartEvent = "Start_Level_";
    static constexpr const char* kCompleteEvent = "Completed_Level_";
    static constexpr const char* kFailEvent = "Failed_Level_";

    static inline engine::Ref<UiManager> instance;
    static inline engine::Event OnStartClicked;
    // Raised when the flow returns to the start screen without a reload: the traffic parks.
    static inline engine::Event OnBackToMainScreen;
    static inline bool opponentMiss = false;
    static inline float oppmissTime = 0;

    // ---- the race flow ----
    engine::Ref<PlayerController> playerController;
    engine::Ref<engine::GameObject> cameraTransform;
    engine::Ref<engine::GameObject> startUI;
    engine::Ref<engine::GameObject> startButton;  // the start control, on the start screen
    engine::Ref<engine::GameObject> gameplayUI;
    engine::Ref<engine::Image> levelCompleteUI;
    engine::Ref<engine::Image> gameOverUI;
    engine::Ref<engine::GameObject> gameStatusUI;
    engine::Ref<engine::GameObject> finishLine;
    engine::Ref<engine::GameObject> crashedImg;
    engine::Ref<engine::GameObject> crashMsg;
    engine::Ref<engine::Image> crashTip;
    Picture boundariesCrashTip;
    Picture redCarCrashTip;
    // The tip's caption follows its picture.
    engine::Ref<engine::Text> crashTipCaption;
    std::string boundariesCrashTipText;
    std::string redCarCrashTipText;
    engine::Ref<engine::GameObject> settingsPanel;
    engine::Ref<engine::GameObject> soundOnButton;
    engine::Ref<engine::GameObject> musicOnButton;
    engine::Ref<engine::GameObject> redFrame;
    engine::Ref<engine::Slider> healthImg;
    engine::Ref<engine::GameObject> userHelpUI;
    engine::Ref<engine::GameObject> howToPanel;  // how to play, opened by the help control
    engine::Ref<engine::GameObject> carSteeringImg;
    bool isPlayerCarCrashed = false;
    bool isPlayerReachedFinishLine = false;
    bool startRace = false;
    engine::Ref<engine::GameObject> winParticles;
    engine::Ref<engine::Text> levelnum;
    engine::Ref<engine::Image> overallstats_1;
    engine::Ref<engine::Image> stats;
    engine::Ref<engine::Text> bonusText;
    engine::Ref<engine::Text> levlCompleteScore;
    engine::Ref<engine::Image> levlCompletBonus;
    int bonus = 0;
    engine::Ref<engine::Text> _tempLvlComplete;
    engine::Ref<engine::GameObject> levelCompleteButton;
    engine::Vec3 actualScale{1.0f};
    engine::Ref<engine::Image> showHelpImg;
    Picture helpOn;
    Picture helpOff;
    int helpStats = 0;

    // Each shows a settings row's value; all run whenever the settings panel opens.
    std::vector<std::function<void()>> settingsFaces;

    // ---- the pause menu ----
    engine::Ref<engine::GameObject> pauseMenu;
    // Resume, settings, restart the level, quit to the start screen, quit the game; those shown
    // stack from the top without gaps.
    enum PauseEntry { kResume, kPauseSettings, kRestartLevel, kQuitToStart, kQuitGame };
    std::array<engine::Ref<engine::GameObject>, 5> pauseEntries;
    float pauseEntryTop = 0.0f;
    float pauseEntryStep = 0.0f;
    // A restart from the pause menu starts the reloaded level's race at once.
    static inline bool startAfterLoad = false;

    // ---- the score display ----
    engine::Ref<engine::Image> largePopUpText;
    engine::Ref<engine::Image> smallPopUpText;
    engine::Ref<engine::Text> score;
    std::vector<LargePopUpTextures> largePopUpMessageTexutres;
    std::vector<SmallPopUpTextures> smallPopUpMessageTexutres;
    std::vector<engine::Ref<engine::Text>> _scoreTexts;
    engine::Ref<engine::Text> tempTotalScore;
    int countTempScore = 0;
    engine::Vec3 tempTotalScoreLocalPos{0.0f};
    bool doubleScoreFlag = false;
    engine::Ref<engine::Text> perfectText;
    std::vector<std::string> perfectStrings{
        "BRAVO!",       "EXCELLENT!", "GREAT!",       "GOOD!",     "MAGNIFICENT!",
        "OUTSTANDING!", "SKILLFUL!",  "STERLING!",    "SUPERB!",   "INCOMPARABLE!",
        "FIRST-CLASS!", "TOP-NOTCH!", "WORLD-CLASS!", "STRIKING!", "SUPREME!",
        "PRICELESS!",   "PERFECT!",   "FOOLPROOF!",   "SPLENDID!"};
    engine::Ref<engine::Outline> outline;
    int countHit = 0;
    int MAX_COUNT = kPraiseStreak;
    std::vector<engine::Vec4> perfectColors;

    // ---- the roster's fields ----
    engine::Ref<engine::Image> upgradeVehicle;       // the next vehicle on the start screen
    std::vector<Picture> _vehicleSprites;            // by vehicle number
    Picture moreCommingSoon_sprite;                  // the buy face once the last vehicle is owned
    engine::Ref<engine::Image> moreCommingSoon_img;  // the buy control's face
    Picture buyTexture;
    Picture dontBuyTexture;
    std::vector<int> vehicleValues;  // the price table, drawn anew with every load
    engine::Ref<engine::Text> vehilceValueText;
    engine::Ref<engine::Text> totalText_start;
    engine::Ref<engine::GameObject> buyVehicleBg;  // the upgrade offer
    int unlockVehAtLevel = kUnlockVehAtLevel;      // 0: no level unlocks anything
    engine::Ref<engine::GameObject> notEnoughMoney;
    engine::Ref<engine::RectTransform> upgradeText;  // the note after a purchase
    engine::Vec3 upgradeTextPos{0.0f};

    // ---- controls ----
    void startButtonPressed();
    void gameOverRestart(int skiplevel);
    void GoBackToMainScreen();
    void skipLevelClicked();
    void settingsButtonClicked();
    void hideSettingsPanel();
    void soundSwitchButtonClicked();
    void musicSwitchButtonClicked();
    void helpButtonClicked();
    void hideHowToPanel();
    void ShowHelpClicked();
    // The pause menu: the race stands still (no game time passes) while it is open.
    bool pauseMenuOpen() const;
    void openPauseMenu();
    void resumeFromPause();
    void restartFromPause();
    void quitToStartFromPause();
    void quitGame();
    // The steering help, when it is asked for and the help switch is on.
    bool hintsOn() const { return helpStats == 0; }
    void ShowUserHelp();
    // The power controls: runs the named power as a routine of this component.
    void Btn_EnablePowers(const std::string& power);

    // ---- the ends of a run and the boundary contact ----
    void showGameOverUI(const std::string& crashType);
    void ShowLevelCompleteUI();
    engine::Routine PlayerCarCollidedWithSideLane();

    // ---- the score display ----
    void SetScore(int scr);
    void popPerfect(int _score);
    void DoubleScore();
    engine::Routine showLargePopUp(LargePopUpMessages msg);
    engine::Routine showSmallPopUp(SmallPopUpMessages msg);
    void ZoomIn(engine::GameObject& rt);

    // ---- the roster ----
    // The price of the vehicle after the selected one; none when the last one is selected.
    std::optional<int> nextVehiclePrice() const;
    bool isLastVehicle() const { return !nextVehiclePrice(); }
    // The bonuses a level end and a granted video pay toward the next vehicle: an amount or none.
    std::optional<int> levelEndUnlockBonus();
    std::optional<int> rewardUnlockBonus();
    // The level just finished pays the bonus; the level about to start offers the upgrade.
    bool isUnlockLevel() const;
    bool isOfferLevel() const;
    // The next vehicle's picture and price, or the coming-soon face after the last one.
    void ShowNextVehiclePreview();
    // The buy control's face for the selection and the live total.
    void ShowBuyFace();

protected:
    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void onPhysicsStep() override;

private:
    engine::Routine raceStart();
    engine::Routine crashScreen();
    engine::Routine finishScreen();
    engine::Routine deactivatePerfectText(engine::GameObject& nearOrPerfect, int gotScore);
    void StampSound();
    void ShowFinalScore();
    void ResetScale(engine::GameObject& rt);
    void DeActive(engine::GameObject& rt);
    void SetScoreOnce();
    void SetScoreAfterDelay();
    engine::Vec3 bubbleStop() const;
    void SetTotalScore();
    void ResetDoubleScore();
    void updateMissTimer();
    void readPauseActions();
    bool racing() const;
    void takeVideoReward();
    void showSwitchFaces();
    void showHelpFace();
    void showAverageRating();
    void sendProgression(platform::ProgressionStatus status, const char* prefix) const;
    int shownLevel() const;
    std::optional<int> topUpBonus(int r) const;
    bool isCadenceLevel(int level) const;
    // Adds an unlock bonus to the total and holds the next vehicle's price it was paid against.
    void payUnlockBonus(int amount);
    void holdPaidForPrice();
    void startAfreshOnTheStartScreen();

    float heldTimeScale_ = 1.0f;  // the game's time scale while the pause menu holds it at 0
    engine::Vec3 cameraRestPosition_{0.0f};  // the camera's pose as the scene set it
    engine::Quat cameraRestRotation_{1, 0, 0, 0};
};
