#include "flow/RaceProgress.h"

#include <algorithm>
#include <string>

#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "race/FinishLine.h"

int RaceProgress::left() {
    return std::max(0, FinishLine::targetVehicle - FinishLine::countedTowardTarget());
}

void RaceProgress::onUpdate() {
    const int target = FinishLine::targetVehicle;
    const int counted = std::clamp(FinishLine::countedTowardTarget(), 0, std::max(target, 0));
    if (counted == shownCounted_ && target == shownTarget_) return;  // no text made per frame
    shownCounted_ = counted;
    shownTarget_ = target;
    if (engine::Text* t = count.get())
        t->text = std::to_string(counted) + "/" + std::to_string(target);
    if (engine::Slider* b = bar.get()) {
        b->setMaxValue(static_cast<float>(std::max(target, 1)));
        b->setValueWithoutNotify(static_cast<float>(counted));
    }
}
