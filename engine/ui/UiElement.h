#pragma once
#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {

class RectTransform;

// The base of the interface components: each lives on an object with a RectTransform, which
// is added when the object has none. Subclasses that override onCreate call this one's.
class UiElement : public Component {
public:
    RectTransform& rectTransform();

protected:
    void onCreate() override;

private:
    Ref<RectTransform> rect_;
};

}  // namespace engine
