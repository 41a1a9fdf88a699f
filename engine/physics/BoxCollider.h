#pragma once
// A box volume on a scene object, in the object's own units. A trigger volume reports when it
// starts to overlap another volume (see Physics.h); a solid one only takes part as the other
// side of such a report. Only active, enabled volumes on live objects take part.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/physics/OrientedBox.h"

namespace engine {

class BoxCollider : public Component {
public:
    Vec3 center{0.0f};
    Vec3 size{1.0f};  // full size; a negative extent counts as its absolute value
    bool isTrigger = false;

    // The world box from the object's transform, rotation and scale included.
    OrientedBox worldBox() const;
    // The world axis-aligned box that holds it.
    Bounds bounds() const { return worldBox().bounds(); }

protected:
    // Every way out of the running (deactivation, disabling, destruction, exit) passes through
    // onDisable first, so the service never keeps a volume that is about to be freed.
    void onEnable() override;
    void onDisable() override;

private:
    friend class Physics;
    std::uint32_t physicsId_ = 0;  // 0: not registered; new on each registration
    std::size_t physicsSlot_ = 0;
};

}  // namespace engine
