/*
 * Builds each analytics event as a JSON object and appends it to a log in the data directory.
 * Append checks the preference and the path first, moves a full log aside, then writes; a failure
 * is reported by a warning and never thrown to the caller by the file checks.
 */
#include "platform/AnalyticsLog.h"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/Application.h"
#include "engine/FileUtil.h"
#include "engine/Log.h"
#include "engine/Prefs.h"

namespace platform {

namespace {

constexpr const char* kPrefKey = "analytics";

std::string Now() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

}  // namespace

std::string AnalyticsLog::Path() {
    const std::string& dir = engine::Application::persistentDataPath;
    // No separator is added, so persistentDataPath must end in a slash, as Start in Bootstrap.cpp
    // ensures.
    return dir.empty() ? std::string() : dir + kFileName;
}

bool AnalyticsLog::Enabled() {
    // The default of 1 keeps the log on until the preference is set.
    return engine::PlayerPrefs::GetInt(kPrefKey, 1) != 0;
}

void AnalyticsLog::SetEnabled(bool on) {
    engine::PlayerPrefs::SetInt(kPrefKey, on ? 1 : 0);
}

bool AnalyticsLog::Append(std::string_view kind, std::string_view name,
                          const std::map<std::string, std::string>& fields) {
    if (!Enabled()) return false;
    const std::string path = Path();
    if (path.empty()) return false;
    std::error_code ec;
    const std::filesystem::path file(path);
    // A failed file_size returns the largest value, which would pass the size test; checking ec
    // afterwards prevents a needless move.
    if (std::filesystem::is_regular_file(file, ec) && std::filesystem::file_size(file, ec) >= kMaxBytes &&
        !ec) {
        // Replaces an older ".1" file. If the move fails, the event still goes to the full log.
        std::filesystem::rename(file, path + ".1", ec);
        if (ec) engine::Log::Warningf("analytics log could not be moved aside: {}", ec.message());
    }
    nlohmann::json event = {{"time", Now()}, {"kind", kind}, {"name", name}};
    if (!fields.empty()) event["fields"] = fields;
    // Texts that are not valid UTF-8 are written with replacement characters, never dropped.
    const std::string line = event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + '\n';
    // A pipe or a directory under the log's name drops the event; it never holds the game up.
    std::string why;
    if (engine::AppendFileChecked(file, line, &why)) return true;
    engine::Log::Warningf("analytics log {} cannot be written: {}", path, why);
    return false;
}

}  // namespace platform
