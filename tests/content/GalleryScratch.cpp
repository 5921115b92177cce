/*
 * Lines up fifteen models in one scene and saves a picture of them to look at. The window must
 * open before anything is drawn, then come the camera, the light and the grid. Two half-second
 * frames run before the pixels are captured. The GALLERY variable chooses the builder and, with
 * it, the output path.
 */
#include <gtest/gtest.h>
#include <cstdlib>
#include "content/CharacterModels.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "platform/Window.h"
#include "support/EngineFixture.h"
using namespace engine;
TEST(Gallery, Scratch) {
    platform::WindowOptions o; o.width = 1280; o.height = 720;
    auto w = platform::Window::Open(o);
    ASSERT_TRUE(w);
    Engine::Reset();
    Screen::SetSize(1280, 720);
    GameObject* cam = GameObject::Create("Cam");
    cam->transform()->SetPosition(Vector3(0, 9, -14));
    cam->transform()->LookAt(Vector3(0, 1.0f, 3));
    cam->AddComponent<Camera>()->fieldOfView = 50;
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles(Vector3(50, 30, 0));
    sun->AddComponent<Light>();
    const char* mode = getenv("GALLERY");
    bool mecha = mode && mode[0] == 'm';
    for (int k = 1; k <= 5; ++k) {
        for (int l = 1; l <= 5; l += 2) {
            // Kinds spread along x from -10 to 10; levels 1, 3 and 5 stand at z 0, 7 and 14.
            Vector3 p((k - 3) * 5.0f, 0, (l - 1) * 3.5f);
            GameObject* g = mecha ? content::BuildMecha(k, l, "M", nullptr) : content::BuildCharacter(k, l, "C", nullptr);
            g->transform()->SetPosition(p);
            g->transform()->SetEulerAngles(Vector3(0, 200, 0));
        }
    }
    Engine::Frame(0.5f);
    Engine::Frame(0.5f);
    Graphics::CapturePixels().SavePng(mecha ? "/tmp/mecha.png" : "/tmp/karts.png");
}
