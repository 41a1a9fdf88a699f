#include "race/HitVolumes.h"

#include "engine/physics/BoxCollider.h"

void HitVolumes::fit(bool hittable) {
    auto* volume = gameObject().getComponent<engine::BoxCollider>();
    if (!volume) return;
    const engine::Bounds& box = hittable ? ram : keepOff;
    volume->center = box.center;
    volume->size = box.size();
}

void fitHitVolume(engine::GameObject& body, bool hittable) {
    if (HitVolumes* volumes = body.getComponent<HitVolumes>()) volumes->fit(hittable);
}
