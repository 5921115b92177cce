// The race's boxes played like a player plays them, through taps and keys: the start countdown,
// pause and the resume countdown, the revive offer (free, paid, declined, in the tutorial), the
// shield offer, the skill and item buttons, the buttons each level shows, the race clock and its
// last ten seconds, the coin counter and the ranking board.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/GlobalConst.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/ui/UISprite.h"
#include "items/GuideItem.h"
#include "items/PropControl.h"
#include "platform/AdService.h"
#include "progress/RaceTutorial.h"
#include "race/CarManager.h"
#include "race/CarMove.h"
#include "race/GameController.h"
#include "race/GameData.h"
#include "race/PlayerCarControl.h"
#include "scenes/Scenes.h"
#include "services/AdManager.h"
#include "services/PayBuildPayManage.h"
#include "services/PayJsonData.h"
#include "support/RecordFixture.h"
#include "support/ScriptedAds.h"
#include "support/UIDriver.h"
#include "ui/GameEndingScoreControllor.h"
#include "ui/GamePlayerUIControllor.h"
#include "ui/GameRankControler.h"
#include "ui/GameRebornControllor.h"
#include "ui/GameUIManager.h"
#include "ui/GiftPackageControllor.h"
#include "ui/LoadingPage.h"
#include "ui/PublicSceneObject.h"
#include "ui/QualitySetting.h"
#include "ui/UIGuideControllor.h"
#include "ui/UIItemData.h"

using M = UISceneModuleType;
using engine::KeyCode;

namespace {

// Plays whole races inside the engine: a test loads a level, lets the start countdown run out,
// then taps or presses keys through the UI driver and compares the boxes with the race's
// singletons and the player's record. The order is fixed: Load builds the race, UntilRacing waits
// until it is no longer paused, and TimeOut needs that running race to bring up the revive offer.
// Tests that need several races reset the engine between them. The record outlives such a reset,
// so counts and jewels written before a Load still hold in the race that follows.
class RaceBoxesTest : public kr_test::RecordTest {
protected:
    void SetUp() override {
        RecordTest::SetUp();
        // Load asks the loading page for the game scene, so the scenes have to be registered
        // before a test body runs.
        RegisterScenes();
        // The tutorial's revive step answers the offer by itself; most tests want the offer.
        Record().SetUIGuideToFalse(UIGuideType::GameRebornGuide);
        // Pins the quality level, so that all tests of the fixture run at the same one.
        QualitySetting::deviceQualityLevel = DeviceQualityLevel::Low;
    }

    /// Loads the race of `level` (0: endless) and runs until the HUD is there with every box.
    void Load(int level, uint64_t seed = 11) {
        // Seeded before the scene loads, so that what the race draws from engine::Random while it
        // is being built comes out the same on each run.
        engine::Random::InitState(seed);
        Record().SetGameMode(level == 0 ? PlayerData::GameMode::WuJin : PlayerData::GameMode::Level);
        // Endless mode is chosen by the game mode alone; for level 0 the selected level in the
        // record stays as it was.
        if (level > 0) Record().SetSelectedLevel(level);
        Record().SetSelectedModel(101);
        GlobalConst::SceneName = SceneType::GameScene;
        LoadingPage::Instance()->LoadScene();
        // Up to 30 s of waiting, because the boxes and the HUD appear over several frames. A fatal
        // assertion can only stand in a function that returns void, which is why Load, UntilRacing
        // and TimeOut hand nothing back.
        ASSERT_TRUE(ui.RunUntil(
            [] {
                // Polled while the scene is still loading, so each singleton is tested before it
                // is used; the order of these conditions matters.
                return GameUIManager::Instance && GameUIManager::Instance->allBoxesCreated() && Hud() &&
                       Hud()->gameObject()->activeInHierarchy();
            },
            30.0f));
    }
    /// Runs until the countdown started the race.
    void UntilRacing() {
        // The race counts as paused during the start countdown, so the pause flag going down marks
        // the start. Load must have run first, since Data() is dereferenced here.
        ASSERT_TRUE(ui.RunUntil([] { return !Data()->IsPause(); }, 30.0f));
    }

    // These accessors look the singletons up at each call. A test that resets the engine and loads
    // again therefore gets the new race's objects; a pointer kept across the reset would not
    // follow.
    static GamePlayerUIControllor* Hud() { return GamePlayerUIControllor::Instance.get(); }
    static GameData* Data() { return GameData::Instance.get(); }
    static CarManager* Race() { return CarManager::Instance.get(); }
    static PropControl* Props() { return PlayerCarControl::Instance->propCon; }
    /// A time-out (of the race's clock where the mode has one): the revive offer comes 0.7 s later.
    void TimeOut() {
        // Modes with a limit lose by their clock, the others by a direct call to Dead(). Both ways
        // end in the same revive offer, so callers need not know the mode of their level.
        const GameLevelModel mode = Race()->gameLevelModel;
        if (mode == GameLevelModel::LimitTime || mode == GameLevelModel::WuJing) {
            // Leaves 0.05 s on the clock instead of ending the race here, so the race itself finds
            // the time used up a few frames later. With 12.00 s driven, the total becomes 12.05 s.
            Race()->totalUseTime = Race()->playerUseTime + 0.05f;
        } else {
            GameController::Instance->Dead();
        }
        // (the tutorial's revive opens its overlay over the offer)
        ASSERT_TRUE(ui.RunUntil(
            [&] {
                // With the tutorial's revive step on, the current module is the guide and not the
                // offer, so the offer's own object is checked beneath it.
                return ui.CurrentModule() == M::GameReborn ||
                       (ui.CurrentModule() == M::UIGuide && GameRebornControllor::Instance &&
                        GameRebornControllor::Instance->gameObject()->activeSelf());
            },
            3.0f));
    }

