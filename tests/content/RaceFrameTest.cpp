// A real race frame drawn off-screen: the picture shows the sky, the road and the player's
// kart where the race camera says they are.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <set>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/GraphicsDevice.h"
#include "platform/Window.h"
#include "progress/PlayerData.h"
#include "race/CarManager.h"
#include "race/CarMove.h"
#include "race/GameData.h"
#include "race/RoadPathManager.h"
#include "scenes/AutopilotRace.h"
#include "scenes/Scenes.h"
#include "support/EngineFixture.h"
#include "support/OffscreenWindow.h"

namespace {

using namespace engine;

class RaceFrame : public kr_test::EngineTest {
protected:
    static void SetUpTestSuite() {
        window_ = kr_test::OpenSuiteWindow();
        RegisterScenes();
    }
    static void TearDownTestSuite() { kr_test::CloseSuiteWindow(window_); }
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(window_);
        Screen::SetSize(window_->drawableWidth(), window_->drawableHeight());
    }
    /// Loads the level's race and drives it with the autopilot for `seconds` after the start.
    void Race(int level, float seconds) {
        Random::InitState(3);
        ASSERT_NE(StartAutopilotRace(PlayerData::GameMode::Level, level, 101, 1.0f / 30.0f, true), nullptr);
        ASSERT_FALSE(GameData::Instance->IsPause());
        for (int i = 0; i < static_cast<int>(seconds * 30); ++i)
            Engine::Frame(1.0f / 30.0f);
    }
    static inline std::unique_ptr<platform::Window> window_;
};

/// Mean colour around a world point as the camera sees it; false when off screen.
bool ColourAt(const Image& img, const Camera* cam, const Vector3& world, Color& out) {
    Vector3 s = cam->WorldToScreenPoint(world);
    int x = static_cast<int>(s.x), y = img.height() - 1 - static_cast<int>(s.y);
    if (s.z <= 0 || x < 3 || y < 3 || x >= img.width() - 3 || y >= img.height() - 3) return false;
    double r = 0, g = 0, b = 0;
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) {
            Color32 c = img.Get(x + dx, y + dy);
            r += c.r, g += c.g, b += c.b;
        }
    out = Color(static_cast<float>(r / 25 / 255), static_cast<float>(g / 25 / 255),
                static_cast<float>(b / 25 / 255));
    return true;
}

TEST_F(RaceFrame, ShowsTheSkyTheRoadAndThePlayersKartWhereTheCameraSeesThem) {
    Race(2, 2.0f);  // the forest track
    Engine::Frame(1.0f / 30.0f);
    Image img = Graphics::CapturePixels();
    ASSERT_EQ(img.width(), 640);
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    const CarMove* car = CarManager::Instance->playerCarMove;
    const RoadPathManager* path = RoadPathManager::Instance.get();

    // Not a blank picture: many colours, and dozens of draws.
    std::set<int> colours;
    for (int y = 0; y < img.height(); y += 2)
        for (int x = 0; x < img.width(); x += 2) {
            Color32 c = img.Get(x, y);
            colours.insert((c.r >> 3) << 10 | (c.g >> 3) << 5 | (c.b >> 3));
        }
    EXPECT_GT(colours.size(), 200u);
    EXPECT_GT(Graphics::lastFrame().drawCalls, 15);

    // The sky: the top of the picture looks above the horizon (the camera pitches down less
    // than half its field of view) and is blue over red.
    Vector3 topDir = cam->ScreenPointToRay(Vector2(320.0f, 355.0f)).direction;
    EXPECT_GT(topDir.y, 0.0f);
    double r = 0, b = 0;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < img.width(); ++x)
            r += img.Get(x, y).r, b += img.Get(x, y).b;
    EXPECT_GT(b, r * 1.15);

    // The asphalt on the road ahead, away from the lane marks: a dark, even grey.
    Color road;
    ASSERT_TRUE(
        ColourAt(img, cam, path->GetPointByLen(car->moveLen + 14.0f, car->xOffset > 0 ? -5.0f : 5.0f), road));
    EXPECT_LT(road.r, 0.45f);
    EXPECT_NEAR(road.r, road.g, 0.06f);
    EXPECT_NEAR(road.g, road.b, 0.08f);

    // The player's kart (kind 1 is red) under the camera.
    Color kart;
    ASSERT_NE(car->carTransform.get(), nullptr);
    Transform* model = car->carTransform.get();
    ASSERT_TRUE(ColourAt(img, cam, model->TransformPoint(Vector3(0.0f, 0.7f, 0.4f)), kart));
    EXPECT_GT(kart.r, kart.g + 0.25f);
    EXPECT_GT(kart.r, kart.b + 0.25f);
}

TEST_F(RaceFrame, EveryThemeDrawsInAFewDozenCalls) {
    for (int level : {1, 3, 12, 16}) {  // seaside, city, desert, snow
        Race(level, 1.0f);
        Engine::Frame(1.0f / 30.0f);
        // The city's scenery alone takes some 117 calls; the track's things ahead add a few.
        EXPECT_LT(Graphics::lastFrame().drawCalls, 130) << level;
        EXPECT_GT(Graphics::lastFrame().drawCalls, 15) << level;
        Engine::Reset();
    }
}

/// How many pixels of two same-sized pictures differ by more than `tolerance` in a channel.
int PixelsApart(const Image& a, const Image& b, int tolerance) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            Color32 p = a.Get(x, y), q = b.Get(x, y);
            n += std::abs(p.r - q.r) > tolerance || std::abs(p.g - q.g) > tolerance ||
                 std::abs(p.b - q.b) > tolerance;
        }
    return n;
}

// A phone destroys the GL context of an app sent to the background. On the new one every mesh
// (the scenery's, whose copies in memory were dropped, made again by their builders), texture,
// shader and the UI atlas come back, and the same moment of the race draws the same picture,
// at the full scene resolution and at the lower levels' smaller one.
TEST_F(RaceFrame, ALostContextComesBackAndTheNextFrameLooksTheSame) {
    Race(1, 1.5f);  // the seaside: ground, water, scenery and road pieces, the HUD over them
    for (float scale : {1.0f, 0.75f}) {
        SCOPED_TRACE(scale);
        Graphics::sceneScale = scale;
        Graphics::Render();
        const Image before = Graphics::CapturePixels();
        const uint64_t context = GraphicsDevice::context();
        ASSERT_TRUE(window_->RecreateContext());
        EXPECT_NE(GraphicsDevice::context(), context);
        Graphics::Render();
        const Image after = Graphics::CapturePixels();
        ASSERT_EQ(after.width(), before.width());
        EXPECT_GT(kr_test::DistinctColors(after), 100) << "a picture, not a blank";
        // The labels draw their glyphs again, into other places of the atlas: text edges may
        // filter a few levels apart (4 of 255 at most); nothing else may change.
        EXPECT_EQ(PixelsApart(before, after, 6), 0);
    }
    Graphics::sceneScale = 1.0f;
}

}  // namespace
