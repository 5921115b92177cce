#pragma once
// Where the game keeps the player's files on this machine.
#include <filesystem>
#include <string>

namespace platform {

/// $XDG_DATA_HOME/kartrush/, else ~/.local/share/kartrush/ (SDL's pref path elsewhere).
std::filesystem::path DefaultDataDirectory();

/// Renames a file that could not be read to "<name>.unreadable-YYYYMMDD-HHMMSS" (local time;
/// "-2", "-3" ... appended when that name is taken) beside it, so that a fresh file can take its
/// place without destroying the old data. Returns the new path, or an empty path (after logging
/// why) when the file could not be renamed.
std::filesystem::path SetAsideUnreadableFile(const std::filesystem::path& file);

}  // namespace platform
