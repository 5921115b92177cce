#pragma once
// Start-up of the platform layer shared by the game and the simulator: where the shipped
// assets are, where the player's data goes, the preferences, the protected key store and the
// device's identifier.
#include <filesystem>
#include <optional>
#include <string>

namespace platform {

struct StartOptions {
    std::filesystem::path programPath;  // argv[0]
    std::string assetsDir;              // --assets; empty: found beside the program
    std::string dataDir;                // --data-dir; empty: the default data directory
    bool headless = true;
    /// Where the system keeps its machine id; empty: none (an id is made and kept instead).
    std::filesystem::path machineIdFile = "/etc/machine-id";
};

/// Sets the resource roots, creates the data directory, locks it for this process (one running
/// game per data folder, see DataFolderLock), removes the temporary files of saves that were cut
/// short, opens the preferences and the key store there (setting aside whatever
/// stands under their names and cannot be read) and sets engine::SystemInfo::deviceUniqueIdentifier.
/// It opens no device: a program checks what it was asked for first. Returns false (after logging why) when
/// the data directory cannot be created or another running game holds it; `why`, when given, then receives
/// the reason in words for the player.
bool Start(const StartOptions& options, std::string* why = nullptr);
/// The folder of files made at build time (the sound bank) for a program at `programPath`:
/// "generated" beside it or one level up, else the build tree's, if it exists. An installed game
/// has them inside its assets folder instead, and this finds nothing.
std::optional<std::filesystem::path> FindGeneratedRoot(const std::filesystem::path& programPath);
/// Opens the sound device, unless the start was headless (which keeps the silent mixer, still
/// counting what plays).
void OpenSoundDevice();
/// Closes the sound device, saves the preferences and lets the data folder go.
void Stop();

}  // namespace platform
