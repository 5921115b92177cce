// What a finished race writes into the record: won and lost levels, stars and their one-time
// gifts, the next open level, endless runs, the rewarded video, the reports to the trackers, and
// one complete save however the tables are broken.
#include <gtest/gtest.h>

#include "data/GlobalConst.h"
#include "progress/LevelResult.h"
#include "support/ProgressFixture.h"
#include "support/TableFixture.h"

namespace {

using Outcome = LevelResult::Outcome;

// Each test builds an Outcome by hand, hands it to LevelResult::Evaluate and then checks the
// player record that the call changed. Record() reads the record in memory, while Reload() reads
// it back from the file, so a test that ends with Reload() also proves that the save took place.
class LevelResultTest : public kr_test::ProgressTest {
protected:
    /// A won race of `level` with `stars` stars (missions 10, 4, 6 as level 1 has them).
    Outcome Won(int level, int stars) {
        // Fields not set here keep the defaults of Outcome, so tests for eggs, fruit, bonuses or
        // used items set those fields themselves afterwards.
        Outcome o;
        o.level = level;
        o.isWin = true;
        o.curCoin = 50;
        o.starCount = stars;
        const int ids[] = {10, 4, 6};
        // Takes the first `stars` ids, so 2 stars give missions 10 and 4. The array has three
        // entries, which limits `stars` to 0 to 3.
        o.completeMissionIds.assign(ids, ids + stars);
        o.finalRank = 2;
        o.playerUseTime = 41.7f;
        // Besides filling the outcome, the helper selects the level in the record, so calling
        // Won() already changes the record before Evaluate runs.
        Record().SetSelectedLevel(level);
        return o;
    }
    // Reads the record anew on each call, so a test must store the value first if it wants to
    // compare before and after.
    int Coins() { return Record().GetItemNum(ItemType::Coin); }
};

TEST_F(LevelResultTest, AWonLevelAddsCoinsEggsFruitStarsMissionsAndOpensTheNextLevelInOneSave) {
    Outcome o = Won(1, 3);
    o.addCoinPecent = 1.1f;
    o.curEggCount = 2;
    // Banana has a count of zero on purpose: it must be missing from r.items, while Apple and
    // Grape stay in that order.
    o.rewardDic = {{ItemType::Apple, 2}, {ItemType::Banana, 0}, {ItemType::Grape, 1}};
    const int coins = Coins();
    LevelResult r = LevelResult::Evaluate(o);
    EXPECT_TRUE(r.saved);
    EXPECT_EQ(r.coins, 55) << "50 coins times the bonus, rounded";
    EXPECT_EQ(r.scoreText, "No. 2");
    EXPECT_EQ(r.items, (std::vector<std::pair<ItemType, int>>{{ItemType::Apple, 2}, {ItemType::Grape, 1}}));

    // The file holds all of it: a new run of the game reads it back.
    PlayerData& after = Reload();
    // The third star's gift holds no coins, so three new stars add 120 + 240 = 360 coins to the 55
    // of the race.
    const int gifts = 120 + 240;  // coins of level 1's one- and two-star gifts
    EXPECT_EQ(after.GetItemNum(ItemType::Coin), coins + 55 + gifts);
    EXPECT_EQ(after.GetItemNum(ItemType::ColorEgg), 2);
    EXPECT_EQ(after.GetItemNum(ItemType::Apple), 2);
    EXPECT_EQ(after.GetItemNum(ItemType::Banana), 0);
    EXPECT_EQ(after.GetLevelStarState(1), 3);
    EXPECT_TRUE(after.GetLevelMissionState(1, 4));
    EXPECT_EQ(after.GetCurrentChallengeLevel(), 2);
    EXPECT_FALSE(after.GetNewPlayerState());
    EXPECT_EQ(after.GetText("EachLevelFailCount"), "0") << "the level's entry exists";
}

// Level 1 is won four times on one record, with 1, 3, 3 and 2 stars. Gifts depend on the best star
// count stored before the win, so the second win pays tiers 2 and 3 together and the last two pay
// none.
TEST_F(LevelResultTest, StarsNeverDropAndEachStarTiersGiftComesOnce) {
    const int coins = Coins();
    LevelResult first = LevelResult::Evaluate(Won(1, 1));
    EXPECT_EQ(first.gifts.size(), 1u);
    EXPECT_EQ(Coins(), coins + 50 + 120);

    const int shields = Record().GetItemNum(ItemType::ProtectShield);
    const int jewels = Record().GetItemNum(ItemType::Jewel);
    LevelResult second = LevelResult::Evaluate(Won(1, 3));
    // The old star count is the one from before this win, although the record already holds 3 when
    // the result is returned.
    EXPECT_EQ(second.iOldStarCount, 1);
    EXPECT_EQ(second.gifts.size(), 4u) << "tiers 2 and 3: coins and a shield, jewels and a fly bomb";
    EXPECT_EQ(Record().GetItemNum(ItemType::ProtectShield), shields + 1);
    EXPECT_EQ(Record().GetItemNum(ItemType::Jewel), jewels + 2);
    EXPECT_EQ(Record().GetLevelStarState(1), 3);

    const int before = Coins();
    EXPECT_TRUE(LevelResult::Evaluate(Won(1, 3)).gifts.empty());
    EXPECT_TRUE(LevelResult::Evaluate(Won(1, 2)).gifts.empty());
    EXPECT_EQ(Record().GetLevelStarState(1), 3) << "a weaker win keeps the best";
    // Two more wins at 50 coins each make 100, so a gift paid twice would show up here.
    EXPECT_EQ(Coins(), before + 100) << "only the race coins";
}

TEST_F(LevelResultTest, TheNextLevelOpensOnlyFromTheOpenLevelAndNotPastTheLast) {
    // The rows cover an older level won again (open 6, won 4, stays 6), the open level won (6 to
    // 7), the last level won (55 stays 55) and the step onto the last level (54 to 55).
    struct Case {
        int open, won, expected;
    } cases[] = {{6, 4, 6}, {6, 6, 7}, {55, 55, 55}, {54, 54, 55}};
    for (const Case& c : cases) {
        // The record is shared by the four rows, so the open level has to be set again before each
        // win.
        Record().SetCurrentChallengeLevel(c.open);
        LevelResult r = LevelResult::Evaluate(Won(c.won, 1));
        EXPECT_EQ(Record().GetCurrentChallengeLevel(), c.expected) << "open " << c.open << ", won " << c.won;
        // The result reports the open level from before the win, even where the win has moved it
        // on.
        EXPECT_EQ(r.iOldChallengeLevel, c.open);
    }
}

TEST_F(LevelResultTest, WinningTheLevelBeforeTheEndlessModeShowsItsTipWhereTipsAreShown) {
    // With the endless mode opening at level 8, winning level 7 while it is the open level is the
    // win that reaches it.
    GlobalConst::UnlockWujinLevel = 8;
    Record().SetCurrentChallengeLevel(7);
    EXPECT_TRUE(LevelResult::Evaluate(Won(7, 1)).showLockTip);
    EXPECT_FALSE(LevelResult::Evaluate(Won(7, 1)).showLockTip) << "replaying it opens nothing";
    // The win above moved the open level to 8. Setting it back to 7 leaves the version type as the
    // reason why no tip is shown.
    Record().SetCurrentChallengeLevel(7);
    Record().SetPayVersionType("ShenHe");
    EXPECT_FALSE(LevelResult::Evaluate(Won(7, 1)).showLockTip);
}

// The outcome still carries two stars, two completed missions, coins, eggs and fruit from the
// helper and the lines below, so the test shows that a loss drops them rather than that there was
// nothing to add.
TEST_F(LevelResultTest, ALostLevelOnlyCountsTheFailure) {
    Outcome o = Won(1, 2);
    o.isWin = false;
    o.finalRank = 5;
    o.curEggCount = 3;
    o.rewardDic = {{ItemType::Apple, 2}};
    // A copy of the contents, taken before Evaluate, gives the coin count to compare with.
    const nlohmann::json before = Record().Contents();
    LevelResult r = LevelResult::Evaluate(o);
    EXPECT_EQ(r.scoreText, "No. 5");
    EXPECT_EQ(Coins(), before["Item"]["Coin"].get<int>());
    EXPECT_EQ(Record().GetItemNum(ItemType::ColorEgg), 0);
    EXPECT_EQ(Record().GetItemNum(ItemType::Apple), 0);
    EXPECT_EQ(Record().GetLevelStarState(1), 0);
    EXPECT_EQ(Record().GetLevelMissionState(), "");
    EXPECT_EQ(Record().GetCurrentChallengeLevel(), 1);
    EXPECT_EQ(Record().GetEachLevelFailCount(), 1);
    LevelResult::Evaluate(o);
    EXPECT_EQ(Reload().GetEachLevelFailCount(), 2);

    // The same lost outcome is scored by time instead of place: 41.7 seconds are cut to 41, not
    // rounded to 42.
    o.gameLevelModel = GameLevelModel::Weedout;
    EXPECT_EQ(LevelResult::Evaluate(o).scoreText, "41(s)") << "an elimination shows how long it lasted";
}

TEST_F(LevelResultTest, AnEndlessRunPaysCoinsAndTheJewelsOfItsDistance) {
    kr_test::TableFixture tables;
    // The two lists in the row are matched by position: 100 pays 1 jewel, 500 pays 2 and 1000 pays
    // 3.
    tables.Write("WuJingConfigData", {"Id,IDList,RewardDis,RewardJewelCount", "1,1|2,100|500|1000,1|2|3"});
    Record().SetGameMode(PlayerData::GameMode::WuJin);
    Outcome o;
    o.endless = true;
    o.curCoin = 120;
    o.curEggCount = 1;
    o.moveLen = 536.8f;
    o.rewardDic = {{ItemType::Apple, 4}};
    const int coins = Coins(), jewels = Record().GetItemNum(ItemType::Jewel);
    LevelResult r = LevelResult::Evaluate(o);
    // The distance is cut to whole units, 536.8 to 536. That passes 500 but not 1000, so the run
    // pays the 2 jewels of that step and not 1 + 2 = 3.
    EXPECT_EQ(r.distance, 536);
    EXPECT_EQ(r.jewels, 2);
    EXPECT_EQ(Coins(), coins + 120);
    EXPECT_EQ(Record().GetItemNum(ItemType::Jewel), jewels + 2);
    EXPECT_EQ(Record().GetItemNum(ItemType::ColorEgg), 1);
    EXPECT_EQ(Record().GetItemNum(ItemType::Apple), 0) << "an endless run drops no fruit";
    EXPECT_EQ(Record().GetCurrentChallengeLevel(), 1);
    EXPECT_EQ(Daily().missionList.at(2).missionCurCount, 1) << "one endless run for the daily missions";
    EXPECT_TRUE(Reload().GetItemNum(ItemType::Jewel) == jewels + 2);
}

TEST_F(LevelResultTest, EachRewardedVideoPaysTheCoinsAndFruitOnceMore) {
    Outcome o = Won(2, 1);
    o.rewardDic = {{ItemType::Pear, 2}};
    LevelResult r = LevelResult::Evaluate(o);
    // Read after Evaluate, so the coins of the race and of the star gift are already in the
    // starting value.
    const int coins = Coins();
    LevelResult::GrantAgain(o, r);
    // Two grants add 2 x 50 = 100 coins, with no star gift among them. The pears reach 2 + 2 + 2 =
    // 6, counting those from Evaluate.
    LevelResult::GrantAgain(o, r);
    EXPECT_EQ(Coins(), coins + 100);
    EXPECT_EQ(Reload().GetItemNum(ItemType::Pear), 6);
}

TEST_F(LevelResultTest, AWinReportsToTheDailyMissionsAndTheAchievements) {
    Outcome o = Won(1, 2);
    o.itemUseCount = 4;
    LevelResult::Evaluate(o);
    EXPECT_EQ(Daily().missionList.at(4).missionCurCount, 1) << "row 5 counts won levels";
    const auto nums = Record().GetAchievementCurrentNum();
    // The checks below index the list directly, so the test must stop here if its length is wrong.
    ASSERT_EQ(nums.size(), 12u);
    // This goal counts coins earned, 50 + 120 + 240 = 410, and not the balance the record started
    // with.
    EXPECT_EQ(nums[0], 50 + 120 + 240) << "coins, gifts included";
    EXPECT_EQ(nums[2], 4) << "items used in won races";
    EXPECT_EQ(nums[5], 2) << "stars of all levels";
    EXPECT_EQ(nums[6], 2) << "the open level";
    EXPECT_EQ(nums[7], 1) << "wins";
    EXPECT_EQ(nums[9], 1) << "place races won";
    EXPECT_EQ(nums[8] + nums[10] + nums[11], 0) << "other goals";
}

TEST_F(LevelResultTest, ABrokenStarGiftIsLoggedAndTheRestOfTheResultSaved) {
    kr_test::TableFixture tables;
    // One amount in the two-star cell of level 1 is not a number. The gift entry after it in that
    // cell is well formed, and so are the cells before and after, which shows how far the damage
    // spreads.
    tables.Write("LevelData",
                 {"Id,MissionIdList,MissionNumList,LevelAward1Star,LevelAward2Star,LevelAward3Star",
                  "1,10|4|6,3|30|1,1=120,1=x240|6=1,2=2", "2,10|4|6,3|30|1,1=1,1=1,1=1"});
    kr_test::LogCapture log;
    const int coins = Coins(), jewels = Record().GetItemNum(ItemType::Jewel);
    LevelResult r = LevelResult::Evaluate(Won(1, 3));
    EXPECT_TRUE(log.Contains("Data/LevelData (read of 2, 1): \"x240\" is not an integer"));
    // Of the 240 coins in the usual second tier nothing arrives: 50 from the race and 120 from the
    // first tier are the whole gain.
    EXPECT_EQ(Coins(), coins + 50 + 120) << "the first tier stays granted";
    EXPECT_EQ(Record().GetItemNum(ItemType::Jewel), jewels + 2) << "and the third";
    EXPECT_TRUE(r.saved);
    EXPECT_EQ(Reload().GetCurrentChallengeLevel(), 2);
}

}  // namespace
