#include "content/scenes/VideoPanel.h"

#include <cmath>
#include <string>
#include <utility>

#include "content/scenes/UiKit.h"
#include "content/scenes/UiTextures.h"
#include "engine/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "flow/LandscapeRawImage.h"
#include "flow/PortraitRawImage.h"
#include "flow/SoundManager.h"
#include "platform/SimulatedAdService.h"

namespace {

using engine::Vec2;
using engine::Vec4;

// Above the loading curtain too: the advert owns the screen while it plays.
constexpr int kVideoSortOrder = 200;
// Alpha 1, so nothing of the stopped game shows around the card.
constexpr Vec4 kBackdrop{0.02f, 0.02f, 0.04f, 1.0f};
constexpr Vec4 kSky{0.36f, 0.72f, 0.98f, 1.0f};
constexpr Vec4 kSun{1.0f, 0.9f, 0.35f, 1.0f};
constexpr Vec4 kHill{0.2f, 0.55f, 0.3f, 1.0f};
constexpr Vec4 kRoad{0.22f, 0.23f, 0.27f, 1.0f};
constexpr Vec4 kCarPaint{0.93f, 0.16f, 0.22f, 1.0f};
constexpr Vec4 kTrack{1.0f, 1.0f, 1.0f, 0.2f};
// Also the size of the holder around both cuts, so a change here moves what the layout fits to the
// screen.
constexpr Vec2 kPortraitAdvert{960.0f, 1000.0f};
// In landscape the layout's reference height fills the screen's, so a wide card fits.
constexpr Vec2 kLandscapeAdvert{1900.0f, 900.0f};
constexpr float kCarSeconds = 3.0f;  // one trip across and back
constexpr float kSunBob = 26.0f;
constexpr float kSunSeconds = 2.5f;  // up and down again
constexpr float kSloganPulse = 0.06f;

float wave(float seconds, float period) {
    return std::sin(seconds * engine::kTwoPi / period);
}

}  // namespace

// Wires the close control once, so closeButton has to be set before the component starts; without
// a Button there the video can only run its course.
void VideoPanel::onStart() {
    engine::Button* close = closeButton ? closeButton->getComponent<engine::Button>() : nullptr;
    if (!close) return;
    close->onClick.addListener([this] {
        // The service is looked up at the click, so a missing one makes the click do nothing.
        if (auto* ads = engine().findSystem<platform::SimulatedAdService>()) ads->closeVideo();
    });
}

void VideoPanel::onLateUpdate() {
    engine::Engine& e = engine();
    const auto* ads = e.findSystem<platform::SimulatedAdService>();
    const bool playing = ads && ads->showing();
    if (playing != shown_) {
        shown_ = playing;
        if (engine::GameObject* p = panel.get()) p->setActive(playing);
        // The game stands still behind the advert and goes on where it was.
        if (playing) heldTimeScale_ = e.time().timeScale;
        e.time().timeScale = playing ? 0.0f : heldTimeScale_;
        // The advert has its own sound: the music fades out under it, its loop running on, and
        // back after, where the music switch is on.
        if (SoundManager* sound = SoundManager::instance.get()) {
            sound->fadeOutSound = playing;
            sound->fadeInSound = !playing && !SoundManager::IsMusicOff();
        }
    }
    if (!playing) return;
    const float left = ads->secondsLeft();
    if (engine::Text* t = countdown.get())
        t->text = "Reward in " + std::to_string(static_cast<int>(std::ceil(left)));
    if (engine::Image* bar = progress.get()) bar->fillAmount = ads->playedShare();
    showCutForScreen();
    animate(ads->videoSeconds - left);
}

// Runs each frame of the video, so turning the phone swaps the cut at once. A square screen counts
// as portrait.
void VideoPanel::showCutForScreen() {
    const Vec2 screen = engine().system<engine::UiSystem>().screenSize();
    const bool landscape = screen.x > screen.y;
    for (Advert& a : adverts) {
        engine::GameObject* card = a.card.get();
        if (!card) continue;
        // The marker components alone tell the cuts apart; a card with neither stays hidden.
        const bool landscapeCut = card->getComponent<LandscapeRawImage>() != nullptr;
        const bool portraitCut = card->getComponent<PortraitRawImage>() != nullptr;
        card->setActive((landscapeCut && landscape) || (portraitCut && !landscape));
    }
}

// Places both cuts, the hidden one too, from the same absolute time, so a swap keeps the motion in
// step and no error builds up.
void VideoPanel::animate(float seconds) {
    for (Advert& a : adverts) {
        if (engine::RectTransform* s = a.sun.get())
            s->setAnchoredPosition(a.sunAt + Vec2{0.0f, kSunBob * wave(seconds, kSunSeconds)});
        // Swings about the card's centre: at 0.75 seconds the car is a full carTravel to the
        // right, at 2.25 as far to the left.
        if (engine::RectTransform* c = a.car.get())
            c->setAnchoredPosition({a.carTravel * wave(seconds, kCarSeconds), a.carY});
        if (engine::RectTransform* s = a.slogan.get())
            s->transform().localScale = engine::Vec3(1.0f + kSloganPulse * wave(seconds, 0.8f));
    }
}

