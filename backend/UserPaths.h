#pragma once
#include <string>

namespace backend {

// The user's data directory for the game, made (0700, like every folder made on the way) if
// missing, with a trailing slash: "$XDG_DATA_HOME/skidra/", else "$HOME/.local/share/skidra/";
// empty when the system has neither or the folder cannot be made. The place SDL's preference
// path gives, found without SDL, so a headless run does not load it.
std::string userDataDir();

}  // namespace backend
