#include "rewards/SignInDay.h"

#include <algorithm>

#include "engine/Log.h"

namespace {
constexpr double kSecondsPerDay = 86400.0;
constexpr int kCycle = 7;
}  // namespace

SignInDay SignInDay::Read(std::string_view lastDate, int signInTimes, const platform::LocalDateTime& now) {
    SignInDay d;
    // A count outside the cycle (an edited record) reads as its nearest end.
    d.signInCount = std::clamp(signInTimes, 0, kCycle);
    if (lastDate.empty() || d.signInCount == 0) {
        d.signInCount = 0;
        return d;
    }
    // The claim's stamp is UTC (a local time in records of older versions): a change of time zone
    // or of daylight saving time neither opens a day early nor late.
    const auto last = platform::ReadStamp(lastDate);
    if (!last) {
        engine::Log::Errorf("the sign-in date \"{}\" cannot be read: the streak goes on from now", lastDate);
        d.restamp = true;
        d.isSignIn = true;
        return d;
    }
    const int64_t nowUtc = platform::UtcOf(now);
    if (*last - nowUtc > platform::kClockSlackSeconds) {
        engine::Log::Warningf(
            "the sign-in date \"{}\" lies days ahead of the clock: it counts as a claim made now", lastDate);
        d.restamp = true;
        d.isSignIn = true;
        return d;
    }
    d.deltaDay = static_cast<double>(nowUtc - *last) / kSecondsPerDay;
    if (d.deltaDay >= 1.0) {
        if (d.deltaDay >= 2.0 || d.signInCount == kCycle) {
            d.streakBroken = d.signInCount < kCycle;
            d.signInCount = 0;
        }
        d.isSignIn = false;
    } else {
        // Within a day of the claim, or with the clock behind it.
        d.isSignIn = true;
    }
    return d;
}

int SignInDay::DayToClaim() const {
    // At exactly 2.0 days Read has already set the count to 0, so this branch also gives day 1.
    if (deltaDay >= 1.0 && deltaDay <= 2.0) return signInCount + 1;
    return 1;
}

int SignInDay::TodayTile() const {
    // With day 3 claimed today, 2 % 7 + 1 gives tile 3; a day later, unclaimed, 3 % 7 + 1 gives
    // tile 4.
    const int count = isSignIn ? signInCount - 1 : signInCount;
    return ((count % kCycle) + kCycle) % kCycle + 1;
}
