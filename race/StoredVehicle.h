#pragma once

namespace engine {
class Preferences;
}

// The stored vehicle number ("playerCarNumber"), brought inside a roster of `rosterSize`
// vehicles. A stored number outside the roster (a damaged or foreign save) is clamped for use,
// with one log line; the stored value itself is left as it is.
inline constexpr const char* kPlayerCarNumberKey = "playerCarNumber";
int storedVehicleNumber(engine::Preferences& prefs, int rosterSize);
