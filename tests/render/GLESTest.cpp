// The same shaders on OpenGL ES 3.0 (what phones run).
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISystem.h"
#include "platform/Window.h"
#include "support/EngineFixture.h"
#include "support/OffscreenWindow.h"

namespace {

using namespace engine;

// Draws one frame with a box, the sky and a text label on an OpenGL ES context and checks the
// captured pixels area by area. The window is opened once for the suite and held in a static
// member until the suite ends. The test first makes sure that the window and an ES context exist,
// since the drawing depends on both. Colours are held against broad limits, because shading and
// soft edges would upset exact values.
class GLES : public kr_test::EngineTest {
protected:
    static void SetUpTestSuite() { window_ = kr_test::OpenSuiteWindow(true, 320, 180); }
    static void TearDownTestSuite() { kr_test::CloseSuiteWindow(window_); }
    static inline std::unique_ptr<platform::Window> window_;
};

TEST_F(GLES, MeshesSkyAndTextDrawOnAnES3Context) {
    ASSERT_TRUE(window_);
    ASSERT_TRUE(GraphicsDevice::Get()->isGLES()) << GraphicsDevice::Get()->versionString();
    Screen::SetSize(320, 180);
    GameObject* cam = GameObject::Create("Main");
    cam->transform()->SetPosition(Vector3(0, 0, -6));
    cam->AddComponent<Camera>();
    GameObject::Create("Sun")->AddComponent<Light>();
    MeshBuilder b;
    b.SetColor(Color32(255, 0, 0));
    b.BeveledBox(Vector3(2.0f), 0.2f);
    GameObject::Create("Box")->AddComponent<MeshRenderer>(b.Build(),
                                                          std::make_shared<Material>("Custom/PlayerShader"));
    // The bit 1 << 5 matches layer 5, which the label below is given so that this camera draws it.
    UISystem::CreateCamera("UI", 1, 1 << 5);
    GameObject* label = GameObject::Create("Label");
    label->SetLayer(5);
    label->transform()->SetLocalPosition(Vector3(0, 250, 0));
    label->AddComponent<UILabel>("ES 3.0", 60.0f)->color = Color(0, 1, 0);
    Engine::Frame(1.0f / 30.0f);
    Image img = Graphics::CapturePixels();
    // A 10 by 10 patch around (160, 90), the middle of the image, where the box at the origin
    // lands.
    Color box = kr_test::MeanColor(img, 155, 85, 165, 95);
    EXPECT_GT(box.r, 0.5f);
    EXPECT_LT(box.g, 0.3f);
    Color sky = kr_test::MeanColor(img, 0, 60, 40, 70);
    EXPECT_GT(sky.b, sky.r);
    // Counts strongly green pixels in the top 40 rows; a true condition adds 1.
    int greens = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 320; ++x)
            greens += img.Get(x, y).g > 180 && img.Get(x, y).r < 80;
    EXPECT_GT(greens, 30);
}

}  // namespace
