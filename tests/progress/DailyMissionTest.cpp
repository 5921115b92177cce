// The daily missions: the first visit, counting every row of a kind, claiming and the follow-up
// mission, and the day check across midnight, a clock set back and forth, and a date that cannot
// be read.
#include <gtest/gtest.h>

#include "support/ProgressFixture.h"

namespace {

using DT = DailyMissionType;
using State = DailyMissionCheckManager::State;

class DailyMissionTest : public kr_test::ProgressTest {
protected:
    /// A visit of the menu: the panel's day check.
    void Visit() { Daily().CheckDay(); }
    /// The record saved (as every scene change does), then a new run of the game visits the menu.
    void Restart() {
        Record().SaveData();
        DailyMissionCheckManager::ResetInstance();
        Reload();
        Visit();
    }
    int Count(int id) { return Daily().Row(id)->missionCurCount; }
};

TEST_F(DailyMissionTest, TheFirstVisitShowsMissionsOneThreeAndFiveAtZero) {
    Visit();
    EXPECT_EQ(Daily().CurMissionId, (std::vector<int>{1, 3, 5}));
    EXPECT_EQ(Record().GetDailMissionCurMissionId(), (std::vector<int>{1, 3, 5}));
    EXPECT_EQ(Record().GetDailyMissionDateTime(), "2026-03-01 12:00:00Z");
    EXPECT_EQ(Record().GetDailyMissionCurNum(), std::vector<int>(7, 0));
    EXPECT_EQ(Daily().StateOf(1), State::Unfinished);
}

TEST_F(DailyMissionTest, EveryRowOfAKindCountsAndAClaimHandsThePlaceToTheNextRow) {
    Visit();
    for (int i = 0; i < 6; ++i)
        Daily().Check(DT::UseProp, 1);
    EXPECT_EQ(Count(1), 6);
    EXPECT_EQ(Count(2), 6) << "the follow-up counts while the first is on show";
    EXPECT_EQ(Record().GetDailyMissionCurNum(0), 6);
    EXPECT_EQ(Daily().StateOf(1), State::CanGet);
    EXPECT_EQ(Daily().CanGetCount(), 1);

    const int coins = Record().GetItemNum(ItemType::Coin);
    bool changed = false;
    ASSERT_TRUE(Daily().Claim(1, &changed));
    EXPECT_TRUE(changed);
    EXPECT_EQ(Record().GetItemNum(ItemType::Coin), coins + 300);
    EXPECT_EQ(Daily().CurMissionId, (std::vector<int>{2, 3, 5}));
    EXPECT_EQ(Record().GetDailyMissionState(0), 1);
    EXPECT_EQ(Daily().StateOf(2), State::Unfinished) << "6 of 15";
    EXPECT_FALSE(Daily().Claim(1)) << "once a day";

    // The last of a chain stays claimed until the next day.
    Daily().Check(DT::ClassModel, 1);
    ASSERT_TRUE(Daily().Claim(3));
    Daily().Check(DT::ClassModel, 2);
    const int jewels = Record().GetItemNum(ItemType::Jewel);
    ASSERT_TRUE(Daily().Claim(4, &changed));
    EXPECT_FALSE(changed) << "row 5 counts another kind";
    EXPECT_EQ(Record().GetItemNum(ItemType::Jewel), jewels + 3);
    EXPECT_EQ(Daily().StateOf(4), State::HasGot);
    EXPECT_EQ(Daily().CurMissionId, (std::vector<int>{2, 4, 5}));
}

TEST_F(DailyMissionTest, ANewDayAfterMidnightStartsAfreshTheSameDayGoesOn) {
    SetClock({2026, 3, 1, 23, 50, 0});
    Visit();
    Daily().Check(DT::LevelModel, 2);
    ASSERT_TRUE(Daily().Claim(5));
    // Racing past midnight: the count goes on the old day until the menu is visited again.
    SetClock({2026, 3, 2, 0, 10, 0});
    Daily().Check(DT::LevelModel, 1);
    EXPECT_EQ(Count(6), 3);
    Restart();
    EXPECT_EQ(Daily().CurMissionId, (std::vector<int>{1, 3, 5}));
    EXPECT_EQ(Count(5), 0);
    EXPECT_EQ(Daily().StateOf(5), State::Unfinished);
    EXPECT_EQ(Record().GetDailyMissionState(), std::vector<int>(7, 0));
    EXPECT_EQ(Record().GetDailyMissionDateTime(), "2026-03-02 00:10:00Z");

    // Later the same day: the state is read back.
    Daily().Check(DT::UseProp, 4);
    SetClock({2026, 3, 2, 21, 0, 0});
    Restart();
    EXPECT_EQ(Count(1), 4);
}

TEST_F(DailyMissionTest, SettingTheClockBackNeitherRepeatsAClaimNorWipesTheDay) {
    Visit();
    Daily().Check(DT::UseProp, 5);
    ASSERT_TRUE(Daily().Claim(1));
    // Back a day (or a time zone west over midnight): the same missions, claimed as they were.
    SetClock({2026, 2, 28, 22, 0, 0});
    Restart();
    EXPECT_EQ(Daily().StateOf(1), State::HasGot);
    EXPECT_EQ(Count(1), 5);
    EXPECT_FALSE(Daily().Claim(1));
    // Forward to the stored day again: still the same day.
    SetClock({2026, 3, 1, 18, 0, 0});
    Restart();
    EXPECT_EQ(Daily().StateOf(1), State::HasGot);
    EXPECT_EQ(Daily().CurMissionId, (std::vector<int>{2, 3, 5}));
}

TEST_F(DailyMissionTest, AnUnreadableDateKeepsTheDayAndTakesTodaysDate) {
    Visit();
    Daily().Check(DT::UseProp, 2);
    Record().SetDailyMissionDateTime("3/1/2026 12:00:00 PM");
    Restart();
    EXPECT_EQ(Count(1), 2);
    EXPECT_EQ(Record().GetDailyMissionDateTime(), "2026-03-01 12:00:00Z");
}

TEST_F(DailyMissionTest, AReportBeforeAnyVisitSetsTheTrackerUp) {
    Record().SetDailyMissionDateTime("2026-02-27 10:00:00");
    Record().SetDailyMissionCurNum({9, 9, 9, 9, 9, 9, 9});
    Daily().Check(DT::UseProp, 1);
    EXPECT_EQ(Count(1), 1) << "yesterday's counts are gone, today's report counts";
    EXPECT_EQ(Record().GetDailyMissionCurNum(0), 1);
}

}  // namespace
