#pragma once
#include "engine/Engine.h"

// Marks a picture of a portrait layout; it does nothing itself.
class PortraitRawImage : public engine::Component {};
