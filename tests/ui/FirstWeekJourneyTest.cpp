// A new player's first three days, played through the real screens with the clock moved day by
// day and the game started anew each day: the tutorial from the first start through the level-4
// finale, which ends in a race; levels 1 to 7, which open the endless mode; the day's sign-in
// (once for a video); a purchase of each kind (the coin offer, a shop pack, the family pack, the
// one-step maximum) and a rewarded video on a result. Along the way: every grant equals what its
// box showed, every paid box shows its price, no offer sells what the player has, the main
// menu's badges light, and the log speaks English. Races are won at once (the player's car put
// over the line), as the other drawn-free tests do.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "data/GlobalConst.h"
#include "data/IDTool.h"
#include "data/ModelData.h"
#include "data/RewardData.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/ui/UIControls.h"
#include "engine/ui/UILabel.h"
#include "platform/AdService.h"
#include "progress/PlayerData.h"
#include "race/CarManager.h"
#include "race/CarMove.h"
#include "race/GameController.h"
#include "race/GameData.h"
#include "rewards/AutoGiftChecker.h"
#include "scenes/Scenes.h"
#include "services/AdManager.h"
#include "services/PayBuildPayManage.h"
#include "services/PayJsonData.h"
#include "support/GameState.h"
#include "support/ProgressFixture.h"
#include "support/ScriptedAds.h"
#include "support/UIDriver.h"
#include "ui/CharacterCarousel.h"
#include "ui/CharacterDetailControllor.h"
#include "ui/GameEndingScoreControllor.h"
#include "ui/GiftPackageControllor.h"
#include "ui/LoadingPage.h"
#include "ui/MainInterfaceControllor.h"
#include "ui/OneKeyToFullLevelControllor.h"
#include "ui/PayOfferBox.h"
#include "ui/QualitySetting.h"
#include "ui/ShopControllor.h"
#include "ui/UIGuideControllor.h"
#include "ui/UIKit.h"
#include "ui/UIManager.h"

using M = UISceneModuleType;
using G = UIGuideType;

namespace {

using Goods = std::map<ItemType, int>;

/// The whole number in a count ("X2,000", "+500", "x3").
int CountIn(const std::string& text) {
    int n = 0;
    bool any = false;
    for (char c : text) {
        if (std::isdigit(static_cast<unsigned char>(c))) {
            n = n * 10 + (c - '0');
            any = true;
        }
    }
    return any ? n : -1;
}

class FirstWeekJourney : public kr_test::ProgressTest {
protected:
    void SetUp() override {
        ProgressTest::SetUp();
        QualitySetting::deviceQualityLevel = DeviceQualityLevel::Low;
        auto scripted = std::make_unique<kr_test::ScriptedAds>();
        ads = scripted.get();
        platform::AdService::Set(std::move(scripted));
    }

    // ---- the player's purse and what the boxes show ----

    static Goods Purse() {
        Goods g;
        for (int k = 1; k <= 19; ++k)
            g[static_cast<ItemType>(k)] = PlayerData::Instance().GetItemNum(static_cast<ItemType>(k));
        return g;
    }
    /// What changed between two purses (energy left out: races spend it, no box grants it here).
    static Goods Granted(const Goods& before, const Goods& after) {
        Goods d;
        for (const auto& [k, n] : after)
            if (k != ItemType::Strength && n != before.at(k)) d[k] = n - before.at(k);
        return d;
    }
    /// The kind a picture shows (the reward table's picture of the kind).
    static ItemType KindOf(const std::string& icon) {
        for (int k = 1; k <= 19; ++k) {
            try {
                if (RewardData::Instance().GetIconName(k) == icon) return static_cast<ItemType>(k);
            } catch (const std::exception&) {
            }
        }
        ADD_FAILURE() << "no kind has the picture " << icon;
        return ItemType::Score;
    }
    /// The goods of the shown slots under `path` ("Item0", "Item1", ... each with "Icon" and
    /// "Count"), added to `into`.
    void AddShown(M box, const std::string& path, const char* slot, Goods& into) {
        for (int i = 0; i < 6; ++i) {
            const std::string at = path + "/" + slot + std::to_string(i);
            if (!ui.Shown(box, at)) continue;
            into[KindOf(ui.Sprite(box, at + "/Icon"))] += CountIn(ui.Text(box, at + "/Count"));
        }
    }

