#pragma once
#include <string>

namespace backend {

// The user's data directory for the game (SDL's preference path), made if missing; empty when
// the system has none.
std::string userDataDir();

}  // namespace backend
