#pragma once
#include "engine/Engine.h"

// The record of one car: the player's, or one opponent slot's.
class Vehicle : public engine::Component {
public:
    engine::Ref<engine::GameObject> body;  // the visible car, a child of the record's object
    int track = 0;                         // lane 0 to 3
    float speed = 0;                       // own forward distance per physics step
    bool isHittable = true;
    bool isHitted = false;
    engine::Bounds bounds;  // read as the car's size; nothing fills it
    int vehicleType = 0;    // copy of the body's class number
};
