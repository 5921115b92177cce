#include "engine/Prefs.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/FileUtil.h"
#include "engine/Log.h"

namespace engine {
namespace {

struct Store {
    nlohmann::json values = nlohmann::json::object();
    std::filesystem::path file;
    bool dirty = false;
    /// False while a file that could not be read (and not be set aside) stands in the way.
    bool writable = true;
};

Store& S() {
    static Store s;
    return s;
}

}  // namespace

void PlayerPrefs::Open(const std::filesystem::path& file) {
    auto& s = S();
    s = Store{};
    s.file = file;
    FileRead read = ReadFileChecked(file, kMaxFileBytes);
    switch (read.status) {
        case FileStatus::Missing:
            return;
        case FileStatus::Ok: {
            auto parsed = nlohmann::json::parse(read.text, nullptr, false);
            if (parsed.is_object()) {
                s.values = std::move(parsed);
                return;
            }
            Log::Warningf("preferences file {} is not a JSON object", file.string());
            break;
        }
        case FileStatus::NoPermission:
            // Not broken, only closed to this user: leave it for when it opens again.
            Log::Errorf("preferences file {} cannot be read ({}); preferences stay in memory this time",
                        file.string(), read.error);
            s.writable = false;
            return;
        default:
            Log::Warningf("preferences file {} cannot be read: {}", file.string(), read.error);
            break;
    }
    // Unusable: kept beside as a dated copy; the next save writes a fresh file in its place.
    if (SetAsideUnreadableFile(file).empty()) s.writable = false;
}

void PlayerPrefs::Close() {
    Save();
    S() = Store{};
}

bool PlayerPrefs::HasKey(std::string_view key) {
    return S().values.contains(key);
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    S().values.erase(std::string(key));
    S().dirty = true;
}

void PlayerPrefs::DeleteAll() {
    S().values = nlohmann::json::object();
    S().dirty = true;
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    // A number the file holds beyond the int range is no int of ours.
    auto it = S().values.find(key);
    if (it == S().values.end()) return defaultValue;
    if (it->is_number_unsigned()) {
        const auto v = it->get<uint64_t>();
        return v <= static_cast<uint64_t>(std::numeric_limits<int>::max()) ? static_cast<int>(v)
                                                                           : defaultValue;
    }
    if (it->is_number_integer()) {
        const auto v = it->get<int64_t>();
        return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()
                   ? static_cast<int>(v)
                   : defaultValue;
    }
    return defaultValue;
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
    S().values[std::string(key)] = value;
    S().dirty = true;
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    auto it = S().values.find(key);
    if (it == S().values.end() || !it->is_number_float()) return defaultValue;
    // A double past the float range has no float; converting it would be undefined.
    const double v = it->get<double>();
    return std::fabs(v) <= std::numeric_limits<float>::max() ? static_cast<float>(v) : defaultValue;
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
    S().values[std::string(key)] = static_cast<double>(value);
    S().dirty = true;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    auto it = S().values.find(key);
    return it != S().values.end() && it->is_string() ? it->get<std::string>() : std::string(defaultValue);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    S().values[std::string(key)] = std::string(value);
    S().dirty = true;
}

bool PlayerPrefs::Save() {
    auto& s = S();
    if (s.file.empty() || !s.dirty) return true;
    if (!s.writable) return false;
    if (!WriteFileAtomically(s.file,
                             s.values.dump(2, ' ', false, nlohmann::json::error_handler_t::replace))) {
        Log::Errorf("could not save preferences to {}", s.file.string());
        return false;
    }
    s.dirty = false;
    return true;
}

}  // namespace engine
