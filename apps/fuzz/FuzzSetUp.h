#pragma once
// What the fuzz targets that reach the player record share: the shipped assets found beside the
// program, and a scratch data directory (removed at exit) so that the record's first load writes
// the default record there, never into the player's folder.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/Application.h"
#include "engine/Resources.h"

namespace fuzz {

/// A device id whose first 8 characters are the record password `password`.
inline void UseScratchDataDirectory(const char* programPath, const std::string& password) {
    engine::Resources::SetRoots({engine::Resources::FindDefaultRoot(programPath ? programPath : "")});
    static std::string dir = (std::filesystem::temp_directory_path() / "kartrush-fuzz-XXXXXX").string();
    if (!mkdtemp(dir.data())) std::abort();
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    });
    engine::Application::persistentDataPath = dir + "/";
    engine::SystemInfo::deviceUniqueIdentifier = password + "00000000";
}

}  // namespace fuzz
