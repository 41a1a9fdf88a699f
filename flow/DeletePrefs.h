#pragma once
#include "engine/Engine.h"

namespace engine {
class Preferences;
}

// Wipes the preferences store when it starts: every stored level, score, vehicle, statistic and
// switch goes, and the empty store is saved.
class DeletePrefs : public engine::Component {
public:
    // The wipe itself, for a run that starts from nothing (--reset-progress) too.
    static void DeleteAllKeys(engine::Preferences& prefs);

protected:
    void onStart() override;
};
