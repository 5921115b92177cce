#pragma once
// The platform's protected key store: short texts under names that only this game may read.
// On a phone it is the system key store; on the desktop it is a JSON file of mode 0600 in the
// data directory. Every change is written at once, atomically, so a crash never loses a key.
// Values are secrets: nothing here logs them.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class KeyStore {
public:
    /// Binds the store to a file and loads it. Without a file the store lives in memory only.
    /// A file that cannot be read (not a JSON object of texts, not a file, larger than any store)
    /// is set aside as a dated copy and the store starts empty; one this user may not read is left
    /// alone, and nothing is written over it.
    static void Open(const std::filesystem::path& file);
    /// Unbinds the file and forgets every value.
    static void Close();

    static std::optional<std::string> GetString(std::string_view name);
    /// Stores the value and writes the file. False when the file could not be written; the value
    /// then lives in memory until the next successful write.
    static bool SetString(std::string_view name, std::string_view value);
    static bool DeleteKey(std::string_view name);
};

}  // namespace platform
