#pragma once
#include <vector>

#include "engine/Engine.h"

class Vehicle;

// Gives an opponent slot a fresh body: a copy of a template drawn at random from `templates`
// (which must not be empty), a child of the slot at `position`, in place of the slot's old body;
// tagged as traffic, its box volume made a trigger, with the mover that drives it.
engine::GameObject& copyOpponentBody(Vehicle& slot,
                                     const std::vector<engine::ObjectTemplate>& templates,
                                     const engine::Vec3& position);

// The length of an opponent body on the road: the z size of its car body's drawn bounds; 0 for
// a body without one.
float opponentBodyLength(const engine::GameObject& body);
