// The shipped data passes the release check; a broken copy fails it with one clear line per fault.
#include <gtest/gtest.h>

#include <algorithm>

#include "data/DataCheck.h"
#include "data/GameLevelData.h"
#include "data/GlobalConst.h"
#include "data/LevelData.h"
#include "data/ModelData.h"
#include "data/PropConfigData.h"
#include "engine/Resources.h"
#include "support/TableFixture.h"

namespace {

using kr_test::TableFixture;

// Runs the release check on the shipped tables and expects no faults, then damages scratch copies
// and expects a message for each kind of damage. Each damage test copies the tables through
// TableFixture, edits them as text, and only then runs the check. Lines turns the faults into text
// and Has searches that text, so the tests depend on the wording of the messages.
std::vector<std::string> Lines(const std::vector<DataCheck::Fault>& faults) {
    std::vector<std::string> out;
    for (const auto& f : faults)
        out.push_back(f.ToString());
    return out;
}

bool Has(const std::vector<std::string>& lines, const std::string& text) {
    // A part of a line is enough, so an expectation may stop before the details, as the one ending
    // in "item entry" does.
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

TEST(DataCheck, ShippedDataIsSound) {
    auto faults = Lines(DataCheck::Run());
    // Every fault is reported as a failure of its own, so one run shows the complete list.
    for (const auto& l : faults)
        ADD_FAILURE() << l;
    DataCheck::ResetTables();
}

TEST(DataCheck, ShippedDataHasTheGameShape) {
    EXPECT_EQ(GlobalConst::MaxLevel(), 55);
    // Each level needs a row in both tables, so their row counts must agree.
    EXPECT_EQ(LevelData::Instance().GetDataRow(), GameLevelData::Instance().GetDataRow());
    EXPECT_EQ(ModelData::Instance().GetUseModelDataCount(), 5);
    // The first levels are the tutorial's short rank races.
    EXPECT_EQ(GameLevelData::Instance().GetGameLevelModel(1), "Rank");
    EXPECT_EQ(GameLevelData::Instance().GetCircleCount(1), 1);
    EXPECT_EQ(PropConfigData::Instance().GetAddCoin(PropConfigData::kBigCoinId), 5);
}

TEST(DataCheck, BrokenCopyFailsWithOneLinePerFault) {
    TableFixture f;
    f.CopyShipped();
    // The leading line break and id tie the edit to the start of row 3, so the same digits
    // elsewhere are left alone.
    f.Replace("LevelData", "\r\n3,10|4|5,", "\r\n3,99|4|5,");  // unknown mission
    f.Replace("GameLevelData", ",Rank,Seaside,HarbourLoop,1\r\n",
              ",rank,Seaside,HarbourLoop,1\r\n");     // goal case
    // One changed id gives two faults: level 2 is now missing from this table, and level 92 is
    // missing from LevelData.
    f.Replace("GameLevelData", "\r\n2,", "\r\n92,");  // level ids differ
    // Raising one chance from 0.12 to 0.22 adds 0.10, which is why the sum is reported as 1.1.
    f.Replace("PropConfigData", "Missile,0,2,0,missile_icon,0.12", "Missile,0,2,0,missile_icon,0.22");
    f.Replace("RoadData", "0*0*0^0*0*10.02^", "0*0*0^0*0*0^");            // zero-length step
    f.Replace("ItemGroupData", "CoinProp^0* 0* 40^", "CoinProp^0* 40^");  // short position
    f.Replace("WuJingScenepathData", "\r\n5,", "\r\n6,");                 // endless row 5 gone
    // This also causes two faults: kind 2 loses its level 3, and 213 would mean level 13.
    f.Replace("ModelData", "\r\n203,", "\r\n213,");                       // a kind without level 3
    // All the edits are checked in a single run, so one fault must not keep the check from
    // reaching the others.
    auto lines = Lines(DataCheck::Run());
    EXPECT_TRUE(Has(lines, "Data/LevelData, row 3, column MissionIdList: mission 99 does not exist"));
    EXPECT_TRUE(
        Has(lines,
            "Data/GameLevelData, row 1, column GameLevelModel: \"rank\" is not a member of GameLevelModel"));
    EXPECT_TRUE(Has(lines, "Data/GameLevelData, row 2: level 2 of LevelData has no row here"));
    EXPECT_TRUE(Has(lines, "Data/LevelData, row 92: level 92 of GameLevelData has no row here"));
    EXPECT_TRUE(Has(lines, "Data/PropConfigData, row 14..25, column PropRate: the chances add up to 1.1"));
    EXPECT_TRUE(Has(lines, "Data/RoadData, row 1, column Content: points 0 and 1 coincide"));
    EXPECT_TRUE(Has(lines, "Data/ItemGroupData, row 1, column Content: item entry"));
    EXPECT_TRUE(Has(lines, "Data/WuJingScenepathData, row 5: endless track 5 is missing"));
    EXPECT_TRUE(Has(lines, "Data/ModelData, row 203: kind 2 lacks level 3"));
    EXPECT_TRUE(Has(lines, "Data/ModelData, row 213, column Id: not a model id"));
}

TEST(DataCheck, UnloadableTablesAndLineEndsAreFaults) {
    TableFixture f;
    f.CopyShipped();
    f.Replace("MissionData", "\r\n", "\n");  // first line break LF alone
    f.Replace("StrengthData", "\r\n2,Energy pack,Jewel,10,15", "\r\n2,Energy pack");  // short row
    std::filesystem::remove(f.dir() / "Data" / "TurnplateData.csv");
    // The shipped copy behind the scratch folder would still serve; take it off the path.
    engine::Resources::SetRoots({f.dir()});
    auto lines = Lines(DataCheck::Run());
    EXPECT_TRUE(Has(lines, "Data/MissionData: line 1 ends with LF alone"));
    EXPECT_TRUE(Has(lines, "Data/StrengthData: line 3 (id 2) has 2 cells, the header has 5"));
    EXPECT_TRUE(Has(lines, "Data/TurnplateData: the table resource is missing"));
}

}  // namespace