    // ---- paid boxes ----

    /// A paid box on show: its buy button names a price ("$" and a number).
    void ExpectPriced(M box, const std::string& button) {
        const std::string label = ui.Text(box, button);
        EXPECT_NE(label.find('$'), std::string::npos) << ModuleName(box) << " shows no price: " << label;
        EXPECT_GT(CountIn(label), 0) << ModuleName(box) << ": " << label;
        ++pricedBoxes;
    }
    /// An offer box on show sells something the player has not got.
    void ExpectSellsWhatIsMissing(M box) {
        const PlayerData& record = PlayerData::Instance();
        if (box == M::OneKeyToFullLevel) {
            const int id = OneKeyToFullLevelControllor::Instance->modelId;
            const std::vector<int> owned = record.GetModelState();
            EXPECT_TRUE(std::find(owned.begin(), owned.end(), id) != owned.end()) << "a racer not owned";
            EXPECT_LT(IDTool::GetModelLevel(id), ModelData::Instance().GetMaxLevel(id))
                << "already at the top";
        }
        if (box == M::ValtmanFamily) {
            EXPECT_FALSE(AutoGiftChecker::CheckGetedAllValtmanState());
        }
        if (box == M::DoubleCoin) {
            EXPECT_EQ(record.GetForeverDoubleCoin(), 0);
        }
        if (box == M::NewPlayerGift) {
            EXPECT_FALSE(record.GetHuiKuiMiniGiftState());
        }
    }
    /// The store answers the request on the way: "Success".
    void StorePays(PayType entry) {
        EXPECT_EQ(PayBuildPayManage::Instance().pendingPayIndex(), static_cast<int>(entry));
        ASSERT_TRUE(PayBuildPayManage::Instance().CallBack("Success"));
        ui.Frames(2);
    }

    // ---- the screens on the way ----

    static UIGuideControllor* Guide() { return UIGuideControllor::Instance.get(); }
    static bool StepOpen() { return Guide() && Guide()->isOpen; }

    /// Offers the game pushes on its own, passed on (each checked first).
    bool PassPushedOffer() {
        const M on = ui.CurrentModule();
        static const std::set<M> kOffers = {M::ValtmanFamily, M::NewPlayerGift,     M::DoubleCoin,
                                            M::GiftPackage,   M::OneKeyToFullLevel, M::HotSale};
        if (!kOffers.count(on)) return false;
        ui.Wait(0.2f);
        if (on != M::HotSale) {
            ExpectPriced(on, "Panel/BuyBtn");
            ExpectSellsWhatIsMissing(on);
        }
        ++passedOffers;
        ui.Press(engine::KeyCode::Escape);
        ui.Wait(0.3f);
        return true;
    }

    /// Runs until the tutorial opens `step` (tapping nothing), passing pushed offers on.
    bool UntilStep(G step, float seconds) {
        return ui.RunUntil(
            [&] {
                PassPushedOffer();
                return StepOpen() && Guide()->curStep == step;
            },
            seconds);
    }
    /// Taps the copy of the step on show, as a finger would.
    void TapStep(G step) {
        ASSERT_TRUE(StepOpen());
        ASSERT_EQ(Guide()->curStep, step);
        steps.push_back(step);
        ASSERT_TRUE(ui.Tap(M::UIGuide, UIGuideControllor::CopyPath(step)));
    }

    /// Starts the game on a day: a new run of the app on the same phone, which reads the record
    /// back from its file.
    void StartTheGame(platform::LocalDateTime day) {
        engine::Engine::Reset();
        kr_test::ResetRunState();
        RegisterScenes();
        SetClock(day);
        AchievementCheckManager::Install();
        ASSERT_TRUE(ui.LoadMenuScene());
        ui.Wait(0.5f);
    }

