#pragma once
// Where the player stands in the sign-in cycle, from the record's last claim ("LastSignInDate",
// a UTC stamp, "SignInTimes") and the local time.
//
// A day is elapsed time, not the calendar: a claim opens again 24 hours after the last one, and
// continues the streak until 48 hours after it; a gap of two days or more, or a completed seventh
// day, starts the cycle again at day 1. The clock may be moved by the player:
// - set back behind the last claim, by up to two days, the box stays claimed and nothing is
//   written, so the stored claim (and the streak) waits until the clock passes it again; going
//   back and forth in time never grants twice in 24 hours;
// - a claim more than two days ahead of the clock was made while the clock was wrong: it counts
//   as a claim made now (written back), so the box opens again 24 hours from now instead of
//   freezing until that day, and the streak goes on;
// - set forward two days or more, the next claim starts at day 1, and the box says so;
// - a stored date that cannot be read keeps the streak and counts as a claim made now (written
//   back), so nothing is granted twice and the streak goes on tomorrow.
//
//   SignInDay d = SignInDay::Read(record.GetLastSignInDate(), record.GetSignInTimes(), LocalNow());
//   if (!d.isSignIn) claim(d.DayToClaim());
#include <string_view>

#include "platform/LocalClock.h"

struct SignInDay {
    /// Today's gift is claimed: the box shows its claimed state and its buttons only close it.
    bool isSignIn = false;
    /// The last claimed day of the streak that goes on (0: the next claim is day 1).
    int signInCount = 0;
    /// Days since the last claim, fractional (elapsed time); negative while the clock is behind
    /// the claim; 0 for a player who never claimed.
    double deltaDay = 0.0;
    /// A streak of 1 to 6 days ended because two days or more went by.
    bool streakBroken = false;
    /// The stored date cannot be used as it stands (it does not read, or lies days ahead of the
    /// clock): it counts as a claim made now, and the caller writes `now` as the claim date.
    bool restamp = false;

    static SignInDay Read(std::string_view lastDate, int signInTimes, const platform::LocalDateTime& now);

    /// The day a claim now gives (1 to 7): the next of the streak from one to two days after the
    /// last claim, otherwise day 1.
    int DayToClaim() const;
    /// The day of today's tile and of tomorrow's (1 to 7); today's is the claimed day while
    /// isSignIn holds.
    int TodayTile() const;
    int NextTile() const { return TodayTile() % 7 + 1; }
    /// Days of the cycle already claimed in the streak (today's included once claimed).
    int ClaimedDays() const { return isSignIn ? TodayTile() : TodayTile() - 1; }
};
