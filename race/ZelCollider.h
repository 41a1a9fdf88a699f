#pragma once
#include "engine/Math.h"

// A box overlap test by centre and size.
class ZelCollider {
public:
    ZelCollider(const engine::Vec3& p, const engine::Vec3& b) : position(p), boundSize(b) {}

    engine::Vec3 position;
    engine::Vec3 boundSize;

    // Overlap with another box, both sizes taken as full sizes; touching counts.
    bool isCollidingWith(const ZelCollider& other) const;
    // Whether `point` lies within boundSize of the centre on every axis (boundSize taken as the
    // half size here); the faces count.
    bool containsPoint(const engine::Vec3& point) const;
};
