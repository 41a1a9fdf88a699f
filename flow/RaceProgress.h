#pragma once
#include "engine/Engine.h"

namespace engine {
class Text;
class Slider;
}  // namespace engine

// The race's way to the finish line: how much of the level's target is met, as a count and a
// bar, updated every frame while the race interface is shown.
class RaceProgress : public engine::Component {
public:
    engine::Ref<engine::Text> count;  // "12/20"
    engine::Ref<engine::Slider> bar;

    // What is still to go: 0 once the finish line is on its way.
    static int left();

protected:
    void onUpdate() override;

private:
    int shownCounted_ = -1;
    int shownTarget_ = -1;
};
