#pragma once
#include "engine/Engine.h"

// The vehicle class number on the root of every vehicle template. A player's vehicle of class
// c may hit opponents of class c or lower.
class CarType : public engine::Component {
public:
    int carType = 0;
};
