// The achievement list and the daily missions in the menu scene, tapped like a finger: the list's
// order and a claim that re-orders it, the day's missions with a claim, its reward box and the
// follow-up; and the progress boxes drawn (the result of a won, a lost and an endless race too).
#include <gtest/gtest.h>

#include "data/GlobalConst.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/ui/Font.h"
#include "platform/KeyStore.h"
#include "race/CarManager.h"
#include "race/CarMove.h"
#include "race/GameData.h"
#include "scenes/Scenes.h"
#include "support/OffscreenWindow.h"
#include "support/ProgressFixture.h"
#include "support/RecordFixture.h"
#include "support/TempDir.h"
#include "support/UIDriver.h"
#include "ui/AchievementControllor.h"
#include "ui/DailyMissionControllor.h"
#include "ui/GameEndingScoreControllor.h"
#include "ui/LoadingPage.h"
#include "ui/QualitySetting.h"
#include "ui/UIManager.h"

using M = UISceneModuleType;

namespace {

/// Loads the menu scene and runs until all its boxes are made.
bool LoadMenu(kr_test::UIDriver& ui) {
    RegisterScenes();
    return ui.LoadMenuScene();
}

// Runs the real menu on a fresh record. Progress is made through the trackers, as a race would
// make it, and is then read from the boxes' texts and collected by taps.
class ProgressBoxesTest : public kr_test::ProgressTest {
protected:
    void SetUp() override {
        ProgressTest::SetUp();
        // Past the tutorial, whose steps would cover the boxes.
        kr_test::SkipTheTutorialSteps(PlayerData::Instance());
        QualitySetting::deviceQualityLevel = DeviceQualityLevel::Low;
    }
    kr_test::UIDriver ui;
};

TEST_F(ProgressBoxesTest, TheListShowsRewardsReadyFirstAndAClaimMovesTheGoalOn) {
    // 12 wins pass the goal of 10, while the 20 jewels below stay short of 50. Exactly one reward
    // is therefore ready and the badge has to read 1.
    Achievements().Check(AchievementType::WinCountTotal, 12);  // slot 7: 10 wins ready
    Achievements().Check(AchievementType::CollectJewel_Total, 20);
    int badge = -1;
    // Added before the menu loads, so that no count sent during its start is missed. The event is
    // static and the handler refers to a local, so it is removed at the end by this id.
    const int id = AchievementControllor::AchievementCountEvent.Add([&](int n) { badge = n; });
    ASSERT_TRUE(LoadMenu(ui));
    UIManager::Instance->ShowModule(M::Achievement);
    ui.Frames(2);
    AchievementControllor* list = AchievementControllor::Instance.get();
    ASSERT_TRUE(list);
    ASSERT_EQ(list->items.size(), 12u);
    EXPECT_EQ(badge, 1);
    // Sorting also gives back the items in their new order, so the front one is the top row.
    std::vector<AchievementItem*> order = list->SortAchievementItem();
    EXPECT_EQ(order.front()->achievementIndex, 7) << "the reward ready stands first";
    // The count runs on past the goal here, unlike in the daily missions, which stop at 5/5.
    EXPECT_EQ(ui.Text(M::Achievement, "Panel/Scroll/List/AchievementItem7/Content/Progress"), "12/10");
    EXPECT_EQ(ui.Text(M::Achievement, "Panel/Scroll/List/AchievementItem1/Content/Progress"), "20/50");
    EXPECT_TRUE(ui.Shown(M::Achievement, "Panel/Scroll/List/AchievementItem1/Doing"));

    // Read just before the claim, so the reward is measured as a difference and does not depend on
    // what a fresh record starts with.
    const int coins = Record().GetItemNum(ItemType::Coin);
    EXPECT_TRUE(ui.Tap(M::Achievement, "Panel/Scroll/List/AchievementItem7/GetBtn"));
    EXPECT_EQ(Record().GetItemNum(ItemType::Coin), coins + 500);
    // The slot stays and its achievement changes: slot 7 now carries id 23, the next step of the
    // same series. 12 wins do not complete it, so the badge falls to 0.
    EXPECT_EQ(Record().GetAchievementIds(7), 23);
    EXPECT_EQ(badge, 0);
    EXPECT_EQ(ui.Text(M::Achievement, "Panel/Scroll/List/AchievementItem7/Title"), "Winner II");
    // Time for the rows to slide to their new places; the position check below allows half a unit.
    ui.Wait(1.0f);
    order = list->SortAchievementItem();
    EXPECT_NE(order.front()->achievementIndex, 7) << "in progress again, it moved down the list";
    EXPECT_NEAR(order.front()->transform()->localPosition().y, AchievementControllor::kTopY, 0.5f);
    AchievementControllor::AchievementCountEvent.Remove(id);

    ui.Press(engine::KeyCode::Escape);
    ui.Frames(2);
    EXPECT_NE(ui.CurrentModule(), M::Achievement);
}

TEST_F(ProgressBoxesTest, TheDailyPanelChecksTheDayAndAClaimShowsItsRewardAndTheFollowUp) {
    Record().SetCurrentChallengeLevel(GlobalConst::UnlockWujinLevel);  // endless runs count
    Record().SetDailyMissionDateTime("2026-02-20 08:00:00");
    Record().SetDailyMissionCurMissionId({2, 4, 6});
    ASSERT_TRUE(LoadMenu(ui));
    EXPECT_EQ(Daily().CurMissionId, (std::vector<int>{1, 3, 5})) << "a new day at the menu's start";
    Daily().Check(DailyMissionType::UseProp, 7);
    int tasks = -1;
    const int id = DailyMissionControllor::TaskCountEvent.Add([&](int n) { tasks = n; });
    UIManager::Instance->ShowModule(M::DailyMission);
    ui.Frames(2);
    EXPECT_EQ(tasks, 1);
    EXPECT_EQ(ui.Text(M::DailyMission, "Panel/Places/Item1/Desc"), "Use 5 items in races");
    EXPECT_EQ(ui.Text(M::DailyMission, "Panel/Places/Item1/Count"), "5/5");
    EXPECT_EQ(ui.Text(M::DailyMission, "Panel/Places/Item2/Count"), "0/1");
    EXPECT_TRUE(ui.Shown(M::DailyMission, "Panel/Places/Item2/Doing"));

    const int coins = Record().GetItemNum(ItemType::Coin);
    EXPECT_TRUE(ui.Tap(M::DailyMission, "Panel/Places/Item1/GetBtn"));
    EXPECT_EQ(Record().GetItemNum(ItemType::Coin), coins + 300);
    EXPECT_EQ(ui.CurrentModule(), M::DailyMissionReward);
    EXPECT_EQ(ui.Text(M::DailyMissionReward, "Panel/Reward/Count"), "+300");
    EXPECT_TRUE(ui.Tap(M::DailyMissionReward, "Panel/OkBtn"));
    ui.Wait(1.0f);
    EXPECT_EQ(ui.CurrentModule(), M::DailyMission);
    EXPECT_EQ(ui.Text(M::DailyMission, "Panel/Places/Item1/Desc"), "Use 15 items in races");
    EXPECT_EQ(ui.Text(M::DailyMission, "Panel/Places/Item1/Count"), "7/15") << "the count made so far";
    EXPECT_NEAR(ui.Find(M::DailyMission, "Panel/Places/Item1")->localPosition().x, 0.0f, 0.5f);
    EXPECT_EQ(tasks, 0);
    DailyMissionControllor::TaskCountEvent.Remove(id);
    EXPECT_TRUE(ui.Tap(M::DailyMission, "Panel/CloseBtn"));
    EXPECT_NE(ui.CurrentModule(), M::DailyMission);
}

TEST_F(ProgressBoxesTest, AMissionThePlayerCannotDoIsNotOfferedUntilItCanBe) {
    // Level 3: the endless mode is still locked, so is the day's endless run.
    Record().SetCurrentChallengeLevel(3);
    ASSERT_TRUE(LoadMenu(ui));
    UIManager::Instance->ShowModule(M::DailyMission);
    ui.Frames(2);
    EXPECT_EQ(Daily().CurMissionId, (std::vector<int>{1, 3, 5})) << "the day's missions stay the rule's";
    EXPECT_TRUE(ui.Shown(M::DailyMission, "Panel/Places/Item1"));
    EXPECT_FALSE(ui.Shown(M::DailyMission, "Panel/Places/Item2")) << "no endless run while it is locked";
    EXPECT_EQ(ui.Text(M::DailyMission, "Panel/Places/Item3/Desc"), "Win 2 levels");
    // The two missions offered stand one under the other, without a gap.
    EXPECT_NEAR(ui.Find(M::DailyMission, "Panel/Places/Item3")->localPosition().y,
                ui.Find(M::DailyMission, "Panel/Places/Item1")->localPosition().y - 128.0f, 0.5f);
    engine::Engine::Reset();

    // Once the endless mode opens (the same day), its mission is offered.
    Record().SetCurrentChallengeLevel(GlobalConst::UnlockWujinLevel);
    ASSERT_TRUE(LoadMenu(ui));
    UIManager::Instance->ShowModule(M::DailyMission);
    ui.Frames(2);
    EXPECT_EQ(ui.Text(M::DailyMission, "Panel/Places/Item2/Desc"), "Finish an endless run");
    EXPECT_TRUE(ui.Shown(M::DailyMission, "Panel/Places/Item3"));
}

TEST_F(ProgressBoxesTest, TheMainMenuBadgesCountRewardsReadyAtTheStartOnProgressAndAfterClaims) {
    Achievements().Check(AchievementType::WinCountTotal, 12);  // one trophy ready
    Daily().Init();
    Daily().CheckDay();
    Daily().Check(DailyMissionType::UseProp, 5);  // one daily mission ready
    ASSERT_TRUE(LoadMenu(ui));
    ui.Frames(2);
    const std::string trophies = "LeftDoors/AchieveBtn/Badge", missions = "LeftDoors/MissionBtn/Badge";
    EXPECT_TRUE(ui.Shown(M::MainInterface, trophies));
    EXPECT_EQ(ui.Text(M::MainInterface, trophies + "/Count"), "1");
    EXPECT_TRUE(ui.Shown(M::MainInterface, missions));
    EXPECT_EQ(ui.Text(M::MainInterface, missions + "/Count"), "1");

    // Coins earned in the menu (a reward, a pack) count at once, with the list closed.
    Record().AddItemNum(ItemType::Coin, 5000);
    ui.Frames(1);
    EXPECT_EQ(ui.Text(M::MainInterface, trophies + "/Count"), "2");

    // Claimed through their boxes, the badges count down and go.
    ASSERT_TRUE(ui.Tap(M::MainInterface, "LeftDoors/AchieveBtn"));
    ui.Wait(0.5f);
    ASSERT_TRUE(ui.Tap(M::Achievement, "Panel/Scroll/List/AchievementItem7/GetBtn"));
    ui.Wait(1.0f);
    EXPECT_EQ(ui.Text(M::MainInterface, trophies + "/Count"), "1");
    ASSERT_TRUE(ui.Tap(M::Achievement, "Panel/Scroll/List/AchievementItem0/GetBtn"));
    ui.Wait(1.0f);
    EXPECT_FALSE(ui.Shown(M::MainInterface, trophies));
    ui.Press(engine::KeyCode::Escape);
    ui.Wait(0.5f);
    ASSERT_TRUE(ui.Tap(M::MainInterface, "LeftDoors/MissionBtn"));
    ui.Wait(0.5f);
    ASSERT_TRUE(ui.Tap(M::DailyMission, "Panel/Places/Item1/GetBtn"));
    ui.Wait(1.0f);  // the place turns over to its follow-up
    EXPECT_FALSE(ui.Shown(M::MainInterface, missions));
}

// ---- drawn ----

/// A fresh record in a scratch folder, the trackers and the scenes, on the off-screen window.
class ProgressDrawing : public kr_test::DrawnRecordTest {
protected:
    void SetUp() override {
        DrawnRecordTest::SetUp();
        // Both trackers are singletons and could carry counts over from an earlier test. They are
        // dropped once the fresh record is in place, and only then is the achievement tracker
        // installed.
        AchievementCheckManager::ResetInstance();
        DailyMissionCheckManager::ResetInstance();
        AchievementCheckManager::Install();
        // A player past the tutorial, whose steps would cover the results.
        kr_test::SkipTheTutorialSteps(PlayerData::Instance());
        QualitySetting::deviceQualityLevel = DeviceQualityLevel::Low;
        RegisterScenes();
    }
    void TearDown() override {
        // The trackers go before the base class takes the record away.
        AchievementCheckManager::ResetInstance();
        DailyMissionCheckManager::ResetInstance();
        DrawnRecordTest::TearDown();
    }
    /// Draws, saves the picture under the tests' temporary folder and checks it is a real picture
    /// with its title on an orange ribbon in the upper middle.
    void Shot(const std::string& name, int titleTop) {
        engine::Image shot = Draw();
        shot.SavePng(std::string(::testing::TempDir()) + name + ".png");
        // A blank or single-coloured frame has only a few colours and fails here.
        EXPECT_GT(kr_test::DistinctColors(shot), 60) << name;
        // Averages a strip 60 pixels wide and 12 high. Orange has much more red than blue; on grey
        // or white the two are nearly equal, so a missing ribbon fails. `titleTop` differs from
        // box to box.
        const engine::Color ribbon = kr_test::MeanColor(shot, 290, titleTop, 350, titleTop + 12);
        EXPECT_GT(ribbon.r, ribbon.b + 0.25f) << name << ": the title ribbon";
    }
    /// A race of `level` (0: endless) ended by `end`, run until its result's buttons work.
    template <typename End>
    void RaceTo(int level, End end) {
        // A fixed seed makes the race play out the same way in each run.
        engine::Random::InitState(5);
        PlayerData& record = PlayerData::Instance();
        record.SetGameMode(level == 0 ? PlayerData::GameMode::WuJin : PlayerData::GameMode::Level);
        if (level > 0) record.SetSelectedLevel(level);
        GlobalConst::SceneName = SceneType::GameScene;
        LoadingPage::Instance()->LoadScene();
        // Long frames up to the result: each one is drawn.
        ui.frameSeconds = 0.1f;
        // The game data exists only after the scene has loaded, and it stays paused until the
        // countdown is over. `end` needs a running race.
        ASSERT_TRUE(ui.RunUntil([] { return GameData::Instance && !GameData::Instance->IsPause(); }, 30));
        // Only moves cars or the clock. The race's own rules then notice the end and lead to the
        // result.
        end(*CarManager::Instance);
        ASSERT_TRUE(ui.RunUntil(
            [this] {
                // This condition acts as well as checks: while it waits for the result it taps
                // away the boxes that come before it, a gift or the offer of a revival.
                if (ui.CurrentModule() == M::GamePassedGfit) ui.Tap(M::GamePassedGfit, "Panel/OkBtn");
                // A time-out offers a revival: the player gives up.
                if (ui.CurrentModule() == M::GameReborn) ui.Tap(M::GameReborn, "Panel/CancelBtn");
                // Shown is not enough, since the buttons start to work later, and another box
                // could still be on top.
                auto* screen = GameEndingScoreControllor::Instance.get();
                return screen && screen->isShown && screen->isButtonEnable &&
                       ui.CurrentModule() == M::GameEndingScore;
            },
            40));
        // Back to short frames for the last second, so the result is drawn at rest.
        ui.frameSeconds = 1.0f / 30.0f;
        ui.Wait(1.0f);
    }

