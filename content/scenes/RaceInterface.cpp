#include "content/scenes/RaceInterface.h"

#include <algorithm>
#include <string>

#include "content/audio/GameSounds.h"
#include "content/scenes/GameOptions.h"
#include "content/scenes/RosterPictures.h"
#include "content/scenes/UiKit.h"
#include "content/scenes/UiTextures.h"
#include "content/textures/DecalTextures.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Outline.h"
#include "engine/ui/UiSystem.h"
#include "flow/ChangeScene.h"
#include "flow/PlayerSettings.h"
#include "flow/RaceProgress.h"
#include "flow/RunSummary.h"
#include "flow/SelectPlayerCar.h"
#include "flow/UiManager.h"
#include "race/GameStatusManager.h"
#include "race/PlayerHitCounter.h"
#include "race/Strings.h"
#include "race/Touchpad.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec4;
using ui::Icon;

// The size of the label pool: this many "+1" texts exist at once, made up front.
constexpr int kScoreLabelCount = 6;
constexpr float kSwitchWidth = 240.0f;
constexpr float kSwitchHeight = 110.0f;
constexpr float kFrameThickness = 26.0f;
constexpr Vec4 kFrameRed{1.0f, 0.12f, 0.16f, 0.85f};
constexpr Vec4 kVeil{0.04f, 0.05f, 0.12f, 0.6f};
constexpr Vec4 kPraiseColors[] = {
    {1.0f, 0.35f, 0.55f, 1.0f}, {0.2f, 0.62f, 1.0f, 1.0f}, {0.25f, 0.84f, 0.42f, 1.0f},
    {0.65f, 0.4f, 1.0f, 1.0f},  {1.0f, 0.55f, 0.1f, 1.0f},
};
// The confetti over the finish: a burst in front of the camera.
constexpr float kConfettiRate = 90.0f;
// At 90 slips a second this gives about 144 slips. The last ones live up to 2.6 seconds more, so
// the whole burst is over after some 4.2 seconds.
constexpr float kConfettiSeconds = 1.6f;
constexpr float kConfettiDistance = 6.0f;

// A full-screen layout under the canvas, scaled to the screen once its children are in place.
GameObject& screenLayout(engine::Engine& e, const std::string& name, GameObject& canvas) {
    return ui::fill(e, name, canvas);
}

constexpr float kCardRadius = 56.0f;
const Vec2 kResultBoard{920, 1480};
// The crash tips under the picture of each cause.
constexpr const char* kBoundariesTip = "TIP: KEEP OFF THE EDGES OF THE ROAD";
constexpr const char* kRedCarsTip = "TIP: KEEP CLEAR OF THE CARS MARKED IN RED";
const Vec2 kBonusBadge{330, 110};  // on the level-complete card, right of the total
const Vec2 kResultCard{920, 1120};
constexpr float kResultCardY = 180.0f;
// The run's figures on the result card, its edge showing as much below them as beside them.
const Vec2 kStatsCardPosition{0, -115};
const Vec2 kStatsCard{860, 470};

// A rounded plate that carries other elements. The texture is made for the exact size, so the
// corners are not stretched, and the plate ignores the pointer, so it cannot take a press meant
// for something beneath it.
GameObject& card(engine::Engine& e, const std::string& name, GameObject& parent, Vec2 position,
                 Vec2 size, Vec4 color = ui::kCard) {
    GameObject& o = ui::element(e, name, parent, position, size);
    ui::image(o, color, ui::cardTexture(size, std::min(kCardRadius, size.y / 2))).raycastTarget =
        false;
    return o;
}

engine::Image& picture(engine::Engine& e, const std::string& name, GameObject& parent,
                       Vec2 position, Vec2 size, engine::Sprite sprite, Vec4 color = ui::kWhite) {
    GameObject& o = ui::element(e, name, parent, position, size);
    engine::Image& img = ui::image(o, color, std::move(sprite));
    img.raycastTarget = false;
    return img;
}

// An on/off switch: the "off" face takes the click, the "on" face lies over it while on.
GameObject& toggleSwitch(engine::Engine& e, const std::string& name, GameObject& row,
                         std::function<void()> click, GameObject*& onFace) {
    // At x 250 and 240 wide, the switch covers 130 to 370 in a row whose right edge is at 380.
    GameObject& track = ui::element(e, name, row, {250, 0}, {kSwitchWidth, kSwitchHeight});
    ui::image(track, ui::kWhite, ui::switchTexture(false));
    GameObject& on = ui::element(e, name + "On", track, {0, 0}, {kSwitchWidth, kSwitchHeight});
    ui::image(on, ui::kWhite, ui::switchTexture(true)).raycastTarget = false;
    // The button sits on the track and the "on" face ignores the pointer, so one listener gets the
    // press in both states. Nothing here flips the face: the caller receives it through onFace and
    // must see to that.
    track.addComponent<engine::Button>().onClick.addListener(std::move(click));
    onFace = &on;
    return track;
}

GameObject& settingsRow(engine::Engine& e, const std::string& name, GameObject& panel, float y,
                        Icon icon, const std::string& label) {
    GameObject& row = ui::element(e, name + "Row", panel, {0, y}, {760, 140});
    picture(e, name + "Icon", row, {-310, 0}, Vec2(96), ui::iconSprite(icon), ui::kSky);
    ui::text(e, name + "Label", row, {-60, 0}, {360, 100}, label, 64, ui::kInk, true,
             engine::TextAnchor::MiddleLeft, false);
    return row;
}

