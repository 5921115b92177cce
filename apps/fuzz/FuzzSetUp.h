#pragma once
// What the fuzz targets share: a scratch folder for the files they write (in memory when the
// system has one, so that a save's flush to disk costs nothing), removed at exit; and, for the
// targets that reach the player record, the shipped assets and that folder as the data directory,
// so that the record's first load writes the default record there, never into the player's.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/Application.h"
#include "engine/Resources.h"

namespace fuzz {

inline const std::filesystem::path& ScratchDirectory() {
    static const std::filesystem::path dir = [] {
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm")
                                               ? std::filesystem::path("/dev/shm")
                                               : std::filesystem::temp_directory_path();
        std::string pattern = (base / "kartrush-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(ScratchDirectory(), ec);
        });
        return std::filesystem::path(pattern);
    }();
    return dir;
}

/// A device id whose first 8 characters are the record password `password`.
inline void UseScratchDataDirectory(const char* programPath, const std::string& password) {
    engine::Resources::SetRoots({engine::Resources::FindDefaultRoot(programPath ? programPath : "")});
    engine::Application::persistentDataPath = ScratchDirectory().string() + "/";
    engine::SystemInfo::deviceUniqueIdentifier = password + "00000000";
}

}  // namespace fuzz
