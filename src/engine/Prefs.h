#pragma once
// Key-value preferences kept in a JSON file of the writable data directory. Values are saved
// on Save() (and when the program ends), written to a temporary file first.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class PlayerPrefs {
public:
    /// A preferences file is a few hundred bytes; one past this is not ours.
    static constexpr size_t kMaxFileBytes = 1u << 20;

    /// Binds the store to a file and loads it. Without a file the store lives in memory only.
    /// A file that is not a JSON object (or not a file) is set aside as a dated copy and the store
    /// starts empty; one this user may not read is left alone, and nothing is saved over it.
    static void Open(const std::filesystem::path& file);
    static void Close();

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetString(std::string_view key, std::string_view value);
    /// Writes the store to its file. Returns false when it could not be written.
    static bool Save();
};

}  // namespace engine
