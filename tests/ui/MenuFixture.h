#pragma once
// The menu scene as the player finds it: loaded through the loading page, the currency bar and
// the main menu open, a stopped wall clock, and a driver that taps, swipes and presses keys.
#include <gtest/gtest.h>

#include <cstdint>

#include "data/GlobalConst.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "platform/LocalClock.h"
#include "scenes/Scenes.h"
#include "support/RecordFixture.h"
#include "support/UIDriver.h"
#include "ui/LoadingPage.h"
#include "ui/QualitySetting.h"
#include "ui/UIBoxBase.h"
#include "ui/UIManager.h"

namespace kr_test {

class MenuTest : public RecordTest {
protected:
    using M = UISceneModuleType;
    static constexpr int64_t kSecond = platform::LocalDateTime::kTicksPerSecond;

    void SetUp() override {
        RecordTest::SetUp();
        QualitySetting::deviceQualityLevel = DeviceQualityLevel::Low;
        // Past the tutorial, whose steps over these screens are tested with them, and the day's
        // sign-in claimed already: the menu opens on the main menu alone.
        SkipTheTutorialSteps(Record());
        now = platform::LocalDateTime{2026, 3, 1, 12, 0, 0}.Ticks();
        Record().SetSignInTimes(1);
        Record().SetLastSignInDate(platform::LocalDateTime::FromTicks(now).ToText());
        GlobalConst::IsSignIn = true;
        platform::SetLocalClock([this] { return platform::LocalDateTime::FromTicks(now); });
        RegisterScenes();
    }

    /// Loads the menu and opens the bar and the main menu; false when the scene never came.
    bool OpenMenu() {
        GlobalConst::SceneName = SceneType::UIScene;
        LoadingPage* page = LoadingPage::Instance();
        const int before = page->loadCount;
        page->LoadScene();
        if (!ui.RunUntil([&] { return page->loadCount > before; }, 20.0f)) return false;
        if (!ui.RunUntil([] { return UIManager::Instance && UIManager::Instance->allBoxesCreated(); }, 20.0f))
            return false;
        UIManager* menu = UIManager::Instance.get();
        if (!menu->GetBox(M::PropertyDisplay)->gameObject()->activeSelf())
            menu->ShowModule(M::PropertyDisplay);
        if (!menu->GetBox(M::MainInterface)->gameObject()->activeSelf()) menu->ShowModule(M::MainInterface);
        ui.Frames(2);
        return true;
    }

    template <typename T>
    T* Box(M m) const {
        return dynamic_cast<T*>(ui.Box(m));
    }
    UIManager& Menu() const { return *UIManager::Instance; }

    /// A finger goes down at `from`, moves to `to` over a few frames, and lifts there (design units).
    void Swipe(engine::Vector2 from, engine::Vector2 to) {
        using engine::Input;
        const int finger = 90;
        Input::BeginFrame();
        Input::TouchDown(finger, engine::Screen::DesignToScreen(from));
        engine::Engine::Frame(ui.frameSeconds);
        for (int i = 1; i <= 4; ++i) {
            Input::BeginFrame();
            Input::TouchMove(finger, engine::Screen::DesignToScreen(from + (to - from) * (i / 4.0f)));
            engine::Engine::Frame(ui.frameSeconds);
        }
        Input::BeginFrame();
        Input::TouchUp(finger, engine::Screen::DesignToScreen(to));
        engine::Engine::Frame(ui.frameSeconds);
    }

    /// The wall clock (ticks); tests move it.
    int64_t now = 0;
    UIDriver ui;
};

}  // namespace kr_test
