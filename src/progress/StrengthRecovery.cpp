#include "progress/StrengthRecovery.h"

#include <algorithm>

#include "platform/LocalClock.h"

namespace {
constexpr int64_t kTicksPerSecond = platform::LocalDateTime::kTicksPerSecond;
/// A stamp below this was never set.
constexpr int64_t kUnsetStamp = 500;
}  // namespace

StrengthRecovery::State StrengthRecovery::CatchUp(int energy, int64_t stamp, int64_t now) const {
    State out{energy, stamp < kUnsetStamp ? now : stamp, period};
    if (out.stamp > now) return out;  // the clock is behind the stamp: nothing has passed yet
    const int64_t seconds = (now - out.stamp) / kTicksPerSecond;
    if (period <= 0) return out;
    // A step is given once a period is over; the countdown's tick gives the one due exactly now.
    if (seconds > period) {
        const int64_t steps = seconds / period;
        if (energy < limit) out.energy = static_cast<int>(std::min<int64_t>(energy + steps * addEach, limit));
        out.stamp += steps * period * kTicksPerSecond;
        out.secondsLeft = period - static_cast<int>(seconds % period);
    } else {
        out.secondsLeft = period - static_cast<int>(seconds);
    }
    return out;
}

int64_t StrengthRecovery::AfterStep(int64_t stamp, int64_t now) const {
    if (stamp < kUnsetStamp) return now;
    return std::max(now, stamp + static_cast<int64_t>(period) * kTicksPerSecond);
}

int64_t StrengthRecovery::Restart(int64_t stamp, int64_t now) {
    return std::max(stamp, now);
}