    /// The day's sign-in, when the box is on show: claimed (with a video when `video`), and its
    /// reward box shows what it grants.
    void SignIn(bool video) {
        ASSERT_TRUE(ui.RunUntil(
            [&] {
                PassPushedOffer();
                return ui.CurrentModule() == M::SignIn;
            },
            5))
            << "the day's sign-in";
        const Goods before = Purse();
        const size_t racers = PlayerData::Instance().GetModelState().size();
        if (video) {
            ui.Wait(0.3f);
            ASSERT_TRUE(ui.Tap(M::SignIn, "Panel/VideoBtn"))
                << ModuleName(ui.CurrentModule()) << " shown " << ui.Shown(M::SignIn, "Panel/VideoBtn")
                << " hit "
                << (ui.HitAt(M::SignIn, "Panel/VideoBtn") ? ui.HitAt(M::SignIn, "Panel/VideoBtn")->name()
                                                          : "none");
            EXPECT_EQ(ads->shows, ++videos);
            ads->events.rewardReceived(AdManager::RewardedADUnitID, {});
            ui.Frames(2);
        } else {
            ASSERT_TRUE(ui.Tap(M::SignIn, "Panel/ClaimBtn"));
        }
        ASSERT_EQ(ui.CurrentModule(), M::SignInReward);
        Goods shown;
        for (int i = 0; i < 4; ++i) {
            const std::string at = "Panel/Slots/Slot" + std::to_string(i);
            if (!ui.Shown(M::SignInReward, at)) continue;
            const std::string icon = ui.Sprite(M::SignInReward, at + "/Icon");
            if (icon.rfind("player_icon", 0) == 0) continue;  // a new racer, counted below
            shown[KindOf(icon)] += CountIn(ui.Text(M::SignInReward, at + "/Count"));
        }
        EXPECT_EQ(Granted(before, Purse()), shown) << "the sign-in grants what it shows";
        EXPECT_GE(PlayerData::Instance().GetModelState().size(), racers);
        ASSERT_TRUE(ui.Tap(M::SignInReward, "Panel/GetBtn"));
        ui.Wait(0.5f);
    }

    /// The level's briefing is on show: its Start starts the race (by the tutorial's copy while its
    /// step is open, else by the button); the race is won at once, the star gift taken; back on
    /// the result, the grants are checked against what it and the gift box showed.
    void RaceAndWin(int level) {
        SCOPED_TRACE("level " + std::to_string(level));
        const Goods before = Purse();
        if (StepOpen() && Guide()->curStep == G::LevelInfoGuide) {
            TapStep(G::LevelInfoGuide);
        } else {
            ASSERT_EQ(ui.CurrentModule(), M::LevelInfo);
            ASSERT_TRUE(ui.Tap(M::LevelInfo, "RightPanel/StartBtn"));
        }
        ASSERT_TRUE(ui.RunUntil([] { return GameData::Instance && !GameData::Instance->IsPause(); }, 30))
            << "the race starts";
        ++races;
        EXPECT_EQ(PlayerData::Instance().GetSelectedLevel(), level);
        CarManager* race = CarManager::Instance.get();
        if (race->gameLevelModel == GameLevelModel::Weedout) {
            // An elimination race: the player stays ahead while the cars behind drop out.
            for (int cut = 0; cut < 12 && !race->isFinish; ++cut) {
                float lead = 0.0f;
                for (const CarMove* car : race->carMoveList)
                    lead = std::max(lead, car->moveLen);
                race->playerCarMove->moveLen = lead + 40.0f;
                race->playerUseTime = race->totalUseTime;
                ui.Frames(2);
            }
        } else {
            race->playerCarMove->moveLen = race->totalPathLen + 1;
        }
        Goods shownGift;
        ASSERT_TRUE(ui.RunUntil(
            [&] {
                if (ui.CurrentModule() == M::GamePassedGfit) {
                    AddShown(M::GamePassedGfit, "Panel/Items", "Item", shownGift);
                    ui.Tap(M::GamePassedGfit, "Panel/OkBtn");
                }
                auto* screen = GameEndingScoreControllor::Instance.get();
                return screen && screen->isShown && screen->isButtonEnable &&
                       (ui.CurrentModule() == M::GameEndingScore || StepOpen());
            },
            40));
        EXPECT_TRUE(GameData::Instance->IsWin);
        Goods shown = shownGift;
        shown[ItemType::Coin] += CountIn(ui.Text(M::GameEndingScore, "LevelPanel/Right/Coins/Count"));
        AddShown(M::GameEndingScore, "LevelPanel/Right/Items", "Item", shown);
        for (auto it = shown.begin(); it != shown.end();)
            it = it->second == 0 ? shown.erase(it) : std::next(it);
        EXPECT_EQ(Granted(before, Purse()), shown) << "the race grants what its result and star gift show";
    }

