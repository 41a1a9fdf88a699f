#include "flow/PlayerSettings.h"

namespace {
PlayerSettings g_settings;
PlayerSettingsStore* g_store = nullptr;
}  // namespace

void PlayerSettingsStore::install(PlayerSettingsStore* s) {
    g_store = s;
}

PlayerSettings& playerSettings() {
    return g_settings;
}

void playerSettingsChanged() {
    if (g_store) g_store->changed(g_settings);
}
