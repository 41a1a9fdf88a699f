#pragma once
#include "engine/ui/Image.h"

namespace engine {

// A background picture for a group of elements, shown and hidden with them. A panel made on
// an object that has no RectTransform yet fills its parent.
class Panel : public Image {
public:
    static constexpr Vec4 kDefaultColor{1.0f, 1.0f, 1.0f, 100.0f / 255.0f};
    Panel() { color = kDefaultColor; }

protected:
    void onCreate() override;
};

}  // namespace engine
