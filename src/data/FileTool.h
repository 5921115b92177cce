#pragma once
// The game's own files in the writable data directory (the player record, the local test level
// table). File names are bare names relative to RootPath(); a name with a directory part is refused.
#include <string>
#include <string_view>

class FileTool {
public:
    /// The writable data directory, ending with "/". The first time it is known it is also kept
    /// in the preferences under "DataPath", which serves when the platform reports no directory.
    static std::string RootPath();
    /// Creates or replaces RootPath() + fileName with `info` and one line break (UTF-8). The old
    /// file is replaced only once the new one is complete. Throws std::runtime_error on failure.
    static void createORwriteFile(std::string_view fileName, std::string_view info);
    /// The first line (without its line break) or the whole text of RootPath() + fileName.
    /// Throws std::runtime_error when the file cannot be read; test with IsFileExists first.
    static std::string ReadFile(std::string_view fileName, bool onlyreadline);
    static bool IsFileExists(std::string_view fileName);
};
