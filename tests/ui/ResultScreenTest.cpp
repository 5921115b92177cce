// The result screen in the race scene: a race of each goal lost, a won race's star reveal and its
// buttons, retry with and without energy, the rewarded video, an endless run's panel and the back
// key, all tapped through the real touch path.
#include <gtest/gtest.h>

#include "data/GlobalConst.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "platform/AdService.h"
#include "progress/MissionBoard.h"
#include "race/CarCameraFollow.h"
#include "race/CarManager.h"
#include "race/CarMove.h"
#include "race/GameController.h"
#include "race/GameData.h"
#include "race/PlayerCarControl.h"
#include "scenes/Scenes.h"
#include "services/AdManager.h"
#include "support/ProgressFixture.h"
#include "support/ScriptedAds.h"
#include "support/UIDriver.h"
#include "ui/GameEndingScoreControllor.h"
#include "ui/GamePassedGfitControllor.h"
#include "ui/GiftPackageControllor.h"
#include "ui/LevelInfoControllor.h"
#include "ui/LoadingPage.h"
#include "ui/QualitySetting.h"
#include "ui/UIManager.h"

using M = UISceneModuleType;

namespace {

// The fixture plays whole races in the real scene and decides their outcome by writing to the
// cars' path lengths or the race clock instead of driving. A test calls Load() first, which fills
// `manager` and `player`, then a finishing step, then UntilResult(). After that it reads the
// panel, the record and the scene that a button leads to. The finishing helpers dereference both
// pointers, so they cannot run before Load(). The pointers do not own anything and are fetched
// again with each load.
class ResultScreenTest : public kr_test::ProgressTest {
protected:
    void SetUp() override {
        ProgressTest::SetUp();
        // A player past the tutorial (its steps on this screen are tested with the tutorial).
        kr_test::SkipTheTutorialSteps(Record());
        RegisterScenes();
        QualitySetting::deviceQualityLevel = DeviceQualityLevel::Low;
    }
    /// Loads the race of `level` (0: endless) and runs until the start signal.
    void Load(int level) {
        // The same seed for every load, so that draws from the engine's generator start from the
        // same point in each race.
        engine::Random::InitState(11);
        // Level 0 picks the endless mode and leaves the selected level as it was; a positive
        // number picks the level mode and selects that level on the next line.
        Record().SetGameMode(level == 0 ? PlayerData::GameMode::WuJin : PlayerData::GameMode::Level);
        if (level > 0) Record().SetSelectedLevel(level);
        // LoadScene() takes no argument, so the destination has to be in place before the call.
        GlobalConst::SceneName = SceneType::GameScene;
        LoadingPage::Instance()->LoadScene();
        // GameData::Instance is tested first because this condition already runs while the race
        // scene is still loading. The race counts as started when it is no longer paused.
        ASSERT_TRUE(ui.RunUntil([] { return GameData::Instance && !GameData::Instance->IsPause(); }, 30));
        manager = CarManager::Instance.get();
        player = manager->playerCarMove;
    }
    // Returns false if the screen has not come up within the limit of 30, so callers wrap it in
    // ASSERT_TRUE before they touch Screen(), which may be null until then.
    bool UntilResult() {
        return ui.RunUntil(
            [this] {
                // A time-out offers a revival: the player gives up.
                if (ui.CurrentModule() == M::GameReborn) ui.Tap(M::GameReborn, "Panel/CancelBtn");
                return Screen() && Screen()->isShown;
            },
            30);
    }
    /// Every opponent crosses the line, then the player.
    void FinishLast() {
        // The loop starts at 1 because entry 0 is the player's own car. The opponents land 50
        // beyond the line, which leaves no doubt that they have finished.
        for (size_t i = 1; i < manager->carMoveList.size(); ++i)
            manager->carMoveList[i]->moveLen = manager->totalPathLen + 50;
        // These frames let the opponents' finish be taken in before the player reaches the line.
        // Moving all cars in the same frame would leave the order of arrival open.
        ui.Frames(2);
        player->moveLen = manager->totalPathLen;
    }
    // Only the player's car is moved, one unit past the line, while the opponents stay where they
    // are on the track, so the player comes first.
    void FinishFirst() { player->moveLen = manager->totalPathLen + 1; }
    /// Runs until the star reveal (and any star gift) is over.
    void UntilButtons() {
        // The gift box covers the result screen when the win brings one, so it is tapped away
        // whenever it is current. Screen() is used without a null check here: call this only after
        // UntilResult() has succeeded.
        ASSERT_TRUE(ui.RunUntil(
            [this] {
                if (ui.CurrentModule() == M::GamePassedGfit) ui.Tap(M::GamePassedGfit, "Panel/OkBtn");
                return Screen()->isButtonEnable;
            },
            20));
    }
    // Looks the instance up on every call, since a new scene brings a new screen and a stored
    // pointer would go stale.
    static GameEndingScoreControllor* Screen() { return GameEndingScoreControllor::Instance.get(); }
    std::string Text(const std::string& path) const { return ui.Text(M::GameEndingScore, path); }
    /// Runs until a new race scene has loaded.
    bool UntilNewRace(const GameController* old) {
        // `old` is only compared and never dereferenced, because its race may be gone by the time
        // this runs. The caller must take the pointer before tapping the button that leaves the
        // race. A new controller alone is not enough: the wait lasts until the camera's start
        // animation is on.
        return ui.RunUntil(
            [old] {
                return GameController::Instance && GameController::Instance.get() != old &&
                       CarCameraFollow::Instance && CarCameraFollow::Instance->isStartAnim;
            },
            30);
    }

