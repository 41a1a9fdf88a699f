#include "race/StoredVehicle.h"

#include <string>

#include "engine/Log.h"
#include "engine/Preferences.h"

int storedVehicleNumber(engine::Preferences& prefs, int rosterSize) {
    const int stored = prefs.getInt(kPlayerCarNumberKey, 0);
    if (stored >= 0 && stored < rosterSize) return stored;
    // Every reader asks on every load; the player needs to hear of a bad value once.
    static int lastSaid = 0;
    if (stored != 0 && stored != lastSaid) {
        lastSaid = stored;
        engine::warn("stored " + std::string(kPlayerCarNumberKey) + " " + std::to_string(stored) +
                     " is outside the roster of " + std::to_string(rosterSize) +
                     "; using vehicle 0");
    }
    return 0;
}
