// The menu boxes drawn off-screen over the main menu, the way the menu opens them: each picture is
// a real one (many colours), the box changes a good part of the screen it opens over, and it is
// drawn over the scene (the picture differs from the same frame without the UI's cameras).
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/ui/UIControls.h"
#include "platform/Window.h"
#include "support/OffscreenWindow.h"
#include "ui/LevelInfoControllor.h"
#include "ui/LevelSelectControllor.h"
#include "ui/LockTipControllor.h"
#include "ui/MenuFixture.h"
#include "ui/OneKeyToFullLevelControllor.h"
#include "ui/ValtmanZhaohuanControllor.h"

namespace {

class MenuBoxPictures : public kr_test::MenuTest {
protected:
    static void SetUpTestSuite() { window_ = kr_test::OpenSuiteWindow(); }
    static void TearDownTestSuite() { kr_test::CloseSuiteWindow(window_); }
    void SetUp() override {
        MenuTest::SetUp();
        ASSERT_TRUE(window_) << "no off-screen GL window";
        engine::Screen::SetSize(window_->drawableWidth(), window_->drawableHeight());
    }
    /// Runs `seconds` without drawing, then draws one frame and returns it.
    engine::Image After(float seconds) {
        engine::Graphics::enabled = false;
        ui.Wait(seconds);
        engine::Graphics::enabled = true;
        ui.Frames(1);
        return engine::Graphics::CapturePixels();
    }
    /// The frame just drawn, drawn again without the cameras over the design space.
    static engine::Image WithoutTheUI() {
        std::vector<engine::Camera*> off;
        for (engine::UICamera* uc : engine::UICamera::All()) {
            auto* cam = uc->GetComponent<engine::Camera>();
            if (cam && cam->enabled()) off.push_back(cam);
        }
        for (engine::Camera* cam : off)
            cam->SetEnabled(false);
        engine::Graphics::Render();
        for (engine::Camera* cam : off)
            cam->SetEnabled(true);
        return engine::Graphics::CapturePixels();
    }
    /// The share of pixels that differ clearly between two pictures of the same size.
    static float Changed(const engine::Image& a, const engine::Image& b) {
        int changed = 0;
        for (int y = 0; y < a.height(); ++y) {
            for (int x = 0; x < a.width(); ++x) {
                const engine::Color32 p = a.Get(x, y), q = b.Get(x, y);
                if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 60) ++changed;
            }
        }
        return static_cast<float>(changed) / static_cast<float>(a.width() * a.height());
    }

    static inline std::unique_ptr<platform::Window> window_;
};

TEST_F(MenuBoxPictures, EveryMenuBoxDrawsARealPictureOverTheMainMenu) {
    engine::Graphics::enabled = false;
    // Past the first levels the map, entered from the main menu, opens without a briefing over it.
    Record().SetCurrentChallengeLevel(6);
    ASSERT_TRUE(OpenMenu());
    const engine::Image menu = After(1.0f);
    menu.SavePng(std::string(::testing::TempDir()) + "menu_box_MainInterface.png");
    EXPECT_GT(kr_test::DistinctColors(menu), 20) << "the main menu is a picture, not a blank";
    const struct {
        M module;
        std::function<void()> prepare;
    } boxes[] = {
        {M::LevelSelect, [] { LevelSelectControllor::Instance->bMainInterfaceEnter = true; }},
        {M::LevelInfo, [] { LevelInfoControllor::Instance->InitData(1); }},
        {M::LockTip, [] { LockTipControllor::Instance->InitData(0); }},
        {M::ExitGame, {}},
        {M::Setting, {}},
        {M::CharacterDetail, {}},
        {M::ValtmanZhaohuan, [] { ValtmanZhaohuanControllor::Instance->InitData(200); }},
        {M::OneKeyToFullLevel, [] { OneKeyToFullLevelControllor::Instance->InitData(101); }},
        {M::ValtmanFamily, {}},
    };
    for (const auto& b : boxes) {
        const std::string name = ModuleName(b.module);
        SCOPED_TRACE(name);
        ASSERT_NE(Menu().GetBox(b.module), nullptr);
        if (b.prepare) b.prepare();
        Menu().ShowModule(b.module);
        const engine::Image shot = After(1.0f);
        shot.SavePng(std::string(::testing::TempDir()) + "menu_box_" + name + ".png");
        EXPECT_EQ(ui.CurrentModule(), b.module) << "opened at once, nothing over it";
        EXPECT_GT(kr_test::DistinctColors(shot), 20) << "a picture, not a blank";
        EXPECT_GT(Changed(menu, shot), 0.15f) << "the box hardly shows over the menu";
        EXPECT_GT(Changed(WithoutTheUI(), shot), 0.15f) << "the box is not drawn over the scene";
        ui.Press(engine::KeyCode::Escape);
        ui.Wait(1.0f);
        ASSERT_EQ(ui.CurrentModule(), M::MainInterface) << "back from " << name;
    }
}

}  // namespace
