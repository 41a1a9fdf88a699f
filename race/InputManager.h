#pragma once
#include "engine/Engine.h"

// A component of the gameplay scene with no behaviour of its own.
class InputManager : public engine::Component {};