// The garage on the start screen: the next vehicle's picture and price beside the buy control,
// the offer's gold frame behind it, and the messages of a purchase. One holder keeps them
// together when the layout moves its groups apart.
const Vec2 kOfferFrame{940, 330};
constexpr float kOfferFrameY = 375.0f;
const Vec2 kGarageCard{900, 230};
constexpr float kGarageCardY = -30.0f;  // in the frame, under its headline
const Vec2 kVehiclePicture{300, 188};
constexpr float kVehiclePictureX = -250.0f;
constexpr float kBuyFaceDiameter = 180.0f;
constexpr float kBuyFaceX = 330.0f;
constexpr float kUpgradeNoteY = 100.0f;
constexpr float kNotEnoughY = -100.0f;  // over the card's lower edge, clear of START

// The player's car sweeps across the road in the middle of the screen, the tallest vehicle of
// the roster up to just above the centre: everything of the start screen but the steering help
// sits above it. START and SKIP, nearest to the car, have a layout of their own, so their lower
// edge keeps its share of the screen's half height on every screen, as the car does.
constexpr float kStartRowY = 120.0f;

void buildGarage(engine::Engine& e, GameObject& start, UiManager& flow) {
    GameObject& holder = ui::element(e, "Garage", start, {0, kOfferFrameY}, kOfferFrame);
    GameObject& offer = ui::element(e, "BuyVehicleBg", holder, {0, 0}, kOfferFrame);
    ui::image(offer, ui::kAccent, ui::cardTexture(kOfferFrame, kCardRadius)).raycastTarget = false;
    ui::text(e, "OfferText", offer, {0, 120}, {880, 80}, "NEW CAR UNLOCKED!", 58, ui::kInk, true,
             engine::TextAnchor::MiddleCenter, false);
    offer.setActive(false);
    flow.buyVehicleBg = &offer;

    GameObject& garage = card(e, "GarageCard", holder, {0, kGarageCardY}, kGarageCard);
    // Lies under the picture: it shows once the picture is hidden after the last vehicle.
    ui::text(e, "MoreCarsSoon", garage, {kVehiclePictureX, 30}, {kVehiclePicture.x, 60},
             "MORE CARS", 44, ui::kInk, true, engine::TextAnchor::MiddleCenter, false);
    ui::text(e, "ComingSoon", garage, {kVehiclePictureX, -30}, {kVehiclePicture.x, 60},
             "COMING SOON", 44, ui::kInk, true, engine::TextAnchor::MiddleCenter, false);
    engine::Image& next =
        picture(e, "UpgradeVehicle", garage, {kVehiclePictureX, 0}, kVehiclePicture, {});
    next.preserveAspect = true;
    GameObject& n = next.gameObject();
    ui::text(e, "NextCarCaption", n, {330, 45}, {320, 60}, "NEXT CAR", 44, ui::kSky, true,
             engine::TextAnchor::MiddleLeft, false);
    picture(e, "VehicleValueStar", n, {205, -30}, Vec2(64), ui::iconSprite(Icon::Star),
            ui::kAccent);
    flow.vehilceValueText = &ui::text(e, "VehicleValue", n, {370, -30}, {260, 90}, "0", 72,
                                      ui::kInk, true, engine::TextAnchor::MiddleLeft, false);
    flow.upgradeVehicle = &next;

    GameObject& buy = ui::element(e, "BuyButton", garage, {kBuyFaceX, 0}, Vec2(kBuyFaceDiameter));
    flow.moreCommingSoon_img = &ui::image(buy, ui::kWhite, buyFaceTexture(BuyFace::DontBuy));
    buy.addComponent<engine::Button>().onClick.addListener([] {
        if (SelectPlayerCar* roster = SelectPlayerCar::instance.get())
            roster->SelectPlayerCarBtn(Strings::SELECT_PLAYER_CAR_BTN_RIGHT);
    });
    flow.buyTexture = buyFaceTexture(BuyFace::Buy);
    flow.dontBuyTexture = buyFaceTexture(BuyFace::DontBuy);
    flow.moreCommingSoon_sprite = buyFaceTexture(BuyFace::ComingSoon);

    GameObject& note = card(e, "UpgradeText", garage, {0, kUpgradeNoteY}, {520, 90}, ui::kGo);
    ui::text(e, "UpgradeTextLabel", note, {0, 0}, {500, 80}, "NEW CAR!", 58);
    flow.upgradeText = &engine::RectTransform::require(note);
    GameObject& broke = card(e, "NotEnoughMoney", garage, {0, kNotEnoughY}, {560, 72}, ui::kDanger);
    ui::text(e, "NotEnoughMoneyText", broke, {0, 0}, {540, 64}, "NOT ENOUGH SCORE", 44);
    flow.notEnoughMoney = &broke;
}

