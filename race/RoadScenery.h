#pragma once
#include "engine/Engine.h"

// The scenery of one road scene. When it starts it dresses both road segments with its kit,
// one copy per segment as a child, so the scenery streams with the road; it sets the scene's
// fog. When the road scene goes, its kit goes with it.
class RoadScenery : public engine::Component {
public:
    engine::ObjectTemplate firstSegmentKit;   // made for the first segment's length
    engine::ObjectTemplate secondSegmentKit;  // made for the second segment's length
    engine::Vec4 fogColor{0.7f, 0.8f, 0.9f, 1.0f};
    float fogStart = 60.0f;
    float fogEnd = 420.0f;

protected:
    void onStart() override;
    void onDestroy() override;

private:
    engine::Ref<engine::GameObject> firstKit_;
    engine::Ref<engine::GameObject> secondKit_;
};
