#pragma once
// Where the game's analytics go on a desktop: one JSON object per line in "analytics.jsonl" of the
// data directory ({"time": "...", "kind": "design", "name": "...", "fields": {...}}), kept under a
// size limit by moving a full log to "analytics.jsonl.1". Nothing leaves the machine. The
// preference "analytics" set to 0 turns the log off.
#include <map>
#include <string>
#include <string_view>

namespace platform {

class AnalyticsLog {
public:
    /// A log grows to this size before it is moved aside (one older log is kept).
    static constexpr long kMaxBytes = 1 << 20;
    static constexpr const char* kFileName = "analytics.jsonl";

    /// Appends one event; `kind` is "design", "attribution" or "level". False when the log is off
    /// or cannot be written (the event is dropped, as every analytics call is fire-and-forget).
    static bool Append(std::string_view kind, std::string_view name,
                       const std::map<std::string, std::string>& fields = {});
    static bool Enabled();
    static void SetEnabled(bool on);
    /// The log's path ("" without a data directory).
    static std::string Path();
};

}  // namespace platform
