// The player record's accessors and change events.
#include <gtest/gtest.h>

#include <utility>

#include "progress/PlayerData.h"
#include "support/RecordFixture.h"

namespace {

using PlayerDataTest = kr_test::RecordTest;

// Level 1 is open and model 101 is both owned and selected, so the selection already points into
// the owned list. The three item counts need only be above zero, which leaves their exact starting
// amounts free to change.
TEST_F(PlayerDataTest, TheDefaultRecordSuitsANewPlayer) {
    PlayerData& r = Record();
    std::vector<int> owned = r.GetModelState();
    ASSERT_EQ(owned, std::vector<int>{101});
    EXPECT_EQ(r.GetSelectedModel(), 101);
    EXPECT_EQ(r.GetCurrentChallengeLevel(), 1);
    EXPECT_TRUE(r.GetNewPlayerState());
    EXPECT_FALSE(r.GetIsUIGuideEnd());
    // The steps come from the name table, so a step added there also needs a true entry in the
    // default record. The streamed name tells which step lacks one.
    for (const auto& [step, name] : kUIGuideTypeNames.members)
        EXPECT_TRUE(r.GetUIGuideState(step)) << name;
    EXPECT_GT(r.GetItemNum(ItemType::Coin), 0);
    EXPECT_GT(r.GetItemNum(ItemType::Jewel), 0);
    EXPECT_GT(r.GetItemNum(ItemType::Strength), 0);
    EXPECT_TRUE(r.GetLevelStarState().empty());
    // Without arguments this returns the stored text itself, where an empty text means that no
    // level has a completed mission yet.
    EXPECT_EQ(r.GetLevelMissionState(), "");
    EXPECT_TRUE(r.GetSoundState());
    EXPECT_TRUE(r.GetMusicState());
    EXPECT_EQ(r.GetSoundVolume(), 1.0f);
    EXPECT_EQ(r.GetGameMode(), "Level");
}

// The values read are thrown away. A getter whose key is absent still returns a zero value, so the
// log is the one place where a mismatch between accessor and record shows.
TEST_F(PlayerDataTest, EveryAccessorFindsItsKeyInTheDefaultRecord) {
    PlayerData& r = Record();
    // Has to exist before the first read, or early complaints would not be captured.
    kr_test::LogCapture log;
    for (const auto& [kind, name] : kItemTypeNames.members)
        r.GetItemNum(kind);
    r.GetGameMode(), r.IsWuJinGameMode(), r.GetSelectedModel(), r.GetModelState(),
        r.GetSelectModelIsTestDrive();
    r.GetSelectedLevel(), r.GetCurrentChallengeLevel(), r.GetLevelStarState(), r.GetLevelMissionState(1, 1);
    r.GetLevePlayCount(), r.GetEachLevelFailCount(), r.GetFreeRebornTimes(), r.GetForeverDoubleCoin();
    r.GetStrengthRecoverLT(), r.GetSoundState(), r.GetMusicState(), r.GetSoundVolume(), r.GetMusicVolume();
    r.GetNewPlayerState(), r.GetIsUIGuideEnd(), r.GetRemoveAds();
    r.GetAchievementIds(), r.GetAchievementCurrentNum(), r.GetAchievementState(),
        r.GetAchievementAreadyIsGet();
    r.GetDailyMissionCurNum(), r.GetDailyMissionState(), r.GetDailMissionCurMissionId(),
        r.GetDailyMissionDateTime();
    r.GetPlatformType(), r.GetChannelType(), r.GetPayVersionType(), r.GetPayVersionEnable();
    r.GetIsATypeBagState(), r.GetIsBTypeBagState(), r.GetIsCTypeBagState(), r.GetCTypeBagState();
    r.GetPlayBreathingEffectState(), r.GetPlayFingerGuideState(), r.GetIsShowedMonthCardGift();
    r.GetMonthCardGiftAutoRenewState(), r.GetValtBrotherState(), r.GetOneKeyToFullLevelGetedState();
    r.GetHuiKuiMiniGiftState(), r.GetHuiKuiBigGiftState(), r.GetSignInTimes(), r.GetLastSignInDate();
    r.GetClearanceRedIsInit(), r.GetClearanceRedIds(), r.GetClearanceRedState(),
        r.GetClearanceRedAlreadyIsGet();
    // Keys that only the generic accessors reach.
    r.GetIntList("YizeGiftGetedState"), r.GetIntList("PassGameGiftGetedState"), r.GetTextList("ExchangeCode");
    r.GetFloat("HuaFeiAmount"), r.GetFloat("HistoricHuaFeiAmount"), r.GetText("PhoneNumber");
    r.GetText("LastSmashDate"), r.GetText("LastTurnplateDate"), r.GetLong("SmashRecoverTick");
    r.GetLong("TurnplateRecoverTick"), r.GetInt("UseSmashTime"), r.GetInt("UseTurnplateTime");
    r.GetBool("MonthCardGiftState"), r.GetBool("MonthCardGiftRewardsState"), r.GetInt("BuyMonthCardDate");
    // A second argument names a member inside the nested object that the first one names.
    for (const char* n : {"NumberOneState", "NumberSixState", "NumberEightState", "NumberOneSixEightState"}) {
        r.GetBool("LuckyNumbersActivity", n);
    }
    r.GetInt("GamePlayingActivity", "Stage"), r.GetInt("GamePlayingActivity", "Score");
    r.GetBool("GamePlayingActivity", "Achievie"), r.GetBool("GamePlayingActivity", "AllAchievie");
    r.GetBool("GamePlayingActivity", "Init"), r.GetText("CommonGift", "GiftType"),
        r.GetBool("CommonGift", "IsBuy");
    // The streamed part is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

TEST_F(PlayerDataTest, ItemCountsRaiseTheirEvents) {
    PlayerData& r = Record();
    std::vector<std::pair<const char*, int>> heard;
    // Keeps the subscriptions alive for the whole test. A subscription ends with its object, so
    // dropping the result of Subscribe would leave heard empty.
    std::vector<engine::Subscription> listening;
    auto listen = [&](PlayerDataChangeHandler<int>& e, const char* name) {
        // The name is captured by value because the parameter is gone when the event fires, while
        // heard outlives the listeners' use and is captured by reference.
        listening.push_back(e.Subscribe([&heard, name](int v) { heard.emplace_back(name, v); }));
    };
    listen(r.CoinChangeEvent, "coin");
    listen(r.JewelChangeEvent, "jewel");
    listen(r.StrengthChangeEvent, "energy");
    listen(r.FlyBombChangeEvent, "flybomb");
    listen(r.ShieldChangeEvent, "shield");
    listen(r.SpeedUpChangeEvent, "speedup");
    listen(r.MagnetChangeEvent, "magnet");
    listen(r.EggChangeEvent, "egg");
    // The counts all differ, so an event wired to the wrong item would show as a wrong pair. Each
    // setter raises its event before it returns, which fixes the order of the list.
    r.SetItemNum(ItemType::Coin, 1);
    r.SetItemNum(ItemType::Jewel, 2);
    r.SetItemNum(ItemType::Strength, 3);
    r.SetItemNum(ItemType::FlyBomb, 5);
    r.SetItemNum(ItemType::ProtectShield, 6);
    r.SetItemNum(ItemType::SpeedUp, 7);
    r.SetItemNum(ItemType::Magnet, 16);
    r.SetItemNum(ItemType::ColorEgg, 18);
    r.SetItemNum(ItemType::Apple, 10);  // no event
    EXPECT_EQ(heard, (std::vector<std::pair<const char*, int>>{{"coin", 1},
                                                               {"jewel", 2},
                                                               {"energy", 3},
                                                               {"flybomb", 5},
                                                               {"shield", 6},
                                                               {"speedup", 7},
                                                               {"magnet", 16},
                                                               {"egg", 18}}));
    EXPECT_EQ(r.GetItemNum(ItemType::Apple), 10);
}

TEST_F(PlayerDataTest, AddingAndTakingItems) {
    PlayerData& r = Record();
    std::vector<std::pair<AchievementType, int>> reports;
    // Reports carry the amount added, not the new total, and come from AddItemNum for coins and
    // jewels. Setting or reducing a count, or adding a fly bomb, leaves the list as it is.
    PlayerData::listeners.achievementCheck = [&](AchievementType t, int n) { reports.emplace_back(t, n); };

    r.SetItemNum(ItemType::Jewel, 3);
    r.ReduceItemNum(ItemType::Jewel, 5);
    EXPECT_EQ(r.GetItemNum(ItemType::Jewel), -2);  // no lower bound: callers test first

    r.SetItemNum(ItemType::Coin, 100);
    r.AddItemNum(ItemType::Coin, 50);
    // The text name reaches the same count as the enum value. The jewels stand at 3 - 5 = -2 here,
    // so adding 4 gives 2.
    r.AddItemNum("Jewel", 4);
    r.AddItemNum(ItemType::FlyBomb, 1);
    EXPECT_EQ(r.GetItemNum("Coin"), 150);
    EXPECT_EQ(r.GetItemNum(ItemType::Jewel), 2);
    EXPECT_EQ(reports,
              (std::vector<std::pair<AchievementType, int>>{{AchievementType::CollectCoin_Total, 50},
                                                            {AchievementType::CollectJewel_Total, 4}}));
    r.ReduceItemNum("Coin", 30);
    EXPECT_EQ(r.GetItemNum(ItemType::Coin), 120);
    // 120 + 2147483647 does not fit in an int. Wrapping round would turn a large gain into a
    // negative count, so the sum is held at the largest int.
    r.AddItemNum(ItemType::Coin, 2147483647);
    EXPECT_EQ(r.GetItemNum(ItemType::Coin), 2147483647) << "a sum past the int range stops at its end";

    kr_test::LogCapture log;
    // A type without a name is logged and dropped: it reads back as 0, and no member is created
    // for it in the record's Item object.
    r.SetItemNum(static_cast<ItemType>(99), 5);
    EXPECT_TRUE(log.Contains("Error Type : 99"));
    EXPECT_EQ(r.GetItemNum(static_cast<ItemType>(99)), 0);
    EXPECT_FALSE(r.Contents()["Item"].contains("99"));
    // An unknown text name is refused in the same way, with the name in the log line where the
    // number stood.
    r.AddItemNum("Diamond", 5);
    EXPECT_TRUE(log.Contains("Error Type : Diamond"));
}

// Under the GuangDian distribution a coin or jewel count below 10000 is stored as 9999999. The
// cases 9999 and 10000 stand on either side of that limit, and the last two show that another
// distribution, or none, stores the count unchanged.
TEST_F(PlayerDataTest, CoinsAndJewelsOfTheGuangDianDistribution) {
    PlayerData& r = Record();
    std::vector<int> heard;
    const engine::Subscription coins = r.CoinChangeEvent.Subscribe([&](int v) { heard.push_back(v); });
    struct Case {
        const char* distribution;  // nullptr: no per-distribution settings object yet
        int num;
        int stored;
    };
    const Case cases[] = {
        {"GuangDian", 500, 9999999}, {"GuangDian", 9999, 9999999}, {"GuangDian", 10000, 10000},
        {"LiBaoBai", 500, 500},      {nullptr, 500, 500},
    };
    for (const auto& c : cases) {
        // Cleared first so that the nullptr case does not run with the function left by the case
        // before it.
        PlayerData::listeners.distributionPayVersion = nullptr;
        // Copies the pointer to a string literal, which lives as long as the program, so the
        // function stays valid after this pass of the loop.
        if (c.distribution) PlayerData::listeners.distributionPayVersion = [d = c.distribution] { return d; };
        heard.clear();
        r.SetItemNum(ItemType::Coin, c.num);
        EXPECT_EQ(r.GetItemNum(ItemType::Coin), c.stored) << c.distribution << " " << c.num;
        // A listener hears 500 while the record holds 9999999. Code that needs the stored amount
        // has to read it back from the record.
        EXPECT_EQ(heard, std::vector<int>{c.num}) << "the event carries the count asked for";
        r.SetItemNum(ItemType::Jewel, c.num);
        EXPECT_EQ(r.GetItemNum(ItemType::Jewel), c.stored);
    }
}

// Stars are kept as one number per level, joined by "|". Levels count from 1, so level n is entry
// n - 1 of the list.
TEST_F(PlayerDataTest, LevelStars) {
    PlayerData& r = Record();
    r.SetLevelStarState({3, 2, 1});
    // The list holds three levels, so the value becomes the fourth entry. It then reads back as
    // level 4, while level 5 still has no stars.
    r.SetLevelStarState(5, 2);  // past the end: appended as the next level
    EXPECT_EQ(r.GetLevelStarState(), (std::vector<int>{3, 2, 1, 2}));
    r.SetLevelStarState(2, 3);
    // Level 2 is the second entry, so 3|2|1|2 turns into 3|3|1|2 and its neighbours stay.
    EXPECT_EQ(r.GetText("LevelStarState"), "3|3|1|2");
    EXPECT_EQ(r.GetLevelStarState(1), 3);
    EXPECT_EQ(r.GetLevelStarState(4), 2);
    // A level past the end, or level 0, reads as no stars.
    EXPECT_EQ(r.GetLevelStarState(5), 0);
    EXPECT_EQ(r.GetLevelStarState(0), 0);
    // An empty list is stored as empty text, which has to read back as no levels and not as one
    // level with 0 stars.
    r.SetLevelStarState(std::vector<int>{});
    EXPECT_EQ(r.GetText("LevelStarState"), "");
    EXPECT_EQ(r.GetLevelStarState(1), 0);
}

// The stored text has one entry per level, separated by "|", and the mission ids inside an entry
// are separated by "*".
TEST_F(PlayerDataTest, CompletedMissions) {
    struct Case {
        const char* before;
        int level;
        std::vector<int> ids;
        const char* after;
    };
    // New ids are merged into the level's entry. With "1*2|3*5" and {2, 4, 4} for level 1, the 2
    // is already there and 4 is added once, giving "1*2*4|3*5". A level past the last entry gets
    // the next entry, so on an empty text the ids of level 2 become the first one.
    const Case cases[] = {
        {"1*2|3", 2, {3, 5}, "1*2|3*5"},        {"", 2, {3, 5}, "3*5"},
        {"1*2", 2, {3, 5}, "1*2|3*5"},          {"1*2|", 2, {3, 5}, "1*2|3*5"},  // an empty entry holds none
        {"1*2|3*5", 1, {2, 4, 4}, "1*2*4|3*5"}, {"13", 1, {1}, "13*1"},          // ids are compared whole
    };
    PlayerData& r = Record();
    for (const auto& c : cases) {
        // Writes the raw text directly, so a case can start from a form such as "1*2|" that ends
        // in an empty entry.
        r.SetText("LevelMissionState", {}, c.before);
        r.SetLevelMissionState(c.level, c.ids);
        EXPECT_EQ(r.GetLevelMissionState(), c.after) << c.before;
    }
    // The id 13 tests whole-number comparison: level 2 holds 13, and a plain text search would
    // also find a 1 in it. Level 3 has no entry and so has no completed mission.
    r.SetText("LevelMissionState", {}, "1*2|13*5");
    EXPECT_TRUE(r.GetLevelMissionState(1, 2));
    EXPECT_TRUE(r.GetLevelMissionState(2, 13));
    EXPECT_FALSE(r.GetLevelMissionState(2, 1));
    EXPECT_FALSE(r.GetLevelMissionState(3, 1));
}

// The hundreds of a model id tell the role and the rest tells its level. The owned list keeps one
// model per role.
TEST_F(PlayerDataTest, OwnedModels) {
    PlayerData& r = Record();
    std::vector<int> events;
    std::vector<std::pair<AchievementType, int>> reports;
    const engine::Subscription models =
        r.UpdateModelChangeEvent.Subscribe([&](int id) { events.push_back(id); });
    PlayerData::listeners.achievementCheck = [&](AchievementType t, int n) { reports.emplace_back(t, n); };

    r.SetModelState({101, 202});
    // 203 is level 3 of the role that 202 stands for, so it replaces 202 and two models remain.
    // 301 starts another role and is appended.
    r.UpdateModelState(203);
    EXPECT_EQ(r.GetModelState(), (std::vector<int>{101, 203}));
    r.UpdateModelState(301);
    EXPECT_EQ(r.GetModelState(), (std::vector<int>{101, 203, 301}));
    // Replacing the whole list with SetModelState raises no model event. The two ids heard come
    // from UpdateModelState.
    EXPECT_EQ(events, (std::vector<int>{203, 301}));
    using A = AchievementType;
    // The first report comes from SetModelState, which gives just the number of owned models. Each
    // UpdateModelState then reports that number followed by the level of the new model: 2 and 3
    // for 203, 3 and 1 for 301.
    EXPECT_EQ(reports, (std::vector<std::pair<A, int>>{{A::Role_Count_Total, 2},
                                                       {A::Role_Count_Total, 2},
                                                       {A::AnyRole_Level, 3},
                                                       {A::Role_Count_Total, 3},
                                                       {A::AnyRole_Level, 1}}));
}

TEST_F(PlayerDataTest, PerLevelCountsFollowTheSelectedLevel) {
    PlayerData& r = Record();
    r.SetSelectedLevel(2);
    EXPECT_EQ(r.GetEachLevelFailCount(), 0);
    // Level 2 is selected but the list is empty, so the 1 becomes the first entry, which is the
    // one level 1 reads.
    r.SetEachLevelFailCount(1);  // the list is shorter: appended
    EXPECT_EQ(r.GetText("EachLevelFailCount"), "1");
    r.SetSelectedLevel(1);
    // The setter adds to what is stored. Level 1 already holds the 1 appended above, so passing 2
    // makes 3.
    r.SetEachLevelFailCount(2);
    EXPECT_EQ(r.GetEachLevelFailCount(), 3);
    r.SetText("LevelCount", {}, "4|6");
    r.SetSelectedLevel(2);
    EXPECT_EQ(r.GetLevePlayCount(), 6);
    // The list "4|6" has two entries, so level 3 lies past its end and reads as 0 plays.
    r.SetSelectedLevel(3);
    EXPECT_EQ(r.GetLevePlayCount(), 0);
}

TEST_F(PlayerDataTest, ScalarsAndTheirStoredForms) {
    PlayerData& r = Record();
    r.SetGameMode(PlayerData::GameMode::WuJin);
    // The mode is stored as the name of the enum value, which keeps the stored record independent
    // of the enum's numbering.
    EXPECT_EQ(r.GetProperty("GameMode"), "WuJin");
    EXPECT_TRUE(r.IsWuJinGameMode());
    r.AddFreeRebornTimes();
    r.AddFreeRebornTimes();
    EXPECT_EQ(r.GetFreeRebornTimes(), 2);
    // The number lies beyond 2^53, where a double can no longer hold each whole number. Stored as
    // text, it keeps all eighteen digits.
    r.SetStrengthRecoverLT(638412345678901234);
    EXPECT_EQ(r.GetProperty("StrengthRecoverLT"), "638412345678901234");
    r.SetSoundVolume(0.5f);
    EXPECT_TRUE(r.GetProperty("SoundVolume").is_number_float());

    // Switches are read from their text form in any letter case.
    r.SetProperty("SoundState", "FALSE");
    // Spaces around the word are ignored along with the letter case.
    r.SetProperty("MusicState", " True ");
    r.SetProperty("IsATypeBag", "tRuE");
    EXPECT_FALSE(r.GetSoundState());
    EXPECT_TRUE(r.GetMusicState());
    EXPECT_TRUE(r.GetIsATypeBagState());
    // A number held as text is converted on reading, here for an int and below for a float.
    r.SetProperty("ForeverDoubleCoin", "1");
    EXPECT_EQ(r.GetForeverDoubleCoin(), 1);
    r.SetProperty("MusicVolume", "0.25");
    EXPECT_EQ(r.GetMusicVolume(), 0.25f);

    kr_test::LogCapture log;
    r.SetPayVersionType("GuangDian");
    EXPECT_TRUE(log.Contains("===SetPayVersionType===GuangDian"));
    EXPECT_EQ(r.GetPayVersionType(), "GuangDian");
}

TEST_F(PlayerDataTest, AMissingKeyOrAWrongKindIsLoggedAndReadsAsNothing) {
    PlayerData& r = Record();
    kr_test::LogCapture log;
    // Text that is no number reads as 0 and leaves a log line naming the key and the kind found.
    r.SetProperty("SelectedModel", "abc");
    EXPECT_EQ(r.GetSelectedModel(), 0);
    EXPECT_TRUE(log.Contains("\"SelectedModel\" holds a text, not an int"));
    // A fraction is not cut down to 2: it counts as the wrong kind for an int and also reads as 0.
    r.SetProperty("SelectedModel", 2.5f);
    EXPECT_EQ(r.GetSelectedModel(), 0);
    EXPECT_EQ(r.GetInt("NoSuchKey"), 0);
    EXPECT_TRUE(log.Contains("no \"NoSuchKey\""));
    EXPECT_EQ(r.GetBool("UIGuide", "NoSuchStep"), false);
    EXPECT_TRUE(log.Contains("no \"UIGuide/NoSuchStep\""));
    // One empty element makes the whole text unusable as a list. The result is empty, not {1, 0,
    // 3}, so a damaged text cannot shift levels onto wrong entries.
    r.SetText("LevelStarState", {}, "1||3");
    EXPECT_TRUE(r.GetLevelStarState().empty());
    EXPECT_TRUE(log.Contains("\"LevelStarState\" is not a list"));
}

// These lists are indexed from 0, unlike the level lists, which count from 1.
TEST_F(PlayerDataTest, IndexedSlots) {
    PlayerData& r = Record();
    std::vector<std::vector<int>> refreshed, dailyEvents;
    PlayerData::listeners.achievementIdsRefresh = [&](const std::vector<int>& ids) {
        refreshed.push_back(ids);
    };
    const engine::Subscription daily = r.DailyMissionStateChangeEvent.Subscribe(
        [&](const std::vector<int>& v) { dailyEvents.push_back(v); });
    kr_test::LogCapture log;

    // Reading from an empty list gives 0 and one log line. The later counts build on this one: 2
    // after index 3 of three slots, 3 after index -1.
    EXPECT_EQ(r.GetAchievementIds(0), 0);  // no slots yet
    EXPECT_EQ(log.Count("Error Index !"), 1);
    r.SetAchievementIds({1, 4, 7});
    r.SetAchievementIds(1, 5);
    r.SetAchievementIds(3, 9);  // outside: logged, nothing stored
    EXPECT_EQ(r.GetAchievementIds(), (std::vector<int>{1, 5, 7}));
    // The listener receives the whole list after each stored change. The rejected index 3 adds no
    // entry, so two lists are expected after three calls.
    EXPECT_EQ(refreshed, (std::vector<std::vector<int>>{{1, 4, 7}, {1, 5, 7}}));
    EXPECT_EQ(log.Count("Error Index !"), 2);

    // Floats are written without trailing zeros: 0.0 is stored as 0, and 141.25 keeps both
    // decimals.
    r.SetAchievementCurrentNum({0.0f, 0.5f, 140.0f});
    r.SetAchievementCurrentNum(2, 141.25f);
    EXPECT_EQ(r.GetText("Achievement", "CurrentNum"), "0|0.5|141.25");
    EXPECT_EQ(r.GetAchievementCurrentNum(1), 0.5f);
    r.SetAchievementState(-1, 1);
    EXPECT_EQ(log.Count("Error Index !"), 3);

    r.SetDailyMissionCurNum({7});  // fewer than two entries: ignored
    EXPECT_EQ(r.GetText("DailyMission", "CurNum"), "");
    r.SetDailyMissionCurNum({0, 0, 0});
    r.SetDailyMissionCurNum(1, 4);
    r.SetDailyMissionState({0, 0, 0});
    r.SetDailyMissionState(2, 1);
    // Progress and state share one event, which carries the list just written. The first two
    // entries come from the progress setters and the last two from the state setters; the ignored
    // {7} raised nothing.
    EXPECT_EQ(dailyEvents, (std::vector<std::vector<int>>{{0, 0, 0}, {0, 4, 0}, {0, 0, 0}, {0, 0, 1}}));
    r.SetDailyMissionCurMissionId({1, 3, 5});
    EXPECT_EQ(r.GetDailMissionCurMissionId(2), 5);
    EXPECT_EQ(dailyEvents.size(), 4u) << "the missions on show raise nothing";

    // The list is still empty, so index 0 is already outside it. These accessors log their own
    // name instead of the shared "Error Index !" text.
    EXPECT_EQ(r.GetClearanceRedState(0), 0);
    EXPECT_TRUE(log.Contains("GetClearanceRedState index is error"));
    r.SetClearanceRedState(0, 1);
    EXPECT_TRUE(log.Contains("SetClearanceRedState index is error"));
    r.SetClearanceRedAlreadyIsGet(0, 1);
    EXPECT_TRUE(log.Contains("SetClearanceRedAlreadyIsGet index is error"));
    r.SetClearanceRedState({0, 0});
    r.SetClearanceRedState(1, 1);
    EXPECT_EQ(r.GetClearanceRedState(), (std::vector<int>{0, 1}));
}

TEST_F(PlayerDataTest, ClearingTheChangeEventsBeforeASceneChange) {
    PlayerData& r = Record();
    int calls = 0;
    auto count = [&](int) { ++calls; };
    std::vector<engine::Subscription> listening;
    // The loop needs events of one type. The daily mission event passes a list instead of an int,
    // so it is subscribed separately below.
    for (auto* e : {&r.CoinChangeEvent, &r.JewelChangeEvent, &r.FlyBombChangeEvent, &r.SpeedUpChangeEvent,
                    &r.UpdateModelChangeEvent, &r.ShieldChangeEvent, &r.StrengthChangeEvent,
                    &r.MagnetChangeEvent, &r.EggChangeEvent}) {
        listening.push_back(e->Subscribe(count));
    }
    listening.push_back(r.DailyMissionStateChangeEvent.Subscribe([&](const std::vector<int>&) { ++calls; }));
    // Magnet, egg and daily mission listeners survive this call. An object that goes away with the
    // scene must end those subscriptions itself.
    r.ClearPlayerDataChangeEvent();
    EXPECT_FALSE(r.CoinChangeEvent.HasSubscribers());
    EXPECT_FALSE(r.StrengthChangeEvent.HasSubscribers());
    EXPECT_TRUE(r.MagnetChangeEvent.HasSubscribers());
    EXPECT_TRUE(r.EggChangeEvent.HasSubscribers());
    EXPECT_TRUE(r.DailyMissionStateChangeEvent.HasSubscribers());
    // The coin and model changes no longer reach a listener while the magnet change still does,
    // which makes one call in all.
    r.SetItemNum(ItemType::Coin, 1);
    r.UpdateModelState(102);
    r.SetItemNum(ItemType::Magnet, 1);
    EXPECT_EQ(calls, 1);
}

TEST(ChangeEvent, SubscribersMayLeaveOrJoinWhileItFires) {
    PlayerDataChangeHandler<int> event;
    std::vector<std::string> calls;
    // Declared before the callbacks because the first one resets and assigns them while it runs.
    engine::Subscription first, second, late;
    first = event.Subscribe([&](int v) {
        calls.push_back("first " + std::to_string(v));
        // Ends the subscription whose function is running at this moment. The lines after it still
        // use the captured references, so the event has to keep the function alive until it
        // returns.
        first.Reset();
        second.Reset();
        late = event.Subscribe([&](int w) { calls.push_back("late " + std::to_string(w)); });
    });
    second = event.Subscribe([&](int) { calls.push_back("second"); });
    // In this round second is removed before its turn and late joins too late to be called. The
    // next round finds late alone, which gives "first 1" and "late 2".
    event.Invoke(1);
    event.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "late 2"}));
}

