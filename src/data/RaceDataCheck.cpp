/*
 * Tests table rows against the bounds of a race and turns each failure into a Problem with a
 * readable message. The list functions each create a Collector named for the race or car, hand it
 * to the checks, which read tables and number cells through it, and move its list out. A failed
 * read records a problem and comes back as null or an empty optional, so later steps can skip what
 * depends on it. The functions that return one problem build the full list and keep its front, so
 * the order of the checks decides which message is shown.
 */
#include "data/RaceDataCheck.h"

#include <cmath>
#include <exception>

#include "data/ConvertTool.h"
#include "data/GameLevelData.h"
#include "data/GameLevelModel.h"
#include "data/IDTool.h"
#include "data/ModelData.h"
#include "data/RoadData.h"
#include "data/TrackSpline.h"
#include "data/WuJingScenepathData.h"

namespace {

using Problem = RaceDataCheck::Problem;

// Rounds to the nearest whole, halves away from zero (99.5 gives 100). For message text only: the
// checks compare the unrounded values.
std::string Whole(double value) {
    return std::to_string(std::llround(value));
}

/// Gathers the problems of one race, each with the message the player reads.
class Collector {
public:
    // The text opens each message, so it has to work as the subject of a sentence, such as "Level
    // 7".
    explicit Collector(std::string race) : race_(std::move(race)) {}

    // An empty row or column is left out of the place in brackets, so a problem with a whole table
    // names the file alone.
    void Add(const std::string& file, const std::string& row, const std::string& column,
             const std::string& what) {
        Problem p{file, row, column, what, {}};
        std::string where = file;
        if (!row.empty()) where += ", row " + row;
        if (!column.empty()) where += ", column " + column;
        p.message = race_ + " cannot be raced: " + what + " (" + where + ").";
        problems.push_back(std::move(p));
    }

    /// A table, or nothing after a problem when it cannot be loaded.
    template <typename T>
    const T* Table(const char* path) {
        try {
            // Points at the shared instance, so callers must not delete it. Building the table may
            // throw, which is why the access itself sits inside the try.
            return &T::Instance();
        } catch (const std::exception& e) {
            Add(path, "", "", "the table cannot be read: " + TableLoadReason(e, path));
            return nullptr;
        }
    }

    /// A number cell of a row known to exist, or nothing after a problem when it does not read.
    template <typename Parse>
    auto Number(const IData& t, const std::string& row, const char* column, Parse&& parse)
        -> std::optional<decltype(parse(std::string_view()))> {
        try {
            // A failed lookup and a failed parse both end in the handler below, so callers only
            // have to test for an empty optional.
            return parse(t.GetProperty(column, row));
        } catch (const std::exception& e) {
            Add(t.FileName, row, column, e.what());
            return std::nullopt;
        }
    }
    std::optional<int> Int(const IData& t, const std::string& row, const char* column) {
        return Number(t, row, column, [](std::string_view s) { return ConvertTool::ParseInt(s); });
    }
    std::optional<float> Float(const IData& t, const std::string& row, const char* column) {
        return Number(t, row, column, [](std::string_view s) { return ConvertTool::ParseFloat(s); });
    }

