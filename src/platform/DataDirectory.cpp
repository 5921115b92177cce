#include "platform/DataDirectory.h"

#include <SDL_filesystem.h>
#include <SDL_stdinc.h>

#include <cstdlib>
#include <string>
#include <system_error>

#include "engine/Resources.h"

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

std::filesystem::path FindShippedData(const std::filesystem::path& programPath) {
    // The folder of the running program itself: a game started through PATH has a bare name in
    // argv[0], which says nothing about where it lies.
    std::filesystem::path programDir;
    if (char* base = SDL_GetBasePath()) {
        programDir = base;
        SDL_free(base);
    }
    if (!programDir.empty()) {
        std::error_code ec;
        const std::filesystem::path installed = (programDir / kInstalledDataFromProgram).lexically_normal();
        if (std::filesystem::is_directory(installed / "Data", ec)) return installed;
    }
    return engine::Resources::FindDefaultRoot(programPath);
}

}  // namespace platform
