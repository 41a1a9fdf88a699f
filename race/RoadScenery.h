#pragma once
#include <memory>

#include "engine/Engine.h"
#include "engine/Texture.h"

// The scenery of one road scene. When it starts it dresses both road segments with its kit,
// one copy per segment as a child, so the scenery streams with the road; it sets the place's
// fog, sky, sun and ambient light. When the road scene goes, its kit goes with it.
class RoadScenery : public engine::Component {
public:
    engine::ObjectTemplate firstSegmentKit;   // made for the first segment's length
    engine::ObjectTemplate secondSegmentKit;  // made for the second segment's length
    engine::Vec4 fogColor{0.7f, 0.8f, 0.9f, 1.0f};
    float fogStart = 60.0f;
    float fogEnd = 420.0f;
    std::shared_ptr<const engine::Texture> sky;  // the place's panorama; none: the scene's own
    engine::Vec4 sunColor{1.0f};
    float sunIntensity = 1.0f;
    engine::Vec4 ambientColor{0.46f, 0.5f, 0.58f, 1.0f};

protected:
    void onStart() override;
    void onDestroy() override;

private:
    engine::Ref<engine::GameObject> firstKit_;
    engine::Ref<engine::GameObject> secondKit_;
};
