#include "race/StoredVehicle.h"

#include <algorithm>
#include <string>

#include "engine/Log.h"
#include "engine/Preferences.h"

int storedVehicleNumber(engine::Preferences& prefs, int rosterSize) {
    const int stored = prefs.getInt(kPlayerCarNumberKey, 0);
    if (rosterSize <= 0) return 0;
    const int used = std::clamp(stored, 0, rosterSize - 1);
    if (used != stored)
        engine::log("stored " + std::string(kPlayerCarNumberKey) + " " + std::to_string(stored) +
                    " is outside the roster of " + std::to_string(rosterSize) + "; using vehicle " +
                    std::to_string(used));
    return used;
}
