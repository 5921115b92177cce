#pragma once
// Reading and writing the small files a program keeps of its own (records, preferences, keys)
// without trusting what lies on the disk: a file is read only when it is a regular file of a sane
// size, and a write never leaves a half-written file behind.
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

/// How reading a file went.
enum class FileStatus {
    Ok,
    Missing,       // nothing of that name
    NotAFile,      // a directory, a device, a pipe ...
    TooLarge,      // larger than the reader's limit
    NoPermission,  // EACCES or EPERM: the file is there but this user may not read it
    Failed,        // any other error of the system
};

struct FileRead {
    FileStatus status = FileStatus::Failed;
    /// The whole content when status is Ok.
    std::string text;
    /// Why the file could not be read, for the log ("a directory", "412 MB, the limit is 8 MB").
    std::string error;

    bool ok() const { return status == FileStatus::Ok; }
};

/// Reads a whole file when it is a regular file of at most `maxBytes` bytes (symbolic links are
/// followed). Never blocks on a pipe and never allocates more than the limit.
FileRead ReadFileChecked(const std::filesystem::path& file, size_t maxBytes);

/// What stands at `file`, without reading it: Ok for a regular file, Missing, NotAFile,
/// NoPermission (the directory cannot be searched) or Failed.
FileStatus StatFile(const std::filesystem::path& file);

/// Writes `contents` to a temporary file of a unique name beside `file`, flushes it to disk,
/// renames it over `file` and flushes the directory, so that the rename itself survives a power
/// cut. What stands at `file` must be a regular file (or a link to one) or nothing: a directory,
/// a pipe or a device there is refused, as the readers refuse it. On any failure the old file is
/// untouched, the temporary file is gone, false is returned and `why` (when given) says what
/// failed in words ("No space left on device", "a pipe, not a file"). Several programs may write
/// the same file at once: the last rename wins. `mode` is the new file's permission bits (0600
/// for files only this user may read); the default follows the umask.
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view contents, unsigned mode = 0644,
                         std::string* why = nullptr);

/// Appends `contents` to `file`, creating it when it is absent, when it is a regular file: a
/// pipe, a device or a directory under its name is refused at once, never waited on. False (with
/// the reason in `why`, when given) when the file is refused or cannot be written.
bool AppendFileChecked(const std::filesystem::path& file, std::string_view contents,
                       std::string* why = nullptr);

/// Removes the temporary files WriteFileAtomically leaves when a program dies mid-write ("<name>.tmp"
/// and "<name>.tmp-XXXXXX") in `dir` that are older than `age`, so that a write in flight in
/// another program is left alone. Returns how many were removed.
int RemoveStaleTemporaryFiles(const std::filesystem::path& dir,
                              std::chrono::seconds age = std::chrono::seconds(60));

/// Renames a file that could not be read to "<name>.unreadable-YYYYMMDD-HHMMSS" (local time;
/// "-2", "-3" ... appended when that name is taken) beside it, so that a fresh file can take its
/// place without destroying the old data. Returns the new path, or an empty path (after logging
/// why) when the file could not be renamed.
std::filesystem::path SetAsideUnreadableFile(const std::filesystem::path& file);

}  // namespace engine
