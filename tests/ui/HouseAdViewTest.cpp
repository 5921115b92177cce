// The desktop's house video, drawn: a real full-screen picture with its title and countdown.
#include <gtest/gtest.h>

#include "content/ContentTemplates.h"
#include "engine/ui/Font.h"
#include "platform/HouseAds.h"
#include "services/AdManager.h"
#include "support/OffscreenWindow.h"
#include "ui/HouseAdView.h"
#include "ui/ServiceScreens.h"
#include "ui/UIKit.h"

namespace {

class HouseAdViewDrawing : public kr_test::RenderTest {};

TEST_F(HouseAdViewDrawing, ThePromoCoversTheScreenWithItsTitleAndCountdown) {
    ASSERT_TRUE(engine::Fonts::Init());
    content::RegisterTemplates();
    uikit::RegisterSprites();
    platform::AdService::Set(std::make_unique<platform::HouseAds>());
    platform::HouseAds::Current()->loadLatency = 0.0f;
    InstallServiceScreens();  // as the scenes do
    AdManager* ads = AdManager::Ins();
    Draw();
    ASSERT_TRUE(ads->RewardedADIsReady());
    ads->ShowRewardedAd([] {});
    ASSERT_TRUE(HouseAdView::Instance->playing());
    for (int i = 0; i < 20; ++i)
        Draw();
    engine::Image shot = Draw();
    shot.SavePng(std::string(::testing::TempDir()) + "house_video.png");
    EXPECT_GT(kr_test::DistinctColors(shot), 40) << "a picture, not a plate";
    // The title sits in the upper middle in warm colours; the corners are the dark backdrop.
    const engine::Color title = kr_test::MeanColor(shot, 200, 60, 440, 110);
    const engine::Color corner = kr_test::MeanColor(shot, 0, 300, 40, 360);
    EXPECT_GT(title.r, corner.r + 0.15f);
    platform::AdService::Set(nullptr);
}

}  // namespace
