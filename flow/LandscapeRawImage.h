#pragma once
#include "engine/Engine.h"

// Marks a picture of a landscape layout; it does nothing itself.
class LandscapeRawImage : public engine::Component {};
