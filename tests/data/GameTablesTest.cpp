// The computed accessors of the game tables, on small tables made for each case.
#include <gtest/gtest.h>

#include <fstream>

#include "data/GameLevelData.h"
#include "data/GameLevelModel.h"
#include "data/ItemGroupData.h"
#include "data/LevelData.h"
#include "data/ModelData.h"
#include "data/RoadData.h"
#include "data/SelfLocalGameLevelData.h"
#include "data/WuJingConfigData.h"
#include "engine/Application.h"
#include "support/EngineFixture.h"
#include "support/TableFixture.h"

namespace {

using kr_test::TableFixture;

// Kinds 1 and 2 with five levels; RunSpeed tells the row it was read from (row 302 -> 302).
std::vector<std::string> Models(int types, bool secondInUse = true) {
    // The header comes first and the rows follow in id order, so callers can cut the table with
    // resize(1 + n) to keep the header and the first n rows.
    std::vector<std::string> lines{
        "Id,Name,IsUse,MaxLevel,RunSpeed,Acceleration,ShapeTime,UpgradeCostType,UpgradeCost"};
    for (int t = 1; t <= types; ++t) {
        for (int l = 1; l <= 5; ++l) {
            int id = t * 100 + l;
            std::string use = (t == 2 && !secondInUse) ? "false" : "True";
            // Id 302 gives "302,K3,True,5,302,302.5,302.25,Coin,2000". The endings .5 and .25 tell
            // acceleration and shape time from run speed, so a value read from the wrong column
            // shows as well as one from the wrong row.
            lines.push_back(std::to_string(id) + ",K" + std::to_string(t) + "," + use + ",5," +
                            std::to_string(id) + "," + std::to_string(id) + ".5," + std::to_string(id) +
                            ".25,Coin," + std::to_string(l * 1000));
        }
    }
    return lines;
}

TEST(ModelData, LevelZeroReadsLevelOneAndNextStopsAtTheTop) {
    TableFixture f;
    f.Write("ModelData", Models(3));
    const ModelData& m = ModelData::Instance();
    EXPECT_EQ(m.GetRunSpeed(300), 301.0f);
    EXPECT_EQ(m.GetUpgradeCost(200), 1000);
    EXPECT_EQ(m.GetZhaohuanCost(200), 1000);
    EXPECT_EQ(ModelData::GetValidId(300), 301);
    EXPECT_EQ(m.GetNextRunSpeed(305), 305.0f);
    EXPECT_EQ(m.GetNextRunSpeed(302), 303.0f);
    // Level 0 is taken as level 1 before stepping up, so the next after 300 is 302, not 301. At
    // 305 there is no next row and the value stays that of 305.
    EXPECT_EQ(m.GetNextRunSpeed(300), 302.0f);
    EXPECT_EQ(m.GetNextAcceleration(104), 105.5f);
    EXPECT_EQ(m.GetNextShapeTime(205), 205.25f);
    EXPECT_EQ(m.GetMaxRunSpeed(302), 305.0f);
    EXPECT_EQ(m.GetMaxAcceleration(300), 305.5f);
    EXPECT_EQ(m.GetMaxShapeTime(101), 105.25f);
}

TEST(ModelData, UseCountLooksAtWholeKindsOnly) {
    TableFixture f;
    auto lines = Models(3, false);
    // Twelve rows are 101 to 105, 201 to 205, 301 and 302. The two rows of kind 3 do not make a
    // kind of five, which leaves two whole kinds, one of them switched off.
    lines.resize(1 + 12);  // kinds 1 and 2 whole, kind 3 with two rows
    f.Write("ModelData", lines);
    EXPECT_EQ(ModelData::Instance().GetDataRow(), 12);
    EXPECT_EQ(ModelData::Instance().GetUseModelDataCount(), 1);  // kind 2 is not offered
}

TEST(ModelData, FewerThanFiveRowsCountNoKind) {
    TableFixture f;
    auto lines = Models(1);
    lines.resize(1 + 4);
    f.Write("ModelData", lines);
    EXPECT_EQ(ModelData::Instance().GetUseModelDataCount(), 0);
}

// The table has to be written before Instance() is asked for, as the data is read through that
// shared object.
TEST(WuJingConfigData, JewelsByDistance) {
    TableFixture f;
    f.Write("WuJingConfigData", {"Id,IDList,RewardDis,RewardJewelCount", "1,1|2,100|500|1000,1|2|3"});
    const auto& w = WuJingConfigData::Instance();
    // A threshold must be passed, not just reached: 500 still gives 1 and 500.5 gives 2, while
    // 1000 gives 2 and 1001 gives 3. Distances at or below the first threshold get the first count
    // too, so the result is never zero with this table.
    const std::pair<float, int> cases[] = {{0, 1},      {50, 1},  {100, 1},  {100.5f, 1}, {200, 1}, {500, 1},
                                           {500.5f, 2}, {600, 2}, {1000, 2}, {1001, 3},   {2000, 3}};
    for (auto [distance, jewels] : cases)
        EXPECT_EQ(w.GetJewelCountByDistance(distance), jewels) << distance;
    EXPECT_EQ(*w.GetIDList(), (std::vector<std::string>{"1", "2"}));
}

TEST(WuJingConfigData, FewerJewelsThanThresholdsTakeTheLast) {
    TableFixture f;
    f.Write("WuJingConfigData", {"Id,IDList,RewardDis,RewardJewelCount", "1,1,100|500|1000,4|9"});
    // 5000 passes the third threshold, but only two counts exist, so the last one, 9, is used
    // instead of reading past the end.
    EXPECT_EQ(WuJingConfigData::Instance().GetJewelCountByDistance(5000), 9);
}

TEST(WuJingConfigData, MissingListsFail) {
    TableFixture f;
    f.Write("WuJingConfigData", {"Id,IDList,RewardDis,RewardJewelCount", "1,1,,"});
    EXPECT_THROW(WuJingConfigData::Instance().GetJewelCountByDistance(10), FormatError);
}

TEST(GameLevelData, LevelLengthSumsItsGroups) {
    TableFixture f;
    f.Write("ItemGroupData", {"Id,Content", "3,CoinProp^0* 0* 20^0*0*0*1|CoinProp^4* 0* 150^0*0*0*1",
                              "7,RandomProp^-6*0*75.5^^1*1*1^0&15"});
    f.Write("GameLevelData", {"Id,Note,Content,UseTime,CircleCount,OpponentList,GameLevelModel,SceneType,"
                              "RoadModelName,RoadPointID",
                              "1,x,3|7,30,2,201|302,rank,City,Road1,4"});
    const auto& g = GameLevelData::Instance();
    // Group 3 reaches z 150 and group 7 reaches 75.5, together 225.5. The circle count of 2 does
    // not multiply the length.
    EXPECT_FLOAT_EQ(g.GetLevelLen(1), 225.5f);
    EXPECT_EQ(g.GetCircleCount(1), 2);
    EXPECT_EQ(*g.GetOpponentList(1), (std::vector<int>{201, 302}));
    EXPECT_EQ(g.GetRoadPointID(1), 4);
    // The accessor hands back the text as it stands in the table; a bad mode is noticed only when
    // it is parsed. Names must match in case, and the number of a mode is accepted as text too.
    EXPECT_THROW(ParseGameLevelModel(g.GetGameLevelModel(1)), FormatError);  // "rank": wrong case
    EXPECT_EQ(ParseGameLevelModel("Weedout"), GameLevelModel::Weedout);
    EXPECT_EQ(ParseGameLevelModel("3"), GameLevelModel::LimitTime);
}

TEST(LevelData, StarGiftsNameTheirRewards) {
    TableFixture f;
    f.Write("RewardData", {"Id,Name,ItemType,IconName", "1,Coins,Coin,coin_icon", "5,Fly bomb,FlyBomb,fb"});
    // Each gift is a reward id and a count, with "|" between gifts. The id is looked up in
    // RewardData, so 5=1 becomes "Fly bomb=FlyBomb=fb=1"; both tables must therefore be in place.
    // The star is the first argument of the accessor and the level the second.
    f.Write("LevelData", {"Id,LevelAward1Star,LevelAward2Star,LevelAward3Star", "1,1=100,1=200|5=1,5"});
    const auto& l = LevelData::Instance();
    EXPECT_EQ(l.GetLevelAwardStarStr(1, 1), "Coins=Coin=coin_icon=100");
    EXPECT_EQ(l.GetLevelAwardStarStr(2, 1), "Coins=Coin=coin_icon=200|Fly bomb=FlyBomb=fb=1");
    EXPECT_THROW(l.GetLevelAwardStarStr(3, 1), FormatError);  // an entry without "="
}

TEST(RoadData, PointLists) {
    TableFixture f;
    // Row 2 has no points and row 3 a point of two coordinates. Row 1 still reads well beside
    // them, so faulty text is an error only when its own row is asked for.
    f.Write("RoadData", {"Id,Content", "1,0*0*0^1.5*2*-3", "2,", "3,0*0*0^1*2"});
    const auto& r = RoadData::Instance();
    EXPECT_EQ(r.GetPointList(1), (std::vector<engine::Vector3>{{0, 0, 0}, {1.5f, 2, -3}}));
    EXPECT_THROW(r.GetPointList(2), FormatError);
    EXPECT_THROW(r.GetPointList(3), FormatError);
}

TEST(ItemGroupData, EntriesParseWithTheirDefaults) {
    TableFixture f;
    // The fields are template, position, rotation, scale and other information, parted by "^".
    // Rotation may be left empty and the later fields left out, but name, position and the
    // rotation field have to be there. Blanks around numbers are allowed.
    f.Write("ItemGroupData", {"Id,Content",
                              "1,CoinProp^0.0* 0.0* 10^0.0* 0.0* 0.0* 1.0|GuideItem^-5*0*40^^1.0* 1.0* "
                              "1.0^0&2|RandomProp^3*0*90^0*0.7071*0*0.7071^2*2*2",
                              "2,", "3,CoinProp^0*0*5", "4,CoinProp^0*0^0*0*0*1"});
    const auto& g = ItemGroupData::Instance();
    auto e = g.GetContentList(1);
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(e[0].templateName, "CoinProp");
    EXPECT_EQ(e[0].pos, engine::Vector3(0, 0, 10));
    // The table writes a rotation as x, y, z, w, while this constructor takes w first, so 0*0*0*1
    // is the identity. Mixing up the two orders would turn every item.
    EXPECT_EQ(e[0].rotate, engine::Quaternion(1, 0, 0, 0));
    EXPECT_EQ(e[0].scale, engine::Vector3(1.0f));
    EXPECT_EQ(e[1].otherInfo, "0&2");
    EXPECT_EQ(e[1].pos.x, -5.0f);
    EXPECT_NEAR(e[2].rotate.y, 0.7071f, 1e-6f);
    EXPECT_NEAR(e[2].rotate.w, 0.7071f, 1e-6f);
    EXPECT_EQ(e[2].scale, engine::Vector3(2.0f));
    EXPECT_EQ(g.GetGroupLen(1), 90.0f);
    // Must exist before the next call, since it has to be listening when the message is logged.
    kr_test::LogCapture log;
    EXPECT_TRUE(g.GetContentList(2).empty());
    EXPECT_TRUE(log.Contains("no content"));
    // The same empty group that gives an empty list with a message is an error here, as there is
    // no entry to measure.
    EXPECT_THROW(g.GetGroupLen(2), FormatError);
    EXPECT_THROW(g.GetContentList(3), FormatError);  // two fields
    EXPECT_THROW(g.GetContentList(4), FormatError);  // short position
}

TEST(SelfLocalGameLevelData, CreatedWithItsHeaderWhenAbsent) {
    TableFixture f;
    std::string saved = engine::Application::persistentDataPath;
    engine::Application::persistentDataPath = f.dir().string() + "/";
    // Drops any table already loaded, so the next Instance() looks in the folder just set instead
    // of answering from the old one.
    SelfLocalGameLevelData::ResetInstance();
    const auto& local = SelfLocalGameLevelData::Instance();
    EXPECT_EQ(local.GetDataRow(), 0);
    EXPECT_EQ(local.Columns().back(), "RoadPointID");
    EXPECT_TRUE(std::filesystem::exists(f.dir() / SelfLocalGameLevelData::kFileName));
    // Needed before the file is rewritten: the loaded, empty table would otherwise go on being
    // used and the new level would not be seen.
    SelfLocalGameLevelData::ResetInstance();
    // A level added on the device is read with the game-level accessors.
    {
        // Binary mode keeps the "\r\n" as written; in text mode Windows would turn it into
        // "\r\r\n".
        std::ofstream out(f.dir() / SelfLocalGameLevelData::kFileName, std::ios::binary);
        out << SelfLocalGameLevelData::kHeader << "\r\n1,try,1|2,45,3,201,LimitTime,City,Road1,1\r\n";
    }
    EXPECT_EQ(SelfLocalGameLevelData::Instance().GetUseTime(1), 45);
    EXPECT_EQ(SelfLocalGameLevelData::Instance().GetCircleCount(1), 3);
    // Resets before the path goes back, so later cases do not find this case's level in the shared
    // object.
    SelfLocalGameLevelData::ResetInstance();
    engine::Application::persistentDataPath = saved;
}

}  // namespace
