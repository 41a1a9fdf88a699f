#pragma once

namespace engine {
class Preferences;
}

// The stored vehicle number ("playerCarNumber") for a roster of `rosterSize` vehicles. A stored
// number outside the roster (a damaged or foreign save) counts as no number, so vehicle 0, with
// one log line; the stored value is left until a purchase writes a valid one. Clamping would
// hand out the top vehicle for free.
inline constexpr const char* kPlayerCarNumberKey = "playerCarNumber";
int storedVehicleNumber(engine::Preferences& prefs, int rosterSize);