    // Kept in the order found, which First() relies on.
    std::vector<Problem> problems;

private:
    std::string race_;
};

/// One lap of a road row's track, in units, or nothing after a problem. A road that does not
/// exist is a problem of the cell naming it (`from`, `row`, `column`).
std::optional<double> LapLength(Collector& c, const RoadData& roads, int road, const IData& from,
                                const std::string& fromRow, const char* fromColumn) {
    using RDC = RaceDataCheck;
    const std::string row = std::to_string(road);
    if (!roads.HasCell("Content", row)) {
        c.Add(from.FileName, fromRow, fromColumn, "road " + row + " does not exist");
        return std::nullopt;
    }
    std::vector<engine::Vector3> points;
    try {
        // Empty content throws here instead of giving an empty list, which matters because
        // points.front() is used below.
        points = RoadData::ParsePointList(roads.GetProperty("Content", row));
    } catch (const std::exception& e) {
        c.Add(roads.FileName, row, "Content", std::string("the track's points do not read: ") + e.what());
        return std::nullopt;
    }
    // Comes before the smoothing, so that the number of points handed to the spline stays bounded.
    if (points.size() > static_cast<size_t>(RDC::kMaxTrackPoints)) {
        c.Add(roads.FileName, row, "Content",
              "the track has " + std::to_string(points.size()) + " points; the most is " +
                  std::to_string(RDC::kMaxTrackPoints));
        return std::nullopt;
    }
    for (size_t i = 0; i < points.size(); ++i) {
        const auto& p = points[i];
        // Each axis is bounded by its absolute value: -150000 fails just as 150000 does, while
        // exactly 100000 passes.
        if (std::fabs(p.x) > RDC::kMaxCoordinate || std::fabs(p.y) > RDC::kMaxCoordinate ||
            std::fabs(p.z) > RDC::kMaxCoordinate) {
            c.Add(roads.FileName, row, "Content",
                  "point " + std::to_string(i + 1) + " lies further than " + Whole(RDC::kMaxCoordinate) +
                      " units out");
            return std::nullopt;
        }
    }
    // The path is closed from the last point back to the first, and smoothed as the race does.
    std::vector<engine::Vector3> closed = points;
    closed.push_back(points.front());
    const std::vector<engine::Vector3> samples = TrackSpline::Sample(closed);
    double len = 0.0;
    // Adds the straight steps between neighbouring samples, in double precision to keep rounding
    // small over many short steps. Fewer than two samples leave the length at 0, which fails the
    // minimum below.
    for (size_t i = 1; i < samples.size(); ++i)
        len += glm::length(glm::dvec3(samples[i]) - glm::dvec3(samples[i - 1]));
    // Written as a negation so that a length that is not a number fails as well; a plain "less
    // than" would be false for it and let it through.
    if (!(len >= RDC::kMinLapLength)) {
        c.Add(roads.FileName, row, "Content",
              "a lap of the track is " + Whole(len) + " units long; it must be at least " +
                  Whole(RDC::kMinLapLength));
        return std::nullopt;
    }
    if (len > RDC::kMaxLapLength) {
        c.Add(
            roads.FileName, row, "Content",
            "a lap of the track is " + Whole(len) + " units long; the most is " + Whole(RDC::kMaxLapLength));
        return std::nullopt;
    }
    return len;
}

/// A model's top speed (the player's or the opponents' columns), or nothing after a problem.
std::optional<float> TopSpeed(Collector& c, const ModelData& models, int id, bool player) {
    using RDC = RaceDataCheck;
    // The table reads level 0 as level 1, so the check and its messages use that row too: id 300
    // becomes row "301".
    const std::string row = std::to_string(ModelData::GetValidId(id));
    // Both names must stay letter for letter those that the ModelData getters pass, or the check
    // would look at other cells than the race.
    const char* speedColumn = player ? "RunSpeed" : "OppRunSpeed";
    const char* accelerationColumn = player ? "Acceleration" : "OppAccleration";
    // The speed cell alone decides whether the row counts as existing.
    if (!models.HasCell(speedColumn, row)) {
        c.Add(models.FileName, row, "", "the car does not exist");
        return std::nullopt;
    }
    auto speed = c.Float(models, row, speedColumn);
    auto acceleration = c.Float(models, row, accelerationColumn);
    // Both cells are read before this return, so one call can report two unreadable numbers. The
    // range checks below stop at the first failure instead.
    if (!speed || !acceleration) return std::nullopt;
    if (*speed < RDC::kMinSpeed || *speed > RDC::kMaxSpeed) {
        c.Add(models.FileName, row, speedColumn,
              "the car's top speed is " + ConvertTool::ToText(*speed) + " units per second; it must be " +
                  Whole(RDC::kMinSpeed) + " to " + Whole(RDC::kMaxSpeed));
        return std::nullopt;
    }
    if (*acceleration <= 0.0f || *acceleration > RDC::kMaxAcceleration) {
        c.Add(models.FileName, row, accelerationColumn,
              "the car's acceleration is " + ConvertTool::ToText(*acceleration) +
                  "; it must be above 0 and at most " + Whole(RDC::kMaxAcceleration));
        return std::nullopt;
    }
    return speed;
}

// The returned speed is dropped, as only the problems added to the collector count here. If the
// table did not load, Table() has already recorded that.
void CheckSpeeds(Collector& c, int id, bool player) {
    if (const auto* models = c.Table<ModelData>("Data/ModelData")) TopSpeed(c, *models, id, player);
}

std::string LevelName(int level) {
    return "Level " + std::to_string(level);
}

// Checks run from tables to level row, goal, laps, time, track and cars. The expected duration
// comes last because it needs the laps, the lap length and the player's speed.
void CheckLevelInto(Collector& c, int level, int playerModel) {
    using RDC = RaceDataCheck;
    const auto* games = c.Table<GameLevelData>("Data/GameLevelData");
    const auto* roads = c.Table<RoadData>("Data/RoadData");
    const auto* models = c.Table<ModelData>("Data/ModelData");
    // The level table is the only one needed to go on; without roads or models, just the checks
    // that use them drop out. All three are fetched first, so each one that fails to load is
    // reported.
    if (!games) return;
    const std::string row = std::to_string(level);
    if (!games->HasCell("GameLevelModel", row)) {
        c.Add(games->FileName, row, "", "the level does not exist");
        return;
    }
    // A goal that does not read leaves the checks of the other goals' columns out.
    GameLevelModel goal = GameLevelModel::WuJing;
    try {
        goal = ParseGameLevelModel(games->GetProperty("GameLevelModel", row));
        // WuJing is refused as the goal of a level, along with a value that parses but has no
        // name.
        if (goal == GameLevelModel::WuJing || !kGameLevelModelNames.IsDefined(goal)) {
            c.Add(games->FileName, row, "GameLevelModel",
                  "the goal must be Rank, DualMeet, Weedout or LimitTime");
            // Back to the placeholder, which skips the time check below. The lap, track and
            // duration checks still run.
            goal = GameLevelModel::WuJing;
        }
    } catch (const std::exception& e) {
        c.Add(games->FileName, row, "GameLevelModel", e.what());
    }
    auto laps = c.Int(*games, row, "CircleCount");
    if (laps && (*laps < 1 || *laps > RDC::kMaxLaps)) {
        c.Add(games->FileName, row, "CircleCount",
              "the race has " + std::to_string(*laps) + " laps; it must have 1 to " +
                  std::to_string(RDC::kMaxLaps));
        // Cleared so that the duration check at the end does not work with a count already
        // reported.
        laps.reset();
    }
    // Only these two goals have UseTime checked: it is the limit of the whole race for one and the
    // interval between eliminations for the other.
    if (goal == GameLevelModel::LimitTime || goal == GameLevelModel::Weedout) {
        auto time = c.Int(*games, row, "UseTime");
        if (time && (*time < 1 || *time > RDC::kMaxTimeLimit)) {
            c.Add(
                games->FileName, row, "UseTime",
                (goal == GameLevelModel::LimitTime ? "the time limit is " : "the elimination interval is ") +
                    std::to_string(*time) + " seconds; it must be 1 to " + Whole(RDC::kMaxTimeLimit));
        }
    }
    std::optional<double> lap;
    // The id is parsed even when the road table is absent, so an unreadable cell is still
    // reported.
    if (auto road = c.Int(*games, row, "RoadPointID"); road && roads)
        lap = LapLength(c, *roads, *road, *games, row, "RoadPointID");

    std::optional<float> speed;
    if (models) {
        // Kept for the duration estimate, unlike the results for the opponents, which are checked
        // for their problems only.
        speed = TopSpeed(c, *models, playerModel, true);
        // Opponents of a model the table lacks are the data check's concern; the race runs without them.
        try {
            // A missing list counts as no opponents. The vector is returned by value, so it lives
            // as long as the loop.
            for (int id : games->GetOpponentList(level).value_or(std::vector<int>{})) {
                // Opponents of the player's own type are passed over at any level: with player
                // model 302, an entry 304 is not checked.
                if (IDTool::GetModelType(id) == IDTool::GetModelType(playerModel)) continue;
                if (models->HasCell("OppRunSpeed", std::to_string(ModelData::GetValidId(id))))
                    TopSpeed(c, *models, id, false);
            }
        } catch (const std::exception& e) {
            c.Add(games->FileName, row, "OpponentList", e.what());
        }
    }
    if (laps && lap && speed && goal != GameLevelModel::Weedout) {
        // TopSpeed lets nothing below 1 through, so the division cannot be by zero. For example, 9
        // laps of 4000 units at 50 units per second take 720 seconds and pass, while 50 laps of
        // 10000 units take 10000 seconds and are reported.
        const double seconds = *laps * *lap / *speed;
        if (seconds > RDC::kMaxExpectedRaceSeconds) {
            c.Add(games->FileName, row, "CircleCount",
                  std::to_string(*laps) + " laps of " + Whole(*lap) + " units take " + Whole(seconds) +
                      " seconds at the car's top speed; a race may take " +
                      Whole(RDC::kMaxExpectedRaceSeconds));
        }
    }
}

// Goes through all the endless tracks rather than one, as the track drawn is not known here, and
// then through the cars. No race duration is estimated, since this mode's rows give no lap count
// to the check.
void CheckEndlessInto(Collector& c, int playerModel) {
    using RDC = RaceDataCheck;
    const auto* paths = c.Table<WuJingScenepathData>("Data/WuJingScenepathData");
    const auto* roads = c.Table<RoadData>("Data/RoadData");
    if (paths) {
        for (int track = 1; track <= WuJingScenepathData::kTrackCount; ++track) {
            const std::string row = std::to_string(track);
            if (!paths->HasCell("PathId", row)) {
                c.Add(paths->FileName, row, "", "endless track " + row + " is missing");
                // Nothing else can be read from a missing row, but the tracks after it are still
                // checked.
                continue;
            }
            if (auto road = c.Int(*paths, row, "PathId"); road && roads)
                LapLength(c, *roads, *road, *paths, row, "PathId");
            auto init = c.Float(*paths, row, "InitTime");
            auto reduce = c.Float(*paths, row, "ReduceTime");
            auto min = c.Float(*paths, row, "MinTime");
            // Needs both numbers, so an unreadable one is not reported a second time. A start of
            // 30 with a minimum of 10 or 30 passes; a start of 10 with a minimum of 30 fails.
            if (init && min && (*min <= 0.0f || *min > *init || *init > RDC::kMaxTimeLimit)) {
                c.Add(paths->FileName, row, "InitTime",
                      "lap allowances of " + ConvertTool::ToText(*init) + " down to " +
                          ConvertTool::ToText(*min) +
                          " seconds; they must satisfy 0 < MinTime <= InitTime <= " +
                          Whole(RDC::kMaxTimeLimit));
            }
            // Tested apart from the other two, so it can add a problem of its own. A value of 0 is
            // allowed and leaves the allowance unchanged from lap to lap.
            if (reduce && (*reduce < 0.0f || *reduce > RDC::kMaxTimeLimit)) {
                c.Add(paths->FileName, row, "ReduceTime",
                      "the lap allowance shrinks by " + ConvertTool::ToText(*reduce) +
                          " seconds a lap; it must be 0 to " + Whole(RDC::kMaxTimeLimit));
            }
        }
    }
    // The endless mode races one car of every kind at the player's level.
    CheckSpeeds(c, playerModel, true);
    // A player on 302 has 102, 202, 402 and 502 checked as opponents. Unlike in a level, an
    // opponent row missing from the table is a problem here.
    const int level = IDTool::GetModelLevel(playerModel);
    for (int type = 1; type <= 5; ++type) {
        if (type != IDTool::GetModelType(playerModel))
            CheckSpeeds(c, IDTool::MakeModelId(type, level), false);
    }
}

// Takes the list by value so that its first entry can be moved out instead of copied.
std::optional<Problem> First(std::vector<Problem> problems) {
    if (problems.empty()) return std::nullopt;
    return std::move(problems.front());
}

}  // namespace

