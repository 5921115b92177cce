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

int DaysIn(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

}  // namespace

std::string LocalDateTime::ToText() const {
    return fmt::format("{:04d}-{:02d}-{:02d} {:02d}:{:02d}:{:02d}", year, month, day, hour, minute, second);
}

std::optional<LocalDateTime> LocalDateTime::FromText(std::string_view text) {
    if (text.size() != 19) return std::nullopt;
    const std::string s(text);
    LocalDateTime t;
    int used = 0;
    if (std::sscanf(s.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%n", &t.year, &t.month, &t.day, &t.hour, &t.minute,
                    &t.second, &used) != 6 ||
        used != 19) {
        return std::nullopt;
    }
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
