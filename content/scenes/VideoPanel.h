#pragma once
// The simulated advertising service's video as the player sees it: a full-screen panel over
// everything with a countdown, a small animated advert of our own and a close control
// ("CloseVideoButton") that ends the video early, without its reward. While the video plays
// the game behind it stands still (time scale 0), as on a phone, where the advert takes over
// the screen; the game goes on at its own time scale when the video closes. Without the
// simulated service (off the phone) the panel never shows.
#include <vector>

#include "engine/Engine.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine

class VideoPanel : public engine::Component {
public:
    engine::Ref<engine::GameObject> panel;  // shown while a video plays
    engine::Ref<engine::Text> countdown;
    engine::Ref<engine::Image> progress;  // a bar filled as the video plays
    engine::Ref<engine::GameObject> closeButton;
    // One cut of the advert and its moving parts.
    struct Advert {
        engine::Ref<engine::GameObject> card;
        engine::Ref<engine::RectTransform> sun;
        engine::Ref<engine::RectTransform> car;
        engine::Ref<engine::RectTransform> slogan;
        engine::Vec2 sunAt{0.0f};
        float carY = 0.0f;
        float carTravel = 0.0f;  // each way from the card's centre
    };
    std::vector<Advert> adverts;

protected:
    void onStart() override;
    void onLateUpdate() override;

private:
    void showCutForScreen();
    void animate(float seconds);

    bool shown_ = false;
    float heldTimeScale_ = 1.0f;
};

namespace content {

// The panel on a canvas of its own above every other, under `parent` (which survives loads).
void buildVideoPanel(engine::Engine& e, engine::GameObject& parent);

}  // namespace content
