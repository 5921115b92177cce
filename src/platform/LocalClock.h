#pragma once
// The device's clock. Time stamps the game keeps are UTC (seconds or ticks since an epoch), so
// that a change of time zone or daylight saving time moves nothing; the rules that follow the
// calendar (the daily missions, the daily offers) take the player's local date of such a stamp.
// Tests and tools move the clock with SetLocalClock (a local time, in a zone of UTC+0) or
// SetClock (a UTC instant and a zone's offset).
//
//   platform::LocalDateTime now = platform::LocalNow();
//   if (now.SameDayAs(platform::LocalAt(*platform::ReadStamp(stored)))) ...
//   record.SetText(key, {}, platform::StampText(platform::UtcNowSeconds()));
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
    /// Seconds since 1970-01-01 00:00 of this date and time read as UTC, and back.
    int64_t UnixSeconds() const;
    static LocalDateTime FromUnixSeconds(int64_t seconds);
};

/// Ticks (LocalDateTime::Ticks' unit and epoch) of a UTC instant in seconds since 1970, and back.
int64_t TicksOfUnixSeconds(int64_t seconds);
int64_t UnixSecondsOfTicks(int64_t ticks);

/// Now, in seconds since 1970-01-01 00:00 UTC (the system's clock, unless a clock was set).
int64_t UtcNowSeconds();
/// UtcNowSeconds() as ticks: the form of the record's energy stamp.
inline int64_t UtcNowTicks() {
    return TicksOfUnixSeconds(UtcNowSeconds());
}
/// The local date and time of a UTC instant, in the zone in force at that instant.
LocalDateTime LocalAt(int64_t utcSeconds);
/// The UTC instant of a local date and time (in the hour that a change to winter time repeats,
/// either of the two).
int64_t UtcOf(const LocalDateTime& local);

/// How far ahead of the clock a stamp of the daily rules may lie and still be believed: a clock
/// put back a little (a time zone crossed westwards over midnight, a correction) only makes its
/// day wait. A stamp further ahead was made while the clock was wrong; the rules take it as made
/// now, so that nothing freezes until that day comes (and nothing is granted twice today).
inline constexpr int64_t kClockSlackSeconds = 2 * 86400;

/// The text form of a UTC stamp in the record: "yyyy-MM-dd HH:mm:ssZ".
std::string StampText(int64_t utcSeconds);
/// The instant a stamp of the record names: StampText()'s form, or "yyyy-MM-dd HH:mm:ss" without
/// the "Z" (a local time, as older versions of the game wrote them). Nothing for any other text.
std::optional<int64_t> ReadStamp(std::string_view text);

/// The current local date and time (the system's, unless a clock was set).
LocalDateTime LocalNow();
/// Replaces the clock by one that reads `clock` as the local time of a zone of UTC+0; an empty
/// function brings the system's back.
void SetLocalClock(std::function<LocalDateTime()> clock);
/// Replaces the clock by a UTC instant (seconds since 1970) and the zone's offset from UTC, in
/// seconds, at an instant (the offset changes with daylight saving time). An empty `utcSeconds`
/// brings the system's clock back; an empty `offsetSeconds` is UTC+0.
void SetClock(std::function<int64_t()> utcSeconds, std::function<int(int64_t utcSeconds)> offsetSeconds = {});

}  // namespace platform
