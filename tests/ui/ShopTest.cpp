// The shop, the gift offers and the video boxes in the menu scene, used the way a player does:
// taps on their buttons and on the sandbox store's sheet, and the pictures they draw.
#include <gtest/gtest.h>

#include "data/GlobalConst.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/ui/Font.h"
#include "engine/ui/UIControls.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "platform/DesktopNativePlatform.h"
#include "platform/HouseAds.h"
#include "platform/KeyStore.h"
#include "platform/SandboxStore.h"
#include "progress/PlayerData.h"
#include "progress/PlayerDataFile.h"
#include "race/GameController.h"
#include "race/GameData.h"
#include "race/RaceEvent.h"
#include "rewards/AutoGiftChecker.h"
#include "scenes/Scenes.h"
#include "services/AdManager.h"
#include "services/PayBuildPayManage.h"
#include "services/PayJsonData.h"
#include "support/OffscreenWindow.h"
#include "support/RecordFixture.h"
#include "support/TempDir.h"
#include "support/UIDriver.h"
#include "ui/GameUIManager.h"
#include "ui/GiftOffers.h"
#include "ui/GiftPackageControllor.h"
#include "ui/HouseAdView.h"
#include "ui/LoadingPage.h"
#include "ui/SandboxStoreSheet.h"
#include "ui/ShopControllor.h"
#include "ui/UIKit.h"
#include "ui/UIManager.h"
#include "ui/VideoGiftBoxes.h"

using M = UISceneModuleType;
using Outcome = platform::SandboxStore::Outcome;

namespace {

/// The menu scene with a fresh record, the sandbox store and the house videos, drawn off screen.
class MenuOffers : public kr_test::DrawnRecordTest {
protected:
    // The store and the ads are installed before the menu scene loads, so that its managers meet
    // the sandbox versions from their first frame. The set-up returns only when every menu box
    // exists, which lets the tests open modules straight away.
    void SetUp() override {
        DrawnRecordTest::SetUp();
        // Past the tutorial, whose steps would cover the menu's offers.
        kr_test::SkipTheTutorialSteps(PlayerData::Instance());
        auto layer = std::make_unique<platform::DesktopNativePlatform>();
        // The store keeps its file in the fixture's own data directory, so its purchases stay with
        // the test.
        layer->SetStore(std::make_unique<platform::SandboxStore>(dataDir.path() / "SandboxStore.json"));
        platform::NativePlatform::Set(std::move(layer));
        // The queue is static, so messages left by an earlier test could otherwise reach this
        // one's store and ad handling.
        platform::NativeMessages::Clear();
        platform::AdService::Set(std::make_unique<platform::HouseAds>());
        // A video is ready 0.2 s after it is requested and plays for 2 s. The tests' limits rest
        // on these values: they wait up to 3 for a video to be ready and up to 4 for it to end.
        platform::HouseAds::Current()->loadLatency = 0.2f;
        platform::HouseAds::Current()->promoSeconds = 2.0f;
        RegisterScenes();
        // The run's first start: the menu scene, whose manager makes the settings object and the
        // loading page, which hands the menu over once it is ready.
        GlobalConst::FirstIn = true;
        engine::SceneManager::LoadScene("UIScene");
        // The condition runs from the first frame on, when neither the page nor the manager may
        // exist, so each is checked before it is used.
        ASSERT_TRUE(ui.RunUntil(
            [] {
                return LoadingPage::HasInstance() && LoadingPage::Instance()->loadCount > 0 &&
                       UIManager::Instance && UIManager::Instance->allBoxesCreated();
            },
            20));
        ui.Wait(0.5f);
    }
    platform::SandboxStore& Store() { return *platform::SandboxStore::Current(); }
    /// Opens a module over what is current, as a menu button does.
    void Open(M module) {
        UIManager::Instance->ShowModule(module);
        ui.Wait(0.4f);
    }
    /// Taps one of the sheet's buttons; the store answers on the next frame.
    void TapSheet(const char* button) {
        // The sheet is not one of the UI modules, so UIDriver's tap by module and path cannot name
        // its buttons; the button is looked up here and its position is touched.
        engine::Transform* b =
            SandboxStoreSheet::Instance->transform()->Find(std::string("Sheet/Panel/") + button);
        ASSERT_NE(b, nullptr) << button;
        const engine::Vector3 p = b->position();
        ui.TapAt({p.x, p.y});
        ui.Frames(2);
    }
    void Shot(const char* name) {
        engine::Input::BeginFrame();  // no input of the last tap is taken again
        engine::Image img = Draw();
        img.SavePng(std::string(::testing::TempDir()) + "kartrush-offers-" + name);
        // A failed drawing would come out as one or a few flat colours, so more than 60 distinct
        // ones are asked for.
        EXPECT_GT(kr_test::DistinctColors(img), 60) << name << ": a picture, not a plate";
    }