    kr_test::UIDriver ui;
};

// ---- countdowns ----

TEST_F(RaceBoxesTest, StartCountdownShowsThreeTwoOneGoThenTheRaceStarts) {
    // Level 3 is the first one that shows the pause button and the skill buttons, so the tests
    // that tap those load it.
    Load(3);
    // The count belongs to the GameSkill box. While that box is the current module it lies over
    // the HUD, which is why the tap on the pause button below has to fail.
    ASSERT_TRUE(ui.RunUntil([&] { return ui.CurrentModule() == M::GameSkill; }, 15.0f));
    EXPECT_FALSE(ui.Tap(M::GamePlayerUI, "TopRight/PauseBtn")) << "nothing takes touches during the count";
    std::vector<std::string> shown;
    // Runs parallel to shown: at[i] is the engine time at which shown[i] first appeared.
    std::vector<double> at;
    // The second condition ends the loop when the race never starts. It is measured on the
    // engine's clock, which moves on with the frames run below.
    while (Data()->IsPause() && engine::Time::time() < 60.0) {
        EXPECT_EQ(ui.Text(M::GamePlayerUI, "Top/SpeedText"), "0") << "the karts stand on the grid";
        const std::string text = ui.Text(M::GameSkill, "CountDownSprite/Number");
        // The text is read in each frame but recorded only when it differs from the last one, so a
        // number that stands for many frames gives one entry. The empty() test keeps back() off an
        // empty vector.
        if (ui.Shown(M::GameSkill, "CountDownSprite") && (shown.empty() || shown.back() != text)) {
            shown.push_back(text);
            at.push_back(engine::Time::time());
        }
        ui.Frames(1);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1", "GO!"}));
    for (size_t i = 1; i < at.size(); ++i)
        EXPECT_NEAR(at[i] - at[i - 1], 0.85, 0.05);
    // Four texts of 0.85 s each make 3.4 s from the first "3" to the start; the tolerance leaves
    // room for whole frames.
    EXPECT_NEAR(engine::Time::time() - at.front(), 4 * 0.85, 0.1);
    EXPECT_EQ(ui.CurrentModule(), M::GamePlayerUI);
    EXPECT_FALSE(ui.Shown(M::GameSkill, ""));
    EXPECT_TRUE(ui.Tap(M::GamePlayerUI, "TopRight/PauseBtn")) << "the HUD takes touches once the race runs";
}

TEST_F(RaceBoxesTest, PauseWaitsAndTheResumeCountdownGivesTheRaceBackAfterFourAndAHalfSeconds) {
    Load(3);
    UntilRacing();
    ASSERT_TRUE(ui.Tap(M::GamePlayerUI, "TopRight/PauseBtn"));
    EXPECT_EQ(ui.CurrentModule(), M::GamePause);
    EXPECT_TRUE(Data()->IsPause());
    EXPECT_FALSE(ui.Tap(M::GamePlayerUI, "BottomRight/UsePropBtn")) << "the HUD lies under the pause box";
    // The clock is read after the pause began and compared again after 2 s of frames. It must not
    // have moved at all, hence the comparison without a tolerance.
    const float used = Race()->playerUseTime;
    ui.Wait(2.0f);
    EXPECT_FLOAT_EQ(Race()->playerUseTime, used);

    ASSERT_TRUE(ui.Tap(M::GamePause, "Panel/ContinueBtn"));
    EXPECT_EQ(ui.CurrentModule(), M::GameResume);
    // The start of the resume count. Three numbers of 1.5 s each make the 4.5 s checked below:
    // after two waits of 1.5 s the plate shows "1" and the race still waits.
    const double closed = engine::Time::time();
    EXPECT_EQ(ui.Text(M::GameResume, "Plate/Number"), "3");
    ui.Press(KeyCode::Escape);  // the back key rests during the count
    EXPECT_EQ(ui.CurrentModule(), M::GameResume);
    ui.Wait(1.5f);
    EXPECT_EQ(ui.Text(M::GameResume, "Plate/Number"), "2");
    ui.Wait(1.5f);
    EXPECT_EQ(ui.Text(M::GameResume, "Plate/Number"), "1");
    EXPECT_TRUE(Data()->IsPause());
    ASSERT_TRUE(ui.RunUntil([] { return !Data()->IsPause(); }, 3.0f));
    EXPECT_NEAR(engine::Time::time() - closed, 4.5, 0.1);
    EXPECT_EQ(ui.CurrentModule(), M::GamePlayerUI);
    // The back key is received again once the count is over; the last key presses of this test
    // depend on it.
    EXPECT_TRUE(PublicSceneObject::Instance()->IsReceiveAndroidBackKeyEvent());

    // The keys: P (or the back key) pauses, the back key continues.
    ui.Press(KeyCode::P);
    EXPECT_EQ(ui.CurrentModule(), M::GamePause);
    ui.Press(KeyCode::Escape);
    EXPECT_EQ(ui.CurrentModule(), M::GameResume);
    // The back key does nothing during the count, so the next press has to wait until the race
    // runs again.
    ASSERT_TRUE(ui.RunUntil([] { return !Data()->IsPause(); }, 5.0f));
    ui.Press(KeyCode::Escape);
    EXPECT_EQ(ui.CurrentModule(), M::GamePause);
}

TEST_F(RaceBoxesTest, RestartSpendsOneEnergyOrOffersEnergy) {
    Load(3);
    UntilRacing();
    // Emptied once the race is already running, so the shortage is met by the restart button and
    // not on the way into the race.
    Record().SetItemNum(ItemType::Strength, 0);
    ASSERT_TRUE(ui.Tap(M::GamePlayerUI, "TopRight/PauseBtn"));
    ASSERT_TRUE(ui.Tap(M::GamePause, "Panel/RestartBtn"));
    EXPECT_EQ(ui.CurrentModule(), M::GiftPackage);
    EXPECT_EQ(GiftPackageControllor::Instance->payType, PayType::PowerGift);
    // The energy offer takes the place of the restart: no loading may have begun behind it.
    EXPECT_FALSE(LoadingPage::Instance()->isLoading);
    ui.Press(KeyCode::Escape);  // passed on: back to the pause box, the race still waiting
    EXPECT_EQ(ui.CurrentModule(), M::GamePause);
    ui.Frames(3);
    EXPECT_TRUE(Data()->IsPause());

    // Two in stock and one left afterwards shows that a restart takes exactly one. The loading
    // flag then shows that the restart went ahead, this time without an offer.
    Record().SetItemNum(ItemType::Strength, 2);
    ASSERT_TRUE(ui.Tap(M::GamePause, "Panel/RestartBtn"));
    EXPECT_EQ(Record().GetItemNum(ItemType::Strength), 1);
    EXPECT_TRUE(LoadingPage::Instance()->isLoading);
}

// ---- the revive offer ----

TEST_F(RaceBoxesTest, AcceptedRevivalRacesOnWithTwentySecondsASpeedUpAndItsCoolDown) {
    Load(5);  // a time limit
    UntilRacing();
    TimeOut();
    EXPECT_TRUE(Data()->IsPause());
    // No free revive has been used yet in this record, so the offer carries the text of the free
    // one. Accepting it raises the count from 0 to 1, as checked at the end.
    EXPECT_EQ(ui.Text(M::GameReborn, "Panel/Hint1"),
              PayJsonData::Instance().GetHintText1(PayType::FreeReborn));
    ASSERT_TRUE(ui.Tap(M::GameReborn, "Panel/RebornBtn"));
    EXPECT_FALSE(Data()->IsPause());
    EXPECT_EQ(ui.CurrentModule(), M::GamePlayerUI);
    // The time-out left practically nothing on the clock, so the new limit is the time already
    // driven plus 20 s. With 12 s driven it lies near 32 s.
    EXPECT_NEAR(Race()->totalUseTime, Race()->playerUseTime + 20.0f, 1.0f);
    EXPECT_TRUE(Props()->speedUp.running);
    EXPECT_TRUE(Hud()->SpeedUpItemData->coolFlag) << "the speed-up button shows the revival's speed-up";
    EXPECT_EQ(Record().GetFreeRebornTimes(), 1) << "the first revive was the free allowance's";
}

TEST_F(RaceBoxesTest, DeclinedRevivalHandsOverToTheResult) {
    // Both ways of declining, the button and the back key, must lead to the same result box. Each
    // gets a race of its own.
    for (const bool byKey : {false, true}) {
        Load(5);
        UntilRacing();
        TimeOut();
        if (byKey) {
            ui.Press(KeyCode::Escape);
        } else {
            ASSERT_TRUE(ui.Tap(M::GameReborn, "Panel/CancelBtn"));
        }
        EXPECT_EQ(ui.CurrentModule(), M::GameEndingScore) << byKey;
        EXPECT_TRUE(GameEndingScoreControllor::Instance->isShown);
        EXPECT_FALSE(Data()->IsWin);
        EXPECT_FALSE(ui.Shown(M::GameReborn, ""));
        // Tears the finished race down, so that the next Load starts from an empty engine.
        engine::Engine::Reset();
    }
}

TEST_F(RaceBoxesTest, RevivesAreFreeOnTheFirstLevelsAndForTheFreeAllowance) {
    // usedBefore is written to the record ahead of the race, usedAfter is the count expected once
    // the revive was accepted. A free revive does not always raise the count: on level 2 it stays
    // at 5.
    struct Case {
        int level;
        int usedBefore;
        bool free;
        int usedAfter;
    } cases[] = {
        {2, 5, true, 5},   // levels 1 and 2 are always free and use nothing up
        {5, 0, true, 1},   // the first free revive of the allowance
        {5, 1, false, 1},  // then revives cost jewels
    };
    for (const Case& c : cases) {
        // Written straight into the record under the key that GetFreeRebornTimes() reads, in place
        // of playing the earlier revives.
        Record().SetInt("FreeRebornTimes", {}, c.usedBefore);
        Record().SetItemNum(ItemType::Jewel, 30);
        Load(c.level);
        UntilRacing();
        TimeOut();
        EXPECT_EQ(GameRebornControllor::Instance->bIsFreeReborn, c.free) << c.level << " " << c.usedBefore;
        ASSERT_TRUE(ui.Tap(M::GameReborn, "Panel/RebornBtn"));
        EXPECT_FALSE(Data()->IsPause());
        EXPECT_EQ(Record().GetFreeRebornTimes(), c.usedAfter);
        // The price comes from the box itself, so the expectation follows the price list: 30
        // jewels stay 30 when the revive is free and become 30 less the cost when it is paid.
        EXPECT_EQ(Record().GetItemNum(ItemType::Jewel),
                  c.free ? 30 : 30 - GameRebornControllor::Instance->paid.cost);
        engine::Engine::Reset();
    }
}

TEST_F(RaceBoxesTest, AnUnpaidReviveLeavesTheOfferOpen) {
    // One free revive used up means that the next one on level 5 costs jewels, and the 3 in stock
    // are fewer than its price.
    Record().SetInt("FreeRebornTimes", {}, 1);
    Record().SetItemNum(ItemType::Jewel, 3);
    Load(5);
    UntilRacing();
    TimeOut();
    // Too few jewels: the jewel offer comes over the revive offer, which stays and waits.
    ASSERT_TRUE(ui.Tap(M::GameReborn, "Panel/RebornBtn"));
    EXPECT_EQ(ui.CurrentModule(), M::GiftPackage);
    EXPECT_EQ(GiftPackageControllor::Instance->payType, PayType::JewelGift);
    ui.Press(KeyCode::Escape);
    // A few frames for anything that closing the jewel offer might set off. The race must still
    // wait after them, with the revive offer on top again.
    ui.Frames(5);
    EXPECT_TRUE(Data()->IsPause());
    EXPECT_TRUE(ui.Shown(M::GameReborn, ""));
    EXPECT_EQ(ui.CurrentModule(), M::GameReborn);
    // A video offer with no video ready: the notice says so and the offer stays.
    GameRebornControllor::Instance->paid.withItems = false;
    ASSERT_TRUE(ui.Tap(M::GameReborn, "Panel/RebornBtn"));
    ui.Frames(5);
    EXPECT_TRUE(Data()->IsPause());
    EXPECT_TRUE(ui.Shown(M::GameReborn, ""));
    // Neither attempt may have touched the stock: the 3 jewels set at the start are all still
    // there.
    EXPECT_EQ(Record().GetItemNum(ItemType::Jewel), 3);
}

TEST_F(RaceBoxesTest, TheReviveOfferTakesItsAllowancePriceTextsAndVideoFromThePriceList) {
    // The price list is changed in memory through the shared instance. The changes hold for all
    // races of this test until ResetInstance() at its end drops them.
    PayJsonData& pay = PayJsonData::Instance();
    pay.jsonData["FreeRebornTimes"]["FreeRebornTimes"] = "2";
    // An item id and an amount, joined by a star: "1*500" takes 500 of item 1, which are coins, as
    // the balance checked below shows.
    pay.jsonData["Reborn"]["PropsCost"] = "1*500";
    pay.jsonData["Reborn"]["HintText1"] = "Back in the race for 500 coins";
    pay.jsonData["FreeReborn"]["HintText1"] = "On the house";
    Record().SetItemNum(ItemType::Coin, 800);
    // Two free revives in the allowance, then one paid with coins.
    for (const int used : {0, 1, 2}) {
        SCOPED_TRACE(used);
        // The loop sets the used count itself for each race and does not rely on the race before
        // it.
        Record().SetInt("FreeRebornTimes", {}, used);
        Load(5);
        UntilRacing();
        TimeOut();
        // With an allowance of 2, used counts of 0 and 1 are free and 2 is the first that pays.
        // The coins therefore stay at 800 twice and then fall by 500 to 300.
        const bool free = used < 2;
        EXPECT_EQ(GameRebornControllor::Instance->bIsFreeReborn, free);
        EXPECT_EQ(ui.Text(M::GameReborn, "Panel/Hint1"),
                  free ? "On the house" : "Back in the race for 500 coins");
        // The icon on the button stands for a price, so a free revive shows none.
        EXPECT_EQ(ui.Shown(M::GameReborn, "Panel/RebornBtn/Icon"), !free);
        if (!free) {
            EXPECT_EQ(ui.Text(M::GameReborn, "Panel/RebornBtn/Price"), "Revive  500");
        }
        ASSERT_TRUE(ui.Tap(M::GameReborn, "Panel/RebornBtn"));
        EXPECT_FALSE(Data()->IsPause());
        EXPECT_EQ(Record().GetItemNum(ItemType::Coin), free ? 800 : 300);
        engine::Engine::Reset();
    }
    // A price list that pays no items revives for a video watched to its reward.
    pay.jsonData["Reborn"]["UseProps"] = "false";
    auto scripted = std::make_unique<kr_test::ScriptedAds>();
    // The raw pointer is taken before the move gives the object to the ad service. It serves to
    // count the videos shown and to send the events, and must not be used after the service is
    // replaced below.
    kr_test::ScriptedAds* ads = scripted.get();
    platform::AdService::Set(std::move(scripted));
    // Past the allowance of 2, since otherwise the offer would be free and show no video.
    Record().SetInt("FreeRebornTimes", {}, 2);
    Load(5);
    UntilRacing();
    TimeOut();
    EXPECT_EQ(ui.Sprite(M::GameReborn, "Panel/RebornBtn/Icon"), "video_icon");
    ASSERT_TRUE(ui.Tap(M::GameReborn, "Panel/RebornBtn"));
    EXPECT_EQ(ads->shows, 1);
    EXPECT_TRUE(Data()->IsPause()) << "nothing before the reward";
    // Plays the part of the ad network: the reward arrives only when the test sends it, so the
    // state between showing the video and earning the reward can be checked. One frame later the
    // race runs.
    ads->events.rewardReceived(AdManager::RewardedADUnitID, {});
    ui.Frames(1);
    EXPECT_FALSE(Data()->IsPause());
    EXPECT_EQ(ui.CurrentModule(), M::GamePlayerUI);
    // Still the 300 left by the paid revive, so the video revive took no coins.
    EXPECT_EQ(Record().GetItemNum(ItemType::Coin), 300);
    // The ad service and the price list are shared by the whole process. Without these two lines
    // the tests that run later would meet the scripted ads and the changed prices.
    platform::AdService::Set(nullptr);
    PayJsonData::ResetInstance();
}

TEST_F(RaceBoxesTest, AnUpgradeMadeFromTheReviveOfferCountsOnItsTipAtOnce) {
    Record().SetItemNum(ItemType::Coin, 7000);  // Dash's next two levels: 2,000 and 5,000
    Load(5);
    UntilRacing();
    TimeOut();
    // The tip counts how many upgrades the coins pay for in a row: 7,000 covers 2,000 and then
    // 5,000, so it says 2. Buying the first leaves 5,000, enough for just one more, so it must say
    // 1 on return.
    EXPECT_EQ(ui.Text(M::GameReborn, "Panel/Upgrade/Tips/Num"), "2");
    ASSERT_TRUE(ui.Tap(M::GameReborn, "Panel/Upgrade/UpgradeBtn"));
    ASSERT_EQ(ui.CurrentModule(), M::CharacterDetail);
    ASSERT_TRUE(ui.Tap(M::CharacterDetail, "RightPanel/ZaohuanBtn"));
    EXPECT_EQ(Record().GetModelState(), std::vector<int>({102}));
    ui.Press(KeyCode::Escape);
    // Time for the detail page to close and for the offer to come back as the current module.
    ui.Wait(0.5f);
    EXPECT_EQ(ui.CurrentModule(), M::GameReborn);
    EXPECT_EQ(ui.Text(M::GameReborn, "Panel/Upgrade/Tips/Num"), "1") << "one upgrade left to pay for";
}

TEST_F(RaceBoxesTest, TheTutorialsReviveIsFreeAndDoesNotCount) {
    // The allowance is already used up, so without the tutorial this revive would cost jewels. The
    // count must still be 1 at the end.
    Record().SetInt("FreeRebornTimes", {}, 1);
    // Switches the step back on that SetUp turned off for the other tests.
    PlayerData::Instance().SetBool("UIGuide", "GameRebornGuide", true);
    Load(5);
    UntilRacing();
    TimeOut();
    EXPECT_TRUE(GameRebornControllor::Instance->isGuideReborn);
    // The tutorial's overlay points at the button with its hand, in place of the box's finger.
    EXPECT_FALSE(ui.Shown(M::GameReborn, "Panel/RebornBtn/FingerGuide"));
    EXPECT_EQ(ui.Text(M::GameReborn, "Panel/Hint1"),
              PayJsonData::Instance().GetHintText1(PayType::FreeReborn));
    ASSERT_TRUE(UIGuideControllor::Instance && UIGuideControllor::Instance->isOpen);
    EXPECT_EQ(UIGuideControllor::Instance->curStep, UIGuideType::GameRebornGuide);
    // The overlay shows its own copy of the highlighted button, and CopyPath names that copy. The
    // tap goes there because the guide, lying on top, is what takes the touches.
    ASSERT_TRUE(ui.Tap(M::UIGuide, UIGuideControllor::CopyPath(UIGuideType::GameRebornGuide)));
    EXPECT_FALSE(Data()->IsPause());
    EXPECT_FALSE(Record().GetUIGuideState(UIGuideType::GameRebornGuide)) << "the step is done";
    EXPECT_EQ(Record().GetFreeRebornTimes(), 1);
}

// ---- the shield offer and the skill buttons ----

TEST_F(RaceBoxesTest, WithoutShieldsTheButtonDoesNothingAndTheShieldOfferSellsOnlyWhenTheStorePays) {
    Record().SetItemNum(ItemType::ProtectShield, 0);
    Load(3);
    UntilRacing();
    EXPECT_EQ(ui.Text(M::GamePlayerUI, "BottomRight/ShieldBtn/Count"), "X0");
    // A tap (or its key) on the empty shield button neither stops the race nor sells anything.
    const int jewels = Record().GetItemNum(ItemType::Jewel);
    // The tap itself has to land, since the button is there and takes touches; only its effect is
    // missing.
    ASSERT_TRUE(ui.Tap(M::GamePlayerUI, "BottomRight/ShieldBtn"));
    ui.Press(KeyCode::R);
    EXPECT_EQ(ui.CurrentModule(), M::GamePlayerUI);
    EXPECT_FALSE(Data()->IsPause());
    EXPECT_FALSE(Props()->shield.running);
    EXPECT_EQ(Record().GetItemNum(ItemType::Jewel), jewels);

    // The shield offer, opened over a race that waits for it.
    auto openOffer = [] {
        // The race is paused before the box opens, as closing the offer is expected to set it
        // going again.
        GameController::Instance->PauseGame();
        GameUIManager::Instance->ShowModule(M::ProtectShield);
    };
    openOffer();
    EXPECT_EQ(ui.CurrentModule(), M::ProtectShield);

    ASSERT_TRUE(ui.Tap(M::ProtectShield, "Panel/BuyBtn"));
    // A tap on the buy button only leaves a purchase pending. The test then gives the store's
    // answer through CallBack, so nothing is granted before "Success" arrives.
    EXPECT_EQ(PayBuildPayManage::Instance().pendingPayIndex(), static_cast<int>(PayType::SheildGift));
    PayBuildPayManage::Instance().CallBack("Failed");
    EXPECT_EQ(Record().GetItemNum(ItemType::ProtectShield), 0);
    EXPECT_EQ(ui.CurrentModule(), M::ProtectShield) << "a failed purchase leaves the offer open";

    ASSERT_TRUE(ui.Tap(M::ProtectShield, "Panel/BuyBtn"));
    PayBuildPayManage::Instance().CallBack("Success");
    EXPECT_EQ(Record().GetItemNum(ItemType::ProtectShield), 5);
    EXPECT_EQ(ui.CurrentModule(), M::GamePlayerUI);
    EXPECT_FALSE(Data()->IsPause());
    // The HUD writes its counts as frames run, so the new number is read one frame later.
    ui.Frames(1);
    EXPECT_EQ(ui.Text(M::GamePlayerUI, "BottomRight/ShieldBtn/Count"), "X5");

    // Closed without buying (the back key): the race goes on, nothing granted.
    Record().SetItemNum(ItemType::ProtectShield, 0);
    openOffer();
    ui.Press(KeyCode::Escape);
    EXPECT_EQ(ui.CurrentModule(), M::GamePlayerUI);
    EXPECT_FALSE(Data()->IsPause());
    EXPECT_EQ(Record().GetItemNum(ItemType::ProtectShield), 0);
}

TEST_F(RaceBoxesTest, SkillButtonsSpendACountOrJewelsAndCoolDownOnRaceTime) {
    // A jewelPrice of 0 marks the skill that cannot be bought with jewels; its round stops after
    // the cool-down checks.
    struct Case {
        const char* button;
        KeyCode key;
        ItemType kind;
        int jewelPrice;
    } cases[] = {
        {"BottomRight/SpeedUpBtn", KeyCode::Q, ItemType::SpeedUp, 4},
        {"BottomRight/FlyBombBtn", KeyCode::E, ItemType::FlyBomb, 5},
        {"BottomRight/ShieldBtn", KeyCode::R, ItemType::ProtectShield, 0},
    };
    Load(3);
    UntilRacing();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        Record().SetItemNum(c.kind, 2);
        Record().SetItemNum(ItemType::Jewel, 20);
        // All three skills are tried in the same race, so the use count keeps growing and is
        // compared with its value just before the tap.
        const int uses = Data()->GetItemUseCount();
        ASSERT_TRUE(ui.Tap(M::GamePlayerUI, c.button));
        EXPECT_EQ(Record().GetItemNum(c.kind), 1);
        EXPECT_EQ(Data()->GetItemUseCount(), uses + 1);
        UIItemData* button = ui.Find(M::GamePlayerUI, c.button)->gameObject()->GetComponent<UIItemData>();
        EXPECT_TRUE(button->coolFlag);
        ui.Press(c.key);  // cooling: nothing
        EXPECT_EQ(Record().GetItemNum(c.kind), 1);
        // The cool-down stands still while the race waits.
        const float left = button->coolTime;
        GameController::Instance->PauseGame();
        ui.Wait(1.0f);
        EXPECT_FLOAT_EQ(button->coolTime, left);
        GameController::Instance->ResumeGame();
        // The limit follows the button's own cool-down, with 1 s to spare, so it stays right when
        // a skill's time changes.
        ASSERT_TRUE(ui.RunUntil([&] { return !button->coolFlag; }, button->skillTime + 1.0f));
        Props()->StopShield();
        if (c.jewelPrice == 0) continue;
        // None left: the key buys one with jewels.
        Record().SetItemNum(c.kind, 0);
        // One frame for the button to show the jewel price now that the stock is empty.
        ui.Frames(1);
        EXPECT_EQ(ui.Text(M::GamePlayerUI, std::string(c.button) + "/JewelCost/Text"),
                  std::to_string(c.jewelPrice));
        // From 20 jewels a speed-up leaves 16 and a fly bomb 15.
        ui.Press(c.key);
        EXPECT_EQ(Record().GetItemNum(ItemType::Jewel), 20 - c.jewelPrice);
        // Waits for the cool-down as well as for a running speed-up, so that the next press can
        // fail for lack of jewels alone.
        ASSERT_TRUE(ui.RunUntil([&] { return !button->coolFlag && !Props()->speedUp.running; }, 5.0f));
        // Too few jewels: the jewel offer, with the race waiting.
        Record().SetItemNum(ItemType::Jewel, 1);
        ui.Press(c.key);
        EXPECT_EQ(ui.CurrentModule(), M::GiftPackage);
        EXPECT_EQ(GiftPackageControllor::Instance->payType, PayType::JewelGift);
        EXPECT_TRUE(Data()->IsPause());
        EXPECT_EQ(Record().GetItemNum(ItemType::Jewel), 1);
        ui.Press(KeyCode::Escape);  // passed on: the race goes on
        EXPECT_FALSE(Data()->IsPause());
    }
}

TEST_F(RaceBoxesTest, TheHeldItemShowsOnItsButtonUntilUsedUnlessLocked) {
    Load(3);
    UntilRacing();
    EXPECT_FALSE(ui.Shown(M::GamePlayerUI, "BottomRight/UsePropBtn/PropIcon"));
    // Puts the item straight into the player's hand, with no item box on the road needed.
    Props()->GetProp(static_cast<int>(PropType::Missile));
    EXPECT_TRUE(ui.Shown(M::GamePlayerUI, "BottomRight/UsePropBtn/PropIcon"));
    EXPECT_EQ(ui.Find(M::GamePlayerUI, "BottomRight/UsePropBtn/PropIcon")
                  ->gameObject()
                  ->GetComponent<engine::UISprite>()
                  ->spriteName(),
              "missile_icon");
    PlayerCarControl::Instance->SetPropLock(true);
    EXPECT_TRUE(ui.Shown(M::GamePlayerUI, "BottomRight/UsePropBtn/Lock"));
    const int uses = Data()->GetItemUseCount();
    // The tap lands on the locked button but must not use the item. The unchanged use count shows
    // this, and the same tap works once the lock is off.
    ASSERT_TRUE(ui.Tap(M::GamePlayerUI, "BottomRight/UsePropBtn"));
    EXPECT_EQ(Data()->GetItemUseCount(), uses);
    PlayerCarControl::Instance->SetPropLock(false);
    ASSERT_TRUE(ui.Tap(M::GamePlayerUI, "BottomRight/UsePropBtn"));
    EXPECT_EQ(Data()->GetItemUseCount(), uses + 1);
    // An id of 0 means an empty hand.
    EXPECT_EQ(Props()->curHavePropId, 0);
    EXPECT_FALSE(ui.Shown(M::GamePlayerUI, "BottomRight/UsePropBtn/PropIcon"));
    // Space uses the held item too.
    Props()->GetProp(static_cast<int>(PropType::BananaPeel));
    ui.Press(KeyCode::Space);
    // Counted from the same starting value as the missile: one use by the tap and one by the space
    // key.
    EXPECT_EQ(Data()->GetItemUseCount(), uses + 2);
}

// ---- the tutorial's steps in the race ----

TEST_F(RaceBoxesTest, TheFirstLevelsItemStepWaitsForAnItemAndAnyItemKeyAnswersIt) {
    // KeyCode::None stands for answering with a tap; the other three are keys that use an item.
    // Each answer gets a fresh race.
    for (const KeyCode key : {KeyCode::None, KeyCode::Space, KeyCode::Return, KeyCode::UpArrow}) {
        SCOPED_TRACE(static_cast<int>(key));
        Load(1);
        UntilRacing();
        // The track's item marker, driven through with nothing in hand: no step over an empty
        // button, and the race goes on.
        auto* marker = engine::GameObject::Create("Marker")->AddComponent<GuideItem>();
        // The marker is made by hand and its GetItem called directly, which stands in for driving
        // the kart through it.
        marker->curStep = GameGuideStep::UseCurProp;
        marker->GetItem(Props());
        // Two frames give a step that opened by mistake the time to show itself.
        ui.Frames(2);
        UIGuideControllor* guide = UIGuideControllor::Instance.get();
        EXPECT_FALSE(guide->isOpen);
        EXPECT_FALSE(Data()->IsPause());
        // The next item picked up opens the step, with the marker's words.
        Props()->GetProp(static_cast<int>(PropType::BananaPeel));
        ASSERT_TRUE(guide->isOpen);
        EXPECT_EQ(guide->curStep, UIGuideType::GamePlayerUIUseCurPropGuide);
        EXPECT_EQ(guide->bubbleId, 10);
        // The race waits as long as the step is open, and goes on as soon as it is answered.
        EXPECT_TRUE(Data()->IsPause());
        const int uses = Data()->GetItemUseCount();
        if (key == KeyCode::None) {
            ASSERT_TRUE(
                ui.Tap(M::UIGuide, UIGuideControllor::CopyPath(UIGuideType::GamePlayerUIUseCurPropGuide)));
        } else {
            ui.Press(key);  // the keys that use an item answer the step the same way
        }
        EXPECT_FALSE(guide->isOpen);
        EXPECT_FALSE(Data()->IsPause());
        // Exactly one more: the press that closes the step must not count as a second use in the
        // race behind it.
        EXPECT_EQ(Data()->GetItemUseCount(), uses + 1) << "used once";
        EXPECT_EQ(Props()->curHavePropId, 0);
        engine::Engine::Reset();
    }
}

TEST_F(RaceBoxesTest, TheSteeringStepsSteerAsLongByTheirKeyAsByATap) {
    // Each row pairs a marker with the step it has to open and one way of answering it. Left and
    // right are kept apart because their holds are separate constants.
    struct Case {
        GameGuideStep marker;
        UIGuideType step;
        KeyCode key;  // None: a tap on the copy
        bool left;
    } cases[] = {
        {GameGuideStep::Left, UIGuideType::GamePlayerUILeftGuide, KeyCode::None, true},
        {GameGuideStep::Left, UIGuideType::GamePlayerUILeftGuide, KeyCode::LeftArrow, true},
        {GameGuideStep::Left, UIGuideType::GamePlayerUILeftGuide, KeyCode::A, true},
        {GameGuideStep::Right, UIGuideType::GamePlayerUIRightGuide, KeyCode::None, false},
        {GameGuideStep::Right, UIGuideType::GamePlayerUIRightGuide, KeyCode::RightArrow, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.key));
        Load(1);
        UntilRacing();
        auto* marker = engine::GameObject::Create("Marker")->AddComponent<GuideItem>();
        marker->curStep = c.marker;
        marker->GetItem(Props());
        ASSERT_TRUE(UIGuideControllor::Instance->isOpen);
        ASSERT_EQ(UIGuideControllor::Instance->curStep, c.step);
        // Both answers are over at once, so the steering that follows has to come from the step's
        // own hold and not from a finger or a key still down.
        if (c.key == KeyCode::None) {
            ASSERT_TRUE(ui.Tap(M::UIGuide, UIGuideControllor::CopyPath(c.step)));
        } else {
            ui.Press(c.key);  // pressed and let go at once, as a tap
        }
        EXPECT_FALSE(UIGuideControllor::Instance->isOpen);
        CarMove* car = PlayerCarControl::Instance->carMove;
        // Steering for the step's hold, then straight on again.
        const float hold = c.left ? RaceTutorial::kLeftHold : RaceTutorial::kRightHold;
        // Looks once 0.15 s before the hold ends and once 0.15 s after it, which leaves room for
        // whole frames. For a hold of 1.0 s that means at 0.85 s and at 1.15 s.
        ui.Wait(hold - 0.15f);
        EXPECT_EQ(c.left ? car->isTurnLeft : car->isTurnRight, true) << "still steering";
        ui.Wait(0.3f);
        EXPECT_FALSE(car->isTurnLeft || car->isTurnRight);
        engine::Engine::Reset();
    }
}

