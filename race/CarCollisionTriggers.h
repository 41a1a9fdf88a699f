#pragma once
#include "engine/Engine.h"

// Sits on the player's car body and decides what a touch means. The reactions (hits, crashes,
// the finish) arrive with the collisions; for now the body only carries it.
class CarCollisionTriggers : public engine::Component {};
