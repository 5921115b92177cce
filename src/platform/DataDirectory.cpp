#include "platform/DataDirectory.h"

#include <SDL_filesystem.h>
#include <SDL_stdinc.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <system_error>

#include "engine/Log.h"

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
        SDL_free(pref);
        return p;
    }
    return std::filesystem::path("kartrush-data");
}

std::filesystem::path SetAsideUnreadableFile(const std::filesystem::path& file) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::string base = file.string() + ".unreadable-" + stamp;

    std::error_code ec;
    for (int n = 1; n < 1000; ++n) {
        std::filesystem::path copy = n == 1 ? base : base + "-" + std::to_string(n);
        if (std::filesystem::exists(copy, ec)) continue;
        std::filesystem::rename(file, copy, ec);
        if (ec) break;
        engine::Log::Warningf("{} could not be read; kept as {}", file.string(), copy.string());
        return copy;
    }
    engine::Log::Errorf("{} could not be read and could not be set aside: {}", file.string(),
                        ec ? ec.message() : "no free name");
    return {};
}

}  // namespace platform
