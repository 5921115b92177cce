// The achievements: slots made for a new record, adding and replacing goals, a reached target
// held until its claim, the three levels and the finished goal, the re-check of the character
// goals, and the record's own reports.
#include <gtest/gtest.h>

#include <algorithm>

#include "data/DataCheck.h"

#include "support/ProgressFixture.h"
#include "support/TableFixture.h"

namespace {

using AT = AchievementType;

// The two readers below look at different places: progress comes from the player's record, the
// state from the achievement manager's slot. A test that checks both also shows that a report
// reached the record and the manager alike.
class AchievementTest : public kr_test::ProgressTest {
protected:
    /// Slot k is goal k: check type k + 1.
    static int Slot(AT type) { return static_cast<int>(type) - 1; }
    float Progress(AT type) { return Record().GetAchievementCurrentNum(Slot(type)); }
    GetState State(AT type) { return Achievements().GetSlot(Slot(type)).getState; }
};

// Each goal owns three consecutive table rows, one per level, so the level 1 row of slot k has id
// 3k + 1: slot 0 gives 1 and slot 11 gives 34. Twelve goals of three levels make the 36 rows
// counted below.
TEST_F(AchievementTest, ANewRecordGetsTwelveSlotsAtLevelOne) {
    Achievements().Init();
    EXPECT_EQ(Record().GetAchievementIds(), (std::vector<int>{1, 4, 7, 10, 13, 16, 19, 22, 25, 28, 31, 34}));
    EXPECT_EQ(Record().GetAchievementCurrentNum(), std::vector<float>(12, 0.0f));
    EXPECT_EQ(Record().GetAchievementAreadyIsGet(), std::vector<int>(12, 0));
    EXPECT_EQ(Achievements().DataCount, 36);
    // The first index is the goal and the second the level, both from 0, so this is the target of
    // the coin goal's third level.
    EXPECT_EQ(Achievements().AchiecementArray[0][2], 150000);

    // A broken list (not twelve) starts over; twelve are kept.
    Record().SetAchievementCurrentNum(std::vector<float>(12, 3.0f));
    // Only the id list is broken here; the count list still has twelve entries of 3. The progress
    // of 0 after Init therefore shows that both lists start over together, so no old count is left
    // beside a fresh id.
    Record().SetAchievementIds({2, 4, 7});
    Achievements().Init();
    EXPECT_EQ(Record().GetAchievementIds(0), 1);
    EXPECT_EQ(Progress(AT::CollectCoin_Total), 0.0f);
}

// The first report that reaches the target is kept whole and not cut down to it: 4990 + 50 gives
// 5040. From then on the slot is held, and the next 500 coins reach the player's purse but not the
// goal.
TEST_F(AchievementTest, ACumulativeGoalHoldsItsReachedTargetUntilTheClaimAndCarriesItOn) {
    Achievements().Check(AT::CollectCoin_Total, 4990);
    EXPECT_EQ(State(AT::CollectCoin_Total), GetState::BeforeGet);
    Record().AddItemNum(ItemType::Coin, 50);  // the record reports what it adds
    EXPECT_EQ(Progress(AT::CollectCoin_Total), 5040);
    Record().AddItemNum(ItemType::Coin, 500);
    EXPECT_EQ(Progress(AT::CollectCoin_Total), 5040) << "held at the reached target";
    EXPECT_EQ(State(AT::CollectCoin_Total), GetState::NowGet);
    EXPECT_EQ(Achievements().NowGetCount(), 1);

    // Both totals are read after the coins added above, so the differences checked after the claim
    // are the reward alone.
    const int coins = Record().GetItemNum(ItemType::Coin);
    const int jewels = Record().GetItemNum(ItemType::Jewel);
    ASSERT_TRUE(Achievements().Claim(Slot(AT::CollectCoin_Total)));
    EXPECT_EQ(Record().GetAchievementIds(0), 2);
    // The reward's coins are reported like other coins, which is why progress becomes 5040 + 500 =
    // 5540 below. A reward reported while the slot was still held would be dropped, and progress
    // would stay at 5040.
    EXPECT_EQ(Record().GetItemNum(ItemType::Coin), coins + 500);
    EXPECT_EQ(Record().GetItemNum(ItemType::Jewel), jewels + 5);
    // Level 2 starts from the progress made, plus the reward's own coins.
    EXPECT_EQ(Progress(AT::CollectCoin_Total), 5540);
    // The 5 reward jewels count for the jewel goal as well, so claiming one goal can move another.
    EXPECT_EQ(Progress(AT::CollectJewel_Total), 5);
    EXPECT_FALSE(Achievements().Claim(Slot(AT::CollectCoin_Total))) << "level 2 is not reached";
}

TEST_F(AchievementTest, AReplacingGoalTakesEachReportAsItIs) {
    Achievements().Check(AT::Level_Count, 7);
    // A sum would give 12 here and a maximum 7; the 5 shows that the last report wins, even when
    // it is lower. It also shows that 7 is short of the target, as a reached goal would have held
    // it.
    Achievements().Check(AT::Level_Count, 5);
    EXPECT_EQ(Progress(AT::Level_Count), 5);
    Achievements().Check(AT::Level_Count, 12);
    EXPECT_EQ(State(AT::Level_Count), GetState::NowGet);
    ASSERT_TRUE(Achievements().Claim(Slot(AT::Level_Count)));
    EXPECT_EQ(Progress(AT::Level_Count), 0) << "a replacing goal starts its next level at 0";
}

TEST_F(AchievementTest, ClaimingACharacterLevelRechecksWithTheHighestOwnedLevel) {
    // The owned models have to be set before the claim, because the re-check takes the highest
    // level from them and not from the last report. Setting them also feeds the garage goal
    // checked further down.
    Record().SetModelState({101, 304});
    Achievements().Check(AT::AnyRole_Level, 4);
    ASSERT_TRUE(Achievements().Claim(Slot(AT::AnyRole_Level)));  // level 1 asks for 2
    EXPECT_EQ(Progress(AT::AnyRole_Level), 4) << "re-checked at once";
    EXPECT_EQ(State(AT::AnyRole_Level), GetState::NowGet) << "level 2 asks for 3";
    // The record reports owned models itself: two owned make the first garage level.
    EXPECT_EQ(State(AT::Role_Count_Total), GetState::NowGet);
    Record().UpdateModelState(205);
    EXPECT_EQ(Progress(AT::Role_Count_Total), 2) << "held until claimed";
}

TEST_F(AchievementTest, TheThirdLevelsClaimFinishesTheGoalForGood) {
    const int slot = Slot(AT::WinCountTotal);
    // A failed claim ends the test here, since each round needs the slot to have moved on to the
    // next level.
    for (int level = 1; level <= 3; ++level) {
        Achievements().Check(AT::WinCountTotal, 200);
        ASSERT_EQ(State(AT::WinCountTotal), GetState::NowGet) << "level " << level;
        ASSERT_TRUE(Achievements().Claim(slot));
    }
    EXPECT_EQ(State(AT::WinCountTotal), GetState::AfterGet);
    // 24 is the third row of slot 7, whose rows are 22, 23 and 24. The record marks a finished
    // goal with the id of its last row, where an unfinished one has 0.
    EXPECT_EQ(Record().GetAchievementAreadyIsGet(slot), 24);
    const float held = Progress(AT::WinCountTotal);
    Achievements().Check(AT::WinCountTotal, 1000);
    EXPECT_EQ(Progress(AT::WinCountTotal), held) << "no further reports";
    EXPECT_FALSE(Achievements().Claim(slot));
    // A new run reads the finished goal back from the record.
    Record().SaveData();
    // The save above has to come before the reload, which reads the file. The manager is dropped
    // too, so the finished goal found below can only come from the stored record and not from
    // memory.
    AchievementCheckManager::ResetInstance();
    Reload();
    Achievements().Init();
    EXPECT_TRUE(Achievements().AchievementAlreadyDone.count(24));
}

TEST_F(AchievementTest, ReportsOfUnknownTypesOrWithoutATableChangeNothing) {
    // Type 40 would be slot 39, far outside the twelve entries, so it has to be turned away before
    // it is used as an index.
    Achievements().Check(static_cast<AT>(40), 5);
    EXPECT_EQ(Record().GetAchievementCurrentNum(), std::vector<float>(12, 0.0f));
    kr_test::TableFixture tables;
    // The table has its header but no rows. The manager is then made anew, because the one used
    // above already holds the shipped rows.
    tables.Write("AchievementData", {"Id,CheckType,Level,TargetNum,IsCumulative"});
    AchievementCheckManager::ResetInstance();
    AchievementCheckManager::Install();
    const std::vector<int> ids = Record().GetAchievementIds();
    Achievements().Check(AT::WinCountTotal, 1);
    EXPECT_EQ(Achievements().DataCount, 0);
    EXPECT_EQ(Record().GetAchievementIds(), ids) << "the player's slots stay for a table that reads again";
}

TEST_F(AchievementTest, TheDataCheckNamesBrokenProgressTables) {
    // The shipped tables are copied first, so the edits below are the only differences. All three
    // faults are looked for in one run, so a check that stopped at the first would fail.
    kr_test::TableFixture tables;
    tables.CopyShipped();
    tables.Replace("AchievementData", "\r\n5,2,2,300,", "\r\n5,2,1,300,");  // two level 1 rows
    // The row keeps two reward counts for its one remaining id. The check reports the mismatch
    // under RewardCount, although the edit is in the id column.
    tables.Replace("AchievementData", ",Collect 150000 coins,1|2,",
                   ",Collect 150000 coins,1,");  // one reward id
    tables.Replace("DailyMissionData", "Endless1,Finish an endless run,ClassModel", "Endless1,x,Endless");
    std::vector<std::string> lines;
    for (const auto& f : DataCheck::Run())
        lines.push_back(f.ToString());
    auto has = [&](const std::string& text) {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const auto& l) { return l.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(has("Data/AchievementData, row 5, column Level: must be 2 in its goal"));
    EXPECT_TRUE(has("Data/AchievementData, row 3, column RewardCount"));
    EXPECT_TRUE(has("Data/DailyMissionData, row 3, column missionType"));
}

}  // namespace
