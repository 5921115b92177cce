// The daily sign-in: the day rules against the local clock (the streak, its reset after a gap or a
// full cycle, a clock moved back or forward, an unreadable date), and the boxes in the menu scene
// tapped like a finger: seven days in a row, a gap, a claim twice in a day, and the claim doubled
// by a video with and without a video ready.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/GlobalConst.h"
#include "engine/Transform.h"
#include "platform/AdService.h"
#include "platform/LocalClock.h"
#include "progress/PlayerData.h"
#include "rewards/SignInControllor.h"
#include "rewards/SignInDay.h"
#include "rewards/SignInRewardControllor.h"
#include "scenes/Scenes.h"
#include "services/AdManager.h"
#include "support/ProgressFixture.h"
#include "support/ScriptedAds.h"
#include "support/UIDriver.h"
#include "ui/LoadingPage.h"
#include "ui/QualitySetting.h"
#include "ui/UIManager.h"

using M = UISceneModuleType;
using platform::LocalDateTime;

namespace {

LocalDateTime At(int day, int hour, int minute = 0) {
    // Days of March 2026 run on into April.
    return day <= 31 ? LocalDateTime{2026, 3, day, hour, minute, 0}
                     : LocalDateTime{2026, 4, day - 31, hour, minute, 0};
}

TEST(SignInDayTest, TheStreakFollowsTheHoursSinceTheLastClaim) {
    const std::string claim = At(10, 20).ToText();  // day 3 or 7 claimed at 20:00
    struct Case {
        const char* what;
        std::string last;
        int times;
        LocalDateTime now;
        bool claimed;
        int dayToClaim;  // when not claimed
        int todayTile;
        bool broken;
    } cases[] = {
        {"a new player", "", 0, At(10, 9), false, 1, 1, false},
        {"20 hours after day 3", claim, 3, At(11, 16), true, 0, 3, false},
        {"exactly a day after day 3", claim, 3, At(11, 20), false, 4, 4, false},
        {"30 hours after day 3", claim, 3, At(12, 2), false, 4, 4, false},
        {"49 hours after day 3", claim, 3, At(12, 21), false, 1, 1, true},
        {"exactly two days after day 3", claim, 3, At(12, 20), false, 1, 1, true},
        {"30 hours after day 7", claim, 7, At(12, 2), false, 1, 1, false},
        {"a week after day 7", claim, 7, At(17, 20), false, 1, 1, false},
        {"the clock 5 hours behind the claim", claim, 3, At(10, 15), true, 0, 3, false},
        {"the clock 2 days behind the claim", claim, 3, At(8, 20), true, 0, 3, false},
        {"a count beyond the cycle", claim, 12, At(11, 22), false, 1, 1, false},
        {"a date but no day claimed", claim, 0, At(11, 22), false, 1, 1, false},
    };
    for (const Case& c : cases) {
        const SignInDay d = SignInDay::Read(c.last, c.times, c.now);
        EXPECT_EQ(d.isSignIn, c.claimed) << c.what;
        if (!c.claimed) {
            EXPECT_EQ(d.DayToClaim(), c.dayToClaim) << c.what;
        }
        EXPECT_EQ(d.TodayTile(), c.todayTile) << c.what;
        EXPECT_EQ(d.NextTile(), c.todayTile % 7 + 1) << c.what;
        EXPECT_EQ(d.streakBroken, c.broken) << c.what;
        EXPECT_FALSE(d.restamp) << c.what;
    }
    // A date that cannot be read keeps the streak and counts as a claim made now.
    const SignInDay lost = SignInDay::Read("yesterday", 4, At(10, 9));
    EXPECT_TRUE(lost.restamp);
    EXPECT_TRUE(lost.isSignIn);
    EXPECT_EQ(lost.signInCount, 4);
    // A claim more than two days ahead of the clock was made while the clock was wrong: it counts
    // as a claim made now, so the box opens again a day from now rather than days later.
    const SignInDay ahead = SignInDay::Read(claim, 3, At(7, 20));
    EXPECT_TRUE(ahead.restamp);
    EXPECT_TRUE(ahead.isSignIn);
    EXPECT_EQ(ahead.signInCount, 3);
}

/// A video service whose video the test makes ready or not.
class Videos : public kr_test::ScriptedAds {
public:
    bool ready = false;
    bool IsRewardedReady(const std::string&) const override { return ready; }
};

class SignInTest : public kr_test::ProgressTest {
protected:
    void SetUp() override {
        ProgressTest::SetUp();
        RegisterScenes();
        QualitySetting::deviceQualityLevel = DeviceQualityLevel::Low;
        // Past the first level, where the sign-in opens by itself.
        Record().SetCurrentChallengeLevel(2);
    }
    /// The menu scene through the loading page, as after a race, until every box is made.
    void EnterMenu() {
        ASSERT_TRUE(ui.LoadMenuScene());
        ui.Frames(2);
    }
    std::string Text(M box, const std::string& path) { return ui.Text(box, path); }
    /// Claims from the open box and collects; returns the day the reward box showed.
    int ClaimAndCollect(const char* button = "Panel/ClaimBtn") {
        EXPECT_TRUE(ui.Tap(M::SignIn, button));
        ui.Frames(2);
        EXPECT_EQ(ui.CurrentModule(), M::SignInReward);
        const int day = SignInRewardControllor::Instance ? SignInRewardControllor::Instance->index : 0;
        EXPECT_TRUE(ui.Tap(M::SignInReward, "Panel/GetBtn"));
        ui.Frames(2);
        EXPECT_NE(ui.CurrentModule(), M::SignIn) << "collecting closes both boxes";
        return day;
    }
    kr_test::UIDriver ui;
};

TEST_F(SignInTest, SevenDaysInARowThenTheCycleAndAGapStartAgainAtDayOne) {
    const int coins = Record().GetItemNum(ItemType::Coin);
    const int jewels = Record().GetItemNum(ItemType::Jewel);
    // Each day at another hour, one to two days after the last claim.
    const int hours[] = {8, 9, 9, 13, 17, 18, 22, 23};
    for (int day = 1; day <= 8; ++day) {
        SetClock(At(day, hours[day - 1]));
        EnterMenu();
        ASSERT_EQ(ui.CurrentModule(), M::SignIn) << "day " << day << ": the box opens by itself";
        const int expected = (day - 1) % 7 + 1;
        EXPECT_FALSE(ui.Shown(M::SignIn, "Panel/CloseBtn")) << "unclaimed, it is left by claiming";
        EXPECT_TRUE(ui.Shown(M::SignIn, "Panel/Days/Day" + std::to_string(expected) + "/Glow")) << day;
        EXPECT_EQ(Text(M::SignIn, "Panel/Days/Day" + std::to_string(expected) + "/Tag/Text"), "Today");
        EXPECT_EQ(ClaimAndCollect(), expected) << "day " << day;
        EXPECT_EQ(Record().GetSignInTimes(), expected);
        EXPECT_EQ(Record().GetLastSignInDate(), At(day, hours[day - 1]).ToText() + "Z");
        if (expected == 7) {
            EXPECT_EQ(Record().GetModelState(), (std::vector<int>{101, 201})) << "day 7 brings Goldie";
        }
    }
    // Days 1 to 7 and day 1 again: 500 + 800 + 2000 + 3000 + 500 coins, 10 + 20 jewels.
    EXPECT_EQ(Record().GetItemNum(ItemType::Coin), coins + 6800);
    EXPECT_EQ(Record().GetItemNum(ItemType::Jewel), jewels + 30);
    EXPECT_EQ(Reload().GetSignInTimes(), 1) << "every claim is saved at once";

    // Day 2 of the new cycle, then two days away: the streak starts again, and the box says so.
    SetClock(At(10, 1));
    EnterMenu();
    EXPECT_EQ(ClaimAndCollect(), 2);
    SetClock(At(12, 12));
    EnterMenu();
    ASSERT_EQ(ui.CurrentModule(), M::SignIn);
    EXPECT_EQ(Text(M::SignIn, "Panel/StreakText"), "A day was missed, so the streak starts again at day 1.");
    EXPECT_TRUE(ui.Shown(M::SignIn, "Panel/Days/Day1/Glow"));
    EXPECT_FALSE(ui.Shown(M::SignIn, "Panel/Days/Day1/Tick"));
    EXPECT_EQ(ClaimAndCollect(), 1);
}

TEST_F(SignInTest, ASecondClaimOnTheSameDayOrWithTheClockSetBackGrantsNothing) {
    SetClock(At(3, 10));
    EnterMenu();
    EXPECT_EQ(ClaimAndCollect(), 1);
    const int coins = Record().GetItemNum(ItemType::Coin);

    // The menu again the same day: no box by itself; opened by hand, it is claimed.
    EnterMenu();
    EXPECT_EQ(ui.CurrentModule(), M::MainInterface);
    UIManager::Instance->ShowModule(M::SignIn);
    ui.Frames(2);
    EXPECT_EQ(Text(M::SignIn, "Panel/ClaimBtn"), "Claimed");
    EXPECT_TRUE(ui.Shown(M::SignIn, "Panel/CloseBtn"));
    EXPECT_FALSE(ui.Shown(M::SignIn, "Panel/VideoBtn"));
    EXPECT_TRUE(ui.Shown(M::SignIn, "Panel/Days/Day1/Tick"));
    EXPECT_TRUE(ui.Tap(M::SignIn, "Panel/ClaimBtn"));
    ui.Frames(2);
    EXPECT_EQ(ui.CurrentModule(), M::MainInterface) << "the claimed box only closes";
    EXPECT_EQ(Record().GetItemNum(ItemType::Coin), coins);

    // 20 hours later, and with the clock put back two days: still claimed, and the stored claim
    // stays as it was.
    for (LocalDateTime t : {At(4, 6), At(1, 10)}) {
        SetClock(t);
        EnterMenu();
        EXPECT_EQ(ui.CurrentModule(), M::MainInterface);
        UIManager::Instance->ShowModule(M::SignIn);
        ui.Frames(2);
        EXPECT_EQ(Text(M::SignIn, "Panel/ClaimBtn"), "Claimed");
        EXPECT_TRUE(ui.Tap(M::SignIn, "Panel/CloseBtn"));
        ui.Frames(2);
        EXPECT_EQ(Record().GetItemNum(ItemType::Coin), coins);
        EXPECT_EQ(Record().GetLastSignInDate(), At(3, 10).ToText() + "Z");
    }
    // The clock right again, a day after the claim: day 2.
    SetClock(At(4, 11));
    EnterMenu();
    ASSERT_EQ(ui.CurrentModule(), M::SignIn);
    EXPECT_EQ(ClaimAndCollect(), 2);
}

TEST_F(SignInTest, TheVideoDoublesEveryGiftButARacerComesOnceAndNoVideoGrantsNothing) {
    // Day 7 is next: Goldie and 3000 coins.
    Record().SetSignInTimes(6);
    Record().SetLastSignInDate(At(5, 9).ToText());
    SetClock(At(6, 10));
    auto service = std::make_unique<Videos>();
    Videos* ads = service.get();
    platform::AdService::Set(std::move(service));
    EnterMenu();
    ASSERT_EQ(ui.CurrentModule(), M::SignIn);
    const int coins = Record().GetItemNum(ItemType::Coin);
    EXPECT_TRUE(ui.Tap(M::SignIn, "Panel/VideoBtn"));
    ui.Frames(2);
    EXPECT_EQ(ui.CurrentModule(), M::SignIn) << "no video: the box stays, unclaimed";
    EXPECT_EQ(Record().GetItemNum(ItemType::Coin), coins);
    EXPECT_EQ(Record().GetSignInTimes(), 6);
    EXPECT_FALSE(GlobalConst::IsSignIn);

    EXPECT_EQ(ads->shows, 0);
    ads->ready = true;
    EXPECT_TRUE(ui.Tap(M::SignIn, "Panel/VideoBtn"));
    EXPECT_EQ(ads->shows, 1);
    EXPECT_EQ(Record().GetSignInTimes(), 6) << "nothing before the video pays";
    ads->events.rewardReceived(AdManager::RewardedADUnitID, {});
    ui.Frames(2);
    ASSERT_EQ(ui.CurrentModule(), M::SignInReward);
    EXPECT_EQ(Record().GetItemNum(ItemType::Coin), coins + 6000);
    EXPECT_EQ(Record().GetModelState(), (std::vector<int>{101, 201}));
    EXPECT_EQ(Text(M::SignInReward, "Panel/Slots/Slot0/Count"), "+1");
    EXPECT_EQ(Text(M::SignInReward, "Panel/Slots/Slot1/Count"), "+6,000");
    EXPECT_EQ(Text(M::SignInReward, "Panel/Summary"), "Congratulations: Goldie x1, Coins x6,000");
    EXPECT_EQ(Record().GetSignInTimes(), 7);

    // Goldie owned: a later day 7 gives the fallback jewels instead, doubled too.
    const std::vector<SignInGift> again = SignInGifts(7, 2, Record());
    ASSERT_EQ(again.size(), 2u);
    EXPECT_EQ(again[0].modelId, 0);
    EXPECT_EQ(again[0].kind, ItemType::Jewel);
    EXPECT_EQ(again[0].count, 100);
}

}  // namespace