TEST(ChangeEvent, ASubscriptionEndsWithItsObjectAndMayOutliveTheEvent) {
    std::vector<int> heard;
    engine::Subscription kept;
    {
        PlayerDataChangeHandler<int> event;
        {
            // The minus sign tells the two subscribers apart: the value 1 is heard as -1 and 1.
            // This one ends at the inner closing brace, so later values arrive once.
            engine::Subscription gone = event.Subscribe([&](int v) { heard.push_back(-v); });
            kept = event.Subscribe([&](int v) { heard.push_back(v); });
            event.Invoke(1);
        }
        EXPECT_TRUE(event.HasSubscribers());
        // A move hands over the registration without ending or doubling it. kept is empty
        // meanwhile, and the value 2 is still heard exactly once.
        engine::Subscription moved = std::move(kept);
        EXPECT_FALSE(kept);
        event.Invoke(2);
        // moved is left empty, so its destruction at the closing brace does not end the
        // subscription.
        kept = std::move(moved);
        event.Invoke(3);
    }
    // The event went first: the subscription ends with nothing to remove.
    EXPECT_TRUE(kept);
    // The subscription still counts as held although its event is destroyed, so Reset has to cope
    // without reaching for the event.
    kept.Reset();
    EXPECT_FALSE(kept);
    EXPECT_EQ(heard, (std::vector<int>{-1, 1, 2, 3}));
}

}  // namespace
