#pragma once
// Energy comes back with real time: `addEach` every `period` seconds while it is below `limit`.
// The record keeps one stamp, "StrengthRecoverLT": the start of the period under way, in ticks of
// UTC (100 ns since 0001-01-01), so that a change of time zone or of daylight saving time moves
// nothing.
//
// The device's clock can be set back and forth by the player. Energy never comes faster than the
// clock's progress allows, and a clock set back never gives time twice:
// - the stamp never moves backwards: a clock set back behind it gives nothing until the clock
//   passes it again, and the time it had counted stays counted (setting the clock forward,
//   collecting, setting it back and forward again gives nothing more);
// - while the game runs, its own countdown measures real time, so recovery goes on in the run
//   whatever the clock says; each step moves the stamp one period on.
//
//   StrengthRecovery rules{600, 1, 10};
//   auto caught = rules.CatchUp(energy, record.GetStrengthRecoverLT(), platform::UtcNowTicks());
#include <cstdint>

struct StrengthRecovery {
    /// Seconds one step takes.
    int period = 0;
    /// Energy one step gives.
    int addEach = 1;
    /// Recovery stops at this much energy (more, from purchases and rewards, is kept).
    int limit = 0;

    struct State {
        int energy = 0;
        /// The stamp to keep.
        int64_t stamp = 0;
        /// Seconds until the next step, 0 to period (0: due now, the countdown's next tick).
        int secondsLeft = 0;
    };

    /// The energy and stamp at `now` (ticks): every whole period since the stamp past the first
    /// gives a step, up to the limit; the part of a period already waited carries over. A stamp
    /// that was never set starts now; one ahead of `now` is kept and gives nothing.
    State CatchUp(int energy, int64_t stamp, int64_t now) const;
    /// The stamp after the running countdown gave a step at `now`: one period on, and never
    /// behind the clock's now.
    int64_t AfterStep(int64_t stamp, int64_t now) const;
    /// The stamp when a period starts at `now` (energy fell below the limit, or reached it).
    static int64_t Restart(int64_t stamp, int64_t now);
};
