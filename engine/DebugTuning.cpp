#include "engine/DebugTuning.h"

#include <algorithm>

#include "engine/Component.h"

namespace engine {

void DebugTuning::offer(const Component& owner, std::string name, float& value, float min,
                        float max) {
    // A new component can get the address of a freed one, so an expired field never matches and
    // the offer adds its own.
    for (Field& f : fields_)
        if (f.owner == &owner && f.name == name && !f.alive.expired()) {
            f.value = &value;
            // A range given backwards, such as 5 to 1, is stored as 1 to 5.
            f.min = std::min(min, max);
            f.max = std::max(min, max);
            return;
        }
    fields_.push_back({std::move(name), &value, std::min(min, max), std::max(min, max), &owner,
                       owner.lifeToken().watch()});
}

void DebugTuning::withdraw(const Component& owner) {
    std::erase_if(fields_, [&](const Field& f) { return f.owner == &owner; });
}

const std::vector<DebugTuning::Field>& DebugTuning::fields() {
    endOfFrame();  // a component may be freed between frames (a scene's teardown)
    return fields_;
}

void DebugTuning::endOfFrame() {
    std::erase_if(fields_, [](const Field& f) { return f.alive.expired(); });
}

}  // namespace engine
