#pragma once
// Where the game keeps the player's files on this machine, and where it finds its shipped data.
#include <filesystem>
#include <string>

namespace platform {

/// $XDG_DATA_HOME/kartrush/, else ~/.local/share/kartrush/ (SDL's pref path elsewhere).
std::filesystem::path DefaultDataDirectory();

/// Where an installed game's shipped data lies, seen from the folder of its program (the Debian
/// package puts the program in /usr/games and the data in /usr/share/games/kartrush).
inline constexpr const char* kInstalledDataFromProgram = "../share/games/kartrush";

/// The shipped data of the program at `programPath` (argv[0]): the installed folder beside the
/// running program when there is one, else the build tree's assets
/// (engine::Resources::FindDefaultRoot).
std::filesystem::path FindShippedData(const std::filesystem::path& programPath);

}  // namespace platform
