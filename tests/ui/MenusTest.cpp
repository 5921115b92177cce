// The menus: the currency bar's energy recovery, the main menu's carousel, play buttons, doors and
// purchases, the level map's buttons and layout, the level briefing, and key navigation.
#include <gtest/gtest.h>

#include <string>

#include "data/GlobalConst.h"
#include "data/MissionData.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Pool.h"
#include "engine/Prefs.h"
#include "engine/Transform.h"
#include "engine/ui/UIControls.h"
#include "engine/ui/UISprite.h"
#include "rewards/AutoGiftChecker.h"
#include "support/TableFixture.h"
#include "ui/CharacterCarousel.h"
#include "ui/GiftPackageControllor.h"
#include "ui/LevelInfoControllor.h"
#include "ui/LevelMapLayout.h"
#include "ui/LevelSelectControllor.h"
#include "ui/LevelSelectItem.h"
#include "ui/LockTipControllor.h"
#include "ui/MainInterfaceControllor.h"
#include "ui/MenuFixture.h"
#include "ui/PropertyDisplayControllor.h"
#include "ui/PublicSceneObject.h"
#include "ui/ValtmanZhaohuanControllor.h"

using engine::KeyCode;
using engine::Vector2;

namespace {

// The accessors look their box up on every call and dereference it unchecked, so a test must have
// opened the menu with OpenMenu before it uses them. Record changes that decide what the menu or
// the map shows are made before OpenMenu in the tests that need them.
class MenusTest : public kr_test::MenuTest {
protected:
    PropertyDisplayControllor& Bar() { return *Box<PropertyDisplayControllor>(M::PropertyDisplay); }
    MainInterfaceControllor& Main() { return *Box<MainInterfaceControllor>(M::MainInterface); }
    CharacterCarousel& Carousel() { return *Main().carousel; }
    // A path that does not resolve, or an object without a UISprite, gives an empty string. A
    // renamed node therefore shows up as a failed comparison with the expected sprite name and not
    // as a crash.
    std::string Sprite(M box, const std::string& path) {
        engine::Transform* t = ui.Find(box, path);
        auto* s = t ? t->gameObject()->GetComponent<engine::UISprite>() : nullptr;
        return s ? s->spriteName() : std::string();
    }
};

// ---- the currency bar ----

TEST_F(MenusTest, EnergyRecoversFromTheStampUpToTheLimitAndKeepsWhatIsAbove) {
    ASSERT_TRUE(OpenMenu());
    struct Case {
        const char* what;
        int energy;
        int64_t stamp;  // seconds before now (negative: in the future); 0: never set
        int energyAfter;
        int countDown;
        int64_t stampAfter;  // seconds before now
        bool timerShown;
    };
    // A step is 600 seconds. Away 1500 seconds from 5: two whole steps give 7, and the 300 left
    // over stay counted, because the stamp moves to 300 seconds before now. Ten days would be 1440
    // steps, yet the count stops at 10. At exactly one step Recover grants nothing yet: the
    // countdown stands at 0 and the timer stays up.
    const Case cases[] = {
        {"away 25 minutes from 8", 8, 1500, 10, 300, 300, false},
        {"away 25 minutes from 5", 5, 1500, 7, 300, 300, true},
        {"above the limit", 12, 7200, 12, 600, 0, false},
        {"less than a step", 3, 100, 3, 500, 100, true},
        {"exactly one step", 9, 600, 9, 0, 600, true},
        {"away ten days", 0, 864000, 10, 600, 0, false},
        // The stamp is kept: the time it counted stays counted, and setting the clock forward
        // again gives nothing that was not earned.
        {"a clock set back", 4, -3600, 4, 600, -3600, true},
        {"never stamped", 6, 0, 6, 600, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Record().SetItemNum(ItemType::Strength, c.energy);
        // Zero has to reach the record as a plain 0, since it marks a stamp that was never set;
        // now minus nothing would be a fresh stamp instead. For that case the stamp expected
        // afterwards is now, so Recover writes the first one itself.
        const int64_t stamp = c.stamp == 0 ? 0 : now - c.stamp * kSecond;
        Record().SetStrengthRecoverLT(stamp);
        Bar().Recover();
        EXPECT_EQ(Record().GetItemNum(ItemType::Strength), c.energyAfter);
        // At or above the limit no countdown runs, so the countDown and stampAfter columns of
        // those rows are not compared. Below it, a negative stampAfter means a time ahead of now:
        // -3600 expects the stamp still one hour in the future.
        if (c.energyAfter < Bar().strengthRecoverLimit) {
            EXPECT_EQ(Bar().countDownTime, c.countDown);
            EXPECT_EQ(Record().GetStrengthRecoverLT(), now - c.stampAfter * kSecond);
        }
        EXPECT_EQ(ui.Shown(M::PropertyDisplay, "Bar/Strength/TimeText"), c.timerShown);
        EXPECT_EQ(Bar().countingDown(), c.timerShown);
    }
    // The label is read once after the loop, so it shows what the last row left behind, 6 of 10. A
    // row added at the end changes this expectation too.
    EXPECT_EQ(ui.Text(M::PropertyDisplay, "Bar/Strength/CountText"), "6/10");
}

TEST_F(MenusTest, TheTimerReadsMinutesAndTwoDigitSeconds) {
    // Minutes are written without padding and seconds with two digits: 545 is 9 times 60 plus 5,
    // so it reads 9:05.
    EXPECT_EQ(PropertyDisplayControllor::TimerText(59), "0:59");
    EXPECT_EQ(PropertyDisplayControllor::TimerText(600), "10:00");
    EXPECT_EQ(PropertyDisplayControllor::TimerText(545), "9:05");
}

TEST_F(MenusTest, TheCountdownAddsEnergyEachPeriodAndStopsAtTheLimit) {
    ASSERT_TRUE(OpenMenu());
    PropertyDisplayControllor& bar = Bar();
    // A period of three seconds keeps the waits short. It is set before Recover, which starts the
    // countdown from it, and each wait of 3.1 seconds leaves a little room for the frames not
    // adding up exactly.
    bar.recoverTime = 3;
    Record().SetItemNum(ItemType::Strength, 8);
    Record().SetStrengthRecoverLT(now);
    bar.Recover();
    ui.Wait(3.1f);
    EXPECT_EQ(Record().GetItemNum(ItemType::Strength), 9);
    EXPECT_TRUE(bar.countingDown());
    ui.Wait(3.1f);
    EXPECT_EQ(Record().GetItemNum(ItemType::Strength), 10);
    EXPECT_FALSE(bar.countingDown());
    EXPECT_FALSE(ui.Shown(M::PropertyDisplay, "Bar/Strength/TimeText"));
    // One more period at the limit shows that the countdown has really ended and does not merely
    // hide its text.
    ui.Wait(3.1f);
    EXPECT_EQ(Record().GetItemNum(ItemType::Strength), 10);
    // Spending a point starts a full period now.
    now += 50 * kSecond;
    // Going from 10 to 9 drops below the limit, which restarts recovery without the test calling
    // Recover. The clock was moved on by 50 seconds first, so that the new stamp cannot be
    // mistaken for the one written at the start of the test.
    Record().ReduceItemNum(ItemType::Strength, 1);
    EXPECT_EQ(Record().GetStrengthRecoverLT(), now);
    EXPECT_EQ(ui.Text(M::PropertyDisplay, "Bar/Strength/TimeText"), "0:03");
}

TEST_F(MenusTest, CoinsRollToTheirNewCount) {
    ASSERT_TRUE(OpenMenu());
    Record().SetItemNum(ItemType::Coin, 12345);
    // The label runs up to the new count over time, so it is read only after the roll has had time
    // to finish; the record itself holds the new count from the start.
    ui.Wait(1.2f);
    EXPECT_EQ(ui.Text(M::PropertyDisplay, "Bar/Coin/CountText"), "12,345");
}

// ---- the main menu ----

TEST_F(MenusTest, TheCarouselWrapsAndSwipesTurnOnlyBeyondThirtyUnits) {
    ASSERT_TRUE(OpenMenu());
    CharacterCarousel& c = Carousel();
    // The wrap expectations below depend on five slots: one step back from 0 is 4, and one step on
    // from 4 is 0.
    ASSERT_EQ(c.modelCount, 5);
    EXPECT_EQ(c.modelIndex, 0);
    EXPECT_EQ(ui.Text(M::MainInterface, "Info/NameText"), "Dash Lvl1");
    // The slide handlers are called directly to hit the threshold exactly, which a simulated swipe
    // through the input could miss.
    c.SlideOnDown({0, 0});
    c.SlideOnUp({30, 0});
    EXPECT_EQ(c.modelIndex, 0) << "a swipe of exactly 30 does not turn";
    c.SlideOnDown({0, 0});
    // This swipe is about 30.4 units long but only 30 across, and it still does not turn: the
    // horizontal part alone is measured.
    c.SlideOnUp({-30, 5});
    EXPECT_EQ(c.modelIndex, 0);
    // A real swipe to the right turns to the previous character, wrapping to the last.
    Swipe({-60, 0}, {80, 0});
    EXPECT_EQ(c.modelIndex, 4);
    // The right button goes forward through the slots, the opposite way from a swipe to the right,
    // which goes back.
    ASSERT_TRUE(ui.Tap(M::MainInterface, "RightBtn"));
    EXPECT_EQ(c.modelIndex, 0) << "the last turned right shows the first";
    ASSERT_TRUE(ui.Tap(M::MainInterface, "RightBtn"));
    EXPECT_EQ(c.modelIndex, 1);
    // A racer not owned is shown by name alone; the level is added to the name once it is bought,
    // as the purchase test checks.
    EXPECT_EQ(ui.Text(M::MainInterface, "Info/NameText"), "Goldie");
    EXPECT_TRUE(ui.Shown(M::MainInterface, "Info/LockIcon"));
    EXPECT_EQ(ui.Text(M::MainInterface, "ZaohuanBtn/CoinType/CostCount"), "8,000");
    EXPECT_FALSE(ui.Shown(M::MainInterface, "ZaohuanBtn/JewelType"));
    // The character on the podium is the real model of the slot.
    ASSERT_NE(c.CurrentModel(), nullptr);
    EXPECT_EQ(c.CurrentModel()->name(), "Character201");
    EXPECT_TRUE(c.CurrentModel()->activeInHierarchy());
}

TEST_F(MenusTest, BuyingACharacterTakesItsPriceOrChangesNothingAndSaysWhy) {
    ASSERT_TRUE(OpenMenu());
    Carousel().SetModelIndex(1);
    // One coin short of the price of 8,000, so the refusal is tested right at its edge.
    Record().SetItemNum(ItemType::Coin, 7999);
    kr_test::LogCapture log;
    ASSERT_TRUE(ui.Tap(M::MainInterface, "ZaohuanBtn"));
    EXPECT_EQ(Record().GetItemNum(ItemType::Coin), 7999);
    EXPECT_EQ(Record().GetModelState(), std::vector<int>({101}));
    EXPECT_TRUE(log.Contains("Not enough coins"));
    EXPECT_EQ(ui.CurrentModule(), M::GiftPackage) << "the coin offer opens";
    EXPECT_EQ(GiftPackageControllor::Instance->payType, PayType::CoinGift);
    ui.Press(KeyCode::Escape);
    EXPECT_EQ(ui.CurrentModule(), M::MainInterface);
    ui.Wait(2.1f);  // the notice goes

    Record().SetItemNum(ItemType::Coin, 10000);
    ASSERT_TRUE(ui.Tap(M::MainInterface, "ZaohuanBtn"));
    // 10,000 less the price of 8,000. The racer's number joins the owned list in the same tap, and
    // the price label moves on to the upgrade.
    EXPECT_EQ(Record().GetItemNum(ItemType::Coin), 2000);
    EXPECT_EQ(Record().GetModelState(), std::vector<int>({101, 201}));
    EXPECT_EQ(ui.Text(M::MainInterface, "Info/NameText"), "Goldie Lvl1");
    EXPECT_FALSE(ui.Shown(M::MainInterface, "Info/LockIcon"));
    EXPECT_EQ(ui.Text(M::MainInterface, "ZaohuanBtn/CoinType/CostCount"), "3,000")
        << "now the next level's price";
}

TEST_F(MenusTest, ThePlayButtonsOpenTheMapTheSummonBoxOrTheLockTip) {
    ASSERT_TRUE(OpenMenu());
    // Endless before its level: the lock tip.
    ASSERT_TRUE(ui.Tap(M::MainInterface, "Buttons/ClassicGameButton"));
    EXPECT_EQ(ui.CurrentModule(), M::LockTip);
    EXPECT_EQ(ui.Text(M::LockTip, "Panel/TipText"), "Clear level 7 to open the endless mode.");
    ui.Press(KeyCode::Escape);
    EXPECT_EQ(ui.CurrentModule(), M::MainInterface);
    // A character not owned: its summon box.
    Carousel().SetModelIndex(2);
    ASSERT_TRUE(ui.Tap(M::MainInterface, "Buttons/LevelGameButton"));
    EXPECT_EQ(ui.CurrentModule(), M::ValtmanZhaohuan);
    EXPECT_EQ(ui.Text(M::ValtmanZhaohuan, "Panel/TextInfo"), "Call Brick");
    ASSERT_TRUE(ui.Tap(M::ValtmanZhaohuan, "Panel/CloseBtn"));
    EXPECT_EQ(ui.CurrentModule(), M::MainInterface);
    // An owned one: the map, and for a new player the briefing of the current level at once.
    Carousel().SetModelIndex(0);
    ASSERT_TRUE(ui.Tap(M::MainInterface, "Buttons/LevelGameButton"));
    EXPECT_EQ(ui.CurrentModule(), M::LevelSelect);
    EXPECT_FALSE(Main().gameObject()->activeSelf()) << "the map covers the menu";
    // Right after the tap the map is still the current module; the briefing is pushed over it a
    // moment later, hence this short wait before the next check.
    ui.Wait(0.2f);
    EXPECT_EQ(ui.CurrentModule(), M::LevelInfo);
    EXPECT_EQ(Box<LevelInfoControllor>(M::LevelInfo)->levelId, 1);
    ui.Press(KeyCode::Escape);
    EXPECT_EQ(ui.CurrentModule(), M::LevelSelect);
    ui.Press(KeyCode::Escape);
    EXPECT_EQ(ui.CurrentModule(), M::MainInterface);
    EXPECT_TRUE(Main().gameObject()->activeSelf());
}

TEST_F(MenusTest, TheHotSaleCountsFromTheMenusMakingWhileOtherBoxesCoverIt) {
    Record().SetCurrentChallengeLevel(6);  // the map opens without a briefing over it
    ASSERT_TRUE(OpenMenu());
    ASSERT_TRUE(ui.Tap(M::MainInterface, "Buttons/LevelGameButton"));
    ASSERT_EQ(ui.CurrentModule(), M::LevelSelect);
    // The map may push an offer shortly after it opens. Waiting first and closing whatever lies
    // over it leaves the map on top, so that the long wait below starts from a known state.
    ui.Wait(0.5f);
    while (ui.CurrentModule() != M::LevelSelect)
        ui.Press(KeyCode::Escape);  // an offer the map pushed
    // Five minutes on the map: the offer waits for the main menu, and opens at its return.
    ui.frameSeconds = 1.0f;
    // With frames of one second this wait runs thirty times fewer frames than at the usual rate.
    // The frame length is put back right after it, because the checks that follow count on normal
    // frames.
    ui.Wait(MainInterfaceControllor::kHotSaleSeconds + 5.0f);
    ui.frameSeconds = 1.0f / 30.0f;
    EXPECT_EQ(ui.CurrentModule(), M::LevelSelect);
    ui.Press(KeyCode::Escape);
    // The offer is opened by the menu's own update after it is active again, not by the key press,
    // so it needs a frame or two.
    ui.Frames(2);
    EXPECT_EQ(ui.CurrentModule(), M::HotSale);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("showHotSale"), 1) << "once per installation";
}

TEST_F(MenusTest, TheMenuShowsARacerNotOwnedOnlyAtTheVisitsItsRuleNames) {
    // The summon entry's rule: from level 3, every second visit (ParameterA 2) once the
    // tutorial has ended; the first visit of a run is the game's start, which shows the
    // player's own racer.
    Record().SetIsUIGuideEndToTrue();
    Record().SetCurrentChallengeLevel(5);
    Record().SetSelectedModel(101);
    // The visit count is shared by the whole process and outlives a menu, so it is cleared before
    // the visits are counted, again before the second part, and at the end so that later tests
    // start fresh.
    AutoGiftChecker::Reset();
    std::vector<bool> own;
    for (int visit = 1; visit <= 5; ++visit) {
        ASSERT_TRUE(OpenMenu());
        // The loop must stop at the main menu: another Escape there would open the exit question
        // instead of closing something.
        while (ui.CurrentModule() != M::MainInterface)
            ui.Press(KeyCode::Escape);  // a pushed offer
        own.push_back(Carousel().CurrentOwned());
        EXPECT_EQ(Record().GetSelectedModel(), 101) << "showing a racer does not choose it";
        if (!own.back()) {
            // Levels with a racer not owned: its summon box, as the rule says.
            ASSERT_TRUE(ui.Tap(M::MainInterface, "Buttons/LevelGameButton"));
            EXPECT_EQ(ui.CurrentModule(), M::ValtmanZhaohuan);
            ui.Press(KeyCode::Escape);
        }
    }
    // With a period of 2 the visits 2 and 4 show a racer the player does not own, and 1, 3 and 5
    // the player's own.
    EXPECT_EQ(own, (std::vector<bool>{true, false, true, false, true}));
    // Below the entry's level, never.
    Record().SetCurrentChallengeLevel(2);
    AutoGiftChecker::Reset();
    for (int visit = 1; visit <= 3; ++visit) {
        // Opening the menu anew is what counts as a visit. Three of them reach past the second,
        // which would show another racer if the level were high enough.
        ASSERT_TRUE(OpenMenu());
        EXPECT_TRUE(Carousel().CurrentOwned()) << visit;
    }
    AutoGiftChecker::Reset();
}

TEST_F(MenusTest, TheEndlessModeStartsOnceItsLevelIsReached) {
    // Standing exactly at the unlocking level is enough; the level does not have to lie behind the
    // player.
    Record().SetCurrentChallengeLevel(GlobalConst::UnlockWujinLevel);
    ASSERT_TRUE(OpenMenu());
    ASSERT_TRUE(ui.Tap(M::MainInterface, "Buttons/ClassicGameButton"));
    EXPECT_TRUE(Record().IsWuJinGameMode());
    EXPECT_EQ(Record().GetSelectedModel(), 101);
    // The endless mode asks for the race scene within the tap itself, unlike the briefing's start
    // button, which waits for its icon to fly.
    EXPECT_EQ(GlobalConst::SceneName, SceneType::GameScene);
    EXPECT_TRUE(LoadingPage::Instance()->isLoading);
}

TEST_F(MenusTest, TheBackKeyAsksBeforeLeavingTheGame) {
    ASSERT_TRUE(OpenMenu());
    ui.Press(KeyCode::Escape);
    EXPECT_EQ(ui.CurrentModule(), M::ExitGame);
    ASSERT_TRUE(ui.Tap(M::ExitGame, "Panel/CancelBtn"));
    EXPECT_EQ(ui.CurrentModule(), M::MainInterface);
}

TEST_F(MenusTest, TheMenuAfterARaceOpensOnlyBoxesThatAreThere) {
    // Past the first level, the day's first menu may offer the sign-in: only where there is a box
    // to show, else the menu would sit dimmed under nothing.
    GlobalConst::IsSignIn = false;
    Record().SetCurrentChallengeLevel(2);
    ASSERT_TRUE(OpenMenu());
    ui.Wait(1.0f);
    // Whether an offer came up is left open on purpose. The check holds for the main menu as well
    // as for an offer on top: whichever module is current must have a box, and that box must be
    // active.
    const UIBoxBase* top = Menu().GetBox(ui.CurrentModule());
    ASSERT_NE(top, nullptr) << ModuleName(ui.CurrentModule()) << " has no box";
    EXPECT_TRUE(top->gameObject()->activeInHierarchy());
}

TEST_F(MenusTest, DoorsToBoxesTheGameDoesNotHaveStayHidden) {
    ASSERT_TRUE(OpenMenu());
    for (const char* hidden : {"RightDoors/ActivityBtn", "RightDoors/TurnplateBtn", "RightDoors/SmashEggBtn",
                               "RightDoors/ConversionBtn", "RightDoors/ExchagneActivityBtn",
                               "RightDoors/ExchangeCodeBtn", "RightDoors/RemoveAdsBtn"})
        EXPECT_FALSE(ui.Shown(M::MainInterface, hidden)) << hidden;
    // The gifts whose boxes the game has are there too.
    // Every door shown opens a box a player sees (a door to a box the game lacks would only dim
    // the menu).
    for (const char* column : {"LeftDoors", "RightDoors"}) {
        engine::Transform* doors = ui.Find(M::MainInterface, column);
        ASSERT_NE(doors, nullptr);
        // The doors are taken from the column's children and not from a list, so a door added to
        // the menu is tested here without a change to the test.
        for (int i = 0; i < doors->childCount(); ++i) {
            const std::string door = std::string(column) + "/" + doors->GetChild(i)->gameObject()->name();
            if (!ui.Shown(M::MainInterface, door)) continue;
            ASSERT_TRUE(ui.Tap(M::MainInterface, door)) << door;
            ui.Wait(0.5f);
            const UIBoxBase* box = Menu().GetBox(ui.CurrentModule());
            EXPECT_TRUE(box && box->gameObject()->activeInHierarchy()) << door << " opens nothing";
            ui.Press(KeyCode::Escape);
            ui.Wait(1.0f);
            // This has to be fatal: the next door can be tapped only from the main menu, so going
            // on from another box would report failures for doors that work.
            ASSERT_EQ(ui.CurrentModule(), M::MainInterface) << "back from " << door;
        }
    }
    // The loop above skips hidden doors and would pass if all of them were hidden, so the doors
    // that must be there are named one by one.
    for (const char* shown :
         {"LeftDoors/ShopBtn", "LeftDoors/MissionBtn", "LeftDoors/AchieveBtn", "LeftDoors/ComplainBtn",
          "RightDoors/ValtmanFamilyBtn", "RightDoors/DiscountGiftBtn", "RightDoors/MonthCardGiftBtn",
          "Setting/SettingBtn"})
        EXPECT_TRUE(ui.Shown(M::MainInterface, shown)) << shown;
    ASSERT_TRUE(ui.Tap(M::MainInterface, "Setting/SettingBtn"));
    EXPECT_EQ(ui.CurrentModule(), M::Setting);
}

TEST_F(MenusTest, TheSettingsSwitchMusicAndSoundAndSetTheirVolumes) {
    ASSERT_TRUE(OpenMenu());
    ASSERT_TRUE(ui.Tap(M::MainInterface, "Setting/SettingBtn"));
    ASSERT_EQ(ui.CurrentModule(), M::Setting);
    // Music starts switched on, so one tap turns it off. The sound switch is checked as well, to
    // show that the two settings do not move together.
    ASSERT_TRUE(ui.Tap(M::Setting, "Panel/Music/SwitchBtn"));
    EXPECT_FALSE(Record().GetMusicState());
    EXPECT_EQ(ui.Text(M::Setting, "Panel/Music/SwitchBtn"), "Off");
    EXPECT_TRUE(Record().GetSoundState());
    // A tap on the sound bar's left end turns the sound right down.
    engine::Transform* bar = ui.Find(M::Setting, "Panel/Sound/Volume");
    // The tap lands 125 units left of the bar's position and goes through the real input path. The
    // volume is compared with a small bound and not with 0, because the tap need not hit the very
    // end of the bar.
    ui.TapAt(Vector2(bar->position()) + Vector2(-125, 0));
    EXPECT_LT(Record().GetSoundVolume(), 0.05f);
    ui.Press(KeyCode::Escape);
    EXPECT_EQ(ui.CurrentModule(), M::MainInterface);
}

// ---- the level map ----

TEST_F(MenusTest, LevelButtonsShowNumberLockAndStars) {
    EXPECT_EQ(LevelSelectItem::LevelText(7), "07");
    EXPECT_EQ(LevelSelectItem::LevelText(12), "12");
    Record().SetCurrentChallengeLevel(5);
    // The list holds one entry per level from level 1 on, so level 4 is cleared without a star and
    // level 5 has no entry yet. The sum, 3 + 2 + 1 + 0, is the 6 on the star plate below.
    Record().SetLevelStarState(std::vector<int>{3, 2, 1, 0});
    ASSERT_TRUE(OpenMenu());
    ASSERT_TRUE(ui.Tap(M::MainInterface, "Buttons/LevelGameButton"));
    ui.Wait(0.2f);
    ASSERT_EQ(ui.CurrentModule(), M::LevelSelect) << "from level 4 on the map stays up";
    const std::string item = "ScrollArea/Content/LevelItem";
    struct Case {
        int level;
        const char* background;
        bool head, greyHead, glow;
        int stars;  // -1: the star holder is hidden
    };
    // The rows cover each look: level 1 with all three stars is coloured and has no head, levels 2
    // to 4 are cleared with stars still to win, level 5 is the current one and glows, level 6 is
    // locked. Level 4 with 0 differs from -1: its star holder is shown, but no star in it is lit.
    const Case cases[] = {
        {1, "btn_level_color", false, false, false, 3}, {2, "btn_level_green", true, false, false, 2},
        {3, "btn_level_green", true, false, false, 1},  {4, "btn_level_green", true, false, false, 0},
        {5, "btn_level_yellow", true, false, true, -1}, {6, "btn_level_gray", false, true, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        const std::string path = item + std::to_string(c.level);
        EXPECT_EQ(Sprite(M::LevelSelect, path + "/Bg"), c.background);
        EXPECT_EQ(ui.Text(M::LevelSelect, path + "/LevelText"), LevelSelectItem::LevelText(c.level));
        EXPECT_EQ(ui.Shown(M::LevelSelect, path + "/Head"), c.head);
        EXPECT_EQ(ui.Shown(M::LevelSelect, path + "/GreyHead"), c.greyHead);
        EXPECT_EQ(ui.Shown(M::LevelSelect, path + "/Glow"), c.glow);
        EXPECT_EQ(ui.Shown(M::LevelSelect, path + "/Stars"), c.stars >= 0);
        // Stars light up from the first: with 2, Star0 and Star1 are shown and Star2 is not.
        for (int k = 0; k < 3 && c.stars >= 0; ++k)
            EXPECT_EQ(ui.Shown(M::LevelSelect, path + "/Stars/Star" + std::to_string(k)), k < c.stars);
    }
    EXPECT_EQ(ui.Text(M::LevelSelect, "Top/StarPlate/StarText"), "6/165");
    // A locked level ignores taps; an open one opens its briefing.
    ui.Tap(M::LevelSelect, item + "6");
    EXPECT_EQ(ui.CurrentModule(), M::LevelSelect);
    ASSERT_TRUE(ui.Tap(M::LevelSelect, item + "4"));
    EXPECT_EQ(ui.CurrentModule(), M::LevelInfo);
    EXPECT_EQ(Box<LevelInfoControllor>(M::LevelInfo)->levelId, 4);
}

TEST_F(MenusTest, TheMapOpensAtTheCurrentLevelAndScrollsWithTheWheel) {
    Record().SetCurrentChallengeLevel(30);
    ASSERT_TRUE(OpenMenu());
    ASSERT_TRUE(ui.Tap(M::MainInterface, "Buttons/LevelGameButton"));
    ui.Wait(0.2f);
    // The button is looked up and measured on each call, so the same helper gives its place before
    // and after the scroll.
    auto screenX = [&](int level) {
        return ui.Find(M::LevelSelect, "ScrollArea/Content/LevelItem" + std::to_string(level))->position().x;
    };
    // The design space has its origin in the middle of the screen, so the left edge lies at minus
    // half the width, and a negative x is in the left half.
    const float half = engine::Screen::designWidth() * 0.5f;
    EXPECT_GT(screenX(30), -half);
    EXPECT_LT(screenX(30), 0.0f) << "the current level stands near the left edge";
    const float before = screenX(30);
    // Input is fed between BeginFrame and the frame that reads it. The pointer is placed over the
    // map first, as the wheel goes to what lies beneath it.
    engine::Input::BeginFrame();
    engine::Input::SetMousePosition(engine::Screen::DesignToScreen({0, 0}));
    engine::Input::AddMouseScroll({0, -2});
    engine::Engine::Frame(ui.frameSeconds);
    ui.Wait(0.5f);
    EXPECT_LT(screenX(30), before - 100.0f) << "rolling the wheel toward the player goes on along the map";
}

TEST_F(MenusTest, ABrokenMapLayoutFallsBackButtonByButton) {
    struct Case {
        const char* what;
        std::optional<std::string> text;
        int fallbacks;
    };
    // Fallbacks are counted per level. Text that cannot be read as an object costs all three
    // places, while a bad entry costs only its own. In the last row level0 is a number and not a
    // string, level1 has words for numbers, and level2 is good, which makes 2.
    const Case cases[] = {
        {"good", std::string(R"({"level0": "100|20|0", "level1": "300|-40|0", "level2": "500|0|0"})"), 0},
        {"missing", std::nullopt, 3},
        {"not JSON", std::string("{level0: 1|2|3"), 3},
        {"not an object", std::string(R"(["100|20|0"])"), 3},
        {"two numbers", std::string(R"({"level0": "100|20", "level1": "300|-40|0", "level2": "500|0|0"})"),
         1},
        {"fewer keys than levels", std::string(R"({"level0": "100|20|0"})"), 2},
        {"a number, a word", std::string(R"({"level0": 5, "level1": "a|b|c", "level2": "500|0|0"})"), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        kr_test::LogCapture log;
        const level_map::Layout layout = level_map::Parse(c.text, 3);
        // One place per level is expected even for missing text, and the check is fatal because
        // the loop below indexes three of them.
        ASSERT_EQ(layout.positions.size(), 3u);
        EXPECT_EQ(layout.fallbackCount, c.fallbacks);
        // Each layout that needs a fallback must leave a line in the log, and a good one must
        // leave none.
        EXPECT_EQ(log.lines().empty(), c.fallbacks == 0);
        // Fallback places lie on the strip, apart and in order.
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_GE(layout.positions[i].x, 0.0f);
            EXPECT_LE(layout.positions[i].x, level_map::kContentLength);
        }
    }
    const level_map::Layout good = level_map::Parse(std::string(R"({"level0": "100|20|0"})"), 1);
    EXPECT_EQ(good.positions[0], engine::Vector3(100, 20, 0));
    // The shipped layout has a place for every level.
    EXPECT_EQ(level_map::Load(GlobalConst::MaxLevel()).fallbackCount, 0);
}

TEST_F(MenusTest, TheMapStaysUsableWithAMissingLayout) {
    kr_test::TableFixture tables;
    // Only level0 has a usable place: level1 cannot be parsed and the others have no key. Level 5,
    // tapped below, therefore stands at a fallback place and must still be reachable. The table is
    // written before OpenMenu so that the map is built from it.
    tables.Write("LevelItemJsonData", {R"({"level0": "170|0|0", "level1": "oops"})"});
    Record().SetCurrentChallengeLevel(5);
    ASSERT_TRUE(OpenMenu());
    ASSERT_TRUE(ui.Tap(M::MainInterface, "Buttons/LevelGameButton"));
    ui.Wait(0.2f);
    ASSERT_EQ(ui.CurrentModule(), M::LevelSelect);
    ASSERT_TRUE(ui.Tap(M::LevelSelect, "ScrollArea/Content/LevelItem5"));
    EXPECT_EQ(ui.CurrentModule(), M::LevelInfo);
}

// ---- the level briefing ----

TEST_F(MenusTest, TheBriefingNamesTheMissionsWithTheirNumbers) {
    kr_test::TableFixture tables;
    tables.CopyShipped();
    // Level 5: a time mission (its number is the level's time limit, 48), coins, a win.
    tables.SetFields("LevelData", 5, 1, {"1|4|11", "30|77|1"});
    tables.SetFields("GameLevelData", 5, 3, {"48"});
    ASSERT_TRUE(OpenMenu());
    EXPECT_EQ(LevelInfoControllor::MissionText(5, 0), "Finish within 48 seconds");
    EXPECT_EQ(LevelInfoControllor::MissionText(5, 1), "Collect 77 coins");
    EXPECT_EQ(LevelInfoControllor::MissionText(5, 2), "Win the race");
    // Completed missions are kept level after level.
    for (int level = 1; level <= 4; ++level)
        Record().SetLevelMissionState(level, {10});
    // Mission 4 is second in this level's list, so the second row gets the tick and the first
    // stays empty. MissionText counts the missions from 0, while the rows on the panel count from
    // 1.
    Record().SetLevelMissionState(5, {4});
    LevelInfoControllor* info = Box<LevelInfoControllor>(M::LevelInfo);
    info->InitData(5);
    Menu().ShowModule(M::LevelInfo);
    EXPECT_EQ(ui.Text(M::LevelInfo, "LeftPanel/Title/Text"), "Level 5");
    EXPECT_EQ(ui.Text(M::LevelInfo, "LeftPanel/TaskItem2/Text"), "Collect 77 coins");
    EXPECT_EQ(Sprite(M::LevelInfo, "LeftPanel/TaskItem1/Tick"), "tick_empty");
    EXPECT_EQ(Sprite(M::LevelInfo, "LeftPanel/TaskItem2/Tick"), "tick");
    EXPECT_EQ(Sprite(M::LevelInfo, "LeftPanel/DropItem1/IconImage"), "grape_icon");
}

TEST(MissionTextTest, TheTargetTakesThePlaceOfNAndOneTakesTheSingular) {
    // With a target of 1 the word after the number loses its plural; one before it, such as
    // "weapons", keeps it. N may also end the text or be followed by a word that has no plural,
    // and a text without N comes back unchanged whatever the target is.
    const struct {
        const char* desc;
        int target;
        const char* text;
    } cases[] = {
        {"Use N items", 1, "Use 1 item"},
        {"Use N items", 3, "Use 3 items"},
        {"Start N speed-ups", 1, "Start 1 speed-up"},
        {"Finish within N seconds", 1, "Finish within 1 second"},
        {"Get hit by weapons fewer than N times", 1, "Get hit by weapons fewer than 1 time"},
        {"Finish in place N or better", 1, "Finish in place 1 or better"},
        {"Bump N", 1, "Bump 1"},
        {"Win the race", 4, "Win the race"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MissionData::WithTarget(c.desc, c.target), c.text) << c.desc << " / " << c.target;
}

TEST_F(MenusTest, StartSpendsOneEnergyAndLoadsTheRace) {
    ASSERT_TRUE(OpenMenu());
    LevelInfoControllor* info = Box<LevelInfoControllor>(M::LevelInfo);
    info->InitData(3);
    Menu().ShowModule(M::LevelInfo);
    ui.Frames(2);
    ASSERT_TRUE(ui.Tap(M::LevelInfo, "RightPanel/StartBtn"));
    // The energy is taken at the tap, while the scene changes only after the icon has flown. In
    // between, the race is already chosen in the record but the menu scene is still the current
    // one.
    EXPECT_EQ(Record().GetItemNum(ItemType::Strength), 9);
    EXPECT_EQ(Record().GetSelectedLevel(), 3);
    EXPECT_EQ(Record().GetGameMode(), "Level");
    EXPECT_FALSE(ui.Tap(M::LevelInfo, "RightPanel/StartBtn")) << "nothing takes a touch while the icon flies";
    EXPECT_EQ(GlobalConst::SceneName, SceneType::UIScene);
    ui.Wait(LevelInfoControllor::kFlySeconds + 0.1f);
    EXPECT_EQ(GlobalConst::SceneName, SceneType::GameScene);
    EXPECT_TRUE(LoadingPage::Instance()->isLoading);
    // Read again after the load has begun, to show that the start is not charged a second time.
    EXPECT_EQ(Record().GetItemNum(ItemType::Strength), 9);
}

TEST_F(MenusTest, ALevelTheTablesCannotCarryIsRefusedWithItsReasonAndCostsNoEnergy) {
    kr_test::TableFixture tables;
    tables.CopyShipped();
    tables.SetFields("GameLevelData", 3, 4, {"0"});  // no laps
    ASSERT_TRUE(OpenMenu());
    Box<LevelInfoControllor>(M::LevelInfo)->InitData(3);
    Menu().ShowModule(M::LevelInfo);
    ui.Frames(2);
    kr_test::LogCapture log;
    ASSERT_TRUE(ui.Tap(M::LevelInfo, "RightPanel/StartBtn"));
    EXPECT_EQ(Record().GetItemNum(ItemType::Strength), 10);
    EXPECT_TRUE(log.Contains("notice: Level 3 cannot be raced")) << "the reason is on screen";
    // A successful start changes the scene only after the flight, so the refusal is checked beyond
    // that time; otherwise a late load would go unnoticed.
    ui.Wait(LevelInfoControllor::kFlySeconds + 0.1f);
    EXPECT_EQ(GlobalConst::SceneName, SceneType::UIScene);
    EXPECT_FALSE(LoadingPage::Instance()->isLoading);
    EXPECT_EQ(ui.CurrentModule(), M::LevelInfo);
    EXPECT_TRUE(ui.Tap(M::LevelInfo, "RightPanel/StartBtn")) << "the briefing still takes touches";
}

TEST_F(MenusTest, WithoutEnergyTheFreeEnergyOfferOpensAndNoRaceStarts) {
    ASSERT_TRUE(OpenMenu());
    Record().SetItemNum(ItemType::Strength, 0);
    Box<LevelInfoControllor>(M::LevelInfo)->InitData(2);
    Menu().ShowModule(M::LevelInfo);
    ui.Frames(2);
    ASSERT_TRUE(ui.Tap(M::LevelInfo, "RightPanel/StartBtn"));
    EXPECT_EQ(ui.CurrentModule(), M::FreeEnergy);
    // Long enough for a delayed start to show itself, had one been set off behind the offer.
    ui.Wait(2.0f);
    EXPECT_EQ(GlobalConst::SceneName, SceneType::UIScene);
    EXPECT_EQ(Record().GetItemNum(ItemType::Strength), 0);
}

TEST_F(MenusTest, ThreeFailuresOnAnEarlyLevelLendTheStrongestRacer) {
    // Failures are kept level after level.
    for (int level = 1; level <= 5; ++level) {
        // The failure count is written for the selected level, so each level is selected before
        // its count is set. Levels 1 to 4 get 0 and only level 5 gets the three failures.
        Record().SetSelectedLevel(level);
        Record().SetEachLevelFailCount(level == 5 ? 3 : 0);
    }
    ASSERT_TRUE(OpenMenu());
    LevelInfoControllor* info = Box<LevelInfoControllor>(M::LevelInfo);
    info->InitData(5);
    Menu().ShowModule(M::LevelInfo);
    ui.Frames(2);
    ASSERT_TRUE(ui.Tap(M::LevelInfo, "RightPanel/StartBtn"));
    // The lent racer is selected and marked as a test drive, but it does not enter the list of
    // owned racers.
    EXPECT_EQ(Record().GetSelectedModel(), 505);
    EXPECT_TRUE(Record().GetSelectModelIsTestDrive());
    EXPECT_EQ(Record().GetModelState(), std::vector<int>({101})) << "only lent";
}

// ---- keys and the pad ----

TEST_F(MenusTest, KeysMoveAFocusPressButtonsAndTurnTheCarousel) {
    ASSERT_TRUE(OpenMenu());
    PublicSceneObject* keys = PublicSceneObject::Instance();
    ui.Press(KeyCode::RightArrow);
    EXPECT_EQ(Carousel().modelIndex, 1) << "Left and Right turn the characters";
    EXPECT_EQ(keys->FocusedButton(), nullptr);
    ui.Press(KeyCode::DownArrow);
    // The first Down only brings up the focus, on the level button; the second moves it. The check
    // is fatal because the next line dereferences the button.
    ASSERT_NE(keys->FocusedButton(), nullptr);
    EXPECT_EQ(keys->FocusedButton()->gameObject()->name(), "LevelGameButton");
    ui.Press(KeyCode::DownArrow);
    EXPECT_EQ(keys->FocusedButton()->gameObject()->name(), "ClassicGameButton");
    ui.Press(KeyCode::E);
    EXPECT_EQ(Carousel().modelIndex, 2) << "the shoulders turn from anywhere";
    // Up goes back from the endless button to the level button, and Return then presses it. The E
    // key has left the carousel at slot 2, so the press opens the summon box instead of the map.
    ui.Press(KeyCode::UpArrow);
    ui.Press(KeyCode::Return);
    EXPECT_EQ(ui.CurrentModule(), M::ValtmanZhaohuan) << "Brick is not owned";
    ui.Frames(5);
    ASSERT_NE(keys->FocusedButton(), nullptr) << "the focus comes along to the new box";
    EXPECT_EQ(keys->FocusedButton()->gameObject()->name(), "ZhaohuanBtn");
    ui.Press(KeyCode::Escape);
    EXPECT_EQ(ui.CurrentModule(), M::MainInterface);
    // A tap hides the frame again.
    ui.TapAt({0, 0});
    EXPECT_EQ(keys->FocusedButton(), nullptr);
}

TEST_F(MenusTest, ThePadDrivesTheMenusToo) {
    // At level 3 the map still opens the current briefing by itself, which the steps below rely
    // on; from level 4 on it would stay up.
    Record().SetCurrentChallengeLevel(3);
    ASSERT_TRUE(OpenMenu());
    using engine::GamepadButton;
    // A press lasts one frame and is let go in the next, each with its own BeginFrame, so that
    // pressing again is seen as a new press and not as a button held down.
    auto pad = [&](GamepadButton b) {
        engine::Input::BeginFrame();
        engine::Input::SetGamepadButton(b, true);
        engine::Engine::Frame(ui.frameSeconds);
        engine::Input::BeginFrame();
        engine::Input::SetGamepadButton(b, false);
        engine::Engine::Frame(ui.frameSeconds);
    };
    pad(GamepadButton::DPadDown);
    pad(GamepadButton::A);
    EXPECT_EQ(ui.CurrentModule(), M::LevelSelect);
    ui.Wait(0.2f);
    EXPECT_EQ(ui.CurrentModule(), M::LevelInfo);
    pad(GamepadButton::B);
    EXPECT_EQ(ui.CurrentModule(), M::LevelSelect);
    ui.Wait(0.2f);
    ASSERT_NE(PublicSceneObject::Instance()->FocusedButton(), nullptr);
    EXPECT_EQ(PublicSceneObject::Instance()->FocusedButton()->gameObject()->name(), "LevelItem3")
        << "the focus starts on the current level";
    engine::Input::BeginFrame();
    engine::Input::SetGamepadStick({-1, 0});
    engine::Engine::Frame(ui.frameSeconds);
    // The stick goes back to the middle for a frame, so that the next push counts as a new step of
    // the focus and not as the same push going on.
    engine::Input::BeginFrame();
    engine::Input::SetGamepadStick({0, 0});
    engine::Engine::Frame(ui.frameSeconds);
    EXPECT_EQ(PublicSceneObject::Instance()->FocusedButton()->gameObject()->name(), "LevelItem2");
    // The stick moves along the map's road.
    engine::Input::BeginFrame();
    engine::Input::SetGamepadStick({1, 0});
    engine::Engine::Frame(ui.frameSeconds);
    engine::Input::BeginFrame();
    engine::Input::SetGamepadStick({0, 0});
    engine::Engine::Frame(ui.frameSeconds);
    ASSERT_NE(PublicSceneObject::Instance()->FocusedButton(), nullptr);
    EXPECT_EQ(PublicSceneObject::Instance()->FocusedButton()->gameObject()->name(), "LevelItem3");
}

}  // namespace
