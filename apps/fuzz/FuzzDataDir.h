#pragma once
// For fuzz targets that load the player record: a throw-away data directory (removed at exit),
// so the record's first load never writes into the player's own.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/Application.h"

inline void UseThrowAwayDataDirectory() {
    static std::string dir = (std::filesystem::temp_directory_path() / "kartrush-fuzz-XXXXXX").string();
    if (!mkdtemp(dir.data())) std::abort();
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    });
    engine::Application::persistentDataPath = dir + "/";
}