std::vector<Problem> RaceDataCheck::LevelProblems(int level, int playerModel) {
    Collector c(LevelName(level));
    CheckLevelInto(c, level, playerModel);
    // The explicit move is needed because returning a member of a local object would otherwise
    // copy the list.
    return std::move(c.problems);
}

std::vector<Problem> RaceDataCheck::EndlessProblems(int playerModel) {
    Collector c("The endless mode");
    CheckEndlessInto(c, playerModel);
    return std::move(c.problems);
}

// The two sets of columns are checked by separate calls, so a fault in the player's does not hide
// one in the opponents'.
std::vector<Problem> RaceDataCheck::ModelProblems(int modelId) {
    Collector c("The car " + std::to_string(modelId));
    CheckSpeeds(c, modelId, true);
    CheckSpeeds(c, modelId, false);
    return std::move(c.problems);
}

std::optional<Problem> RaceDataCheck::CheckLevel(int level, int playerModel) {
    return First(LevelProblems(level, playerModel));
}

std::optional<Problem> RaceDataCheck::CheckEndless(int playerModel) {
    return First(EndlessProblems(playerModel));
}

// The level is ignored for the endless mode, so its value does not matter there.
std::optional<Problem> RaceDataCheck::CheckRace(bool endless, int level, int playerModel) {
    return endless ? CheckEndless(playerModel) : CheckLevel(level, playerModel);
}
