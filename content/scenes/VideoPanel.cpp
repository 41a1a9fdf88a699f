#include "content/scenes/VideoPanel.h"

#include <cmath>
#include <string>
#include <utility>

#include "content/scenes/UiKit.h"
#include "content/scenes/UiTextures.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/SimulatedAdService.h"

namespace {

using engine::Vec2;
using engine::Vec4;

// Above the loading curtain too: the advert owns the screen while it plays.
constexpr int kVideoSortOrder = 200;
constexpr Vec4 kBackdrop{0.02f, 0.02f, 0.04f, 1.0f};
constexpr Vec4 kSky{0.36f, 0.72f, 0.98f, 1.0f};
constexpr Vec4 kSun{1.0f, 0.9f, 0.35f, 1.0f};
constexpr Vec4 kHill{0.2f, 0.55f, 0.3f, 1.0f};
constexpr Vec4 kRoad{0.22f, 0.23f, 0.27f, 1.0f};
constexpr Vec4 kCarPaint{0.93f, 0.16f, 0.22f, 1.0f};
constexpr Vec4 kTrack{1.0f, 1.0f, 1.0f, 0.2f};
constexpr Vec2 kAdvertSize{960.0f, 1000.0f};
constexpr Vec2 kRoadSize{900.0f, 180.0f};
constexpr float kCarY = -300.0f;
constexpr float kCarTravel = 330.0f;  // each way from the card's centre
constexpr float kCarSeconds = 3.0f;   // one trip across and back
constexpr float kSunBob = 26.0f;
constexpr float kSunSeconds = 2.5f;  // up and down again
constexpr float kSloganPulse = 0.06f;

float wave(float seconds, float period) {
    return std::sin(seconds * 6.2831853f / period);
}

}  // namespace

void VideoPanel::onStart() {
    engine::Button* close = closeButton ? closeButton->getComponent<engine::Button>() : nullptr;
    if (!close) return;
    close->onClick.addListener([this] {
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
    }
    if (!playing) return;
    const float left = ads->secondsLeft();
    if (engine::Text* t = countdown.get())
        t->text = "Reward in " + std::to_string(static_cast<int>(std::ceil(left)));
    if (engine::Image* bar = progress.get()) bar->fillAmount = ads->playedShare();
    animate(ads->videoSeconds - left);
}

void VideoPanel::animate(float seconds) {
    if (engine::RectTransform* s = sun.get())
        s->setAnchoredPosition({-250.0f, 300.0f + kSunBob * wave(seconds, kSunSeconds)});
    if (engine::RectTransform* c = car.get())
        c->setAnchoredPosition({kCarTravel * wave(seconds, kCarSeconds), kCarY});
    if (engine::RectTransform* s = slogan.get())
        s->transform().localScale = engine::Vec3(1.0f + kSloganPulse * wave(seconds, 0.8f));
}

namespace content {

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
                                        ui::iconTexture(ui::Icon::Cross), ui::kDanger)
                             .gameObject();

    engine::GameObject& advert = ui::element(e, "Advert", layout, {0, 40}, kAdvertSize);
    ui::image(advert, kSky, ui::cardTexture(kAdvertSize, 60.0f));
    engine::GameObject& sun = ui::element(e, "AdvertSun", advert, {-250, 300}, {220, 220});
    ui::image(sun, kSun, ui::discTexture());
    panel.sun = &engine::RectTransform::require(sun);
    for (const auto& [at, size] :
         {std::pair{Vec2{-220, -250}, Vec2{480, 300}}, std::pair{Vec2{200, -260}, Vec2{540, 360}}})
        ui::image(ui::element(e, "AdvertHill", advert, at, size), kHill, ui::discTexture());
    ui::image(ui::element(e, "AdvertRoad", advert, {0, -380}, kRoadSize), kRoad,
              ui::cardTexture(kRoadSize, 40.0f));
    engine::GameObject& car = ui::element(e, "AdvertCar", advert, {0, kCarY}, {300, 110});
    ui::image(car, kCarPaint, ui::pillTexture());
    for (const float x : {-90.0f, 90.0f})
        ui::image(ui::element(e, "AdvertWheel", car, {x, -55}, {80, 80}), ui::kInk,
                  ui::discTexture());
    panel.car = &engine::RectTransform::require(car);
    panel.slogan = &engine::RectTransform::require(
        ui::text(e, "AdvertSlogan", advert, {0, 120}, {900, 130}, "TURBO TYRES", 110, ui::kWhite)
            .gameObject());
    ui::text(e, "AdvertLine", advert, {0, 30}, {900, 70}, "grip like never before", 50, ui::kInk,
             false, engine::TextAnchor::MiddleCenter, false);

    engine::GameObject& track = ui::element(e, "VideoTrack", layout, {0, -700}, {900, 36});
    ui::image(track, kTrack, ui::pillTexture());
    engine::Image& bar =
        ui::image(ui::fill(e, "VideoProgress", track), ui::kAccent, ui::pillTexture());
    bar.type = engine::Image::Type::Filled;
    bar.fillAmount = 0.0f;
    panel.progress = &bar;
    shown.setActive(false);
}

}  // namespace content
