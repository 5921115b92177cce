// The first screens a player sees, drawn off-screen: the loading page over the menu while it
// loads (title, bar and percentage), then the menu's garage with the character on its podium.
// The pictures are kept in the build folder ("startup-*.png") to be looked at.
#include <gtest/gtest.h>

#include <string>

#include "data/GlobalConst.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Pool.h"
#include "engine/Scene.h"
#include "engine/render/Image.h"
#include "engine/ui/UILabel.h"
#include "platform/KeyStore.h"
#include "progress/PlayerData.h"
#include "scenes/Scenes.h"
#include "support/OffscreenWindow.h"
#include "support/RecordFixture.h"
#include "support/TempDir.h"
#include "ui/AboutBox.h"
#include "ui/LoadingPage.h"

namespace {

/// Pixels of a rectangle (from the top left) for which `test` holds.
template <typename Test>
int Count(const engine::Image& img, int x0, int y0, int x1, int y1, Test test) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            n += test(img.Get(x, y)) ? 1 : 0;
    return n;
}

bool Gold(engine::Color32 c) {
    return c.r > 200 && c.g > 110 && c.g < 235 && c.b < 110;
}
bool Green(engine::Color32 c) {
    return c.g > 170 && c.r < 150 && c.b < 120;
}
bool White(engine::Color32 c) {
    return c.r > 225 && c.g > 225 && c.b > 225;
}
bool Cyan(engine::Color32 c) {
    return c.b > 180 && c.g > 170 && c.r < 140;
}

class StartupScreens : public kr_test::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        engine::Application::persistentDataPath = dir.root();
        engine::SystemInfo::deviceUniqueIdentifier = "5eed1234abcd5678ef90abcd12345678";
        platform::KeyStore::Close();
        PlayerData::ResetInstance();
        // A returning player's start: the garage bare (a new player's first start, under the
        // tutorial's overlay, is drawn with the tutorial).
        kr_test::SkipTheTutorialSteps(PlayerData::Instance());
        GlobalConst::FirstIn = true;
        RegisterScenes();
    }
    void TearDown() override {
        engine::Engine::Reset();
        PlayerData::ResetInstance();
        GlobalConst::FirstIn = false;
        engine::Application::persistentDataPath.clear();
        engine::SystemInfo::deviceUniqueIdentifier.clear();
        RenderTest::TearDown();
    }
    kr_test::TempDir dir;
};

TEST_F(StartupScreens, TheLoadingPageThenTheGarage) {
    engine::SceneManager::LoadScene("UIScene");
    engine::Image page;
    for (int frame = 0; frame < 32; ++frame)
        page = Draw();
    ASSERT_FALSE(page.empty());
    page.SavePng("startup-loading.png");
    const int w = page.width(), h = page.height();
    const float k = static_cast<float>(h) / 720.0f;  // design units to pixels
    auto px = [&](float designX) { return static_cast<int>(w * 0.5f + designX * k); };
    auto py = [&](float designY) { return static_cast<int>(h * 0.5f - designY * k); };
    // The title in gold across the top, the bar filled in green up to about 70 %, the percentage
    // in white on it, and the garage hidden behind the page.
    EXPECT_GT(Count(page, px(-330), py(210), px(330), py(90), Gold), 2000 * k * k) << "no title";
    EXPECT_GT(Count(page, px(-360), py(-140), px(100), py(-160), Green), 2500 * k * k) << "no bar";
    EXPECT_LT(Count(page, px(260), py(-140), px(360), py(-160), Green), 50) << "the bar is not full yet";
    EXPECT_GT(Count(page, px(-40), py(-135), px(40), py(-165), White), 40 * k * k) << "no percentage";
    EXPECT_EQ(Count(page, 0, 0, w, h, Cyan), 0) << "the podium shows through the page";
    const std::string percent = LoadingPage::Instance()->ProgressText->text();
    EXPECT_TRUE(percent == "72%" || percent == "71%" || percent == "73%") << percent;

    engine::Image menu;
    for (int frame = 0; frame < 300 && LoadingPage::Instance()->isLoading; ++frame)
        Draw();
    ASSERT_FALSE(LoadingPage::Instance()->isLoading);
    for (int frame = 0; frame < 10; ++frame)
        menu = Draw();
    menu.SavePng("startup-menu.png");
    // The podium's glowing rim, the garage's blue walls, many colours; the bar is gone.
    EXPECT_GT(Count(menu, 0, 0, w, h, Cyan), 400 * k * k) << "no podium";
    const engine::Color wall = kr_test::MeanColor(menu, 0, 0, w, h / 12);
    EXPECT_GT(wall.b, wall.r + 0.15f) << "no garage wall";
    EXPECT_GT(kr_test::DistinctColors(menu), 150);
    EXPECT_LT(Count(menu, px(-360), py(-140), px(100), py(-160), Green), 50) << "the loading bar stayed";

    // The about page over the garage: its OK button in green, the garage dimmed behind.
    AboutBox::Open(false);
    engine::Image about;
    for (int frame = 0; frame < 3; ++frame)
        about = Draw();
    about.SavePng("startup-about.png");
    EXPECT_GT(Count(about, px(-110), py(-150), px(110), py(-210), Green), 3000 * k * k) << "no OK button";
    EXPECT_LT(kr_test::MeanColor(about, 0, 0, w, h / 12).b, wall.b - 0.1f) << "the garage is not dimmed";
    AboutBox::Close();
}

}  // namespace
