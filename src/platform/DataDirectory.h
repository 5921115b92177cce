#pragma once
// Where the game keeps the player's files on this machine.
#include <filesystem>
#include <string>

namespace platform {

/// $XDG_DATA_HOME/kartrush/, else ~/.local/share/kartrush/ (SDL's pref path elsewhere).
std::filesystem::path DefaultDataDirectory();

}  // namespace platform
