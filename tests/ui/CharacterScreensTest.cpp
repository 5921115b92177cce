// The character screens: summon and upgrade paid from the record with their sounds, the top
// level, the summon box, the family and one-step offers, and the screen in the race scene.
#include <gtest/gtest.h>

#include <string>

#include "data/GlobalConst.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/audio/Audio.h"
#include "engine/ui/UIControls.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISystem.h"
#include "services/PayBuildPayManage.h"
#include "ui/CharacterCarousel.h"
#include "ui/CharacterDetailControllor.h"
#include "ui/GameUIManager.h"
#include "ui/GiftPackageControllor.h"
#include "ui/MainInterfaceControllor.h"
#include "ui/MenuFixture.h"
#include "ui/OneKeyToFullLevelControllor.h"
#include "ui/PublicSceneObject.h"
#include "ui/ToolController.h"
#include "ui/ValtmanFamilyControllor.h"
#include "ui/ValtmanZhaohuanControllor.h"

namespace {

// The tests seed the record with currency and owned racers, tap the real buttons, then compare
// both the record and the texts on screen, so a change that updates only one of them fails. Racer
// ids are the kind times 100 plus the level, while slots count from zero. Purchases take two
// steps: the buy button leaves a request waiting, and PayBuildPayManage::CallBack plays the
// store's answer, with goods granted on "Success". The race fixture swaps the menu for a reduced
// GameScene to check the same character screen there.
class CharacterScreensTest : public kr_test::MenuTest {
protected:
    CharacterDetailControllor& Detail() { return *Box<CharacterDetailControllor>(M::CharacterDetail); }
    /// Opens the character screen from the main menu on a slot.
    void OpenDetail(int slot) {
        // A failed ASSERT leaves this helper only; the calling test carries on, so its later
        // failures may just be the result of this one.
        ASSERT_TRUE(OpenMenu());
        // The slot is chosen before the tap, since the menu's buttons act on the racer on show.
        Box<MainInterfaceControllor>(M::MainInterface)->carousel->SetModelIndex(slot);
        ASSERT_TRUE(
            ui.Tap(M::MainInterface, slot == 0 || Owned(slot) ? "ZaohuanBtn" : "Buttons/LevelGameButton"));
        // The level button, used for a kind not owned, need not lead to the character screen. In
        // that case Escape closes whatever opened, and the slot is set before ShowModule so that
        // the box comes up on the right racer.
        if (ui.CurrentModule() != M::CharacterDetail) {
            ui.Press(engine::KeyCode::Escape);
            Detail().SetModelIndex(slot);
            Menu().ShowModule(M::CharacterDetail);
        }
        ui.Frames(2);
        ASSERT_EQ(ui.CurrentModule(), M::CharacterDetail);
    }
    // Compares kinds and ignores levels: 203 / 100 is 2, which is slot 1, so Goldie counts as
    // owned at level 3 as well as at level 1.
    bool Owned(int slot) {
        for (int id : Record().GetModelState()) {
            if (id / 100 == slot + 1) return true;
        }
        return false;
    }
    static int Playing(const char* id) { return engine::Audio::GetPlayingCount(id); }
};

TEST_F(CharacterScreensTest, UpgradesCostTheNextLevelsPriceAndSoundAtTheSkillAndTopLevels) {
    Record().SetItemNum(ItemType::Coin, 30000);
    Record().SetItemNum(ItemType::Jewel, 100);
    OpenDetail(0);
    EXPECT_EQ(ui.Text(M::CharacterDetail, "LeftPanel/Title/Text"), "Dash Lvl.1");
    // Below the top level the field shows the present value and the next one. Four steps of 3.2
    // lead from 58 to the 70.8 expected at level 5.
    EXPECT_EQ(ui.Text(M::CharacterDetail, "LeftPanel/Speed/Value"), "58->61.2");
    EXPECT_EQ(ui.Text(M::CharacterDetail, "RightPanel/ZaohuanBtn/CoinType/BtnText"), "Buy");
    EXPECT_EQ(ui.Text(M::CharacterDetail, "RightPanel/ZaohuanBtn/CoinType/CostCount"), "2,000");
    struct Step {
        int id;  // after the step
        int coins, jewels;
        bool mid, top;  // the skill-level and top-level sounds
    };
    // The amounts are what remains after each tap, not prices. From 30,000 coins the steps take
    // 2,000, 5,000 and 12,000, leaving 11,000; the last step takes 60 of the 100 jewels and no
    // coins.
    const Step steps[] = {
        {102, 28000, 100, false, false},
        {103, 23000, 100, true, false},  // Dash's skill opens at level 3
        {104, 11000, 100, false, false},
        {105, 11000, 40, false, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.id);
        // Silences the step before. Otherwise the skill sound started at 103 could still be
        // playing at 104, where none is expected.
        engine::Audio::StopAll();
        ASSERT_TRUE(ui.Tap(M::CharacterDetail, "RightPanel/ZaohuanBtn"));
        // The whole list is compared, so an upgrade has to replace the old id; 101 and 102 side by
        // side would fail.
        EXPECT_EQ(Record().GetModelState(), std::vector<int>({s.id}));
        EXPECT_EQ(Record().GetSelectedModel(), s.id);
        EXPECT_EQ(Record().GetItemNum(ItemType::Coin), s.coins);
        EXPECT_EQ(Record().GetItemNum(ItemType::Jewel), s.jewels);
        EXPECT_EQ(Playing("UpgredeMidLevel") > 0, s.mid);
        EXPECT_EQ(Playing("UpgredeMaxLevel") > 0, s.top);
    }
    // At the top only the max-level button is left, and the values stand alone.
    EXPECT_FALSE(ui.Shown(M::CharacterDetail, "RightPanel/ZaohuanBtn"));
    EXPECT_FALSE(ui.Shown(M::CharacterDetail, "RightPanel/OneKeyBtn"));
    EXPECT_TRUE(ui.Shown(M::CharacterDetail, "RightPanel/MaxLevelBtn"));
    EXPECT_EQ(ui.Text(M::CharacterDetail, "LeftPanel/Title/Text"), "Dash Lvl.5");
    EXPECT_EQ(ui.Text(M::CharacterDetail, "LeftPanel/Speed/Value"), "70.8");
    // Closing hands the slot back to the main menu, which shows the new level.
    ui.Press(engine::KeyCode::Escape);
    EXPECT_EQ(ui.CurrentModule(), M::MainInterface);
    // The menu writes the level without the dot that the character screen uses in "Dash Lvl.5".
    EXPECT_EQ(ui.Text(M::MainInterface, "Info/NameText"), "Dash Lvl5");
    EXPECT_TRUE(ui.Shown(M::MainInterface, "MaxLevelBtn"));
}

TEST_F(CharacterScreensTest, TooLittleCurrencyChangesNothingAndOffersTheGift) {
    // One coin short of the 2,000 that the first upgrade costs, to test the exact limit.
    Record().SetItemNum(ItemType::Coin, 1999);
    OpenDetail(0);
    ASSERT_TRUE(ui.Tap(M::CharacterDetail, "RightPanel/ZaohuanBtn"));
    EXPECT_EQ(Record().GetModelState(), std::vector<int>({101}));
    EXPECT_EQ(Record().GetItemNum(ItemType::Coin), 1999);
    ASSERT_EQ(ui.CurrentModule(), M::GiftPackage) << "the coin offer opens";
    // The offer bought: its coins come in, and the same step runs again and now succeeds.
    ASSERT_TRUE(ui.Tap(M::GiftPackage, "Panel/BuyBtn"));
    ASSERT_TRUE(PayBuildPayManage::Instance().CallBack("Success"));
    ui.Frames(3);
    // Level 2 is reached without a second tap on the upgrade button.
    EXPECT_EQ(Record().GetModelState(), std::vector<int>({102}));
    EXPECT_EQ(ui.CurrentModule(), M::CharacterDetail);
}

TEST_F(CharacterScreensTest, AKindNotOwnedIsSummonedForItsFirstPrice) {
    // The price of 8,000 leaves 1,000, which shows that the amount is taken once.
    Record().SetItemNum(ItemType::Coin, 9000);
    OpenDetail(1);
    EXPECT_EQ(ui.Text(M::CharacterDetail, "LeftPanel/Title/Text"), "Goldie");
    // The same button reads "Buy" for a racer already owned and "Refit" for one that is not.
    EXPECT_EQ(ui.Text(M::CharacterDetail, "RightPanel/ZaohuanBtn/CoinType/BtnText"), "Refit");
    EXPECT_EQ(ui.Text(M::CharacterDetail, "RightPanel/ZaohuanBtn/CoinType/CostCount"), "8,000");
    EXPECT_FALSE(ui.Shown(M::CharacterDetail, "RightPanel/OneKeyBtn"));
    ASSERT_TRUE(ui.Tap(M::CharacterDetail, "RightPanel/ZaohuanBtn"));
    // A summoned racer is appended at level 1, and the racers already owned keep their place and
    // level.
    EXPECT_EQ(Record().GetModelState(), std::vector<int>({101, 201}));
    EXPECT_EQ(Record().GetItemNum(ItemType::Coin), 1000);
    EXPECT_EQ(ui.Text(M::CharacterDetail, "LeftPanel/Title/Text"), "Goldie Lvl.1");
}

TEST_F(CharacterScreensTest, TheSummonBoxCallsAKindForItsPrice) {
    ASSERT_TRUE(OpenMenu());
    auto* summon = Box<ValtmanZhaohuanControllor>(M::ValtmanZhaohuan);
    // 300 is kind 3 at level 0, meaning not owned yet; the summon adds 301. The box is given its
    // racer before it is shown, because its title and price depend on it.
    summon->InitData(300);
    Menu().ShowModule(M::ValtmanZhaohuan);
    ui.Frames(2);
    EXPECT_EQ(ui.Text(M::ValtmanZhaohuan, "Panel/TextInfo"), "Call Brick");
    EXPECT_EQ(ui.Text(M::ValtmanZhaohuan, "Panel/ZhaohuanBtn/CoinType/CostCount"), "15,000");
    // One coin under the price: the summon must be refused and the record left alone.
    Record().SetItemNum(ItemType::Coin, 14999);
    ASSERT_TRUE(ui.Tap(M::ValtmanZhaohuan, "Panel/ZhaohuanBtn"));
    EXPECT_EQ(Record().GetModelState(), std::vector<int>({101}));
    EXPECT_EQ(ui.CurrentModule(), M::GiftPackage);
    ui.Press(engine::KeyCode::Escape);  // no thanks
    ui.Wait(2.1f);                      // the notice says why, then goes
    Record().SetItemNum(ItemType::Coin, 15000);
    ASSERT_TRUE(ui.Tap(M::ValtmanZhaohuan, "Panel/ZhaohuanBtn"));
    EXPECT_EQ(Record().GetModelState(), std::vector<int>({101, 301}));
    // A purse that exactly equals the price is enough, and it ends at zero.
    EXPECT_EQ(Record().GetItemNum(ItemType::Coin), 0);
    EXPECT_EQ(ui.CurrentModule(), M::MainInterface);
}

TEST_F(CharacterScreensTest, TheFamilyPackBringsEveryKindNotOwnedOnlyWhenPaid) {
    // Kinds 1 and 3 are owned above level 1, so the pack has to add 2, 4 and 5 as 201, 401 and 501
    // without resetting 104 or 303.
    Record().SetModelState({104, 303});
    Record().SetSelectedModel(104);
    ASSERT_TRUE(OpenMenu());
    ASSERT_TRUE(ui.Tap(M::MainInterface, "RightDoors/ValtmanFamilyBtn"));
    ASSERT_EQ(ui.CurrentModule(), M::ValtmanFamily);
    ASSERT_TRUE(ui.Tap(M::ValtmanFamily, "Panel/BuyBtn"));
    // The tap has only registered a request; the racers arrive with the store's answer.
    EXPECT_EQ(PayBuildPayManage::Instance().pendingPayIndex(), 11);
    PayBuildPayManage::Instance().CallBack("Canceled");
    EXPECT_EQ(Record().GetModelState(), std::vector<int>({104, 303}));
    EXPECT_EQ(ui.CurrentModule(), M::ValtmanFamily) << "the offer stays open";
    // A cancelled request must not block a new one, so the same button is tried again.
    ASSERT_TRUE(ui.Tap(M::ValtmanFamily, "Panel/BuyBtn"));
    PayBuildPayManage::Instance().CallBack("Success");
    EXPECT_EQ(Record().GetModelState(), std::vector<int>({104, 303, 201, 401, 501}));
    EXPECT_TRUE(Record().GetValtBrotherState());
    EXPECT_EQ(ui.CurrentModule(), M::MainInterface);
    // Gives the menu frames in which to notice the new racers and hide the door.
    ui.Frames(2);
    EXPECT_FALSE(ui.Shown(M::MainInterface, "RightDoors/ValtmanFamilyBtn")) << "every kind is owned now";
    // The racer the player chose is still the one selected, and the one on show.
    EXPECT_EQ(Record().GetSelectedModel(), 104);
    EXPECT_EQ(ui.Text(M::MainInterface, "Info/NameText"), "Dash Lvl4");
}

TEST_F(CharacterScreensTest, TheRacerSummonedOrRaisedOnTheScreenIsTheOneSelected) {
    Record().SetItemNum(ItemType::Coin, 20000);
    OpenDetail(1);
    ASSERT_TRUE(ui.Tap(M::CharacterDetail, "RightPanel/ZaohuanBtn"));
    // A summon also changes the selection, unlike the family pack, which leaves the chosen racer
    // alone.
    EXPECT_EQ(Record().GetSelectedModel(), 201) << "the player chose Goldie";
    // The upgrade badge follows the coins while the screen is open.
    Record().SetItemNum(ItemType::Coin, 0);
    // The badge is brought up to date during a frame, not by the call that changes the coins, so a
    // frame must run before each check.
    ui.Frames(1);
    EXPECT_FALSE(ui.Shown(M::CharacterDetail, "RightPanel/ZaohuanBtn/UpgradeBadge"));
    Record().AddItemNum(ItemType::Coin, 100000);
    ui.Frames(1);
    EXPECT_TRUE(ui.Shown(M::CharacterDetail, "RightPanel/ZaohuanBtn/UpgradeBadge"));
    // The expected count comes from the game's own calculation, so the test checks that the badge
    // agrees with it and does not fix a number that depends on the price table.
    EXPECT_EQ(ui.Text(M::CharacterDetail, "RightPanel/ZaohuanBtn/UpgradeBadge/Count"),
              std::to_string(ToolController::GetTipCounnt(201)));
}

TEST_F(CharacterScreensTest, TheOneStepOfferTakesAKindToItsTopLevel) {
    // 402 is kind 4 at level 2, shown in slot 3. The offer must take it straight to 405 and leave
    // 101 as it is.
    Record().SetModelState({101, 402});
    Record().SetItemNum(ItemType::Coin, 50000);
    OpenDetail(3);
    ASSERT_TRUE(ui.Shown(M::CharacterDetail, "RightPanel/OneKeyBtn"));
    ASSERT_TRUE(ui.Tap(M::CharacterDetail, "RightPanel/OneKeyBtn"));
    ASSERT_EQ(ui.CurrentModule(), M::OneKeyToFullLevel);
    EXPECT_EQ(Box<OneKeyToFullLevelControllor>(M::OneKeyToFullLevel)->maxLevel, 5);
    ASSERT_TRUE(ui.Tap(M::OneKeyToFullLevel, "Panel/BuyBtn"));
    PayBuildPayManage::Instance().CallBack("Success");
    EXPECT_EQ(Record().GetModelState(), std::vector<int>({101, 405}));
    EXPECT_TRUE(Record().GetOneKeyToFullLevelGetedState());
    EXPECT_EQ(ui.CurrentModule(), M::CharacterDetail);
    EXPECT_TRUE(ui.Shown(M::CharacterDetail, "RightPanel/MaxLevelBtn"));
}

/// A race scene with only its box manager, its canvases and cameras.
class RaceCharacterScreenTest : public kr_test::MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        // This only registers the builder; the objects come into being when the test calls
        // LoadScene. Inside it, the local ui is a game object and hides the fixture's driver of
        // the same name.
        engine::SceneManager::Register("GameScene", [](engine::SceneBuild&) {
            engine::GameObject* ui = engine::GameObject::Create("GameUI");
            auto* boxes = ui->AddComponent<GameUIManager>();
            engine::Transform* u = ui->transform();
            boxes->UICanvas = engine::GameObject::Create("UICanvas", u)->transform();
            boxes->FirstCanvas = engine::GameObject::Create("FirstCanvas", u)->transform();
            boxes->SecondCanvas = engine::GameObject::Create("SecondCanvas", u)->transform();
            boxes->ThirdCanvas = engine::GameObject::Create("ThirdCanvas", u)->transform();
            // The masks select layers by bit: 5 here, 11 and 12 for the second camera, 13, 14 and
            // 17 for the third, so no layer is given to two cameras.
            engine::UISystem::CreateCamera("UICamera", 1, 1 << 5, 1 << 5);
            engine::UISystem::CreateCamera("DialogCamera1", 2, (1 << 11) | (1 << 12), 0);
            engine::UISystem::CreateCamera("DialogCamera2", 3, (1 << 13) | (1 << 14) | (1 << 17), 0);
        });
    }
};

