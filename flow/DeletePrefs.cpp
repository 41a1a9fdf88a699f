#include "flow/DeletePrefs.h"

#include "engine/Preferences.h"

void DeletePrefs::DeleteAllKeys(engine::Preferences& prefs) {
    // The store saves every change at once, through its atomic replace.
    prefs.deleteAll();
}

void DeletePrefs::onStart() {
    DeleteAllKeys(engine().prefs());
}
