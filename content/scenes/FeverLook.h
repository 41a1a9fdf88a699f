#pragma once
#include <cstddef>
#include <vector>

#include "engine/Engine.h"
#include "race/FeverModeValue.h"

namespace content {

// The fever look table for `levels` streak levels: record 0 is the normal look with the
// scene's sun colour, and each level builds on the one below up to the top: denser speed lines
// and motes, tyre sprays, a stronger sky tint and sun colour, then rain, then focus blur.
std::vector<FeverModeValue> feverLooks(std::size_t levels, const engine::Vec4& normalSun);

// The camera's filters (off until the look switches them on), the four particle systems and
// the hit effects around the player's car; `lens` carries the camera. The look table comes
// with the road scene, built on that place's normal look.
void buildFeverLook(engine::Engine& e, engine::GameObject& lens);

// The praise blast in front of the lens, hidden until it is flashed.
engine::GameObject& buildPerfectBlast(engine::Engine& e, engine::GameObject& lens);

}  // namespace content
