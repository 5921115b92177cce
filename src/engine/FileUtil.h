#pragma once
// File writes that never leave a half-written file behind.
#include <filesystem>
#include <string_view>

namespace engine {

/// Writes `contents` to a temporary file beside `file`, flushes it to disk, and renames it over
/// `file`. On any failure the old file is untouched and false is returned. `mode` is the new file's
/// permission bits (0600 for files only this user may read); the default follows the umask.
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view contents, unsigned mode = 0644);

}  // namespace engine