    kr_test::UIDriver ui;
};

TEST_F(ProgressDrawing, TheAchievementListAndTheDailyMissions) {
    AchievementCheckManager::Instance().Check(AchievementType::WinCountTotal, 12);
    AchievementCheckManager::Instance().Check(AchievementType::CollectCoin_Total, 2600);
    ASSERT_TRUE(LoadMenu(ui));
    // Only after the load, because the menu's start may replace the day's missions, and counts
    // made before would be lost with them.
    DailyMissionCheckManager::Instance().Check(DailyMissionType::UseProp, 5);
    DailyMissionCheckManager::Instance().Check(DailyMissionType::LevelModel, 1);
    UIManager::Instance->ShowModule(M::Achievement);
    ui.Wait(0.5f);
    Shot("achievements", 22);
    // Hidden first, so the next picture shows the daily panel without the list.
    AchievementControllor::Instance->Hide();
    UIManager::Instance->ShowModule(M::DailyMission);
    ui.Wait(0.5f);
    Shot("daily_missions", 42);
}

TEST_F(ProgressDrawing, TheResultOfAWonALostAndAnEndlessRace) {
    RaceTo(1, [](CarManager& race) {
        GameData::Instance->SetCurCoin(36);
        // One unit past the end of the track while the rivals are still on it, which makes the
        // player the winner.
        race.playerCarMove->moveLen = race.totalPathLen + 1;
    });
    Shot("result_won", 48);
    // Drops the finished race, so that RaceTo() cannot mistake its leftover game data or result
    // screen for those of the next one.
    engine::Engine::Reset();
    RaceTo(8, [this](CarManager& race) {
        // Starts at 1, because the player's car is the first in the list.
        for (size_t i = 1; i < race.carMoveList.size(); ++i)
            race.carMoveList[i]->moveLen = race.totalPathLen + 20;
        // The rivals have to be counted as finished before the player reaches the line; placed
        // there in the same frame, the order would be open.
        ui.Frames(2);
        race.playerCarMove->moveLen = race.totalPathLen;
    });
    Shot("result_lost", 48);
    engine::Engine::Reset();
    RaceTo(0, [this](CarManager& race) {
        ui.Wait(4.0f);
        GameData::Instance->SetCurCoin(58);
        GameData::Instance->curEggCount = 2;
        // One second beyond the limit, so the time is up in the next check. The revival offered
        // then is declined in RaceTo().
        race.playerUseTime = race.totalUseTime + 1;
    });
    Shot("result_endless", 62);
}

}  // namespace
