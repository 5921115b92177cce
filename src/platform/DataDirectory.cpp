/*
 * Picks the folder by trying sources in turn; an environment variable that is unset or empty is
 * passed over, and a relative folder is the last resort.
 */
#include "platform/DataDirectory.h"

#include <SDL_filesystem.h>
#include <SDL_stdinc.h>

#include <cstdlib>
#include <string>

namespace platform {

std::filesystem::path DefaultDataDirectory() {
#if defined(__linux__) && !defined(__ANDROID__)
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "kartrush";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "kartrush";
#endif
    if (char* pref = SDL_GetPrefPath("KartRush", "kartrush")) {
        std::filesystem::path p(pref);
        // SDL hands over ownership of the string, which the path has already copied.
        SDL_free(pref);
        return p;
    }
    return std::filesystem::path("kartrush-data");
}

}  // namespace platform