    /// The result's next button (or the tutorial's copy over it) and the briefing it leads to.
    void NextLevel() {
        if (StepOpen()) {
            TapStep(Guide()->curStep);
        } else {
            ASSERT_TRUE(ui.Tap(M::GameEndingScore, "LevelPanel/Right/Buttons/NextBtn"));
        }
        ASSERT_TRUE(ui.RunUntil(
            [this] {
                PassPushedOffer();
                return UIManager::Instance && !LoadingPage::Instance()->isLoading &&
                       (ui.CurrentModule() == M::LevelInfo || StepOpen());
            },
            30));
        ui.Wait(0.3f);
    }

    /// Opens the map from the main menu and the briefing of the open level.
    void ToTheBriefing() {
        ASSERT_TRUE(
            ui.RunUntil([&] { return !PassPushedOffer() && ui.CurrentModule() == M::MainInterface; }, 5));
        ASSERT_TRUE(ui.Tap(M::MainInterface, "Buttons/LevelGameButton"));
        ui.Wait(0.3f);
        while (PassPushedOffer()) {
        }
        if (ui.CurrentModule() == M::LevelSelect) {
            const int level = PlayerData::Instance().GetCurrentChallengeLevel();
            char item[16];
            std::snprintf(item, sizeof item, "LevelItem%d", level);
            ASSERT_TRUE(ui.Tap(M::LevelSelect, std::string("ScrollArea/Content/") + item));
        }
        ASSERT_TRUE(ui.RunUntil([&] { return ui.CurrentModule() == M::LevelInfo; }, 3));
        ui.Wait(0.3f);
    }

    /// Leaves a result by its close button (the tutorial's copy while its step is open).
    void CloseResult() {
        if (StepOpen()) {
            TapStep(G::GameEndingScoreCloseGuide);
        } else {
            ASSERT_TRUE(ui.Tap(M::GameEndingScore, "LevelPanel/Right/CloseBtn"));
        }
        ASSERT_TRUE(
            ui.RunUntil([] { return UIManager::Instance && !LoadingPage::Instance()->isLoading; }, 30));
        ui.Wait(0.5f);
    }

    bool Badge(const char* door) {
        return ui.Shown(M::MainInterface, std::string("LeftDoors/") + door + "/Badge");
    }

