// Every race box drawn off-screen over a running race, the way the race opens it: each picture is
// a real one (many colours), and every text the box shows stands out from what lies behind it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "data/GlobalConst.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/render/Graphics.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "platform/Window.h"
#include "progress/PlayerData.h"
#include "race/GameData.h"
#include "scenes/Scenes.h"
#include "support/OffscreenWindow.h"
#include "support/RecordFixture.h"
#include "support/UIDriver.h"
#include "ui/GamePauseControllor.h"
#include "ui/GameRebornControllor.h"
#include "ui/LevelGiftControllor.h"
#include "ui/LoadingPage.h"
#include "ui/PropTips.h"
#include "ui/ProtectShieldControllor.h"
#include "ui/RaceBoxes.h"
#include "ui/UIModuleManager.h"

using M = UISceneModuleType;

namespace {

// The window is opened once for the suite, while the record is set up anew for each test. After
// produces a picture, Box finds the root of the box in it, and Check measures every visible text
// under that root, using ScreenRect to turn a label's rectangle into pixels.
class RaceBoxPictures : public kr_test::RecordTest {
protected:
    static void SetUpTestSuite() {
        window_ = kr_test::OpenSuiteWindow();
        RegisterScenes();
    }
    static void TearDownTestSuite() { kr_test::CloseSuiteWindow(window_); }
    void SetUp() override {
        RecordTest::SetUp();
        // A fatal failure here also skips the test body, so the code after it can rely on the
        // window.
        ASSERT_TRUE(window_) << "no off-screen GL window";
        // The screen takes the window's drawable size so that positions from DesignToScreen are
        // pixels of the captured image.
        engine::Screen::SetSize(window_->drawableWidth(), window_->drawableHeight());
    }

    /// Runs `seconds` without drawing, then draws one frame and returns it.
    engine::Image After(float seconds) {
        // Only the last frame is needed as a picture, so the waiting is done undrawn. Drawing
        // stays enabled after the return.
        engine::Graphics::enabled = false;
        ui.Wait(seconds);
        engine::Graphics::enabled = true;
        ui.Frames(1);
        return engine::Graphics::CapturePixels();
    }

    /// The picture is a real one, and each text shown under `root` stands out from its background.
    void Check(const std::string& name, const engine::Image& shot, engine::Transform* root) {
        // Adds the box's name to each failure below, as one test goes through many boxes.
        SCOPED_TRACE(name);
        shot.SavePng(std::string(::testing::TempDir()) + "race_box_" + name + ".png");
        EXPECT_GT(kr_test::DistinctColors(shot), 20) << "a picture, not a blank";
        std::vector<engine::UILabel*> labels;
        root->gameObject()->GetComponentsInChildren(labels);
        int checked = 0;
        for (engine::UILabel* l : labels) {
            // Hidden, empty or largely faded labels are passed over. Both the label's own alpha
            // and its final alpha must reach one half.
            if (!l->isActiveAndEnabled() || l->text().empty() || l->color.a < 0.5f || l->FinalAlpha() < 0.5f)
                continue;
            int x0, y0, x1, y1;
            if (!ScreenRect(l, shot, x0, y0, x1, y1)) continue;
            // The limits start reversed, so the first pixel sets both. ScreenRect guarantees at
            // least 3 by 3 pixels, so they are always set.
            float lo = 1.0f, hi = 0.0f;
            for (int y = y0; y < y1; ++y) {
                for (int x = x0; x < x1; ++x) {
                    const engine::Color32 c = shot.Get(x, y);
                    // Brightness from 0 to 1, as the weights add up to 1. White text on a grey of
                    // 128 spans about 0.5 and passes; on a grey of 200 it spans about 0.22 and
                    // fails.
                    const float v = (0.3f * c.r + 0.59f * c.g + 0.11f * c.b) / 255.0f;
                    lo = std::min(lo, v);
                    hi = std::max(hi, v);
                }
            }
            EXPECT_GT(hi - lo, 0.3f) << "the text \"" << l->text() << "\" is not to be seen";
            ++checked;
        }
        // Without this, a box whose labels were all skipped would pass unmeasured.
        EXPECT_GT(checked, 0) << "no text shown";
    }

