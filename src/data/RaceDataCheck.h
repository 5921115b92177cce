#pragma once
// Whether a race can run on the tables as they are: the level's row exists, its track exists and
// is long enough, and its goal, laps, times and the cars' speeds lie within sane bounds. A race
// on data outside them would end at once as a false win, never end, or count laps by the
// hundred thousand. The game asks before it starts a race (and shows the message in a notice),
// the simulator before each run (and exits with it), and the release data check for every level.
#include <optional>
#include <string>
#include <vector>

class RaceDataCheck {
public:
    /// One reason a race cannot run.
    struct Problem {
        std::string file;    // "Data/RoadData"
        std::string row;     // row id, or "" for the whole table
        std::string column;  // column name, or ""
        std::string what;    // "a lap is 12 units long; it must be at least 100"
        /// The whole of it in words for the player and the log: which race, what is wrong and
        /// where ("Level 7 cannot be raced: ... (Data/RoadData, row 3, column Content).").
        std::string message;
    };

    // Bounds. Shipped tracks are 1,600 to 4,000 units a lap with up to 400 points, cars run 50 to
    // 75 units per second and gain under 1 unit per second each physics step, levels have 1 to 9
    // laps and limits under two minutes.
    static constexpr float kMinLapLength = 100.0f;
    static constexpr float kMaxLapLength = 100000.0f;
    static constexpr float kMaxCoordinate = 100000.0f;
    static constexpr int kMaxTrackPoints = 5000;
    static constexpr int kMaxLaps = 50;
    /// Time limits, elimination intervals and endless lap allowances, in seconds.
    static constexpr float kMaxTimeLimit = 3600.0f;
    /// Top speeds, units per second.
    static constexpr float kMinSpeed = 1.0f;
    static constexpr float kMaxSpeed = 500.0f;
    /// Speed gained per physics step, units per second.
    static constexpr float kMaxAcceleration = 50.0f;
    /// Laps x lap length / the player's top speed.
    static constexpr float kMaxExpectedRaceSeconds = 3600.0f;

    /// The first reason the level cannot be raced with the player's model (type x 100 + level),
    /// or nothing when it can.
    static std::optional<Problem> CheckLevel(int level, int playerModel);
    /// The same for the endless mode, whose track is drawn from all of the endless tracks.
    static std::optional<Problem> CheckEndless(int playerModel);
    /// The race about to start: the endless mode, or the level.
    static std::optional<Problem> CheckRace(bool endless, int level, int playerModel);

    /// Every reason, for the data check.
    static std::vector<Problem> LevelProblems(int level, int playerModel);
    static std::vector<Problem> EndlessProblems(int playerModel);
    /// The bounds of one model row's speeds (the player's and the opponents' columns).
    static std::vector<Problem> ModelProblems(int modelId);
};
