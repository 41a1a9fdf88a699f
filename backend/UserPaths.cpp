#include "backend/UserPaths.h"

#include <SDL.h>

namespace backend {

std::string userDataDir() {
    char* p = SDL_GetPrefPath("", "skidra");
    if (!p) return {};
    std::string dir(p);
    SDL_free(p);
    return dir;
}

}  // namespace backend