    kr_test::UIDriver ui;
    kr_test::ScriptedAds* ads = nullptr;
    std::vector<G> steps;
    int videos = 0, races = 0, pricedBoxes = 0, passedOffers = 0;
};

TEST_F(FirstWeekJourney, ANewPlayersFirstThreeDaysHoldTogether) {
    kr_test::LogCapture log;
    // (The record is read anew each day: it is reached through Record(), never kept.)
    std::set<std::string> purchases;
    auto mainMenu = [] { return MainInterfaceControllor::Instance.get(); };
    auto untilMainMenu = [&] {
        return ui.RunUntil([&] { return !PassPushedOffer() && ui.CurrentModule() == M::MainInterface; }, 5);
    };

    // ---- day 1: the first start and the tutorial, levels 1 to 4 ----
    StartTheGame({2026, 3, 1, 10, 0, 0});
    ASSERT_TRUE(UntilStep(G::MainInterfaceStartGameGuide, 10));
    TapStep(G::MainInterfaceStartGameGuide);
    ASSERT_TRUE(UntilStep(G::LevelInfoGuide, 5));
    RaceAndWin(1);
    ASSERT_TRUE(StepOpen());
    NextLevel();  // the result's step points at Next: the briefing of level 2 and its step
    ASSERT_TRUE(UntilStep(G::LevelInfoGuide, 5));
    RaceAndWin(2);
    CloseResult();  // the result's step points at its close button: the main menu
    // Past level 1 the day's sign-in is offered at the menu; then the tutorial shows the upgrade.
    SignIn(false);
    ASSERT_TRUE(UntilStep(G::MainInterfaceUpgradeGuide, 5));
    EXPECT_TRUE(Badge("MissionBtn")) << "two levels won: the day's mission is ready";
    TapStep(G::MainInterfaceUpgradeGuide);
    ASSERT_TRUE(UntilStep(G::CharaterDetailGuide, 5));
    TapStep(G::CharaterDetailGuide);
    if (ui.CurrentModule() == M::GiftPackage) {
        // Too few coins for the upgrade: the coin offer sells the rest, and the upgrade follows.
        ui.Wait(0.2f);
        ExpectPriced(M::GiftPackage, "Panel/BuyBtn");
        const int packed = CountIn(ui.Text(M::GiftPackage, "Panel/Pack/Count"));
        const int coins = Record().GetItemNum(ItemType::Coin);
        ASSERT_TRUE(ui.Tap(M::GiftPackage, "Panel/BuyBtn"));
        StorePays(PayType::CoinGift);
        purchases.insert("offer");
        EXPECT_EQ(Record().GetItemNum(ItemType::Coin), coins + packed - 2000)
            << "the pack's coins as shown, then the upgrade they paid for";
    }
    EXPECT_EQ(Record().GetModelState(), std::vector<int>({102}));
    const int ownRacer = Record().GetModelState().front();
    ui.Press(engine::KeyCode::Escape);
    ASSERT_TRUE(untilMainMenu());
    ToTheBriefing();
    RaceAndWin(3);
    CloseResult();

    // Level 4: the finale turns to a racer not owned, and ends in a race with that racer lent.
    ASSERT_TRUE(UntilStep(G::LeftRoleGuide, 5));
    TapStep(G::LeftRoleGuide);
    ASSERT_TRUE(UntilStep(G::MainInterfaceStartGameGuide, 5));
    TapStep(G::MainInterfaceStartGameGuide);
    ASSERT_TRUE(UntilStep(G::LevelInfoGuide, 5));
    RaceAndWin(4);
    EXPECT_TRUE(Record().GetIsUIGuideEnd());
    EXPECT_TRUE(Record().GetSelectModelIsTestDrive()) << "the finale's racer was lent";
    EXPECT_EQ(Record().GetModelState(), std::vector<int>({ownRacer})) << "lent, not given";
    CloseResult();
    EXPECT_EQ(Record().GetSelectedModel(), ownRacer) << "back to the player's own racer";

    auto levelsWonToday = [] { return DailyMissionCheckManager::Instance().Row(5)->missionCurCount; };
    EXPECT_EQ(levelsWonToday(), 4);

    // ---- day 2: a video on the sign-in, a shop pack, the energy pack, the family pack ----
    StartTheGame({2026, 3, 2, 10, 30, 0});
    EXPECT_EQ(levelsWonToday(), 0) << "a new day's missions start afresh";
    SignIn(true);
    ASSERT_TRUE(untilMainMenu());
    EXPECT_TRUE(mainMenu()->carousel->CurrentOwned()) << "the game's start shows the player's own racer";
    ASSERT_TRUE(ui.Tap(M::MainInterface, "LeftDoors/ShopBtn"));
    ui.Wait(0.4f);
    {
        ShopItem* coins = nullptr;
        for (const auto& item : ShopControllor::Instance->items)
            if (item && item->payType == PayType::CoinGift) coins = item.get();
        ASSERT_NE(coins, nullptr);
        const std::string label = uikit::FindLabel(coins->transform(), "Card/BuyBtn/Label")->text();
        EXPECT_EQ(label.front(), '$') << label;
        ++pricedBoxes;
        const int packed = CountIn(uikit::FindLabel(coins->transform(), "Card/Count")->text());
        const Goods before = Purse();
        const engine::Vector3 at = uikit::Find(coins->transform(), "Card/BuyBtn")->position();
        ui.TapAt({at.x, at.y});
        if (ui.CurrentModule() == M::ShopSecondSure) {
            ui.Wait(0.2f);
            ExpectPriced(M::ShopSecondSure, "Panel/BuyBtn");
            ASSERT_TRUE(ui.Tap(M::ShopSecondSure, "Panel/BuyBtn"));
        }
        StorePays(PayType::CoinGift);
        purchases.insert("shop");
        EXPECT_EQ(Granted(before, Purse()), (Goods{{ItemType::Coin, packed}}));
    }
    while (ui.CurrentModule() != M::MainInterface) {
        ui.Press(engine::KeyCode::Escape);
        ui.Wait(0.4f);
    }
    ASSERT_TRUE(ui.Tap(M::PropertyDisplay, "Bar/Strength/AddBtn"));
    ui.Wait(0.4f);
    {
        ASSERT_EQ(ui.CurrentModule(), M::Strength) << "the energy pack";
        ExpectPriced(M::Strength, "Panel/BuyBtn");
        const int packed = CountIn(ui.Text(M::Strength, "Panel/Pack/Count"));
        const int energy = Record().GetItemNum(ItemType::Strength);
        ASSERT_TRUE(ui.Tap(M::Strength, "Panel/BuyBtn"));
        StorePays(PayType::PowerGift);
        purchases.insert("offer");
        EXPECT_EQ(Record().GetItemNum(ItemType::Strength), energy + packed);
    }
    ASSERT_TRUE(untilMainMenu());
    ASSERT_TRUE(ui.Tap(M::MainInterface, "RightDoors/ValtmanFamilyBtn"));
    ui.Wait(0.4f);
    ExpectPriced(M::ValtmanFamily, "Panel/BuyBtn");
    ExpectSellsWhatIsMissing(M::ValtmanFamily);
    ASSERT_TRUE(ui.Tap(M::ValtmanFamily, "Panel/BuyBtn"));
    StorePays(PayType::CharactersGift);
    purchases.insert("family pack");
    EXPECT_EQ(Record().GetModelState(), std::vector<int>({ownRacer, 201, 301, 401, 501}));
    EXPECT_EQ(Record().GetSelectedModel(), ownRacer) << "the player's racer stays the selected one";
    ASSERT_TRUE(untilMainMenu());
    EXPECT_FALSE(ui.Shown(M::MainInterface, "RightDoors/ValtmanFamilyBtn")) << "nothing left to sell";
    for (int level : {5, 6}) {
        ToTheBriefing();
        RaceAndWin(level);
        CloseResult();
    }
    EXPECT_EQ(levelsWonToday(), 2);

    // ---- day 3: the one-step maximum, level 7 and the endless mode, a video on the result ----
    StartTheGame({2026, 3, 3, 20, 0, 0});
    SignIn(false);
    ASSERT_TRUE(untilMainMenu());
    ASSERT_TRUE(mainMenu()->carousel->CurrentOwned());
    ASSERT_TRUE(ui.Tap(M::MainInterface, "ZaohuanBtn"));
    ui.Wait(0.6f);
    while (PassPushedOffer()) {
    }
    ASSERT_EQ(ui.CurrentModule(), M::CharacterDetail);
    ASSERT_TRUE(ui.Tap(M::CharacterDetail, "RightPanel/OneKeyBtn"));
    ui.Wait(0.4f);
    ASSERT_EQ(ui.CurrentModule(), M::OneKeyToFullLevel);
    EXPECT_EQ(OneKeyToFullLevelControllor::Instance->modelId, ownRacer) << "for the racer on show";
    ExpectPriced(M::OneKeyToFullLevel, "Panel/BuyBtn");
    ExpectSellsWhatIsMissing(M::OneKeyToFullLevel);
    ASSERT_TRUE(ui.Tap(M::OneKeyToFullLevel, "Panel/BuyBtn"));
    StorePays(PayType::OneKey2FullLV);
    purchases.insert("one-step maximum");
    EXPECT_EQ(Record().GetModelState().front(), IDTool::MakeModelId(IDTool::GetModelType(ownRacer), 5))
        << "the racer at the top, as the offer showed";
    EXPECT_FALSE(ui.Shown(M::CharacterDetail, "RightPanel/OneKeyBtn")) << "nothing left to sell for it";
    ui.Press(engine::KeyCode::Escape);
    ASSERT_TRUE(untilMainMenu());

    ToTheBriefing();
    RaceAndWin(7);
    {
        // The result's video adds the race's coins once more, as the screen then shows.
        const int shownBefore = CountIn(ui.Text(M::GameEndingScore, "LevelPanel/Right/Coins/Count"));
        const int coins = Record().GetItemNum(ItemType::Coin);
        ASSERT_TRUE(ui.Tap(M::GameEndingScore, "LevelPanel/Right/Buttons/VideoBtn"));
        EXPECT_EQ(ads->shows, ++videos);
        ads->events.rewardReceived(AdManager::RewardedADUnitID, {});
        ui.Frames(2);
        EXPECT_EQ(Record().GetItemNum(ItemType::Coin), coins + shownBefore);
        EXPECT_EQ(CountIn(ui.Text(M::GameEndingScore, "LevelPanel/Right/Coins/Count")), 2 * shownBefore);
    }
    EXPECT_EQ(Record().GetCurrentChallengeLevel(), GlobalConst::UnlockWujinLevel) << "the endless mode opens";
    ASSERT_TRUE(ui.Tap(M::GameEndingScore, "LevelPanel/Right/Buttons/NextBtn"));
    ASSERT_TRUE(ui.RunUntil([&] { return UIManager::Instance && ui.CurrentModule() == M::LockTip; }, 30))
        << "the menu says the endless mode is open";
    ASSERT_TRUE(ui.Tap(M::LockTip, "Panel/OkBtn"));
    ASSERT_TRUE(untilMainMenu());
    EXPECT_TRUE(Badge("AchieveBtn")) << "trophies are ready";
    ASSERT_TRUE(ui.Tap(M::MainInterface, "LeftDoors/MissionBtn"));
    ui.Wait(0.4f);
    EXPECT_EQ(ui.Text(M::DailyMission, "Panel/Places/Item2/Desc"), "Finish an endless run")
        << "the endless run is offered once it can be done";

    // Along the way.
    EXPECT_EQ(steps,
              (std::vector<G>{G::MainInterfaceStartGameGuide, G::LevelInfoGuide, G::GameEndingScoreNextGuide,
                              G::LevelInfoGuide, G::GameEndingScoreCloseGuide, G::MainInterfaceUpgradeGuide,
                              G::CharaterDetailGuide, G::GameEndingScoreCloseGuide, G::LeftRoleGuide,
                              G::MainInterfaceStartGameGuide, G::LevelInfoGuide}));
    EXPECT_EQ(races, 7);
    EXPECT_EQ(videos, 2);
    EXPECT_EQ(purchases, (std::set<std::string>{"offer", "shop", "family pack", "one-step maximum"}));
    EXPECT_GE(pricedBoxes, 5);
    for (const std::string& line : log.lines()) {
        for (unsigned char c : line)
            if (c >= 0xE4 && c <= 0xE9) {
                ADD_FAILURE() << "a log line not in English: " << line;
                break;
            }
    }
}

}  // namespace
