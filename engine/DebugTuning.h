#pragma once
// Float fields that game components offer for live tuning. The window build's debug panel shows
// each as a slider; headless runs keep the list and nothing reads it. A field lives as long as
// the component that offered it: once that component is freed its fields drop out of the list,
// so the panel never writes into freed memory.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/EngineSystem.h"

namespace engine {

class Engine;
class Component;

class DebugTuning : public EngineSystem {
public:
    struct Field {
        std::string name;
        float* value;
        float min;
        float max;
        const void* owner;
        std::weak_ptr<const void> alive;
    };

    explicit DebugTuning(Engine&) {}

    // Offers `value` under `name` with a slider range; a second offer of the same name by the
    // same owner moves the range instead of adding a field.
    void offer(const Component& owner, std::string name, float& value, float min, float max);
    // Takes back every field of `owner`.
    void withdraw(const Component& owner);
    // The fields of live components, in the order they were offered.
    const std::vector<Field>& fields();
    // The fields held, unpruned: those of live components and of any freed in the frame under
    // way.
    std::size_t heldFields() const { return fields_.size(); }
    // The fields of components freed this frame go with them.
    void endOfFrame() override;

private:
    std::vector<Field> fields_;
};

}  // namespace engine
