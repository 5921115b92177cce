/*
 * Converts between calendar dates and instants counted from an epoch, in UTC or in the player's
 * zone. Ticks and Unix seconds differ only in unit and by a fixed shift of epoch, and both rest on
 * one pair of day-count functions. The present time and the zone's offset come from one
 * replaceable clock, so setting it moves them together.
 */
#include "platform/LocalClock.h"

#include <fmt/format.h>
#include <cstdio>
#include <ctime>

namespace platform {
namespace {

/// A clock set by a test or a tool; the system's while `utc` is empty.
struct SetClockFns {
    std::function<int64_t()> utc;
    std::function<int(int64_t)> offset;
};

SetClockFns& Clock() {
    static SetClockFns clock;
    return clock;
}

/// The zone's offset from UTC at a UTC instant, in seconds.
int OffsetAt(int64_t utcSeconds) {
    // While a clock is set the system's zone is not consulted, so results do not depend on the
    // machine.
    if (Clock().utc) return Clock().offset ? Clock().offset(utcSeconds) : 0;
    const std::time_t t = static_cast<std::time_t>(utcSeconds);
    std::tm local{};
    localtime_r(&t, &local);
    return static_cast<int>(local.tm_gmtoff);
}

bool IsLeap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DaysIn(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

constexpr int64_t kSecondsPerDay = 86400;
/// Days from 0001-01-01 to 1970-01-01.
constexpr int64_t kUnixEpochDays = 719162;

// Days since 1970-01-01 of a civil date and back (H. Hinnant's algorithms).
int64_t DaysFromCivil(int64_t y, int m, int d) {
    // Years start in March here, which puts the leap day last: January and February count to the
    // year before. 1970-01-01 gives year 1969, era 4, yoe 369, doy 306 and doe 135080, and 4 *
    // 146097 + 135080 - 719468 = 0.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // Takes out the leap days before dividing by 365. The last day of an era, doe 146096, becomes
    // 146096 - 100 + 4 - 1 = 145999 and so year 399, where a plain division would give 400.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

}  // namespace

int64_t LocalDateTime::Ticks() const {
    const int64_t days = DaysFromCivil(year, month, day) + kUnixEpochDays;
    const int64_t seconds = days * kSecondsPerDay + hour * 3600 + minute * 60 + second;
    return seconds * kTicksPerSecond;
}

LocalDateTime LocalDateTime::FromTicks(int64_t ticks) {
    // Rounds down, not toward zero: tick -1 belongs to second -1, which the split below turns into
    // rest 86399 of day -1.
    int64_t seconds = ticks / kTicksPerSecond - (ticks % kTicksPerSecond < 0 ? 1 : 0);
    int64_t days = seconds / kSecondsPerDay;
    int64_t rest = seconds % kSecondsPerDay;
    if (rest < 0) {
        rest += kSecondsPerDay;
        --days;
    }
    LocalDateTime t;
    CivilFromDays(days - kUnixEpochDays, t.year, t.month, t.day);
    t.hour = static_cast<int>(rest / 3600);
    t.minute = static_cast<int>(rest / 60 % 60);
    t.second = static_cast<int>(rest % 60);
    return t;
}

std::string LocalDateTime::ToText() const {
    return fmt::format("{:04d}-{:02d}-{:02d} {:02d}:{:02d}:{:02d}", year, month, day, hour, minute, second);
}

std::optional<LocalDateTime> LocalDateTime::FromText(std::string_view text) {
    if (text.size() != 19) return std::nullopt;
    const std::string s(text);
    LocalDateTime t;
    int used = 0;
    // %n is not counted among the six results. It catches a text of the right length that stops
    // matching early: "2026-03-01 23:50:5x" fills all six fields but ends at 18.
    if (std::sscanf(s.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%n", &t.year, &t.month, &t.day, &t.hour, &t.minute,
                    &t.second, &used) != 6 ||
        used != 19) {
        return std::nullopt;
    }
    // The month must be checked before DaysIn uses it as an index. %2d accepts a sign, hence the
    // tests below zero. Second 60 passes, and UnixSeconds carries it into the next minute.
    if (t.year < 1 || t.month < 1 || t.month > 12 || t.day < 1 || t.day > DaysIn(t.year, t.month) ||
        t.hour > 23 || t.minute > 59 || t.second > 60 || t.hour < 0 || t.minute < 0 || t.second < 0) {
        return std::nullopt;
    }
    return t;
}

int64_t LocalDateTime::UnixSeconds() const {
    return DaysFromCivil(year, month, day) * kSecondsPerDay + hour * 3600 + minute * 60 + second;
}

LocalDateTime LocalDateTime::FromUnixSeconds(int64_t seconds) {
    return FromTicks(TicksOfUnixSeconds(seconds));
}

int64_t TicksOfUnixSeconds(int64_t seconds) {
    return (seconds + kUnixEpochDays * kSecondsPerDay) * LocalDateTime::kTicksPerSecond;
}

int64_t UnixSecondsOfTicks(int64_t ticks) {
    int64_t seconds =
        ticks / LocalDateTime::kTicksPerSecond - (ticks % LocalDateTime::kTicksPerSecond < 0 ? 1 : 0);
    return seconds - kUnixEpochDays * kSecondsPerDay;
}

int64_t UtcNowSeconds() {
    if (Clock().utc) return Clock().utc();
    return static_cast<int64_t>(std::time(nullptr));
}

LocalDateTime LocalAt(int64_t utcSeconds) {
    return LocalDateTime::FromUnixSeconds(utcSeconds + OffsetAt(utcSeconds));
}

int64_t UtcOf(const LocalDateTime& local) {
    // utc = local - offset(utc): the offset at a first guess, then at the instant that gives.
    const int64_t asUtc = local.UnixSeconds();
    // In a zone that goes from +1 to +2 hours at 01:00 UTC, local 01:30 first takes +2 and guesses
    // 23:30 of the day before; the offset there is +1, which gives the right 00:30.
    const int64_t guess = asUtc - OffsetAt(asUtc);
    const int64_t better = asUtc - OffsetAt(guess);
    // A local time the clocks skip, such as 02:30 in that zone, has no instant, so the check fails
    // and the first guess (00:30 UTC) is returned.
    return LocalAt(better).UnixSeconds() == asUtc ? better : guess;
}

std::string StampText(int64_t utcSeconds) {
    return LocalDateTime::FromUnixSeconds(utcSeconds).ToText() + "Z";
}

std::optional<int64_t> ReadStamp(std::string_view text) {
    const bool utc = !text.empty() && text.back() == 'Z';
    if (utc) text.remove_suffix(1);
    const auto time = LocalDateTime::FromText(text);
    if (!time) return std::nullopt;
    return utc ? time->UnixSeconds() : UtcOf(*time);
}

LocalDateTime LocalNow() {
    return LocalAt(UtcNowSeconds());
}

void SetLocalClock(std::function<LocalDateTime()> clock) {
    if (!clock) {
        Clock() = {};
        return;
    }
    // With no offset set LocalAt adds nothing, so a valid date from the function comes back from
    // LocalNow unchanged.
    Clock() = {[clock = std::move(clock)] { return clock().UnixSeconds(); }, {}};
}

void SetClock(std::function<int64_t()> utcSeconds, std::function<int(int64_t)> offsetSeconds) {
    Clock() = {std::move(utcSeconds), std::move(offsetSeconds)};
    if (!Clock().utc) Clock().offset = {};
}

}  // namespace platform