void buildStartScreen(engine::Engine& e, GameObject& canvas, UiManager& flow) {
    GameObject& screen = ui::fill(e, "StartUI", canvas);
    GameObject& start = screenLayout(e, "StartLayout", screen);
    ui::text(e, "Title", start, {0, 870}, {700, 150}, "SKIDRA", 150, ui::kAccent);
    ui::text(e, "Tagline", start, {0, 752}, {1000, 70}, "ram your class and below, dodge the rest",
             46);
    // The level, the total and the average rating in one row, on one holder like the garage's.
    GameObject& totalRow = ui::element(e, "TotalRow", start, {0, 625}, {1000, 130});
    flow.levelnum = &ui::text(e, "LevelNum", totalRow, {-330, 0}, {340, 110}, "Level 1", 72);
    GameObject& total = card(e, "TotalScoreCard", totalRow, {110, 0}, {400, 110});
    picture(e, "TotalScoreStar", total, {-140, 0}, Vec2(80), ui::iconSprite(Icon::Star),
            ui::kAccent);
    flow.totalText_start = &ui::text(e, "TotalScoreStart", total, {40, 0}, {300, 100}, "0", 70,
                                     ui::kInk, true, engine::TextAnchor::MiddleCenter, false);
    flow.overallstats_1 = &picture(e, "OverallStats", totalRow, {410, 0}, Vec2(130), {});
    buildGarage(e, start, flow);
    engine::Button& settings =
        ui::iconButton(e, "SettingsButton", start, {-430, 870}, 130, Icon::Gear, ui::kSky);
    settings.onClick.addListener([&flow] { flow.settingsButtonClicked(); });
    engine::Button& help =
        ui::iconButton(e, "HelpButton", start, {430, 870}, 130, Icon::Question, ui::kSky);
    help.onClick.addListener([&flow] { flow.helpButtonClicked(); });
    ui::scaleToScreen(start);

    GameObject& actions = screenLayout(e, "StartActions", screen);
    // One holder, so that a wide screen does not pull the two apart.
    GameObject& row = ui::element(e, "StartRow", actions, {0, kStartRowY}, {1040, 130});
    engine::Button& go =
        ui::button(e, "StartButton", row, {-170, 0}, {520, 130}, "START", ui::kAccent);
    go.onClick.addListener([&flow] { flow.startButtonPressed(); });
    go.focusFirst = true;
    flow.startButton = &go.gameObject();
    engine::Button& skip =
        ui::button(e, "SkipLevelButton", row, {330, 0}, {340, 110}, "SKIP LEVEL", ui::kSky);
    skip.onClick.addListener([&flow] { flow.skipLevelClicked(); });
    ui::scaleToScreen(actions);
    flow.startUI = &screen;
}

// The settings card: the three switches of the start, then the player's other settings in
// smaller rows, all on one card that the layout fits to the screen.
const Vec2 kSettingsCard{900, 1840};
constexpr float kSettingsTitleY = 830.0f;
constexpr float kFirstSwitchY = 680.0f;
constexpr float kSwitchStep = 140.0f;
constexpr float kFirstRowY = 270.0f;
constexpr float kRowStep = 105.0f;
constexpr float kRowHeight = 100.0f;
constexpr int kRowFont = 46;
constexpr float kRowControlX = 250.0f;
const Vec2 kRowSwitch{200, 92};
const Vec2 kRowChoice{240, 88};
const Vec2 kRowSlider{240, 34};
constexpr float kSettingsDoneY = -820.0f;

}  // namespace

void applyPlayerSettings() {
    const PlayerSettings& p = playerSettings();
    gameOptions().steering =
        p.followSteering ? Touchpad::Steering::follow : Touchpad::Steering::pad;
    if (Touchpad* pad = Touchpad::instance.get()) pad->steering = gameOptions().steering;
    if (engine::Engine::hasCurrent())
        engine::Engine::current().system<engine::UiSystem>().textScale =
            static_cast<float>(p.interfaceScale) / PlayerSettings::kDefaultInterfaceScale;
}

namespace {

// The rows change playerSettings() and tell its store; each row's face follows its value
// whenever the panel opens.
struct SettingsRows {
    engine::Engine& e;
    GameObject& panel;
    UiManager& flow;
    float y = kFirstRowY;

