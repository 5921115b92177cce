// What a race needs of the tables: the shipped data carries every race with every car; a broken
// copy is refused with the first reason, where it is, in words a player can read.
#include <gtest/gtest.h>

#include <string>

#include "data/GlobalConst.h"
#include "data/IDTool.h"
#include "data/RaceDataCheck.h"
#include "support/EngineFixture.h"
#include "support/TableFixture.h"

namespace {

using kr_test::TableFixture;

/// Row `id` of a shipped table, as it stands in the file.
std::string ShippedRow(const std::string& table, int id) {
    // The key is a line break, the id and a comma, so id 1 matches neither 11 nor a 1 inside a
    // row; the + 2 steps over the break. A last row without a break after it still comes out
    // whole. The id must be in the table.
    TableFixture t;
    t.CopyShipped();
    const std::string all = t.Read(table);
    const size_t at = all.find("\r\n" + std::to_string(id) + ",") + 2;
    return all.substr(at, all.find("\r\n", at) - at);
}

/// Where cell `index` (0: the id) of `row` begins.
size_t CellStart(const std::string& row, int index) {
    size_t at = 0;
    // Each pass jumps just past the next comma: in "7,ab,c" index 2 goes from 0 to 2 to 5. The row
    // must hold at least that many commas, because npos + 1 wraps round to 0.
    for (int comma = 0; comma < index; ++comma)
        at = row.find(',', at) + 1;
    return at;
}

// For the last cell find returns npos, and the oversized count makes substr run to the end of the
// row.
std::string CellOf(const std::string& row, int index) {
    const size_t at = CellStart(row, index);
    return row.substr(at, row.find(',', at) - at);
}

/// `row` with cell `index` replaced by `value`.
std::string WithCell(std::string row, int index, const std::string& value) {
    // The row came by value, so the caller keeps the unbroken text to search for. The new value
    // may differ in length.
    const size_t at = CellStart(row, index);
    return row.replace(at, row.find(',', at) - at, value);
}

// No fixture is set up here, so the checks read the tables on the normal resource path. The levels
// are tried with the level 1 model of each type only.
TEST(RaceDataCheck, EveryShippedRaceRunsWithEveryCar) {
    for (int type = 1; type <= 5; ++type) {
        for (int level = 1; level <= 5; ++level) {
            const int model = IDTool::MakeModelId(type, level);
            EXPECT_TRUE(RaceDataCheck::ModelProblems(model).empty()) << model;
            auto problem = RaceDataCheck::CheckEndless(model);
            // gtest evaluates the streamed text only when the expectation fails, which is when
            // there is a problem to take the message from.
            EXPECT_FALSE(problem) << problem->message;
        }
        // A kind's first level is its slowest: its races take longest.
        for (int race = 1; race <= GlobalConst::MaxLevel(); ++race) {
            auto problem = RaceDataCheck::CheckLevel(race, IDTool::MakeModelId(type, 1));
            EXPECT_FALSE(problem) << problem->message;
        }
    }
}

TEST(RaceDataCheck, ABrokenTableRefusesTheRaceWithItsReason) {
    struct Case {
        const char* what;
        const char* table;
        // Owning strings, because some are built at run time from shipped rows. The plain pointers
        // around them must stay valid until the loop ends.
        std::string from, to;  // one replacement in the shipped copy ("" from: the whole table)
        bool endless;
        // The closing bracket belongs to the text, so a place without a column also proves that
        // the message names none.
        const char* where;  // "(file, row, column)" of the message
        const char* reason;
    };
    // Level 1 (cells: Id, Note, Content, UseTime, CircleCount, OpponentList, GameLevelModel, ...)
    // and its first opponent's model (cell 15: OppRunSpeed) as shipped.
    const std::string level1 = ShippedRow("GameLevelData", 1);
    // Entries are split by |, so a cell of 204|305 would give 204. A single entry is taken whole.
    const std::string rivalId = CellOf(level1, 5).substr(0, CellOf(level1, 5).find('|'));
    const std::string rival = ShippedRow("ModelData", std::stoi(rivalId));
    // Needs a variable of its own, because the opponent case keeps only the pointer from c_str().
    const std::string rivalSpeed = "(Data/ModelData, row " + rivalId + ", column OppRunSpeed)";
    // The place names the cell to blame: with RoadData emptied, it is level 1's RoadPointID that
    // points at nothing. Removing the row of level 1 takes its line break along, so no blank line
    // stays behind. The year is 365 * 86400 = 31536000 seconds.
    const Case cases[] = {
        {"no tracks at all", "RoadData", "", "Id,Name,Content", false,
         "(Data/GameLevelData, row 1, column RoadPointID)", "road 1 does not exist"},
        {"no row for the level", "GameLevelData", level1 + "\r\n", "", false, "(Data/GameLevelData, row 1)",
         "the level does not exist"},
        {"a point far out", "RoadData", "1,HarbourLoop,0*0*0^", "1,HarbourLoop,1e30*0*0^", false,
         "(Data/RoadData, row 1, column Content)", "point 1 lies further than 100000 units out"},
        {"a point that is no number", "RoadData", "1,HarbourLoop,0*0*0^", "1,HarbourLoop,0*x*0^", false,
         "(Data/RoadData, row 1, column Content)", "the track's points do not read"},
        {"a track of a few units", "RoadData", "", "Id,Name,Content\r\n1,Tiny,0*0*0^0*0*1^1*0*1", false,
         "(Data/RoadData, row 1, column Content)",
         "a lap of the track is 4 units long; it must be at least 100"},
        {"a car that cannot move", "ModelData", "Coin,0,58,0.42", "Coin,0,0,0.42", false,
         "(Data/ModelData, row 101, column RunSpeed)",
         "top speed is 0 units per second; it must be 1 to 500"},
        {"a car going backwards", "ModelData", "Coin,0,58,0.42", "Coin,0,-50,0.42", false,
         "(Data/ModelData, row 101, column RunSpeed)", "top speed is -50 units per second"},
        {"a car faster than any track", "ModelData", "Coin,0,58,0.42", "Coin,0,1e30,0.42", false,
         "(Data/ModelData, row 101, column RunSpeed)", "top speed is 1e+30 units per second"},
        {"a car that never speeds up", "ModelData", "Coin,0,58,0.42", "Coin,0,58,0", false,
         "(Data/ModelData, row 101, column Acceleration)", "acceleration is 0"},
        {"an opponent that cannot move", "ModelData", rival, WithCell(rival, 15, "0"), false,
         rivalSpeed.c_str(), "top speed is 0"},
        {"laps by the hundred thousand", "GameLevelData", level1, WithCell(level1, 4, "100000"), false,
         "(Data/GameLevelData, row 1, column CircleCount)", "the race has 100000 laps; it must have 1 to 50"},
        {"no laps", "GameLevelData", level1, WithCell(level1, 4, "0"), false,
         "(Data/GameLevelData, row 1, column CircleCount)", "the race has 0 laps"},
        {"a goal that is no goal", "GameLevelData", level1, WithCell(level1, 6, "WuJing"), false,
         "(Data/GameLevelData, row 1, column GameLevelModel)",
         "the goal must be Rank, DualMeet, Weedout or LimitTime"},
        {"an empty endless path", "WuJingScenepathData", "1,Seaside,HarbourLoop,1,",
         "1,Seaside,HarbourLoop,99,", true, "(Data/WuJingScenepathData, row 1, column PathId)",
         "road 99 does not exist"},
        {"an endless lap allowance of a year", "WuJingScenepathData", "1,Seaside,HarbourLoop,1,48,",
         "1,Seaside,HarbourLoop,1,31536000,", true, "(Data/WuJingScenepathData, row 1, column InitTime)",
         "they must satisfy 0 < MinTime <= InitTime <= 3600"},
        {"a missing endless track", "WuJingScenepathData", "\r\n5,", "\r\n6,", true,
         "(Data/WuJingScenepathData, row 5)", "endless track 5 is missing"},
        {"a table that does not load", "GameLevelData", level1, "1,Rank", false, "(Data/GameLevelData)",
         "the table cannot be read: line 2 (id 1) has 2 cells"},
    };
    for (const auto& c : cases) {
        // A new fixture for each case brings a fresh copy and a table reset, so one broken table
        // cannot leak into the next case.
        TableFixture t;
        t.CopyShipped();
        if (c.from.empty()) {
            t.Write(c.table, {c.to});
        } else {
            t.Replace(c.table, c.from, c.to);
        }
        auto problem = RaceDataCheck::CheckRace(c.endless, 1, 101);
        // Fatal on purpose, since the lines below dereference problem.
        ASSERT_TRUE(problem) << c.what;
        const std::string race = c.endless ? "The endless mode" : "Level 1";
        // Searching backwards from position 0 can match only at the start, so this is a
        // starts-with test.
        EXPECT_EQ(problem->message.rfind(race + " cannot be raced: ", 0), 0u) << problem->message;
        EXPECT_NE(problem->message.find(c.reason), std::string::npos) << c.what << ": " << problem->message;
        EXPECT_NE(problem->message.find(c.where), std::string::npos) << c.what << ": " << problem->message;
        EXPECT_EQ(problem->message.back(), '.') << problem->message;
    }
}

TEST(RaceDataCheck, ARaceOfHoursIsRefused) {
    TableFixture t;
    t.CopyShipped();
    // It takes both edits to pass the limit of 3600 seconds: one lap of 1863 units at speed 10
    // lasts about 186, and 30 laps at the shipped 58 about 964, but 30 laps at 10 come to about
    // 5590.
    t.Replace("ModelData", "Coin,0,58,0.42", "Coin,0,10,0.42");
    t.Replace("GameLevelData", "HarbourLoop,100|11|8|4|2|15|4,0,1,", "HarbourLoop,100|11|8|4|2|15|4,0,30,");
    auto problem = RaceDataCheck::CheckLevel(1, 101);
    ASSERT_TRUE(problem);
    EXPECT_EQ(problem->column, "CircleCount");
    EXPECT_NE(problem->what.find(
                  "30 laps of 1863 units take 5590 seconds at the car's top speed; a race may take 3600"),
              std::string::npos)
        << problem->what;
    // The same race with a car of the shipped speed is fine.
    EXPECT_FALSE(RaceDataCheck::CheckLevel(1, 201));
}

TEST(RaceDataCheck, TimeLimitsOnlyWhereTheGoalHasOne) {
    TableFixture t;
    t.CopyShipped();
    // Level 5 races against the clock; level 1 has no use for the time.
    const std::string row = ShippedRow("GameLevelData", 5);
    // Guards the premise: should level 5 get another goal in the shipped data, the test stops here
    // with the row shown.
    ASSERT_NE(row.find(",LimitTime,"), std::string::npos) << row;
    const std::string broken = WithCell(row, 3, "0");
    t.Replace("GameLevelData", row, broken);
    // ShippedRow copies the shipped files into a fixture of its own, so it never sees the edits
    // made in t, and its destructor puts t's resource roots back.
    const std::string level1 = ShippedRow("GameLevelData", 1);
    t.Replace("GameLevelData", level1, WithCell(level1, 3, "-5"));
    auto problem = RaceDataCheck::CheckLevel(5, 101);
    ASSERT_TRUE(problem);
    EXPECT_EQ(problem->column, "UseTime");
    EXPECT_NE(problem->what.find("the time limit is 0 seconds; it must be 1 to 3600"), std::string::npos)
        << problem->what;
    EXPECT_FALSE(RaceDataCheck::CheckLevel(1, 101)) << RaceDataCheck::CheckLevel(1, 101)->message;
}

}  // namespace