    kr_test::UIDriver ui;
};

TEST_F(MenuOffers, TheShopSellsAPackThroughItsConfirmationAndTheSandboxSheet) {
    Open(M::Shop);
    ASSERT_EQ(ui.CurrentModule(), M::Shop);
    ShopControllor* shop = ShopControllor::Instance.get();
    // Asserted before the slots are indexed. The tests rely on the order: 0 is the chest of
    // jewels, 2 the coins and 4 the permanent double coins.
    ASSERT_EQ(shop->items.size(), 5u);
    EXPECT_EQ(uikit::FindLabel(shop->items[0]->transform(), "Card/Name")->text(), "Chest of Jewels");
    ShopItem* coins = shop->items[2].get();
    EXPECT_EQ(uikit::FindLabel(coins->transform(), "Card/BuyBtn/Label")->text(), "$2")
        << "as the offers read";
    EXPECT_EQ(uikit::FindLabel(coins->transform(), "Card/Count")->text(), "10,000");
    Shot("shop.png");

    const int before = Record().GetItemNum(ItemType::Coin);
    // The slot's button is touched at its position, since it is found under the slot's own
    // transform and not by a path from the module.
    const engine::Vector3 at = uikit::Find(coins->transform(), "Card/BuyBtn")->position();
    ui.TapAt({at.x, at.y});
    ui.Wait(0.4f);
    ASSERT_EQ(ui.CurrentModule(), M::ShopSecondSure) << "the distribution asks for a confirmation";
    EXPECT_EQ(ui.Text(M::ShopSecondSure, "Panel/Pack/Count"), "X10,000");
    EXPECT_EQ(ui.Text(M::ShopSecondSure, "Panel/BuyBtn"), "$2");
    Shot("shop_confirm.png");
    ASSERT_TRUE(ui.Tap(M::ShopSecondSure, "Panel/BuyBtn"));
    ASSERT_TRUE(SandboxStoreSheet::Instance->open());
    // Tap() reports false because the open sheet lies over the confirmation. A second purchase
    // cannot be started while the first one awaits its answer.
    EXPECT_FALSE(ui.Tap(M::ShopSecondSure, "Panel/BuyBtn")) << "the sheet takes every touch";
    Shot("sandbox_sheet.png");
    TapSheet("BuyBtn");
    ui.Wait(0.4f);
    EXPECT_EQ(Record().GetItemNum(ItemType::Coin), before + 10000);
    EXPECT_EQ(ui.CurrentModule(), M::Shop) << "the confirmation closed over the shop";
    // A separate file object reads the record from disk, so this checks what was written and not
    // what the running game holds in memory.
    PlayerDataFile file;
    auto saved = file.Load(file.ReadDefault());
    ASSERT_TRUE(saved);
    EXPECT_EQ((*saved)["Item"]["Coin"], before + 10000) << "saved";
}

TEST_F(MenuOffers, ACountingSlotBoughtWithoutTheConfirmationGrantsItsCountOnce) {
    // Switches the shop's confirmation off, which sends the buy button directly to the store. The
    // text names only this setting, and the slot's count below still reads 10,000.
    ASSERT_TRUE(PayJsonData::Instance().UpdateJsonData(R"({"Version":"t","Shop":{"Active":"false"}})"));
    Open(M::Shop);
    ShopItem* coins = ShopControllor::Instance->items[2].get();
    EXPECT_EQ(uikit::FindLabel(coins->transform(), "Card/Count")->text(), "10,000");
    // The expected gain is exactly one count: a grant from the slot and another from the store's
    // report would show here as 20,000.
    const int before = Record().GetItemNum(ItemType::Coin);
    const engine::Vector3 at = uikit::Find(coins->transform(), "Card/BuyBtn")->position();
    ui.TapAt({at.x, at.y});
    ASSERT_EQ(Store().sheetProduct(), "kartrush.coins.pack") << "no confirmation: straight to the store";
    TapSheet("BuyBtn");
    ui.Wait(0.4f);
    EXPECT_EQ(Record().GetItemNum(ItemType::Coin), before + 10000) << "the slot's count, once";
    // The store's later reports of the same purchase (the game comes back to the front, the answer
    // repeats) grant nothing more.
    engine::Engine::NotifyApplicationPause(true);
    engine::Engine::NotifyApplicationPause(false);
    ui.Wait(0.4f);
    EXPECT_EQ(Record().GetItemNum(ItemType::Coin), before + 10000);
    EXPECT_EQ(ui.CurrentModule(), M::Shop);
}

TEST_F(MenuOffers, ThePermanentDoubleCoinsAreBoughtOnceAndTheSlotSaysSo) {
    // With the confirmation off the purchase is a single step, which leaves only the slot itself
    // to reflect the result.
    ASSERT_TRUE(PayJsonData::Instance().UpdateJsonData(R"({"Version":"t","Shop":{"Active":"false"}})"));
    Open(M::Shop);
    ShopItem* doubleCoins = ShopControllor::Instance->items[4].get();
    EXPECT_TRUE(uikit::Find(doubleCoins->transform(), "Card/Permanent")->gameObject()->activeInHierarchy());
    const engine::Vector3 at = uikit::Find(doubleCoins->transform(), "Card/BuyBtn")->position();
    ui.TapAt({at.x, at.y});
    ASSERT_EQ(Store().sheetProduct(), "kartrush.coins.double") << "no confirmation: straight to the store";
    // The two frames that TapSheet() runs are enough for the grant and for the slot to redraw, so
    // no further wait is needed.
    TapSheet("BuyBtn");
    EXPECT_EQ(Record().GetForeverDoubleCoin(), 1);
    EXPECT_EQ(uikit::FindLabel(doubleCoins->transform(), "Card/BuyBtn/Label")->text(), "Activated");
    // The button is disabled as well as relabelled, which is what keeps the permanent item from
    // being bought a second time.
    EXPECT_FALSE(uikit::FindButton(doubleCoins->transform(), "Card/BuyBtn")->isEnabled());
}

TEST_F(MenuOffers, TheGiftOfferGrantsOnlyOnSuccessThenRunsItsRetry) {
    int retries = 0;
    // The last argument is false for an offer made in the menu; GiftBox() below passes true for a
    // race's offer, which shows a countdown. The callback counts how often the offer's follow-up
    // runs.
    GiftPackageControllor::Instance->Show(
        PayType::JewelGift, [&] { ++retries; }, false);
    ui.Wait(0.4f);
    ASSERT_EQ(ui.CurrentModule(), M::GiftPackage);
    EXPECT_EQ(ui.Text(M::GiftPackage, "Panel/Title/Text"), "Chest of Jewels");
    EXPECT_EQ(ui.Text(M::GiftPackage, "Panel/Pack/Count"), "X150");
    Shot("gift_offer.png");
    const int jewels = Record().GetItemNum(ItemType::Jewel);
    // Both a cancelled and a failed payment must leave everything as it was: the offer open, the
    // jewels unchanged and the callback not run. The loop can therefore buy again from the same
    // box.
    for (const char* answer : {"CancelBtn", "FailBtn"}) {
        ASSERT_TRUE(ui.Tap(M::GiftPackage, "Panel/BuyBtn"));
        TapSheet(answer);
        EXPECT_EQ(ui.CurrentModule(), M::GiftPackage) << answer << ": the offer stays";
        EXPECT_EQ(Record().GetItemNum(ItemType::Jewel), jewels);
        EXPECT_EQ(retries, 0);
    }
    ASSERT_TRUE(ui.Tap(M::GiftPackage, "Panel/BuyBtn"));
    TapSheet("BuyBtn");
    EXPECT_EQ(Record().GetItemNum(ItemType::Jewel), jewels + 150);
    // The callback runs with the grant, before the box has finished closing.
    EXPECT_EQ(retries, 1);
    ui.Wait(0.4f);
    EXPECT_EQ(ui.CurrentModule(), M::MainInterface);
    // The back key closes it like the cancel button, without a purchase.
    GiftPackageControllor::Instance->Show(
        PayType::CoinGift, [&] { ++retries; }, false);
    ui.Wait(0.4f);
    ui.Press(engine::KeyCode::Escape);
    ui.Wait(0.4f);
    EXPECT_EQ(ui.CurrentModule(), M::MainInterface);
    // Still 1: closing an offer does not run its callback, only a purchase does.
    EXPECT_EQ(retries, 1);
}

TEST_F(MenuOffers, TheEnergyButtonOffersTheEnergyPack) {
    // The add button sits in the property bar, a module of its own that is shown along with the
    // main menu.
    ASSERT_TRUE(ui.Tap(M::PropertyDisplay, "Bar/Strength/AddBtn"));
    ui.Wait(0.4f);
    ASSERT_EQ(ui.CurrentModule(), M::Strength);
    EXPECT_EQ(ui.Text(M::Strength, "Panel/Title/Text"), "Energy Pack");
    EXPECT_EQ(ui.Text(M::Strength, "Panel/Pack/Count"), "X10");
    EXPECT_EQ(ui.Text(M::Strength, "Panel/BuyBtn"), "$2");
    const int energy = Record().GetItemNum(ItemType::Strength);
    ASSERT_TRUE(ui.Tap(M::Strength, "Panel/BuyBtn"));
    TapSheet("BuyBtn");
    // The gain must equal the "X10" on the box, since both describe the same store entry.
    EXPECT_EQ(Record().GetItemNum(ItemType::Strength), energy + 10);
    ui.Wait(0.4f);
    EXPECT_EQ(ui.CurrentModule(), M::MainInterface);
}

TEST_F(MenuOffers, FreeEnergyPaysOnlyForAVideoWatchedToTheEnd) {
    AdManager* ads = AdManager::Ins();
    // The box can only play a video that has been loaded, so the test waits for one before it
    // opens the box.
    ASSERT_TRUE(ui.RunUntil([&] { return ads->RewardedADIsReady(); }, 3));
    Open(M::FreeEnergy);
    EXPECT_EQ(ui.Text(M::FreeEnergy, "Panel/Title/Text"), "Free Energy");
    EXPECT_EQ(ui.Text(M::FreeEnergy, "Panel/Items/Item0/Count"), "X5");
    EXPECT_FALSE(ui.Shown(M::FreeEnergy, "Panel/Hint2")) << "this box shows one hint";
    Shot("free_energy.png");
    const int energy = Record().GetItemNum(ItemType::Strength);
    ASSERT_TRUE(ui.Tap(M::FreeEnergy, "Panel/BuyBtn"));
    ASSERT_TRUE(HouseAdView::Instance->playing());
    // Ends the video before its reward is due. The energy stays the same and the box stays open,
    // so the player can try again.
    HouseAdView::Instance->CloseEarly();
    EXPECT_EQ(Record().GetItemNum(ItemType::Strength), energy);
    ASSERT_EQ(ui.CurrentModule(), M::FreeEnergy);
    // The first video is used up even though it was closed early, so the next one has to load
    // before the button works again.
    ASSERT_TRUE(ui.RunUntil([&] { return ads->RewardedADIsReady(); }, 3));
    ASSERT_TRUE(ui.Tap(M::FreeEnergy, "Panel/BuyBtn"));
    // Left alone, the video ends by itself after its 2 s, and only this run pays the 5 energy
    // announced as "X5".
    ASSERT_TRUE(ui.RunUntil([] { return !HouseAdView::Instance->playing(); }, 4));
    EXPECT_EQ(Record().GetItemNum(ItemType::Strength), energy + 5);
    ui.Wait(0.4f);
    EXPECT_EQ(ui.CurrentModule(), M::MainInterface);
}

TEST_F(MenuOffers, FreeStarShowsTheBigCoinAndAsksToWatch) {
    Open(M::FreeStar);
    auto* box = FreeStarControllor::Instance.get();
    // Asserted so that the two lookups below stay within the array.
    ASSERT_GE(box->iconSpriteArr.size(), 2u);
    EXPECT_EQ(box->iconSpriteArr[0]->spriteName(), "coin_2");
    EXPECT_EQ(box->iconSpriteArr[1]->spriteName(), "jewel_2");
    EXPECT_EQ(ui.Text(M::FreeStar, "Panel/BuyBtn"), "Watch");
    ASSERT_TRUE(ui.Tap(M::FreeStar, "Panel/CloseBtn"));
    ui.Wait(0.4f);
    EXPECT_EQ(ui.CurrentModule(), M::MainInterface);
}

TEST_F(MenuOffers, ThePushedOffersAndTheHotSaleShowTheirGoodsAndPrices) {
    Open(M::NewPlayerGift);
    EXPECT_EQ(ui.Text(M::NewPlayerGift, "Panel/Title/Text"), "Starter Pack");
    EXPECT_EQ(ui.Text(M::NewPlayerGift, "Panel/Items/Item0/Count"), "X2,000");
    EXPECT_EQ(ui.Text(M::NewPlayerGift, "Panel/BuyBtn"), "$1");
    Shot("new_player_gift.png");
    ASSERT_TRUE(ui.Tap(M::NewPlayerGift, "Panel/BuyBtn"));
    TapSheet("BuyBtn");
    // The purchase sets this flag. The pushed offers use it too: once it is set, the double coins
    // take the starter pack's turn.
    EXPECT_TRUE(Record().GetHuiKuiMiniGiftState());
    ui.Wait(0.4f);
    EXPECT_EQ(ui.CurrentModule(), M::MainInterface);

    Open(M::DoubleCoin);
    EXPECT_EQ(ui.Text(M::DoubleCoin, "Panel/Pack/Count"), "Permanent");
    ASSERT_TRUE(ui.Tap(M::DoubleCoin, "Panel/CloseBtn"));
    ui.Wait(0.4f);

    Open(M::HotSale);
    EXPECT_EQ(ui.Text(M::HotSale, "Panel/Cards/Card0/Title"), "Discount Pack");
    EXPECT_EQ(ui.Text(M::HotSale, "Panel/Cards/Card0/BuyBtn"), "$3");
    Shot("hot_sale.png");
    // Read only now, because the starter pack bought above may have changed the record.
    const int jewels = Record().GetItemNum(ItemType::Jewel);
    ASSERT_TRUE(ui.Tap(M::HotSale, "Panel/Cards/Card2/BuyBtn"));
    TapSheet("BuyBtn");
    EXPECT_EQ(Record().GetItemNum(ItemType::Jewel), jewels + 150);
    // The other boxes close once their purchase succeeds; this one has several cards and remains
    // current.
    EXPECT_EQ(ui.CurrentModule(), M::HotSale) << "the strip stays for the next pack";
}

TEST_F(MenuOffers, EachScreensVisitPushesTheOfferDueThere) {
    // Brings the record to a state in which offers may be pushed: the guide finished and level 8
    // reached. The Reset() below clears the checker's static state, so nothing from earlier visits
    // counts.
    Record().SetIsUIGuideEndToTrue();
    Record().SetUIGuideToFalse(UIGuideType::LeftRoleGuide);
    Record().SetCurrentChallengeLevel(8);
    AutoGiftChecker::Reset();

    // The argument is the number of the visit. The first brings an offer, the second none and the
    // fourth one again.
    AutoGiftChecker::iEnterLevelSelectTimes(1);
    ui.Wait(0.4f);
    EXPECT_EQ(ui.CurrentModule(), M::NewPlayerGift);
    ASSERT_TRUE(ui.Tap(M::NewPlayerGift, "Panel/CloseBtn"));
    ui.Wait(0.4f);
    AutoGiftChecker::iEnterLevelSelectTimes(2);
    EXPECT_EQ(ui.CurrentModule(), M::MainInterface) << "nothing is due at the second visit";
    // Marks the starter pack as bought without a purchase, so the fourth visit has to move on to
    // the next offer.
    Record().SetHuiKuiMiniGiftState(true);
    AutoGiftChecker::iEnterLevelSelectTimes(4);
    ui.Wait(0.4f);
    EXPECT_EQ(ui.CurrentModule(), M::DoubleCoin) << "with the starter pack bought, the double coins";
    ASSERT_TRUE(ui.Tap(M::DoubleCoin, "Panel/CloseBtn"));
    ui.Wait(0.4f);

    // Every driver owned: no family pack; a return-gift day: the large return gift.
    Record().SetModelState({101, 203, 301, 404, 505});
    Record().SetSignInTimes(4);
    AutoGiftChecker::iEnterMainInterfaceTimes(1);
    ui.Wait(0.4f);
    ASSERT_EQ(ui.CurrentModule(), M::GiftPackage);
    EXPECT_EQ(GiftPackageControllor::Instance->payType, PayType::ChangWanGift);
    Shot("return_gift.png");
    ASSERT_TRUE(ui.Tap(M::GiftPackage, "Panel/CloseBtn"));
    ui.Wait(0.4f);

    int prepared = 0;
    // The checker calls this hook with the model before it opens the offer, so the box is filled
    // for the right racer. It captures a local variable by reference and must be cleared before
    // the test ends.
    AutoGiftChecker::PrepareOneKeyToFullLevel = [&](int model) { prepared = model; };
    AutoGiftChecker::iEnterModelUpgradeTimes(1, 203);
    EXPECT_EQ(prepared, 203);
    EXPECT_EQ(ui.CurrentModule(), M::OneKeyToFullLevel);
    ui.Wait(0.4f);
    ASSERT_TRUE(ui.Tap(M::OneKeyToFullLevel, "Panel/CloseBtn"));
    ui.Wait(0.4f);
    // Due again at a run's first visit, but never for a racer at its top level (it would sell
    // nothing), nor above the level the offer is pushed up to ("MaxRoleLevelToShow" 3).
    prepared = 0;
    // 505 is at the top level, 404 is above the limit of 3 and 301 is below it. The one that opens
    // a box comes last, so the two refusals are checked over a clear main menu.
    for (const int model : {505, 404, 301}) {
        AutoGiftChecker::Reset();
        // Set again after each Reset(), so that the hook is in place whatever the reset clears.
        AutoGiftChecker::PrepareOneKeyToFullLevel = [&](int m) { prepared = m; };
        AutoGiftChecker::iEnterModelUpgradeTimes(1, model);
        ui.Wait(0.4f);
        if (model == 301) {
            EXPECT_EQ(prepared, 301);
            EXPECT_EQ(ui.CurrentModule(), M::OneKeyToFullLevel);
        } else {
            EXPECT_EQ(prepared, 0) << model;
            EXPECT_EQ(ui.CurrentModule(), M::MainInterface) << model;
        }
    }
    // Removes the hook while `prepared` still exists; a later call would otherwise write to a
    // variable that is gone.
    AutoGiftChecker::PrepareOneKeyToFullLevel = nullptr;
    AutoGiftChecker::Reset();
}

/// A level race in progress, with the sandbox store.
class RaceOffers : public MenuOffers {
protected:
    // The menu is brought up first, as the loading page and the store come from there, and the
    // race is then loaded through that page.
    void SetUp() override {
        MenuOffers::SetUp();
        Record().SetGameMode(PlayerData::GameMode::Level);
        Record().SetSelectedLevel(3);
        GlobalConst::SceneName = SceneType::GameScene;
        LoadingPage::Instance()->LoadScene();
        ui.frameSeconds = 0.1f;  // fewer frames drawn while the race loads and counts down
        // Waits for the HUD's boxes as well as the start signal, since the tests open boxes over a
        // race that is already running.
        ASSERT_TRUE(ui.RunUntil(
            [] {
                return GameUIManager::Instance && GameUIManager::Instance->allBoxesCreated() &&
                       GameData::Instance && !GameData::Instance->IsPause();
            },
            30));
        // Back to fine steps for the tests themselves, whose short waits and 1.5 s countdown would
        // be coarse at 0.1 s a frame.
        ui.frameSeconds = 1.0f / 30.0f;
    }
    /// The track's gift box is picked up: the race pauses and the offer opens, with its countdown.
    void GiftBox(PayType t, std::function<void()> handler) {
        // The pause is the caller's part: Show() is handed a race already standing still, and
        // closing the offer sets it going again.
        GameController::Instance->PauseGame();
        // Set before Show(), which starts the countdown. The wait below already uses 0.4 s of the
        // 1.5 s, so a further 1.6 s in a test is sure to outlast it.
        GiftPackageControllor::Instance->countDownSeconds = 1.5f;
        GiftPackageControllor::Instance->Show(t, std::move(handler), true);
        ui.Wait(0.4f);
    }
};

TEST_F(RaceOffers, TheRacesGiftOfferPausesTheRaceUntilItClosesAndCountsDown) {
    int waves = 0;
    GiftBox(PayType::InnerGameGift, [&] { ++waves; });
    ASSERT_EQ(ui.CurrentModule(), M::GiftPackage);
    EXPECT_TRUE(GameData::Instance->IsPause());
    EXPECT_TRUE(ui.Text(M::GiftPackage, "Panel/Countdown").starts_with("Offer ends in "));
    Shot("race_gift_offer.png");
    const int bombs = Record().GetItemNum(ItemType::FlyBomb);
    ASSERT_TRUE(ui.Tap(M::GiftPackage, "Panel/BuyBtn"));
    TapSheet("BuyBtn");
    // Checked before the wait, so the effect is triggered by the purchase and not by the closing
    // of the box.
    EXPECT_EQ(waves, 1) << "the fly bombs go";
    EXPECT_EQ(Record().GetItemNum(ItemType::FlyBomb), bombs + 5);
    ui.Wait(0.4f);
    EXPECT_EQ(ui.CurrentModule(), M::GamePlayerUI);
    EXPECT_FALSE(GameData::Instance->IsPause()) << "back over the HUD, the race goes on";

    // Passed on: the countdown closes it and the race goes on, with nothing granted.
    GiftBox(PayType::InnerGameGift, [&] { ++waves; });
    // 0.4 s in GiftBox() and 1.6 s here make 2 s, past the countdown of 1.5 s. The offer closes
    // with no touch, and `waves` stays at 1.
    ui.Wait(1.6f);
    EXPECT_EQ(ui.CurrentModule(), M::GamePlayerUI);
    EXPECT_FALSE(GameData::Instance->IsPause());
    EXPECT_EQ(waves, 1);
    // A free gift is taken for the player when the countdown runs out.
    GiftBox(PayType::FreeInnerGameGift, [&] { ++waves; });
    EXPECT_TRUE(ui.Text(M::GiftPackage, "Panel/Countdown").starts_with("Yours in "));
    ui.Wait(1.6f);
    // The callback ran although no button was touched and no store sheet was used: this is how a
    // free gift differs from the paid one above, which lapses.
    EXPECT_EQ(waves, 2);
    EXPECT_FALSE(GameData::Instance->IsPause());
}

TEST_F(RaceOffers, TheRacesPaidBoxesShowTheGoodsAndPriceOfTheEntryTheyGrant) {
    int bombsFired = 0;
    // The subscription is held in a local, so the handler, which refers to `bombsFired`, lasts no
    // longer than the test. Only fly bombs being fired are counted.
    engine::Subscription fired = RaceEvents.Subscribe([&](const RaceEvent& e) {
        if (e.type == RaceEventType::Fired && e.item == PropType::FlyBmob) ++bombsFired;
    });
    // The level gift, from the HUD's gift button: its entry's goods and price, on the box and on
    // the store's sheet alike.
    ASSERT_TRUE(ui.Tap(M::GamePlayerUI, "TopRight/GiftBtn"));
    ui.Wait(0.4f);
    ASSERT_EQ(ui.CurrentModule(), M::LevelGift);
    EXPECT_TRUE(GameData::Instance->IsPause());
    EXPECT_EQ(ui.Text(M::LevelGift, "Panel/Desc"),
              "Fly bombs rain on the cars ahead\n5 Fly bomb  +  1,000 Coins");
    EXPECT_EQ(ui.Text(M::LevelGift, "Panel/BuyBtn"), "$1");
    Shot("race_level_gift.png");
    const int bombs = Record().GetItemNum(ItemType::FlyBomb), coins = Record().GetItemNum(ItemType::Coin);
    ASSERT_TRUE(ui.Tap(M::LevelGift, "Panel/BuyBtn"));
    // The product is checked while the sheet is open, which ties the price and the goods read next
    // to the entry that will be granted.
    ASSERT_EQ(Store().sheetProduct(), "kartrush.race.pack");
    // Reads a label of the store's sheet. It looks the label up on each call, so it serves the
    // level gift and the shield pack alike.
    auto sheetText = [](const char* part) {
        return uikit::FindLabel(SandboxStoreSheet::Instance->transform(), std::string("Sheet/Panel/") + part)
            ->text();
    };
    EXPECT_EQ(sheetText("Goods"), "5 Fly bomb, 1,000 Coins");
    EXPECT_EQ(sheetText("Price"), "$1");
    TapSheet("BuyBtn");
    ui.Wait(0.4f);
    // The stock rises by the full 5 even though bombs fly after the purchase: the barrage is not
    // taken out of the goods that were bought.
    EXPECT_EQ(Record().GetItemNum(ItemType::FlyBomb), bombs + 5) << "the entry's goods";
    EXPECT_EQ(Record().GetItemNum(ItemType::Coin), coins + 1000);
    EXPECT_EQ(ui.CurrentModule(), M::GamePlayerUI);
    EXPECT_FALSE(GameData::Instance->IsPause());
    EXPECT_GT(bombsFired, 0) << "and the barrage flies";

    // The shield pack, opened over a race that waits for it (the empty shield button sells
    // nothing).
    Record().SetItemNum(ItemType::ProtectShield, 0);
    ui.Frames(1);
    // This box is opened directly and not by a HUD button, so the race has to be paused by hand
    // first.
    GameController::Instance->PauseGame();
    GameUIManager::Instance->ShowModule(M::ProtectShield);
    ui.Wait(0.4f);
    ASSERT_EQ(ui.CurrentModule(), M::ProtectShield);
    EXPECT_EQ(ui.Text(M::ProtectShield, "Panel/Item0/Count"), "X5");
    EXPECT_EQ(ui.Text(M::ProtectShield, "Panel/BuyBtn"), "$1");
    ASSERT_TRUE(ui.Tap(M::ProtectShield, "Panel/BuyBtn"));
    ASSERT_EQ(Store().sheetProduct(), "kartrush.shield.pack");
    EXPECT_EQ(sheetText("Goods"), "5 Shield");
    EXPECT_EQ(sheetText("Price"), "$1");
    TapSheet("BuyBtn");
    ui.Wait(0.4f);
    EXPECT_EQ(Record().GetItemNum(ItemType::ProtectShield), 5);
    EXPECT_EQ(ui.CurrentModule(), M::GamePlayerUI);
}

}  // namespace
