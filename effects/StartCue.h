#pragma once
#include "engine/Engine.h"
#include "engine/Event.h"

// The cue of a race start: when the start control is pressed, a word pops up over the road and
// fades away within the second the race flow waits before its interface appears, so the start
// reads as a moment instead of a cut. Game time: a pause holds it.
class StartCue : public engine::Component {
public:
    static constexpr float kPopSeconds = 0.3f;
    static constexpr float kHoldSeconds = 0.2f;
    static constexpr float kFadeSeconds = 0.4f;  // the word is gone 0.9 s after the press
    static constexpr float kPopFrom = 0.3f;      // of its size

    engine::Ref<engine::GameObject> word;  // hidden until a start; a child of this object

protected:
    void onStart() override;
    void onDestroy() override;

private:
    void pop();

    engine::Event::Id startListener_ = -1;
};
