#pragma once
// Shipped, read-only resources addressed by path ("Data/LevelData", "Audio/Coin"). Files are read
// through SDL's RWops so that the same code reads them from inside an Android package.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Resources {
public:
    /// Folders searched in order for a resource; the first hit wins.
    static void SetRoots(std::vector<std::filesystem::path> roots);
    static void AddRoot(std::filesystem::path root);
    static const std::vector<std::filesystem::path>& Roots();

    /// The shipped asset folder for a program at `programPath`: "assets" beside it or one level
    /// up, else the source tree's folder known at build time.
    static std::filesystem::path FindDefaultRoot(const std::filesystem::path& programPath);

    /// The file behind a resource path: the path itself, or with one of the extensions
    /// .csv, .txt, .json, .bytes, .wav, .ogg appended.
    static std::optional<std::filesystem::path> Locate(std::string_view path);
    static std::optional<std::string> LoadText(std::string_view path);
    static std::optional<std::vector<uint8_t>> LoadBytes(std::string_view path);
    static bool Exists(std::string_view path) { return Locate(path).has_value(); }

    /// No shipped file comes near this (the largest are sounds and fonts of a few MB).
    static constexpr size_t kMaxResourceBytes = 64u << 20;

    /// Reads a whole file: a regular file of at most `maxBytes` on the file system, else through
    /// RWops (inside an Android package). Empty, after a line in the log, when it is not a file,
    /// is larger than the limit, or cannot be read.
    static std::optional<std::string> ReadFile(const std::filesystem::path& file,
                                               size_t maxBytes = kMaxResourceBytes);
};

}  // namespace engine
