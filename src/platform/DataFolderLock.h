#pragma once
// One running game per data folder: the game holds an advisory lock on "kartrush.lock" in its
// data folder for as long as it runs, so that a second copy started on the same folder cannot
// write the same record (the last one to save would wipe what the other earned or bought). The
// system drops the lock when the process ends, however it ends, so a crash never leaves the
// folder locked.
//
//   std::string why;
//   if (!platform::DataFolderLock::Take(folder, why)) { tell the player `why`; exit }
#include <filesystem>
#include <string>

namespace platform {

class DataFolderLock {
public:
    static constexpr const char* kFileName = "kartrush.lock";

    /// Locks `folder` for this process (a folder it holds already stays locked). False, with the
    /// reason in words for the player in `why`, when another running process holds it or the
    /// lock file cannot be made.
    static bool Take(const std::filesystem::path& folder, std::string& why);
    /// Lets the folder go (the end of the run does the same).
    static void Release();
    /// The folder this process holds, empty for none.
    static const std::filesystem::path& Held();
};

}  // namespace platform