    static void changed() {
        playerSettingsChanged();
        applyPlayerSettings();
    }
    GameObject& row(const std::string& name, const std::string& label) {
        GameObject& r = ui::element(e, name + "Row", panel, {0, y}, {800, kRowHeight});
        ui::text(e, name + "Label", r, {-130, 0}, {520, kRowHeight}, label, kRowFont, ui::kInk,
                 true, engine::TextAnchor::MiddleLeft, false);
        y -= kRowStep;
        return r;
    }
    void onOff(const std::string& name, const std::string& label, bool PlayerSettings::*field) {
        GameObject& track = ui::element(e, name, row(name, label), {kRowControlX, 0}, kRowSwitch);
        ui::image(track, ui::kWhite, ui::switchTexture(false));
        GameObject& on = ui::element(e, name + "On", track, {0, 0}, kRowSwitch);
        ui::image(on, ui::kWhite, ui::switchTexture(true)).raycastTarget = false;
        GameObject* face = &on;
        auto show = [face, field] { face->setActive(playerSettings().*field); };
        track.addComponent<engine::Button>().onClick.addListener([show, field] {
            playerSettings().*field = !(playerSettings().*field);
            changed();
            show();
        });
        flow.settingsFaces.push_back(show);
    }
    // A button that steps through the choices, showing the one in force.
    void choice(const std::string& name, const std::string& label,
                std::function<std::string()> shown, std::function<void()> next) {
        engine::Button& b =
            ui::button(e, name, row(name, label), {kRowControlX, 0}, kRowChoice, "", ui::kSky);
        engine::Text* caption = b.gameObject().getComponentInChildren<engine::Text>();
        if (caption) caption->fontSize = kRowFont;
        auto show = [caption, shown] {
            if (caption) caption->text = shown();
        };
        b.onClick.addListener([show, next] {
            next();
            changed();
            show();
        });
        flow.settingsFaces.push_back(show);
    }
    void slider(const std::string& name, const std::string& label, float min, float max, bool whole,
                std::function<float()> get, std::function<void(float)> set) {
        engine::Slider& s =
            ui::slider(e, name, row(name, label), {kRowControlX, 0}, kRowSlider, min, max, get());
        s.setWholeNumbers(whole);
        s.onValueChanged.addListener([set](float v) {
            set(v);
            changed();
        });
        engine::Slider* held = &s;
        flow.settingsFaces.push_back([held, get] { held->setValueWithoutNotify(get()); });
    }
};

std::string percent(int value) {
    return std::to_string(value) + "%";
}

std::string smoothingName(int samples) {
    return samples < 0 ? "AUTO" : samples == 0 ? "OFF" : std::to_string(samples) + "X";
}

void buildPlayerRows(engine::Engine& e, GameObject& panel, UiManager& flow) {
    SettingsRows rows{e, panel, flow};
    rows.onOff("FullscreenSwitch", "FULLSCREEN", &PlayerSettings::fullscreen);
    rows.onOff("VsyncSwitch", "VSYNC", &PlayerSettings::vsync);
    rows.choice(
        "SteeringChoice", "STEERING",
        [] { return std::string(playerSettings().followSteering ? "FOLLOW" : "PAD"); },
        [] { playerSettings().followSteering = !playerSettings().followSteering; });
    rows.choice(
        "SmoothingChoice", "SMOOTH EDGES",
        [] { return smoothingName(playerSettings().msaaSamples); },
        [] {
            const auto& choices = PlayerSettings::kMsaaChoices;
            const auto at =
                std::find(std::begin(choices), std::end(choices), playerSettings().msaaSamples);
            playerSettings().msaaSamples =
                at == std::end(choices) || at + 1 == std::end(choices) ? choices[0] : *(at + 1);
        });
    rows.slider(
        "MusicVolumeSlider", "MUSIC VOLUME", 0.0f, 1.0f, false,
        [] { return playerSettings().musicVolume; },
        [](float v) { playerSettings().musicVolume = v; });
    rows.slider(
        "EffectsVolumeSlider", "EFFECTS VOLUME", 0.0f, 1.0f, false,
        [] { return playerSettings().effectsVolume; },
        [](float v) { playerSettings().effectsVolume = v; });
    // In steps of ten percent, from the largest round to the smallest.
    rows.choice(
        "InterfaceScaleChoice", "TEXT SIZE",
        [] { return percent(playerSettings().interfaceScale); },
        [] {
            int& scale = playerSettings().interfaceScale;
            scale = scale >= PlayerSettings::kMaxInterfaceScale
                        ? PlayerSettings::kMinInterfaceScale
                        : scale + PlayerSettings::kInterfaceScaleStep;
        });
    rows.onOff("ReduceMotionSwitch", "REDUCE MOTION", &PlayerSettings::reduceMotion);
    rows.onOff("CarMarksSwitch", "ALWAYS SHOW MARKS", &PlayerSettings::alwaysShowCarMarks);
    rows.onOff("RumbleSwitch", "RUMBLE", &PlayerSettings::rumble);
}

// A modal screen's frame: a veil over everything that takes the pointer, a layout for the
// scaler (the caller adds it once the card is furnished) and a titled card on the layout. Its
// objects are named `veilName`, then `prefix` with "Layout", "Card" and "Title".
struct Modal {
    GameObject& veil;
    GameObject& layout;
    GameObject& card;
};
struct ModalCard {
    Vec2 position;
    Vec2 size;
    float titleY;
    float titleWidth;
    const char* title;
};
Modal modal(engine::Engine& e, GameObject& canvas, const std::string& veilName,
            const std::string& prefix, const ModalCard& c) {
    GameObject& veil = ui::fill(e, veilName, canvas);
    ui::image(veil, kVeil);
    GameObject& layout = ui::fill(e, prefix + "Layout", veil);
    GameObject& panel = card(e, prefix + "Card", layout, c.position, c.size);
    ui::text(e, prefix + "Title", panel, {0, c.titleY}, {c.titleWidth, 120}, c.title, 84, ui::kInk,
             true, engine::TextAnchor::MiddleCenter, false);
    return {veil, layout, panel};
}

void buildSettingsPanel(engine::Engine& e, GameObject& canvas, UiManager& flow) {
    const auto [veil, layout, panel] =
        modal(e, canvas, "SettingsPanel", "Settings",
              {{0, 0}, kSettingsCard, kSettingsTitleY, 800, "SETTINGS"});
    GameObject* soundOn = nullptr;
    GameObject* musicOn = nullptr;
    toggleSwitch(
        e, "SoundSwitch", settingsRow(e, "Sound", panel, kFirstSwitchY, Icon::Speaker, "SOUND"),
        [&flow] { flow.soundSwitchButtonClicked(); }, soundOn);
    toggleSwitch(
        e, "MusicSwitch",
        settingsRow(e, "Music", panel, kFirstSwitchY - kSwitchStep, Icon::Note, "MUSIC"),
        [&flow] { flow.musicSwitchButtonClicked(); }, musicOn);
    GameObject& hints =
        settingsRow(e, "Hints", panel, kFirstSwitchY - 2 * kSwitchStep, Icon::Hand, "HINTS");
    GameObject& helpSwitch =
        ui::element(e, "HelpSwitch", hints, {250, 0}, {kSwitchWidth, kSwitchHeight});
    flow.showHelpImg = &ui::image(helpSwitch, ui::kWhite);
    helpSwitch.addComponent<engine::Button>().onClick.addListener(
        [&flow] { flow.ShowHelpClicked(); });
    buildPlayerRows(e, panel, flow);
    engine::Button& close =
        ui::button(e, "CloseSettings", panel, {0, kSettingsDoneY}, {420, 130}, "DONE", ui::kAccent);
    close.onClick.addListener([&flow] { flow.hideSettingsPanel(); });
    close.focusFirst = close.backControl = true;
    // Back to the very start, as at launch; the progress stays.
    engine::Button& restart = ui::iconButton(e, "RestartGameButton", panel, {-360, kSettingsTitleY},
                                             110, Icon::Retry, ui::kSky);
    auto& changeScene = restart.gameObject().addComponent<ChangeScene>();
    restart.onClick.addListener([&changeScene] { changeScene.nextScene(); });
    ui::scaleToScreen(layout);
    flow.settingsPanel = &veil;
    flow.soundOnButton = soundOn;
    flow.musicOnButton = musicOn;
    flow.helpOn = ui::switchTexture(true);
    flow.helpOff = ui::switchTexture(false);
}

// How to play, over the start screen: what to ram, what to dodge, how to steer and to finish.
constexpr const char* kHowToLines[] = {
    "DRAG SIDEWAYS TO STEER",    "RAM CARS WITH A GREEN ARROW",  "DODGE CARS MARKED IN RED",
    "KEEP OFF THE ROAD'S EDGES", "HIT ENOUGH, REACH THE FINISH",
};
constexpr float kHowToLineStep = 105.0f;

void buildHowToPanel(engine::Engine& e, GameObject& canvas, UiManager& flow) {
    const auto [veil, layout, panel] =
        modal(e, canvas, "HowToPanel", "HowTo", {{0, 120}, {940, 980}, 390, 860, "HOW TO PLAY"});
    float y = 240.0f;
    for (const char* line : kHowToLines) {
        ui::text(e, "HowToLine", panel, {0, y}, {900, 90}, line, 44, ui::kInk, true,
                 engine::TextAnchor::MiddleCenter, false);
        y -= kHowToLineStep;
    }
    engine::Button& close =
        ui::button(e, "CloseHowTo", panel, {0, -380}, {420, 130}, "GOT IT", ui::kAccent);
    close.onClick.addListener([&flow] { flow.hideHowToPanel(); });
    close.focusFirst = close.backControl = true;
    ui::scaleToScreen(layout);
    flow.howToPanel = &veil;
}

// The top of the race: the score in the middle, the streak's emoji and count on its left, the
// way to the finish on its right. The "+" labels rest at the board's centre and fly up into the
// bubble; the bubble rises to just under the score, never over its digits.
constexpr float kScoreY = 720.0f;  // on the board
const Vec2 kScoreBox{440, 120};
constexpr float kBubbleY = 420.0f;
// The longest praise word, once it has shrunk to rest, ends short of the power controls.
constexpr int kPraiseFontSize = 80;
const Vec2 kBubbleBox{300, 96};
const Vec2 kLiveRating{-420, 820};
const Vec2 kStreakPosition{-400, 715};
const Vec2 kProgressPosition{420, 820};
const Vec2 kProgressCard{200, 150};
constexpr float kBoundaryTimerY = 620.0f;

void buildRaceProgress(engine::Engine& e, GameObject& race) {
    GameObject& holder =
        card(e, "RaceProgress", race, kProgressPosition, kProgressCard, ui::kShade);
    ui::text(e, "RaceProgressCaption", holder, {0, 45}, {190, 44}, "FINISH", 34, ui::kAccent);
    auto& progress = holder.addComponent<RaceProgress>();
    progress.count = &ui::text(e, "RaceProgressCount", holder, {0, -5}, {190, 64}, "0/0", 54);
    engine::Slider& bar = ui::slider(e, "RaceProgressBar", holder, {0, -50}, {160, 18}, 0, 1, 0);
    bar.gameObject().getComponent<engine::Image>()->raycastTarget = false;
    bar.handleRect->gameObject().setActive(false);
    progress.bar = &bar;
}

void buildGameplayInterface(engine::Engine& e, GameObject& canvas, UiManager& flow,
                            PlayerHitCounter& hits) {
    GameObject& race = screenLayout(e, "GameplayUI", canvas);
    // Made before the score board, so the points flying up to the total pass over the bar.
    GameObject& timer = ui::element(e, "BoundaryTimer", race, {0, kBoundaryTimerY}, {560, 60});
    ui::text(e, "BoundaryTimerHeart", timer, {-250, 0}, Vec2(70), "\u2764", 56, ui::kDanger);
    engine::Slider& health =
        ui::slider(e, "HealthImg", timer, {30, 0}, {460, 30}, 0.0f, 100.0f, 100.0f);
    // A gauge, not a control: the pointer goes through to the touch pad.
    health.gameObject().getComponent<engine::Image>()->raycastTarget = false;
    health.handleRect->gameObject().setActive(false);
    flow.healthImg = &health;

    GameObject& board = ui::element(e, "ScoreBoard", race, {0, 100}, {1000, 1640});
    card(e, "ScorePlate", board, {0, kScoreY}, {460, 150}, ui::kShade);
    flow.score = &ui::text(e, "Score", board, {0, kScoreY}, kScoreBox, "0", 110, ui::kWhite);
    flow.tempTotalScore =
        &ui::text(e, "TempTotalScore", board, {0, kBubbleY}, kBubbleBox, "+0", 84, ui::kAccent);
    flow.tempTotalScore->gameObject().setActive(false);
    for (int i = 0; i < kScoreLabelCount; ++i) {
        engine::Text& label = ui::text(e, "ScoreText" + std::to_string(i), board, {0, 0},
                                       {240, 100}, "+1", 76, ui::kAccent);
        label.gameObject().setActive(false);
        flow._scoreTexts.push_back(&label);
    }
    engine::Text& praise = ui::text(e, "PerfectText", board, {0, 250}, {1000, 150}, "PERFECT!",
                                    kPraiseFontSize, ui::kWhite);
    praise.gameObject().getComponent<engine::Outline>()->effectDistance = {5.0f, -5.0f};
    flow.perfectText = &praise;
    for (const Vec4& c : kPraiseColors) flow.perfectColors.push_back(c);

    hits.ui = &ui::text(e, "PlayerHitCount", race, kStreakPosition, {250, 60}, "Hits = 0", 42);
    buildRaceProgress(e, race);

    flow.stats = &picture(e, "LiveRating", race, kLiveRating, Vec2(140), {});

    flow.largePopUpText = &picture(e, "LargePopUp", race, {0, 100}, {360, 360},
                                   {ui::iconTexture(Icon::Star)}, ui::kAccent);
    flow.smallPopUpText = &picture(e, "SmallPopUp", race, {0, -120}, {200, 200},
                                   {ui::iconTexture(Icon::Burst)}, ui::kSky);
    flow.largePopUpMessageTexutres = {
        {LargePopUpMessages::perfectDrift, ui::iconTexture(Icon::Star)},
        {LargePopUpMessages::driftedTooLong, ui::iconTexture(Icon::Burst)},
        {LargePopUpMessages::driftedTooSoon, ui::iconTexture(Icon::Cross)},
        {LargePopUpMessages::outOfTime, ui::iconTexture(Icon::Retry)}};
    flow.smallPopUpMessageTexutres = {
        {SmallPopUpMessages::incompleteDrift, ui::iconTexture(Icon::Cross)},
        {SmallPopUpMessages::perfectEntry, ui::iconTexture(Icon::Check)},
        {SmallPopUpMessages::perfectExit, ui::iconTexture(Icon::Check)},
        {SmallPopUpMessages::driftMiss, ui::iconTexture(Icon::Burst)},
        {SmallPopUpMessages::flipBonus, ui::iconTexture(Icon::Star)}};
    ui::scaleToScreen(race);
    flow.gameplayUI = &race;
}

// The red frame hugs the real screen's edges, whatever its shape, so it is anchored, not scaled.
void buildRedFrame(engine::Engine& e, GameObject& canvas, UiManager& flow) {
    GameObject& frame = ui::fill(e, "RedFrame", canvas);
    // One side of the frame, described by anchors, pivot and size.
    struct Edge {
        const char* name;
        Vec2 anchorMin, anchorMax, pivot, size;
    };
    // Each bar is stretched between two corners, so its size is zero along the edge and 26 across
    // it. The pivot lies on the edge and makes the bar grow inwards: the top one, anchored at y 1
    // with pivot y 1, covers the full width and the uppermost 26 units.
    const Edge edges[] = {
        {"Top", {0, 1}, {1, 1}, {0.5f, 1}, {0, kFrameThickness}},
        {"Bottom", {0, 0}, {1, 0}, {0.5f, 0}, {0, kFrameThickness}},
        {"Left", {0, 0}, {0, 1}, {0, 0.5f}, {kFrameThickness, 0}},
        {"Right", {1, 0}, {1, 1}, {1, 0.5f}, {kFrameThickness, 0}},
    };
    for (const Edge& edge : edges) {
        GameObject& bar = e.createObject(std::string("RedFrame") + edge.name, &frame);
        auto& r = engine::RectTransform::require(bar);
        r.anchorMin = edge.anchorMin;
        r.anchorMax = edge.anchorMax;
        r.pivot = edge.pivot;
        r.sizeDelta = edge.size;
        // Comes after the anchors and the pivot, because the position is measured from them; zero
        // puts the bar flush with its edge.
        r.setAnchoredPosition({0, 0});
        // The bars lie along the screen's edges and must not swallow touches there.
        ui::image(bar, kFrameRed).raycastTarget = false;
    }
    flow.redFrame = &frame;
}

// A result screen: the transparent panel image the flow fades, with its card on a holder at the
// centre, which the layout scaler scales but never moves, so the card and the statistics panel
// over it stay together on every screen. Returns the holder; `card` is the card on it.
GameObject& resultScreen(engine::Engine& e, const std::string& name, GameObject& canvas,
                         engine::Image*& panel, GameObject*& resultCard) {
    GameObject& o = ui::fill(e, name, canvas);
    panel = &ui::image(o, ui::kWhite);
    // The panel covers the whole screen, so it must not catch the pointer itself.
    panel->raycastTarget = false;
    GameObject& holder = ui::element(e, name + "Board", o, {0, 0}, kResultBoard);
    resultCard = &card(e, name + "Card", holder, {0, kResultCardY}, kResultCard);
    return holder;
}

void buildCrashScreen(engine::Engine& e, GameObject& canvas, UiManager& flow) {
    engine::Image* panel = nullptr;
    GameObject* resultCard = nullptr;
    GameObject& board = resultScreen(e, "GameOverUI", canvas, panel, resultCard);
    GameObject& o = panel->gameObject();
    GameObject& crashed = card(e, "CrashedImg", board, {0, 620}, {760, 190}, ui::kDanger);
    picture(e, "CrashedBurst", crashed, {-280, 0}, Vec2(150), ui::iconSprite(Icon::Burst),
            ui::kAccent);
    ui::text(e, "CrashedText", crashed, {60, 0}, {600, 160}, "CRASHED!", 108);
    crashed.setActive(false);
    GameObject& message = ui::element(e, "CrashMsg", board, {0, 460}, {860, 100});
    ui::text(e, "CrashMsgText", message, {0, 0}, {860, 100}, "the run is over", 64, ui::kInk, true,
             engine::TextAnchor::MiddleCenter, false);
    message.setActive(false);
    engine::Image& tip = picture(e, "CrashTip", board, {0, 330}, Vec2(150),
                                 {ui::iconTexture(Icon::BigCar)}, ui::kDanger);
    flow.crashTipCaption =
        &ui::text(e, "CrashTipCaption", tip.gameObject(), {0, -135}, {860, 110}, kRedCarsTip, 46,
                  ui::kInk, true, engine::TextAnchor::MiddleCenter, false);
    tip.gameObject().setActive(false);
    engine::Button& retry =
        ui::button(e, "RetryButton", o, {0, -560}, {560, 160}, "RETRY", ui::kGo);
    retry.onClick.addListener([&flow] { flow.gameOverRestart(0); });
    retry.focusFirst = true;
    engine::Button& home = ui::button(e, "HomeButton", o, {0, -740}, {400, 120}, "HOME", ui::kSky);
    home.onClick.addListener([&flow] { flow.GoBackToMainScreen(); });
    home.backControl = true;
    ui::scaleToScreen(o);
    flow.gameOverUI = panel;
    flow.crashedImg = &crashed;
    flow.crashMsg = &message;
    flow.crashTip = &tip;
    flow.boundariesCrashTip = ui::iconTexture(Icon::RoadEdge);
    flow.redCarCrashTip = ui::iconTexture(Icon::BigCar);
    flow.boundariesCrashTipText = kBoundariesTip;
    flow.redCarCrashTipText = kRedCarsTip;
}

void buildLevelCompleteScreen(engine::Engine& e, GameObject& canvas, UiManager& flow) {
    engine::Image* panel = nullptr;
    // The score, the badge and the flying bonus live on the card, at the labels' rest scale,
    // because the flow scales them to absolute sizes.
    GameObject* resultCard = nullptr;
    resultScreen(e, "LevelCompleteUI", canvas, panel, resultCard);
    GameObject& board = *resultCard;
    GameObject& o = panel->gameObject();
    GameObject& title = card(e, "LevelCompleteTitle", board, {0, 440}, {820, 190}, ui::kGo);
    ui::text(e, "LevelCompleteText", title, {0, 0}, {800, 170}, "LEVEL COMPLETE!", 88);
    ui::text(e, "LevelScoreCaption", board, {0, 250}, {600, 80}, "TOTAL SCORE", 54, ui::kInk, true,
             engine::TextAnchor::MiddleCenter, false);
    // The bonus flies into the total from under it, never over its digits: made first, drawn
    // first.
    flow._tempLvlComplete =
        &ui::text(e, "TempLvlComplete", board, kBonusBadge, {240, 110}, "0", 88, ui::kGo);
    flow.levlCompleteScore =
        &ui::text(e, "LevelCompleteScore", board, {0, 120}, {480, 160}, "0", 140, ui::kAccent);
    // Beside the total, so that a level without a bonus leaves no gap where it would be.
    engine::Image& badge = picture(e, "BonusBadge", board, kBonusBadge, Vec2(190),
                                   ui::iconSprite(Icon::Star), ui::kAccent);
    ui::text(e, "BonusCaption", badge.gameObject(), {0, 0}, {170, 50}, "BONUS", 34, ui::kInk, true,
             engine::TextAnchor::MiddleCenter, false);
    flow.bonusText =
        &ui::text(e, "BonusText", badge.gameObject(), {0, -120}, {220, 70}, "0", 56, ui::kGo);
    flow.levlCompletBonus = &badge;
    engine::Button& next =
        ui::button(e, "ContinueButton", o, {0, -560}, {620, 170}, "CONTINUE", ui::kAccent);
    next.onClick.addListener([&flow] { flow.gameOverRestart(1); });
    next.focusFirst = true;
    ui::scaleToScreen(o);
    flow.levelCompleteUI = panel;
    flow.levelCompleteButton = &next.gameObject();
}

// Under the result card's own content on both screens: the run's figures, then its rating and
// the average.
void buildStatisticsPanel(engine::Engine& e, GameObject& canvas, UiManager& flow) {
    GameObject& layout = ui::fill(e, "GameStatusUI", canvas);
    // On a holder like the result cards' so that it keeps its place on them.
    GameObject& holder = ui::element(e, "GameStatusBoard", layout, {0, 0}, kResultBoard);
    GameObject& panel = card(e, "GameStatusCard", holder, kStatsCardPosition, kStatsCard, ui::kSky);
    auto figure = [&](const char* name, const char* caption, float x) {
        ui::text(e, std::string(name) + "Caption", panel, {x, 185}, {210, 50}, caption, 36);
        return &ui::text(e, name, panel, {x, 115}, {210, 80}, "0", 64);
    };
    // Built hidden: the statistics record a run each time the panel is shown, never at a load.
    layout.setActive(false);
    auto& summary = layout.addComponent<RunSummary>();
    summary.runScoreText = figure("RunScore", "SCORE", -315);
    summary.runHitsText = figure("RunHits", "HITS", -105);
    summary.bestText = figure("BestRunScore", "BEST", 105);
    summary.leftText = figure("HitsLeft", "LEFT", 315);
    auto column = [&](const char* name, const char* caption, float x) {
        ui::text(e, std::string(name) + "Caption", panel, {x, 25}, {360, 60}, caption, 40);
        return &picture(e, name, panel, {x, -110}, Vec2(170), {});
    };
    auto& ratings = layout.addComponent<GameStatusManager>();
    ratings.playerCurrentTexture = column("PlayerCurrentTexture", "THIS RUN", -190);
    ratings.gameStatusTexture = column("GameStatusTexture", "AVERAGE", 190);
    ui::scaleToScreen(layout);
    flow.gameStatusUI = &layout;
}

// The pause menu, over everything but the settings it opens; the race stands still behind it.
constexpr float kPauseFirstY = 250.0f;
constexpr float kPauseButtonStep = 170.0f;
const Vec2 kPauseButton{620, 140};

void buildPauseMenu(engine::Engine& e, GameObject& canvas, UiManager& flow) {
    const auto [veil, layout, panel] =
        modal(e, canvas, "PauseMenu", "Pause", {{0, 60}, {820, 1080}, 420, 760, "PAUSED"});
    float y = kPauseFirstY;
    auto entry = [&](const char* name, GameObject& parent, const char* label, Vec4 face,
                     std::function<void()> click) -> engine::Button& {
        engine::Button& b = ui::button(e, name, parent, {0, y}, kPauseButton, label, face);
        b.onClick.addListener(std::move(click));
        y -= kPauseButtonStep;
        return b;
    };
    engine::Button& resume =
        entry("ResumeButton", panel, "RESUME", ui::kAccent, [&flow] { flow.resumeFromPause(); });
    resume.focusFirst = resume.backControl = true;
    engine::Button& settings = entry("PauseSettingsButton", panel, "SETTINGS", ui::kSky,
                                     [&flow] { flow.settingsButtonClicked(); });
    engine::Button& restart = entry("RestartLevelButton", panel, "RESTART LEVEL", ui::kSky,
                                    [&flow] { flow.restartFromPause(); });
    engine::Button& leave = entry("QuitToStartButton", panel, "QUIT TO START", ui::kSky,
                                  [&flow] { flow.quitToStartFromPause(); });
    engine::Button& quit =
        entry("QuitGameButton", panel, "QUIT GAME", ui::kDanger, [&flow] { flow.quitGame(); });
    ui::scaleToScreen(layout);
    flow.pauseMenu = &veil;
    flow.pauseEntries = {{&resume.gameObject(), &settings.gameObject(), &restart.gameObject(),
                          &leave.gameObject(), &quit.gameObject()}};
    flow.pauseEntryTop = kPauseFirstY;
    flow.pauseEntryStep = kPauseButtonStep;
}

void buildWinParticles(engine::Engine& e, UiManager& flow) {
    // The outer object is what the flow gets and can place. The inner one keeps its fixed offset
    // from it, 1 up and 6 ahead, and its own turn.
    GameObject& confetti = e.createObject("WinParticles");
    GameObject& burst = e.createObject("Confetti", &confetti);
    burst.transform().localPosition = {0.0f, 1.0f, kConfettiDistance};
    // A quarter turn about x brings the forward axis to the vertical.
    burst.transform().setLocalEulerAngles({-90.0f, 0.0f, 0.0f});
    auto& ps = burst.addComponent<engine::ParticleSystem>();
    ps.duration = kConfettiSeconds;
    ps.looping = false;
    ps.emission.rateOverTime = kConfettiRate;
    ps.startLifetime = {1.6f, 2.6f};
    ps.startSpeed = {5.0f, 8.5f};
    ps.startSize = {0.18f, 0.32f};
    ps.startRotation = {0.0f, 360.0f};  // paper slips tumbling every way
    // Saturated from gold through red to pink: never a muddy mix.
    ps.startColor = engine::ColorRange({1.0f, 0.82f, 0.1f, 1.0f}, {1.0f, 0.2f, 0.62f, 1.0f});
    ps.gravityModifier = 0.35f;
    ps.shape.angle = 55.0f;
    // Well above the roughly 144 slips of one burst, so the limit does not cut it short. Raise it
    // if the rate or the duration grows.
    ps.maxParticles = 240;
    ps.setSharedMaterial(std::make_shared<engine::Material>(
        engine::ShaderKind::Transparent, Vec4(1.0f), confettiTexture(), "confetti"));
    flow.winParticles = &confetti;
}

}  // namespace

void buildRaceInterface(engine::Engine& e, GameObject& canvas, UiManager& flow,
                        PlayerHitCounter& hits) {
    buildGameplayInterface(e, canvas, flow, hits);
    buildRedFrame(e, canvas, flow);
    buildStartScreen(e, canvas, flow);
    buildCrashScreen(e, canvas, flow);
    buildLevelCompleteScreen(e, canvas, flow);
    buildStatisticsPanel(e, canvas, flow);
    buildPauseMenu(e, canvas, flow);
    buildSettingsPanel(e, canvas, flow);
    buildHowToPanel(e, canvas, flow);
    buildWinParticles(e, flow);
}

}  // namespace content
