#pragma once
// Start-up of the platform layer shared by the game and the simulator: where the shipped
// assets are, where the player's data goes, and the preferences store.
#include <filesystem>
#include <string>

namespace platform {

struct StartOptions {
    std::filesystem::path programPath;  // argv[0]
    std::string assetsDir;              // --assets; empty: found beside the program
    std::string dataDir;                // --data-dir; empty: the default data directory
    bool headless = true;
};

/// Sets the resource roots, creates the data directory, opens the preferences. Returns false
/// (after logging why) when the data directory cannot be created.
bool Start(const StartOptions& options);
/// Saves the preferences.
void Stop();

}  // namespace platform
