#pragma once
// The device's local date and time, for the rules that follow the calendar (the daily missions,
// the sign-in). Everything reads it through LocalNow(); tests and tools move the clock with
// SetLocalClock.
//
//   platform::LocalDateTime now = platform::LocalNow();
//   if (now.SameDayAs(*stored)) ...
//   platform::SetLocalClock([] { return platform::LocalDateTime{2026, 3, 1, 23, 50, 0}; });
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct LocalDateTime {
    int year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    int hour = 0;   // 0..23
    int minute = 0;
    int second = 0;

    /// "yyyy-MM-dd HH:mm:ss", the form the game stores dates in.
    std::string ToText() const;
    /// Reads ToText()'s form back; nothing for any other text or an impossible date.
    static std::optional<LocalDateTime> FromText(std::string_view text);
    /// The calendar day as one number (yyyyMMdd), for ordering days.
    int DayNumber() const { return year * 10000 + month * 100 + day; }
    bool SameDayAs(const LocalDateTime& o) const { return DayNumber() == o.DayNumber(); }

    /// The form of the record's time stamps: 100-nanosecond ticks since 0001-01-01 00:00 (an
    /// 18-digit number today), and back (proleptic Gregorian calendar).
    static constexpr int64_t kTicksPerSecond = 10'000'000;
    int64_t Ticks() const;
    static LocalDateTime FromTicks(int64_t ticks);
};

/// The current local date and time (the system's, unless a clock was set).
LocalDateTime LocalNow();
/// LocalNow() as ticks.
inline int64_t LocalNowTicks() {
    return LocalNow().Ticks();
}
/// Replaces the clock; an empty function brings the system's back.
void SetLocalClock(std::function<LocalDateTime()> clock);

}  // namespace platform
