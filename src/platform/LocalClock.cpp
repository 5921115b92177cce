/*
 * Converts dates between calendar fields, ticks and fixed-width text, and supplies the local time.
 * Both tick conversions go through a count of days: the date becomes days since 1970, is shifted
 * to days since year 1, and the time of day is added in seconds. FromText checks its ranges, while
 * Ticks and ToText take the fields as they stand. The replaceable clock is shared and has no lock,
 * so it must not be set while another thread reads the time.
 */
#include "platform/LocalClock.h"

#include <fmt/format.h>
#include <cstdio>
#include <ctime>

namespace platform {
namespace {

std::function<LocalDateTime()>& Clock() {
    static std::function<LocalDateTime()> clock;
    return clock;
}

bool IsLeap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// The month indexes the table, so it must be 1..12; FromText tests it before calling this.
int DaysIn(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

constexpr int64_t kSecondsPerDay = 86400;
/// Days from 0001-01-01 to 1970-01-01.
constexpr int64_t kUnixEpochDays = 719162;

// Days since 1970-01-01 of a civil date and back (H. Hinnant's algorithms).
int64_t DaysFromCivil(int64_t y, int m, int d) {
    // January and February count as the end of the year before, which puts the leap day last in
    // the counted year.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // March 1 gives 2 / 5 + 0 = 0 and January 1 gives 1532 / 5 + 0 = 306.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t z, int& y, int& m, int& d) {
    // Day 0 becomes 719468: era 4, year 369 of it, day 306, which comes out as 1970-01-01.
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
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
    // Division rounds towards zero, so a negative remainder takes one second more: tick -1 lies in
    // second -1, not 0.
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
    // %n is not counted in the result, hence six; a count below 19 means characters were left
    // unread.
    if (std::sscanf(s.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%n", &t.year, &t.month, &t.day, &t.hour, &t.minute,
                    &t.second, &used) != 6 ||
        used != 19) {
        return std::nullopt;
    }
    // Second 60 passes because std::tm can hold a leap second.
    if (t.year < 1 || t.month < 1 || t.month > 12 || t.day < 1 || t.day > DaysIn(t.year, t.month) ||
        t.hour > 23 || t.minute > 59 || t.second > 60 || t.hour < 0 || t.minute < 0 || t.second < 0) {
        return std::nullopt;
    }
    return t;
}

LocalDateTime LocalNow() {
    if (Clock()) return Clock()();
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

void SetLocalClock(std::function<LocalDateTime()> clock) {
    Clock() = std::move(clock);
}

}  // namespace platform
