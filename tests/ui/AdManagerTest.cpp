// Rewarded videos through the desktop's house service: one video kept loaded, the reward only on
// the reward event, the retry delays, and the notice when none is ready.
#include <gtest/gtest.h>

#include "platform/HouseAds.h"
#include "services/AdManager.h"
#include "support/RecordFixture.h"
#include "support/ScriptedAds.h"
#include "support/UIDriver.h"
#include "ui/HouseAdView.h"
#include "ui/ServiceScreens.h"

namespace {

class AdManagerTest : public kr_test::RecordTest {
protected:
    void SetUp() override {
        RecordTest::SetUp();
        platform::AdService::Set(std::make_unique<platform::HouseAds>());
        ads()->loadLatency = 0.5f;
        ads()->promoSeconds = 3.0f;
        InstallServiceScreens();  // as the scenes do
    }
    platform::HouseAds* ads() { return platform::HouseAds::Current(); }
    AdManager& manager() { return *AdManager::Ins(); }
    kr_test::UIDriver ui;
};

TEST_F(AdManagerTest, AVideoWatchedToTheEndPaysTheBoxThatAsked) {
    AdManager& m = manager();
    ASSERT_TRUE(m.isInit);
    // No wait has run since SetUp, so the 0.5-second load cannot have finished.
    EXPECT_FALSE(m.RewardedADIsReady());
    int early = 0;
    m.ShowRewardedAd([&] { ++early; });
    EXPECT_TRUE(m.CoinLessHint->activeSelf()) << "nothing ready yet: the player is told";
    ui.Wait(0.6f);
    ASSERT_TRUE(m.RewardedADIsReady());
    int rewards = 0;
    m.ShowRewardedAd([&] { ++rewards; });
    ASSERT_TRUE(HouseAdView::Instance->playing());
    ui.Wait(3.8f);
    EXPECT_FALSE(HouseAdView::Instance->playing());
    EXPECT_EQ(rewards, 1);
    // A request made while nothing was ready is dropped, not queued: the later reward goes to the
    // second callback alone.
    EXPECT_EQ(early, 0);
    // The next video is fetched at once.
    ui.Wait(0.6f);
    EXPECT_TRUE(m.RewardedADIsReady());
}

using kr_test::ScriptedAds;

TEST_F(AdManagerTest, OnlyTheLastRequestIsPaidAndOnlyOnTheRewardEvent) {
    auto scripted = std::make_unique<ScriptedAds>();
    // The raw pointer is taken before the move, because ownership then passes to AdService.
    ScriptedAds* service = scripted.get();
    platform::AdService::Set(std::move(scripted));
    AdManager& m = manager();
    int first = 0, second = 0;
    m.ShowRewardedAd([&] { ++first; });
    m.ShowRewardedAd([&] { ++second; });
    EXPECT_EQ(service->shows, 2);
    // Dismissal must not clear the waiting callback: the reward event may still follow, and it
    // then pays the second request.
    service->events.dismissed(AdManager::RewardedADUnitID);  // closed before the reward point
    EXPECT_EQ(first + second, 0);
    service->events.rewardReceived(AdManager::RewardedADUnitID, {});
    service->events.rewardReceived(AdManager::RewardedADUnitID, {});
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1) << "paid once";
}

TEST_F(AdManagerTest, AVideoClosedEarlyPaysNothingAndTheNextOneWorks) {
    AdManager& m = manager();
    ui.Wait(0.6f);
    int rewards = 0;
    m.ShowRewardedAd([&] { ++rewards; });
    ui.Wait(1.0f);
    HouseAdView::Instance->CloseEarly();
    EXPECT_EQ(rewards, 0);
    ui.Wait(0.6f);
    m.ShowRewardedAd([&] { ++rewards; });
    ads()->FinishShowing(true);
    EXPECT_EQ(rewards, 1);
}

TEST_F(AdManagerTest, FailedLoadsWaitLongerUpToAMinuteAndASuccessResetsTheCount) {
    // The delay doubles from 2 to 64 seconds at the sixth attempt and stays there.
    const float delays[] = {2, 4, 8, 16, 32, 64, 64, 64};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(AdManager::RetryDelay(i + 1), delays[i]);
    ads()->noFillCode = 204;
    AdManager& m = manager();
    // The retry delays alone would give failures near 0, 2, 6, 14 and 30 seconds, five in all, so
    // a sixth within this wait has to come from the regular check.
    ui.Wait(40.0f);
    EXPECT_GE(m.rewardedRetryAttempt, 6) << "the 2-second check keeps asking too";
    EXPECT_TRUE(m.retryPending());
    EXPECT_FALSE(m.RewardedADIsReady());
    ads()->noFillCode = 0;
    // Long enough for one 2-second check plus the 0.5-second load, far short of a 64-second retry.
    ui.Wait(2.6f);
    EXPECT_TRUE(m.RewardedADIsReady());
    EXPECT_EQ(m.rewardedRetryAttempt, 0);
}

TEST_F(AdManagerTest, ADisplayFailureGrantsNothingAndLoadsAgain) {
    AdManager& m = manager();
    ui.Wait(0.6f);
    ads()->displayFailCode = 7;
    int rewards = 0;
    m.ShowRewardedAd([&] { ++rewards; });
    // Checked without a wait: the failure is reported within the show call.
    EXPECT_EQ(rewards, 0);
    EXPECT_FALSE(HouseAdView::Instance->playing());
    ads()->displayFailCode = 0;
    ui.Wait(0.6f);
    EXPECT_TRUE(m.RewardedADIsReady());
}

}  // namespace