TEST_F(RaceCharacterScreenTest, InTheRaceTheScreenShowsTheDrivenKindAndDoesNotTurn) {
    Record().SetModelState({101, 203});
    Record().SetSelectedModel(203);
    engine::SceneManager::LoadScene("GameScene");
    ui.Frames(2);
    ASSERT_TRUE(GameUIManager::Instance);
    // Called by hand once the builder has assigned the canvases; the boxes are then awaited below
    // before one is shown.
    GameUIManager::Instance->Init();
    GlobalConst::IsReady = true;  // the race flow's part, which this scene leaves out
    // The race as the run's first scene: the loading page's first start holds the back key.
    ASSERT_TRUE(ui.RunUntil(
        [] {
            return GameUIManager::Instance->allBoxesCreated() &&
                   PublicSceneObject::Instance()->isReceiveAndroidBackKeyEvent;
        },
        20.0f));
    GameUIManager::Instance->ShowModule(M::CharacterDetail);
    ui.Frames(2);
    auto* detail = Box<CharacterDetailControllor>(M::CharacterDetail);
    ASSERT_NE(detail, nullptr);
    // The screen opens on the selected racer, 203, and not on the first one owned.
    EXPECT_EQ(detail->carousel->CurrentId(), 203);
    EXPECT_TRUE(ui.Shown(M::PropertyDisplay, "Bar")) << "the currency bar comes along";
    EXPECT_FALSE(ui.Tap(M::CharacterDetail, "RightPanel/RightBtn"));
    EXPECT_FALSE(ui.Shown(M::CharacterDetail, "RightPanel/SlideArea"));
    // The keyboard is tried as well as the arrow and the slide area, since each could turn the
    // carousel by itself.
    ui.Press(engine::KeyCode::E);
    EXPECT_EQ(detail->carousel->CurrentId(), 203);
    auto* arrow = ui.Find(M::CharacterDetail, "RightPanel/LeftBtn/BtnImage")
                      ->gameObject()
                      ->GetComponent<engine::UISprite>();
    // Half brightness marks the arrow as disabled while it stays visible.
    EXPECT_EQ(arrow->color.r, 0.5f);
    ui.Press(engine::KeyCode::Escape);
    // In a race, closing returns to the driving screen, where the menu fixture's tests end up at
    // the main menu.
    EXPECT_EQ(ui.CurrentModule(), M::GamePlayerUI);
    EXPECT_FALSE(ui.Shown(M::PropertyDisplay, "Bar"));
}

}  // namespace