// ---- what each level shows ----

TEST_F(RaceBoxesTest, TheFirstLevelsHideButtonsButSteeringAndItemsStillWork) {
    // Level 1 shows neither group of buttons, level 2 adds steering, pause and the item button,
    // level 3 the skills as well.
    struct Case {
        int level;
        bool steering;  // steering, pause and an idle item button
        bool skills;
    } cases[] = {{1, false, false}, {2, true, false}, {3, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Load(c.level);
        UntilRacing();
        EXPECT_EQ(ui.Shown(M::GamePlayerUI, "BottomLeft/LeftBtn"), c.steering);
        EXPECT_EQ(ui.Shown(M::GamePlayerUI, "BottomLeft/RightBtn"), c.steering);
        EXPECT_EQ(ui.Shown(M::GamePlayerUI, "TopRight/PauseBtn"), c.steering);
        EXPECT_EQ(ui.Shown(M::GamePlayerUI, "BottomRight/UsePropBtn"), c.steering);
        for (const char* skill :
             {"BottomRight/SpeedUpBtn", "BottomRight/FlyBombBtn", "BottomRight/ShieldBtn"})
            EXPECT_EQ(ui.Shown(M::GamePlayerUI, skill), c.skills) << skill;
        // A held item brings the item button; holding the open road left of the middle steers left.
        Props()->GetProp(static_cast<int>(PropType::Mine));
        // On level 1 this button was hidden a moment ago, so here it is the held item that brings
        // it up.
        EXPECT_TRUE(ui.Shown(M::GamePlayerUI, "BottomRight/UsePropBtn"));
        // Design coordinates with the origin in the middle: a negative x lies on the left half.
        // They are turned into screen coordinates because touches are given in those.
        const engine::Vector2 road = engine::Screen::DesignToScreen({-200, -100});
        // Touches are fed by hand because Tap lets go at once and this finger has to stay down.
        // The order is to begin the input frame, add the touch, then run the engine's frame, so
        // that the touch belongs to the frame that reads it.
        engine::Input::BeginFrame();
        engine::Input::TouchDown(9, road);
        engine::Engine::Frame(ui.frameSeconds);
        EXPECT_TRUE(PlayerCarControl::Instance->carMove->isTurnLeft);
        engine::Input::BeginFrame();
        // The same finger id as in TouchDown, so the release ends that very touch.
        engine::Input::TouchUp(9, road);
        engine::Engine::Frame(ui.frameSeconds);
        ui.Frames(1);
        EXPECT_FALSE(PlayerCarControl::Instance->carMove->isTurnLeft);
        engine::Engine::Reset();
    }
}

TEST_F(RaceBoxesTest, HoldingBothSteeringButtonsTurnsLeft) {
    Load(3);
    UntilRacing();
    CarMove* car = PlayerCarControl::Instance->carMove;
    // The right button is pressed through the HUD's handler and the left one through the control's
    // flag, so both are down in the same frame. Left wins and right must be off, so the car never
    // steers both ways.
    Hud()->RightDown();
    PlayerCarControl::Instance->isLeft = true;  // the left button held as well
    ui.Frames(1);
    EXPECT_TRUE(car->isTurnLeft);
    EXPECT_FALSE(car->isTurnRight);
}

// ---- texts and clocks ----

TEST(RaceHudTexts, RanksAndTimesReadAsAPlayerReadsThem) {
    // 11 is listed because a suffix chosen by the last digit alone would make it "11st".
    const std::pair<int, const char*> ranks[] = {{1, "st"}, {2, "nd"}, {3, "rd"}, {4, "th"}, {11, "th"}};
    for (const auto& [rank, suffix] : ranks)
        EXPECT_STREQ(GamePlayerUIControllor::RankSuffix(rank), suffix) << rank;
    // Minutes, seconds and hundredths: 75.5 s is 1 minute, 15 seconds and 50 hundredths. Seconds
    // and hundredths are padded to two digits, minutes are not. The inputs have exact binary
    // values, so no rounding can shift the last digit.
    const std::pair<float, const char*> times[] = {
        {75.5f, "1:15:50"}, {5.25f, "0:05:25"}, {600.0f, "10:00:00"}};
    for (const auto& [seconds, text] : times)
        EXPECT_EQ(GamePlayerUIControllor::SecondsToTimeStr(seconds), text) << seconds;
}

TEST_F(RaceBoxesTest, TheClockShowsWhatTheModeCountsAndItsLastTenSecondsCountDown) {
    // The lap text changes with the mode too: level 7 shows how many racers are left in its place,
    // and the endless race has a lap number without a total.
    struct Case {
        int level;
        const char* caption;
        const char* lap;
    } cases[] = {{3, "Time", "Lap 1/2"},
                 {5, "Time left", "Lap 1/1"},
                 {7, "Next out in", "5 racers left"},
                 {0, "Time left", "Lap 1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Load(c.level);
        UntilRacing();
        ui.Frames(10);
        EXPECT_EQ(ui.Text(M::GamePlayerUI, "TopLeft/TimePanel/Caption"), c.caption);
        EXPECT_EQ(ui.Text(M::GamePlayerUI, "TopLeft/LapText"), c.lap);
        EXPECT_FALSE(ui.Shown(M::GamePlayerUI, "Top/TimeDown"));
        // Level 3 counts its time upwards and has no limit to run out, so only the other three are
        // given a countdown.
        if (std::string(c.caption) != "Time") {
            // 9.99 s left: the time text goes, the big countdown comes; more time brings it back.
            Race()->totalUseTime = Race()->playerUseTime + 9.99f;
            // One frame later slightly less than 9.99 s is left. The countdown drops the fraction
            // and shows "9"; after another second it shows "8". Adding 20 s then lifts the rest
            // well above ten seconds.
            ui.Frames(1);
            EXPECT_FALSE(ui.Shown(M::GamePlayerUI, "TopLeft/TimePanel/TimeText"));
            EXPECT_TRUE(ui.Shown(M::GamePlayerUI, "Top/TimeDown"));
            EXPECT_EQ(ui.Text(M::GamePlayerUI, "Top/TimeDown"), "9");
            ui.Wait(1.0f);
            EXPECT_EQ(ui.Text(M::GamePlayerUI, "Top/TimeDown"), "8");
            Race()->totalUseTime += 20.0f;
            ui.Frames(2);
            EXPECT_FALSE(ui.Shown(M::GamePlayerUI, "Top/TimeDown"));
            EXPECT_TRUE(ui.Shown(M::GamePlayerUI, "TopLeft/TimePanel/TimeText"));
        } else {
            // Read with no frame in between, so it is the same time that the HUD wrote in its last
            // frame.
            const float t = Race()->playerUseTime;
            EXPECT_EQ(ui.Text(M::GamePlayerUI, "TopLeft/TimePanel/TimeText"),
                      GamePlayerUIControllor::SecondsToTimeStr(t));
        }
        engine::Engine::Reset();
    }
}

TEST_F(RaceBoxesTest, TheCoinCounterRollsToTheRacesCoins) {
    Load(3);
    UntilRacing();
    GameController::Instance->PauseGame();  // no coin of the road comes in between
    // Lets the counter finish rolling to the coins collected so far, so that only the 60 added
    // next are on the move.
    ui.Wait(1.0f);
    Data()->SetCurCoin(Data()->GetCurCoin() + 60);
    const int target = Data()->GetCurCoin();
    // Caught on the way: after 0.4 s the number must lie below the target, and after another 0.5 s
    // it must have reached it. A counter that jumped there at once would fail the first check.
    ui.Wait(0.4f);
    const int halfway = std::stoi(ui.Text(M::GamePlayerUI, "TopRight/CoinPanel/CoinText"));
    EXPECT_GT(halfway, 0);
    EXPECT_LT(halfway, target);
    ui.Wait(0.5f);
    EXPECT_EQ(ui.Text(M::GamePlayerUI, "TopRight/CoinPanel/CoinText"), std::to_string(Data()->GetCurCoin()));
}

// ---- the finish ----

TEST_F(RaceBoxesTest, AWonFinishShowsItsEffectThenTheBoardWithARowPerRacer) {
    Load(3);
    UntilRacing();
    // Ends the race as won directly, with no need to drive to the line.
    GameController::Instance->FinishGame(true);
    EXPECT_EQ(ui.CurrentModule(), M::HintInGame);
    EXPECT_EQ(ui.Text(M::HintInGame, "Hint/Win/Title"), "YOU WIN!");
    ASSERT_TRUE(ui.RunUntil([&] { return ui.CurrentModule() == M::GameRank; }, 4.0f));
    EXPECT_FALSE(Hud()->gameObject()->activeSelf()) << "the board replaces the HUD";
    const auto& rows = GameRankControler::Instance->rows;
    ASSERT_EQ(rows.size(), Race()->carMoveList.size());
    // Adds up the isPlayer flags as 0 or 1, so a total of 1 means that exactly one row is marked
    // as the player's.
    int players = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        const std::string row = "Panel/Row" + std::to_string(i);
        EXPECT_EQ(ui.Text(M::GameRank, row + "/Rank"), std::to_string(i + 1));
        EXPECT_EQ(ui.Shown(M::GameRank, row + "/Glow"), rows[i].isPlayer);
        players += rows[i].isPlayer;
    }
    EXPECT_EQ(players, 1);
    // The row after the last racer must stay hidden; rows are numbered from 0, so its number
    // equals the count.
    EXPECT_FALSE(ui.Shown(M::GameRank, "Panel/Row" + std::to_string(rows.size())));
    // Nothing is tapped here: the result box follows the board by itself.
    ASSERT_TRUE(ui.RunUntil([] { return GameEndingScoreControllor::Instance->isShown; }, 6.0f));
    EXPECT_TRUE(Data()->IsPause());
}

TEST_F(RaceBoxesTest, TheRankBadgeShowsTheFinalPlaceOnceThePlayerHasFinished) {
    Load(3);
    UntilRacing();
    // One unit past the whole path is enough for the race to see the player finish in the next
    // frames. finalRank stays at 0 until then.
    Race()->playerCarMove->moveLen = Race()->totalPathLen + 1;  // first over the line
    ASSERT_TRUE(ui.RunUntil([] { return Race()->finalRank > 0; }, 2.0f));
    ASSERT_EQ(Race()->finalRank, 1);
    // The cars still racing run past the player's stopped car: the badge keeps the place won.
    for (size_t i = 1; i < Race()->carMoveList.size(); ++i)
        Race()->carMoveList[i]->moveLen = Race()->totalPathLen + 30;
    // Ranks are worked out only every kRankEveryFrames frames; twice that many are sure to include
    // at least one such update.
    ui.Frames(CarManager::kRankEveryFrames * 2);
    const std::string badge = "TopLeft/RankPanel/";
    EXPECT_EQ(ui.Text(M::GamePlayerUI, badge + "RankText"), "1");
    EXPECT_EQ(ui.Text(M::GamePlayerUI, badge + "RankDesc"), "st");
    EXPECT_EQ(Data()->GetRank(), 1);
    EXPECT_EQ(ui.Text(M::HintInGame, "Subtitle"), "You finished 1st");
}

TEST_F(RaceBoxesTest, TheBoardOrdersFinishersByTimeTiesByTheRoadAndThenTheCarsStillRacing) {
    Load(3);
    UntilRacing();
    // A reference, so that the values set below land on the race's own cars.
    std::vector<CarMove*>& cars = Race()->carMoveList;
    ASSERT_GE(cars.size(), 4u);
    // Two finishers tied at 50 s (the one further on listed first), one faster, one still racing.
    const float lap = Race()->totalPathLen;
    // Writes the three values that the board's order depends on. No frame runs between these calls
    // and Fill(), so the race cannot move the cars or change their times first.
    auto set = [](CarMove* c, float len, bool done, float time) {
        c->moveLen = len;
        c->isFinish = done;
        c->runningTime = time;
    };
    set(cars[0], lap + 5, true, 50.0f);   // the player
    set(cars[1], lap + 9, true, 50.0f);   // tied, further on
    set(cars[2], lap + 40, true, 47.5f);  // fastest
    set(cars[3], lap - 30, false, 51.0f);
    GameRankControler* board = GameRankControler::Instance.get();
    board->Fill();
    ASSERT_EQ(board->rows.size(), 4u);
    // Expected order: 47.5 s comes first, then the two at 50 s with the one at lap + 9 ahead of
    // the player at lap + 5. The car at lap - 30 is last because it has not finished.
    EXPECT_EQ(board->rows[0].carId, cars[2]->carId);
    EXPECT_EQ(board->rows[1].carId, cars[1]->carId);
    EXPECT_TRUE(board->rows[2].isPlayer);
    EXPECT_EQ(board->rows[3].carId, cars[3]->carId);
    // A negative time marks a car that has not finished; its running time of 51 s is not taken
    // over, and its row shows a text in place of a time.
    EXPECT_LT(board->rows[3].useTime, 0.0f);
    GameUIManager::Instance->ShowModule(M::GameRank);
    EXPECT_EQ(ui.Text(M::GameRank, "Panel/Row0/Time"), "0:47:50");
    EXPECT_EQ(ui.Text(M::GameRank, "Panel/Row3/UnFinish"), "Not finished");
    EXPECT_TRUE(ui.Shown(M::GameRank, "Panel/Row3/UnFinish"));
}

TEST_F(RaceBoxesTest, TheEliminationBoardGivesThePlayersTimeToThoseAheadAndMarksTheOthersOut) {
    Load(7);
    UntilRacing();
    // Lets the cars get away from the grid and the race clock move on, so that the time shown on
    // the board is a real one.
    ui.Wait(3.0f);
    std::vector<CarMove*>& cars = Race()->carMoveList;
    // The player's place on the road is the dividing line. One car is put 50 ahead of it and one
    // 50 behind, so both kinds of row are sure to occur; the others stay where they drove.
    const float at = cars[0]->moveLen;
    cars[1]->moveLen = at + 50;
    cars[2]->moveLen = at - 50;
    GameUIManager::Instance->ShowModule(M::GameRank);
    const auto& rows = GameRankControler::Instance->rows;
    for (size_t i = 0; i < rows.size(); ++i) {
        const std::string row = "Panel/Row" + std::to_string(i);
        // The board has its own order, so each row is matched to its car by carId and not by
        // index.
        const CarMove* car = nullptr;
        for (const CarMove* c : cars)
            if (c->carId == rows[i].carId) car = c;
        ASSERT_TRUE(car);
        // The comparison includes equality, so the player's own row counts among those that get a
        // time.
        if (car->moveLen >= at) {
            EXPECT_EQ(ui.Text(M::GameRank, row + "/Time"),
                      GamePlayerUIControllor::SecondsToTimeStr(Race()->playerUseTime));
        } else {
            EXPECT_EQ(ui.Text(M::GameRank, row + "/UnFinish"), "Eliminated");
        }
    }
}

}  // namespace