namespace content {

namespace {

// A sunny road with a car driving to and fro under the slogan, laid out by the card's size.
VideoPanel::Advert buildAdvert(engine::Engine& e, engine::GameObject& holder, Vec2 size) {
    VideoPanel::Advert a;
    engine::GameObject& card = ui::element(e, "Advert", holder, {0, 0}, size);
    ui::image(card, kSky, ui::cardTexture(size, 60.0f));
    a.card = &card;
    a.sunAt = Vec2{-0.26f, 0.3f} * size;
    engine::GameObject& sun = ui::element(e, "AdvertSun", card, a.sunAt, {220, 220});
    ui::image(sun, kSun, ui::discSprite());
    a.sun = &engine::RectTransform::require(sun);
    for (const auto& [at, share] : {std::pair{Vec2{-0.23f, -0.25f}, Vec2{0.5f, 0.3f}},
                                    std::pair{Vec2{0.21f, -0.26f}, Vec2{0.56f, 0.36f}}})
        ui::image(ui::element(e, "AdvertHill", card, at * size, share * size), kHill,
                  ui::discSprite());
    const Vec2 road{size.x - 60.0f, 0.18f * size.y};
    ui::image(ui::element(e, "AdvertRoad", card, {0, -0.38f * size.y}, road), kRoad,
              ui::cardTexture(road, 40.0f));
    a.carY = -0.3f * size.y;
    a.carTravel = 0.34f * size.x;
    engine::GameObject& car = ui::element(e, "AdvertCar", card, {0, a.carY}, {300, 110});
    ui::image(car, kCarPaint, ui::pillSprite());
    for (const float x : {-90.0f, 90.0f})
        ui::image(ui::element(e, "AdvertWheel", car, {x, -55}, {80, 80}), ui::kInk,
                  ui::discSprite());
    a.car = &engine::RectTransform::require(car);
    a.slogan =
        &engine::RectTransform::require(ui::text(e, "AdvertSlogan", card, {0, 0.12f * size.y},
                                                 {900, 130}, "TURBO TYRES", 110, ui::kWhite)
                                            .gameObject());
    ui::text(e, "AdvertLine", card, {0, 0.03f * size.y}, {900, 70}, "grip like never before", 50,
             ui::kInk, false, engine::TextAnchor::MiddleCenter, false);
    return a;
}

}  // namespace

void buildVideoPanel(engine::Engine& e, engine::GameObject& parent) {
    engine::GameObject& canvas = ui::canvas(e, "VideoCanvas", kVideoSortOrder);
    canvas.transform().setParent(&parent.transform(), false);
    engine::GameObject& shown = ui::fill(e, "VideoPanel", canvas);
    // Covers the whole screen and takes every touch, so nothing reaches the game behind it.
    ui::image(shown, kBackdrop);
    engine::GameObject& layout = ui::fill(e, "VideoLayout", shown);
    ui::scaleToScreen(layout);

    auto& panel = canvas.addComponent<VideoPanel>();
    panel.panel = &shown;
    ui::text(e, "AdBadge", layout, {-330, 860}, {360, 90}, "Advertisement", 44, ui::kMuted);
    panel.countdown = &ui::text(e, "VideoCountdown", layout, {60, 860}, {420, 90}, "", 52);
    panel.closeButton = &ui::iconButton(e, "CloseVideoButton", layout, {440, 860}, 130,
                                        ui::Icon::Cross, ui::kDanger)
                             .gameObject();
    auto& close = *panel.closeButton->getComponent<engine::Button>();
    close.focusFirst = close.backControl = true;

    // The layout fits its children by their edges: the holder keeps the portrait card's, so the
    // wider landscape cut inside it does not push the top row off the screen.
    engine::GameObject& holder = ui::element(e, "AdvertHolder", layout, {0, 40}, kPortraitAdvert);
    panel.adverts.push_back(buildAdvert(e, holder, kPortraitAdvert));
    panel.adverts.back().card->addComponent<PortraitRawImage>();
    panel.adverts.push_back(buildAdvert(e, holder, kLandscapeAdvert));
    panel.adverts.back().card->addComponent<LandscapeRawImage>();

    engine::GameObject& track = ui::element(e, "VideoTrack", layout, {0, -700}, {900, 36});
    ui::image(track, kTrack, ui::pillSprite());
    engine::Image& bar =
        ui::image(ui::fill(e, "VideoProgress", track), ui::kAccent, ui::pillSprite());
    bar.type = engine::Image::Type::Filled;
    bar.fillAmount = 0.0f;
    panel.progress = &bar;
    shown.setActive(false);
}

}  // namespace content