    /// The menu scene loaded with `box` open.
    bool UntilMenu(M box) {
        return ui.RunUntil(
            [box] {
                // The manager can be null between two scenes, and the box may already be active
                // behind the loading page, so all three conditions have to hold.
                UIBoxBase* b = UIManager::Instance ? UIManager::Instance->GetBox(box) : nullptr;
                return b && b->gameObject()->activeSelf() && !LoadingPage::Instance()->isLoading;
            },
            30);
    }

    kr_test::UIDriver ui;
    CarManager* manager = nullptr;
    CarMove* player = nullptr;
};

TEST_F(ResultScreenTest, ARaceOfEachGoalCanBeLostAndALossGrantsNothing) {
    // Each row pairs a level with the goal its data should give it. The switch below picks the way
    // to lose by that goal.
    struct Case {
        int level;
        GameLevelModel goal;
        const char* how;
    } cases[] = {{8, GameLevelModel::Rank, "5th of 5 where the level asks for the podium"},
                 {4, GameLevelModel::DualMeet, "second in the duel"},
                 {7, GameLevelModel::Weedout, "the last car at the first cut"},
                 {55, GameLevelModel::LimitTime, "the time is up and the revival declined"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        engine::Engine::Reset();
        // With the raced level also being the newest one open, the unchanged value checked after
        // the loss shows that losing opens no further level.
        Record().SetCurrentChallengeLevel(c.level);
        // Emptied for each case, so that the single loss of this race reads back as "1" below,
        // whatever the case before it recorded.
        Record().SetText("EachLevelFailCount", {}, "");
        const int coins = Record().GetItemNum(ItemType::Coin);
        Load(c.level);
        // Stops the test if the level data no longer matches the table, since the switch would
        // then force the wrong kind of loss.
        ASSERT_EQ(manager->gameLevelModel, c.goal);
        switch (c.goal) {
            case GameLevelModel::Weedout:
                // Every opponent is put 80 ahead of the player, and only then is the clock moved
                // to the end of its time, so the player is last when the cut is made.
                for (size_t i = 1; i < manager->carMoveList.size(); ++i)
                    manager->carMoveList[i]->moveLen = player->moveLen + 80;
                manager->playerUseTime = manager->totalUseTime;
                break;
            case GameLevelModel::LimitTime:
                // One past the limit with the car still short of the line. The revival offered for
                // this is declined inside UntilResult().
                manager->playerUseTime = manager->totalUseTime + 1;
                break;
            default:
                // The ranking race and the duel are both lost by arriving last: fifth of five in
                // one, second of two in the other.
                FinishLast();
        }
        ASSERT_TRUE(UntilResult());
        EXPECT_FALSE(GameData::Instance->IsWin);
        EXPECT_EQ(Text("LevelPanel/Right/Title/Text"), "Try again");
        // After a loss the same button that leads on after a win is labelled for the level's
        // briefing.
        EXPECT_EQ(Text("LevelPanel/Right/Buttons/NextBtn"), "Level info");
        EXPECT_EQ(Text("LevelPanel/Right/Coins/Count"), "0");
        EXPECT_FALSE(ui.Shown(M::GameEndingScore, "LevelPanel/Right/Buttons/VideoBtn"));
        EXPECT_EQ(Record().GetItemNum(ItemType::Coin), coins);
        EXPECT_EQ(Record().GetLevelStarState(c.level), 0);
        EXPECT_EQ(Record().GetCurrentChallengeLevel(), c.level);
        EXPECT_EQ(Record().GetText("EachLevelFailCount"), "1");
        EXPECT_TRUE(Screen()->isButtonEnable) << "a loss has no reveal to wait for";
    }
}

// The last digit of a model is its level: 102 is offered as "Lvl2 -> Lvl5", 104 still has a level
// to gain but is not offered it, and 105 has none left.
TEST_F(ResultScreenTest, ALostLevelOffersTheOneStepMaximumOnlyForARacerItCanRaise) {
    struct Case {
        int model;
        bool offered;
    } cases[] = {
        {102, true}, {104, false} /* above the pushed offer's level */, {105, false} /* at the top */};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        engine::Engine::Reset();
        // The record holds just this one model, so the comparison with {102} after the offer is
        // closed shows that nothing was raised or added.
        Record().SetModelState({c.model});
        Record().SetSelectedModel(c.model);
        Record().SetCurrentChallengeLevel(8);
        Load(8);
        FinishLast();
        ASSERT_TRUE(UntilResult());
        ASSERT_TRUE(ui.RunUntil([] { return Screen()->isButtonEnable; }, 5));
        ASSERT_TRUE(ui.Tap(M::GameEndingScore, "LevelPanel/Right/Buttons/NextBtn"));
        ui.Frames(3);
        if (!c.offered) {
            // Without an offer the tap has already started the loading three frames later; with
            // one, the same tap is held back until the offer closes.
            EXPECT_TRUE(LoadingPage::Instance()->isLoading) << "on to the briefing at once";
            continue;
        }
        ASSERT_EQ(ui.CurrentModule(), M::OneKeyToFullLevel);
        EXPECT_EQ(ui.Text(M::OneKeyToFullLevel, "Panel/Racer/LevelText"), "Lvl2 -> Lvl5");
        EXPECT_FALSE(LoadingPage::Instance()->isLoading) << "the screen waits for the offer";
        ASSERT_TRUE(ui.Tap(M::OneKeyToFullLevel, "Panel/CloseBtn"));
        ui.Wait(0.5f);
        EXPECT_EQ(Record().GetModelState(), std::vector<int>({102})) << "closed unbought";
        // Closing the offer resumes the way that the first tap began, so no second tap on the
        // button is needed.
        EXPECT_TRUE(UntilMenu(M::LevelInfo));
    }
}

TEST_F(ResultScreenTest, ATimeLimitIsWonAtTheLineInTimeWhateverThePlace) {
    Record().SetCurrentChallengeLevel(55);
    Load(55);
    // The four opponents finish first, which makes the player fifth. The win then can only come
    // from reaching the line in time, as the rank check below confirms.
    for (size_t i = 1; i < manager->carMoveList.size(); ++i)
        manager->carMoveList[i]->moveLen = manager->totalPathLen + 100;
    ui.Frames(2);
    player->moveLen = manager->totalPathLen;
    ASSERT_TRUE(UntilResult());
    EXPECT_TRUE(GameData::Instance->IsWin);
    EXPECT_EQ(manager->finalRank, 5);
    EXPECT_EQ(Record().GetCurrentChallengeLevel(), 55) << "the last level opens nothing after it";
}

TEST_F(ResultScreenTest, AWonRaceRevealsItsStarsThenNextStartsTheNextLevel) {
    Load(1);
    GameData::Instance->SetCurCoin(40);  // the coin mission of level 1 asks for 30
    FinishFirst();
    ASSERT_TRUE(UntilResult());
    // The count is read from the race and not fixed, because the test forces only two of the
    // missions. The record and the reveal are then compared with this same number.
    const int stars = GameData::Instance->StarCount;
    ASSERT_GE(stars, 2) << "first place and the coins";
    EXPECT_EQ(Text("LevelPanel/Right/Title/Text"), "Level 1 complete!");
    EXPECT_EQ(Text("LevelPanel/Left/Score"), "No. 1");
    EXPECT_EQ(Record().GetCurrentChallengeLevel(), 2);
    EXPECT_EQ(Record().GetLevelStarState(1), stars);

    // The buttons wait for the reveal (the halves are in place after 0.4 s).
    ui.Wait(0.5f);
    EXPECT_FALSE(Screen()->isButtonEnable);
    // Tap() succeeds because the touch does reach the button; the screen itself ignores it while
    // isButtonEnable is false, so no loading begins.
    EXPECT_TRUE(ui.Tap(M::GameEndingScore, "LevelPanel/Right/Buttons/NextBtn"));
    EXPECT_FALSE(LoadingPage::Instance()->isLoading);
    bool giftShown = false;
    // Written out instead of calling UntilButtons(), because the test must notice the gift box and
    // check that all the stars are revealed by the time it opens.
    ASSERT_TRUE(ui.RunUntil(
        [&] {
            if (ui.CurrentModule() == M::GamePassedGfit) {
                giftShown = true;
                EXPECT_EQ(Screen()->starsRevealed, stars);
                ui.Tap(M::GamePassedGfit, "Panel/OkBtn");
            }
            return Screen()->isButtonEnable;
        },
        20));
    EXPECT_TRUE(giftShown) << "new stars bring the level's star gift";
    EXPECT_EQ(ui.CurrentModule(), M::GameEndingScore);

    EXPECT_TRUE(ui.Tap(M::GameEndingScore, "LevelPanel/Right/Buttons/NextBtn"));
    // The menu comes up on the map with the next level's briefing open.
    ASSERT_TRUE(UntilMenu(M::LevelInfo));
    EXPECT_EQ(LevelInfoControllor::Instance->levelId, 2);
    EXPECT_EQ(Record().GetItemNum(ItemType::Strength), 10)
        << "the briefing's start takes the energy, not the way there";
}

TEST_F(ResultScreenTest, RetrySpendsOneEnergyOrOffersEnergyWhenThereIsNone) {
    Load(8);
    FinishLast();
    ASSERT_TRUE(UntilResult());
    // Taken now so that UntilNewRace() can tell the race started by the retry from this one.
    const GameController* race = GameController::Instance.get();
    Record().SetItemNum(ItemType::Strength, 0);
    EXPECT_TRUE(ui.Tap(M::GameEndingScore, "LevelPanel/Right/Buttons/RetryBtn"));
    ui.Frames(3);
    // A lost level first offers to take the racer to its top level; passed on, the retry goes on.
    ASSERT_EQ(ui.CurrentModule(), M::OneKeyToFullLevel);
    EXPECT_TRUE(ui.Tap(M::OneKeyToFullLevel, "Panel/CloseBtn"));
    ui.Frames(3);
    EXPECT_TRUE(GiftPackageControllor::Instance->isOpen()) << "the energy offer";
    EXPECT_EQ(GiftPackageControllor::Instance->payType, PayType::PowerGift);
    EXPECT_FALSE(LoadingPage::Instance()->isLoading);
    EXPECT_TRUE(ui.Tap(M::GiftPackage, "Panel/CloseBtn"));  // the player passes on it
    // Gives the closed offer time to go away, so that the next tap reaches the retry button.
    ui.Frames(10);

    Record().SetItemNum(ItemType::Strength, 3);
    // This second retry goes straight into a race: the one-step offer does not come again, as
    // nothing here would tap it away. The energy falls from 3 to 2.
    EXPECT_TRUE(ui.Tap(M::GameEndingScore, "LevelPanel/Right/Buttons/RetryBtn"));
    ASSERT_TRUE(UntilNewRace(race));
    EXPECT_EQ(Record().GetItemNum(ItemType::Strength), 2);
    EXPECT_EQ(Record().GetSelectedLevel(), 8);
}

TEST_F(ResultScreenTest, EachPaidVideoAddsTheCoinsAndFruitOnceMore) {
    auto service = std::make_unique<kr_test::ScriptedAds>();
    // The plain pointer is kept because ownership moves to AdService on the next line, and the
    // test still has to fire the reward event itself.
    kr_test::ScriptedAds* ads = service.get();
    platform::AdService::Set(std::move(service));
    Load(3);
    GameData::Instance->SetCurCoin(25);
    FinishFirst();
    ASSERT_TRUE(UntilResult());
    UntilButtons();
    // Read after the reveal, so the race's own 25 coins and any star gift are already included and
    // only the videos add to it from here.
    const int coins = Record().GetItemNum(ItemType::Coin);
    ASSERT_EQ(Screen()->result.coins, 25);
    EXPECT_EQ(Text("LevelPanel/Right/Coins/Count"), "+25");
    for (int watched = 1; watched <= 2; ++watched) {
        EXPECT_TRUE(ui.Tap(M::GameEndingScore, "LevelPanel/Right/Buttons/VideoBtn"));
        EXPECT_EQ(ads->shows, watched);
        // Stands for a video watched to its end. Each one adds the race's 25 again: the record
        // gains 25 and then 50, while the panel, which counts the race too, ends at 25 + 50 = 75.
        ads->events.rewardReceived(AdManager::RewardedADUnitID, {});
        EXPECT_EQ(Record().GetItemNum(ItemType::Coin), coins + 25 * watched);
    }
    EXPECT_EQ(Text("LevelPanel/Right/Coins/Count"), "+75");
    EXPECT_EQ(Reload().GetItemNum(ItemType::Coin), coins + 50) << "saved";
}

TEST_F(ResultScreenTest, TheDriversCoinBonusIsShownAndGrantedWithTheRacesCoins) {
    // A driver of kind 2 at its skill level or above earns 10% more coins.
    Record().SetModelState({101, 203});
    Record().SetSelectedModel(203);
    const int before = Record().GetItemNum(ItemType::Coin);
    Load(3);
    // Guards the sum below: 40 coins times 1.1 make the 44 that the screen has to show and grant.
    ASSERT_FLOAT_EQ(GameData::Instance->AddCoinPecent, 1.1f);
    GameData::Instance->SetCurCoin(40);
    FinishFirst();
    ASSERT_TRUE(UntilResult());
    UntilButtons();
    EXPECT_EQ(Screen()->result.coins, 44) << "40 coins and the driver's 10%";
    EXPECT_EQ(Text("LevelPanel/Right/Coins/Count"), "+44");
    // `before` was read ahead of the race, so coins from star gifts have to be added to the
    // expected sum; the panel's "+44" leaves them out.
    int giftCoins = 0;  // the level's star gifts, granted with them
    for (const auto& g : Screen()->result.gifts)
        if (g.kind == ItemType::Coin) giftCoins += g.count;
    EXPECT_EQ(Record().GetItemNum(ItemType::Coin), before + 44 + giftCoins);
    EXPECT_EQ(Reload().GetItemNum(ItemType::Coin), before + 44 + giftCoins) << "granted and saved";
}

TEST_F(ResultScreenTest, AnEndlessRunShowsItsDistanceAndRunsAgainWithoutEnergy) {
    Load(0);
    GameData::Instance->SetCurCoin(33);
    const int jewels = Record().GetItemNum(ItemType::Jewel);
    // An endless run ends when its time is used up, so moving the clock one past the limit is
    // enough; the car's position then gives the distance.
    manager->playerUseTime = manager->totalUseTime + 1;
    ASSERT_TRUE(UntilResult());
    EXPECT_FALSE(ui.Shown(M::GameEndingScore, "LevelPanel"));
    EXPECT_TRUE(ui.Shown(M::GameEndingScore, "ClassicPanel"));
    // The distance is cut to whole metres, not rounded.
    EXPECT_EQ(Text("ClassicPanel/Distance"), std::to_string(static_cast<int>(player->moveLen)) + " m");
    EXPECT_EQ(Text("ClassicPanel/CoinRow/Count"), "+33");
    EXPECT_EQ(Record().GetItemNum(ItemType::Jewel), jewels + Screen()->result.jewels);
    EXPECT_GE(Screen()->result.jewels, 1) << "the shortest run earns the first step";
    EXPECT_FALSE(ui.Shown(M::GameEndingScore, "ClassicPanel/EggRow")) << "no eggs, no egg line";
    const GameController* race = GameController::Instance.get();
    EXPECT_TRUE(ui.Tap(M::GameEndingScore, "ClassicPanel/AgainBtn"));
    ASSERT_TRUE(UntilNewRace(race));
    EXPECT_TRUE(Record().IsWuJinGameMode());
    // Still the 10 of a fresh record, unlike the level retry, which takes one.
    EXPECT_EQ(Record().GetItemNum(ItemType::Strength), 10);
}

TEST_F(ResultScreenTest, TheBackKeyLeavesOnceTheButtonsWork) {
    Record().SetCurrentChallengeLevel(9);
    Load(8);
    FinishLast();
    ASSERT_TRUE(UntilResult());
    // A lost race needs no wait for a reveal, so the key works at once. It leads to the main menu,
    // whereas the button on the same screen leads to the level's briefing.
    ui.Press(engine::KeyCode::Escape);
    ASSERT_TRUE(UntilMenu(M::MainInterface)) << "the back key leaves for the main menu";
}

}  // namespace
