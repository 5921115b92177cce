// The clocks of the daily rules and of energy: stamps are UTC, so a change of time zone or of
// daylight saving time changes nothing; a clock set back and forth never gives energy faster than
// time passes, never opens a sign-in day twice, and never freezes the daily missions.
#include <gtest/gtest.h>

#include "platform/LocalClock.h"
#include "progress/StrengthRecovery.h"
#include "rewards/SignInDay.h"
#include "support/ProgressFixture.h"

namespace {

using platform::LocalDateTime;

constexpr int64_t kHour = 3600;
constexpr int64_t kTick = LocalDateTime::kTicksPerSecond;

/// A device clock: a UTC instant and the zone's offset, both moved by the test.
class ClockRulesTest : public kr_test::ProgressTest {
protected:
    void SetUp() override {
        ProgressTest::SetUp();
        utc = LocalDateTime{2026, 3, 1, 12, 0, 0}.UnixSeconds();
        platform::SetClock([this] { return utc; }, [this](int64_t) { return offset; });
    }
    int64_t Ticks() const { return platform::UtcNowTicks(); }

    int64_t utc = 0;
    int offset = 0;
};

TEST_F(ClockRulesTest, StampsAreUtcAndReadBackInAnyZone) {
    offset = 2 * kHour;
    EXPECT_EQ(platform::LocalNow().ToText(), "2026-03-01 14:00:00");
    const std::string stamp = platform::StampText(utc);
    EXPECT_EQ(stamp, "2026-03-01 12:00:00Z");
    offset = 14 * kHour;
    EXPECT_EQ(platform::ReadStamp(stamp), utc) << "the zone changes nothing";
    EXPECT_EQ(platform::LocalAt(utc).ToText(), "2026-03-02 02:00:00") << "but the local day is the zone's";
    // An older record's local time is read in the zone in force.
    EXPECT_EQ(platform::ReadStamp("2026-03-02 02:00:00"), utc);
    EXPECT_FALSE(platform::ReadStamp("2026-03-01 12:00Z"));
    EXPECT_FALSE(platform::ReadStamp("yesterday"));
}

TEST_F(ClockRulesTest, ATimeZoneChangeOrDaylightSavingGivesNoEnergyAndLosesNone) {
    const StrengthRecovery rules{600, 1, 10};
    // Energy 5, a period begun now; five real minutes later the player moves to UTC+14.
    const int64_t stamp = Ticks();
    utc += 300;
    offset = 14 * kHour;
    StrengthRecovery::State s = rules.CatchUp(5, stamp, Ticks());
    EXPECT_EQ(s.energy, 5);
    EXPECT_EQ(s.secondsLeft, 300);
    // Half an hour across the change to winter time (the local clock goes back an hour): three
    // steps, as for any half hour.
    offset = 2 * kHour;
    utc += 1500;
    offset = 1 * kHour;
    s = rules.CatchUp(5, stamp, Ticks());
    EXPECT_EQ(s.energy, 8);
    EXPECT_EQ(s.secondsLeft, 600);
}

TEST_F(ClockRulesTest, AClockSetBackAndForthNeverGivesEnergyFasterThanTime) {
    const StrengthRecovery rules{600, 1, 10};
    int energy = 5;
    int64_t stamp = Ticks();
    // Forward five hours: the clock says five hours went by.
    utc += 5 * kHour;
    StrengthRecovery::State s = rules.CatchUp(energy, stamp, Ticks());
    EXPECT_EQ(s.energy, 10);
    // Spent down to 5 again: a period starts now.
    energy = 5;
    stamp = StrengthRecovery::Restart(s.stamp, Ticks());
    const int64_t spentAt = stamp;
    // Back five hours, then forward to where it was: nothing more, however often.
    for (int round = 0; round < 3; ++round) {
        utc -= 5 * kHour;
        s = rules.CatchUp(energy, stamp, Ticks());
        EXPECT_EQ(s.energy, 5) << round;
        EXPECT_EQ(s.stamp, spentAt) << "the stamp never moves back";
        EXPECT_EQ(s.secondsLeft, 600) << "the run's own countdown goes on in real time";
        // A step of that countdown while the clock is behind moves the stamp on, never back.
        EXPECT_EQ(rules.AfterStep(stamp, Ticks()), spentAt + 600 * kTick);
        // Spending (or filling up) while the clock is behind starts no period in the past.
        EXPECT_EQ(StrengthRecovery::Restart(stamp, Ticks()), spentAt);
        utc += 5 * kHour;
        s = rules.CatchUp(energy, stamp, Ticks());
        EXPECT_EQ(s.energy, 5) << round;
    }
    // Real time from there on gives its steps.
    utc += 1200 + 1;
    EXPECT_EQ(rules.CatchUp(energy, stamp, Ticks()).energy, 7);
}

TEST_F(ClockRulesTest, ASignInDayFollowsRealHoursWhateverTheZone) {
    const std::string claim = platform::StampText(utc);  // day 3 claimed now
    // Ten and a half real hours later in UTC+14: the local clock passed midnight, the day is not over.
    utc += 10 * kHour + 1800;
    offset = 14 * kHour;
    EXPECT_TRUE(SignInDay::Read(claim, 3, platform::LocalNow()).isSignIn);
    // 24 real hours after the claim: day 4, in any zone.
    utc += 13 * kHour + 1800;
    offset = -10 * kHour;
    SignInDay d = SignInDay::Read(claim, 3, platform::LocalNow());
    EXPECT_FALSE(d.isSignIn);
    EXPECT_EQ(d.DayToClaim(), 4);
    // A claim of an older version, in local time, is read in the zone in force.
    EXPECT_FALSE(
        SignInDay::Read(platform::LocalAt(utc - 25 * kHour).ToText(), 3, platform::LocalNow()).isSignIn);
    EXPECT_TRUE(
        SignInDay::Read(platform::LocalAt(utc - 23 * kHour).ToText(), 3, platform::LocalNow()).isSignIn);
}

TEST_F(ClockRulesTest, ASignInClaimAheadOfTheClockNeitherOpensTwiceNorFreezes) {
    const std::string claim = platform::StampText(utc);
    // Back a day and forward again: claimed all along, the claim as it was.
    for (int64_t back : {6 * kHour, 30 * kHour, 48 * kHour}) {
        utc -= back;
        const SignInDay d = SignInDay::Read(claim, 3, platform::LocalNow());
        EXPECT_TRUE(d.isSignIn) << back;
        EXPECT_FALSE(d.restamp) << back;
        utc += back;
    }
    // A claim made while the clock was a month ahead: claimed now, and open again a day later.
    utc -= 30 * 24 * kHour;
    const SignInDay d = SignInDay::Read(claim, 3, platform::LocalNow());
    EXPECT_TRUE(d.isSignIn);
    EXPECT_TRUE(d.restamp);
    const std::string now = platform::StampText(utc);
    utc += 25 * kHour;
    const SignInDay next = SignInDay::Read(now, d.signInCount, platform::LocalNow());
    EXPECT_FALSE(next.isSignIn);
    EXPECT_EQ(next.DayToClaim(), 4);
}

TEST_F(ClockRulesTest, DailyMissionsMadeOnALaterDayCountAsTodaysAndNeverFreeze) {
    DailyMissionCheckManager& daily = Daily();
    daily.CheckDay();
    daily.Check(DailyMissionType::UseProp, 5);
    ASSERT_TRUE(daily.Claim(1));
    // A day back (a zone crossed westwards over midnight) and forward again: the same day.
    utc -= 20 * kHour;
    DailyMissionCheckManager::ResetInstance();
    Daily().CheckDay();
    EXPECT_EQ(Daily().StateOf(1), DailyMissionCheckManager::State::HasGot);
    utc += 20 * kHour;
    DailyMissionCheckManager::ResetInstance();
    Daily().CheckDay();
    EXPECT_EQ(Daily().StateOf(1), DailyMissionCheckManager::State::HasGot) << "granted once";

    // Made while the clock was a year ahead: today's, claimed as they were ...
    Record().SetDailyMissionDateTime(platform::StampText(utc + 365 * 24 * kHour));
    DailyMissionCheckManager::ResetInstance();
    Daily().CheckDay();
    EXPECT_EQ(Daily().StateOf(1), DailyMissionCheckManager::State::HasGot);
    EXPECT_EQ(Record().GetDailyMissionDateTime(), platform::StampText(utc));
    // ... and the next day brings new missions, not a year later.
    utc += 24 * kHour;
    DailyMissionCheckManager::ResetInstance();
    Daily().CheckDay();
    EXPECT_EQ(Daily().StateOf(1), DailyMissionCheckManager::State::Unfinished);
    EXPECT_EQ(Daily().CurMissionId, (std::vector<int>{1, 3, 5}));
}

}  // namespace
