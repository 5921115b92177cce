// Two thumbs on the race screen at once, fed as real SDL finger events through the game's event
// adapter: one holds the steering (a steering button or a half of the open road) while the other
// taps the item button. The item is used, and the car keeps turning until the steering thumb
// lifts.
#include <SDL.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "data/GlobalConst.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/ui/UISystem.h"
#include "items/PropControl.h"
#include "items/PropType.h"
#include "platform/SdlInput.h"
#include "race/CarMove.h"
#include "race/GameData.h"
#include "race/PlayerCarControl.h"
#include "scenes/Scenes.h"
#include "support/RecordFixture.h"
#include "support/UIDriver.h"
#include "ui/GamePlayerUIControllor.h"
#include "ui/GameUIManager.h"
#include "ui/LoadingPage.h"
#include "ui/QualitySetting.h"

using M = UISceneModuleType;

namespace {

constexpr SDL_TouchID kScreen = 1;

class TwoFingerTouchTest : public kr_test::RecordTest {
protected:
    void SetUp() override {
        RecordTest::SetUp();
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        RegisterScenes();
        Record().SetUIGuideToFalse(UIGuideType::GameRebornGuide);
        QualitySetting::deviceQualityLevel = DeviceQualityLevel::Low;
    }
    void TearDown() override {
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
        RecordTest::TearDown();
    }

    /// A race of level 3 (steering and item buttons shown), running.
    void Race() {
        engine::Random::InitState(5);
        Record().SetGameMode(PlayerData::GameMode::Level);
        Record().SetSelectedLevel(3);
        Record().SetSelectedModel(101);
        GlobalConst::SceneName = SceneType::GameScene;
        LoadingPage::Instance()->LoadScene();
        ASSERT_TRUE(ui.RunUntil(
            [] {
                return GameUIManager::Instance && GameUIManager::Instance->allBoxesCreated() &&
                       GamePlayerUIControllor::Instance && !GameData::Instance->IsPause();
            },
            40.0f));
    }

    /// Queues a finger event at a point of the design space, as SDL reports it: normalised to the
    /// window, y down.
    static void Finger(Uint32 type, SDL_FingerID finger, engine::Vector2 design) {
        const engine::Vector2 screen = engine::Screen::DesignToScreen(design);
        SDL_Event e{};
        e.type = type;
        e.tfinger.timestamp = SDL_GetTicks();
        e.tfinger.touchId = kScreen;
        e.tfinger.fingerId = finger;
        e.tfinger.x = screen.x / static_cast<float>(engine::Screen::width());
        e.tfinger.y = 1.0f - screen.y / static_cast<float>(engine::Screen::height());
        e.tfinger.pressure = 1.0f;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    /// One frame of the game with whatever SDL has queued, the way the window pumps it.
    void Frame() {
        engine::Input::BeginFrame();
        SDL_Event e;
        while (SDL_PollEvent(&e))
            platform::FeedInputEvent(e);
        engine::Engine::Frame(ui.frameSeconds);
    }

    /// The centre of a HUD object in the design space, checked to be what a finger there hits.
    engine::Vector2 On(const std::string& path) {
        engine::Transform* t = ui.Find(M::GamePlayerUI, path);
        EXPECT_TRUE(t) << path;
        if (!t) return {};
        const engine::Vector2 at(t->position());
        EXPECT_EQ(engine::UISystem::Raycast(engine::Screen::DesignToScreen(at)), t->gameObject()) << path;
        return at;
    }

    static CarMove* Car() { return PlayerCarControl::Instance->carMove; }
    static PropControl* Props() { return PlayerCarControl::Instance->propCon; }

    kr_test::UIDriver ui;
};

TEST_F(TwoFingerTouchTest, OneThumbSteersWhileTheOtherTapsTheItemButton) {
    struct Case {
        const char* name;
        std::optional<std::string> button;  // the steering button held, or the open road
        engine::Vector2 road;
        bool left;
    } cases[] = {
        {"left button", "BottomLeft/LeftBtn", {}, true},
        {"right button", "BottomLeft/RightBtn", {}, false},
        {"left half of the road", std::nullopt, {-240, 40}, true},
        {"right half of the road", std::nullopt, {240, 40}, false},
    };
    Race();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto turning = [&] { return c.left ? Car()->isTurnLeft && !Car()->isTurnRight : Car()->isTurnRight; };
        const engine::Vector2 steer = c.button ? On(*c.button) : c.road;
        if (!c.button) {
            ASSERT_EQ(engine::UISystem::Raycast(engine::Screen::DesignToScreen(steer)), nullptr);
        }

        // The steering thumb goes down and stays; SDL numbers fingers per device from 0.
        Finger(SDL_FINGERDOWN, 0, steer);
        Frame();
        Frame();
        ASSERT_TRUE(turning());

        Props()->GetProp(static_cast<int>(PropType::Mine));
        ASSERT_NE(Props()->curHavePropId, 0);
        const engine::Vector2 item = On("BottomRight/UsePropBtn");
        const int uses = GameData::Instance->GetItemUseCount();
        // The other thumb taps while the first one rolls a little on its button.
        Finger(SDL_FINGERDOWN, 1, item);
        Finger(SDL_FINGERMOTION, 0, steer + engine::Vector2(3, -2));
        Frame();
        EXPECT_TRUE(turning());
        Finger(SDL_FINGERUP, 1, item);
        Frame();
        EXPECT_EQ(GameData::Instance->GetItemUseCount(), uses + 1);
        EXPECT_EQ(Props()->curHavePropId, 0);
        Frame();
        EXPECT_TRUE(turning()) << "the tap let go of the steering";

        // A tap that starts and ends within one frame, as a quick thumb does, lands as well.
        Props()->GetProp(static_cast<int>(PropType::Mine));
        Finger(SDL_FINGERDOWN, 1, item);
        Finger(SDL_FINGERUP, 1, item);
        Frame();
        EXPECT_EQ(GameData::Instance->GetItemUseCount(), uses + 2);
        Frame();
        EXPECT_TRUE(turning());

        Finger(SDL_FINGERUP, 0, steer + engine::Vector2(3, -2));
        Frame();
        Frame();
        EXPECT_FALSE(Car()->isTurnLeft);
        EXPECT_FALSE(Car()->isTurnRight);
    }
}

}  // namespace