    /// The label's rectangle in image pixels (rows from the top); false when off the picture.
    static bool ScreenRect(engine::UILabel* l, const engine::Image& img, int& x0, int& y0, int& x1, int& y1) {
        engine::Vector2 mn, mx;
        l->LocalRect(mn, mx);
        const engine::Matrix4& m = l->transform()->localToWorldMatrix();
        const engine::Vector2 a =
            engine::Screen::DesignToScreen(engine::Vector2(m * engine::Vector4(mn, 0, 1)));
        const engine::Vector2 b =
            engine::Screen::DesignToScreen(engine::Vector2(m * engine::Vector4(mx, 0, 1)));
        // Minimum and maximum are taken because the transform may swap the corners. The result is
        // then cut to the picture.
        x0 = std::max(0, static_cast<int>(std::min(a.x, b.x)));
        x1 = std::min(img.width(), static_cast<int>(std::max(a.x, b.x)));
        // Screen heights count upwards and image rows downwards. In a picture 480 high, corners at
        // heights 100 and 140 become rows 340 to 380.
        y0 = std::max(0, img.height() - static_cast<int>(std::max(a.y, b.y)));
        y1 = std::min(img.height(), img.height() - static_cast<int>(std::min(a.y, b.y)));
        // A label outside the picture ends up with a zero or negative side after the cut and is
        // refused here too.
        return x1 - x0 >= 3 && y1 - y0 >= 3;
    }

    // Returns null without a current manager or when the box is not there. Check uses its root
    // unconditionally, so ask only for a box that has been opened.
    engine::Transform* Box(M module) const {
        UIModuleManager* m = UIModuleManager::Current();
        UIBoxBase* box = m ? m->GetBox(module) : nullptr;
        return box ? box->transform() : nullptr;
    }

    static inline std::unique_ptr<platform::Window> window_;
    kr_test::UIDriver ui;
};

// All boxes share one race, so the order matters: each is put away, or gives way to the next,
// before another is opened.
TEST_F(RaceBoxPictures, EveryRaceBoxDrawsARealPictureWithItsTexts) {
    // A fixed seed keeps the race, and so the pictures, repeatable.
    engine::Random::InitState(5);
    PlayerData::Instance().SetUIGuideToFalse(UIGuideType::GameRebornGuide);
    // Loading runs undrawn until the first After switches drawing on.
    engine::Graphics::enabled = false;
    PlayerData& record = PlayerData::Instance();
    record.SetGameMode(PlayerData::GameMode::Level);
    record.SetSelectedLevel(3);
    GlobalConst::SceneName = SceneType::GameScene;
    LoadingPage::Instance()->LoadScene();
    ASSERT_TRUE(ui.RunUntil([&] { return ui.CurrentModule() == M::GameSkill; }, 20.0f));
    Check("GameSkill", After(0.3f), Box(M::GameSkill));
    // The race stays paused through the skill box, and its own display is wanted while it runs.
    ASSERT_TRUE(ui.RunUntil([] { return !GameData::Instance->IsPause(); }, 10.0f));
    Check("GamePlayerUI", After(2.0f), Box(M::GamePlayerUI));

    ASSERT_TRUE(ShowRaceBox("PropTips"));
    // PropTips is reached through its own instance rather than through the module manager.
    Check("PropTips", After(0.4f), PropTips::Instance->transform());
    PropTips::Instance->Recycle();

    ASSERT_TRUE(ShowRaceBox("GamePause"));
    Check("GamePause", After(0.5f), Box(M::GamePause));
    ASSERT_TRUE(ShowRaceBox("GameResume"));
    Check("GameResume", After(0.5f), Box(M::GameResume));
    // The resume box ends the pause by itself; the next box is to open over a running race.
    ASSERT_TRUE(ui.RunUntil([] { return !GameData::Instance->IsPause(); }, 6.0f));

    ASSERT_TRUE(ShowRaceBox("ProtectShield"));
    Check("ProtectShield", After(0.5f), Box(M::ProtectShield));
    Box(M::ProtectShield)->gameObject()->GetComponent<ProtectShieldControllor>()->CancelOnClick();

    ASSERT_TRUE(ShowRaceBox("LevelGift"));
    Check("LevelGift", After(0.5f), Box(M::LevelGift));
    LevelGiftControllor::Instance->CloseOnClick();

    ASSERT_TRUE(ShowRaceBox("GameReborn"));
    // This box does not become current at once, so the picture waits for it.
    ASSERT_TRUE(ui.RunUntil([&] { return ui.CurrentModule() == M::GameReborn; }, 2.0f));
    Check("GameReborn", After(0.5f), Box(M::GameReborn));
    GameRebornControllor::Instance->RebornBtnOnClick();

    ASSERT_TRUE(ShowRaceBox("HintInGame"));
    Check("HintInGame", After(1.0f), Box(M::HintInGame));
    // Nothing here opens the ranking: it has to follow the hint on its own within the time given.
    ASSERT_TRUE(ui.RunUntil([&] { return ui.CurrentModule() == M::GameRank; }, 4.0f));
    Check("GameRank", After(1.0f), Box(M::GameRank));
    engine::Engine::Reset();
}

}  // namespace
