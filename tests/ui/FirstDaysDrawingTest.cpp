// The sign-in and the tutorial drawn as a player sees them: the sign-in box on its second day and
// its reward box, and tutorial steps over their real buttons. Each picture is saved under the
// tests' temporary folder and checked to be a real picture.
#include <gtest/gtest.h>

#include <string>

#include "GuideRaces.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/ui/Font.h"
#include "platform/KeyStore.h"
#include "platform/LocalClock.h"
#include "progress/PlayerData.h"
#include "race/CarManager.h"
#include "race/CarMove.h"
#include "race/GameData.h"
#include "scenes/Scenes.h"
#include "support/OffscreenWindow.h"
#include "support/RecordFixture.h"
#include "support/TempDir.h"
#include "support/UIDriver.h"
#include "ui/GameEndingScoreControllor.h"
#include "ui/LoadingPage.h"
#include "ui/QualitySetting.h"
#include "ui/UIGuideControllor.h"
#include "ui/UIManager.h"

using M = UISceneModuleType;

namespace {

// The tests bring the real scenes to a chosen screen, let it settle and hand it to Shot, which
// draws, saves and checks it. The state that decides which screen appears, such as the record and
// the clock, has to be in place before the scene loads.
class FirstDaysDrawing : public kr_test::DrawnRecordTest {
protected:
    void SetUp() override {
        DrawnRecordTest::SetUp();
        QualitySetting::deviceQualityLevel = DeviceQualityLevel::Low;
        RegisterScenes();
    }
    bool EnterMenu() { return ui.LoadMenuScene(); }
    engine::Image Shot(const std::string& name) {
        engine::Image shot = Draw();
        shot.SavePng(std::string(::testing::TempDir()) + name + ".png");
        // A blank or nearly plain frame has few colours, so more than 60 shows that something was
        // drawn. A failure is noted and the remaining pictures are still taken.
        EXPECT_GT(kr_test::DistinctColors(shot), 60) << name;
        return shot;
    }

    kr_test::UIDriver ui;
};

TEST_F(FirstDaysDrawing, TheSignInOnItsSecondDayAndItsReward) {
    PlayerData& record = PlayerData::Instance();
    // Sign-in is offered only once level 1 has been passed.
    record.SetCurrentChallengeLevel(2);
    record.SetSignInTimes(1);
    record.SetLastSignInDate(platform::LocalDateTime{2026, 3, 1, 9, 0, 0}.ToText());
    // One sign-in on 1 March and a clock at 2 March make this the second day.
    platform::SetLocalClock([] { return platform::LocalDateTime{2026, 3, 2, 10, 0, 0}; });
    ASSERT_TRUE(EnterMenu());
    ui.Wait(0.5f);
    ASSERT_EQ(ui.CurrentModule(), M::SignIn);
    Shot("signin_day2");
    ASSERT_TRUE(ui.Tap(M::SignIn, "Panel/ClaimBtn"));
    ui.Wait(0.5f);
    ASSERT_EQ(ui.CurrentModule(), M::SignInReward);
    Shot("signin_reward");
}

TEST_F(FirstDaysDrawing, TheResultStepsPointAtNextAndAtClose) {
    for (int level : {1, 2}) {
        // Coarse frames get through the race quickly; finer ones follow so that the overlay
        // settles before the picture.
        ui.frameSeconds = 0.1f;
        ASSERT_TRUE(kr_test::WinLevelAtOnce(ui, level));
        ASSERT_TRUE(UIGuideControllor::Instance && UIGuideControllor::Instance->isOpen);
        ui.frameSeconds = 1.0f / 30.0f;
        ui.Wait(0.3f);
        Shot(level == 1 ? "guide_result_next" : "guide_result_close");
        // Clears the finished race so that level 2 does not start on top of its scene.
        engine::Engine::Reset();
    }
}

}  // namespace
