#pragma once
// The game's own files in the writable data directory (the player record, the local test level
// table). File names are bare names relative to RootPath(); a name with a directory part is refused.
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/FileUtil.h"

class FileTool {
public:
    /// The writable data directory, ending with "/". The first time it is known it is also kept
    /// in the preferences under "DataPath", which serves when the platform reports no directory.
    static std::string RootPath();
    /// Creates or replaces RootPath() + fileName with `info` and one line break (UTF-8). The old
    /// file is replaced only once the new one is complete. Throws std::runtime_error on failure.
    static void createORwriteFile(std::string_view fileName, std::string_view info);
    /// The same without throwing: false, with the reason in words in `why` ("No space left on
    /// device", "a directory, not a file"), when the file could not be replaced.
    static bool Write(std::string_view fileName, std::string_view info, std::string& why);
    /// The game's files are small; a file past this is not one of them and is not read.
    static constexpr size_t kMaxFileBytes = 4u << 20;

    /// The first line (without its line break) or the whole text of RootPath() + fileName.
    /// Throws std::runtime_error when the file cannot be read; test with IsFileExists first.
    static std::string ReadFile(std::string_view fileName, bool onlyreadline);
    /// The same without throwing: the status tells a missing file from one that is not a regular
    /// file, is larger than `maxBytes`, or may not be read by this user.
    static engine::FileRead Read(std::string_view fileName, bool onlyreadline,
                                 size_t maxBytes = kMaxFileBytes);
    static bool IsFileExists(std::string_view fileName);
};
