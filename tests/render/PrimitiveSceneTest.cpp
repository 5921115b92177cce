// A small scene of primitives drawn off-screen: the picture must show what the camera sees,
// where it sees it, in the frame's handedness (x right, y up, z forward).
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/Renderer.h"
#include "support/OffscreenWindow.h"

namespace {

using namespace engine;
using kr_test::MeanColor;

MeshPtr Cube(float size) {
    MeshBuilder b;
    b.Box(Vector3(size));
    return b.Build("Cube");
}

GameObject* Solid(const char* name, MeshPtr mesh, Color color, Vector3 pos,
                  const char* shader = "Unlit/Color") {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(pos);
    go->AddComponent<MeshRenderer>(std::move(mesh), std::make_shared<Material>(shader, color));
    return go;
}

Camera* LookingForward(Vector3 pos) {
    GameObject* go = GameObject::Create("Main Camera");
    go->SetTag("MainCamera");
    go->transform()->SetPosition(pos);
    auto* cam = go->AddComponent<Camera>();
    cam->fieldOfView = 60.0f;
    return cam;
}

class PrimitiveScene : public kr_test::RenderTest {};

TEST_F(PrimitiveScene, ObjectsAppearWhereTheCameraSeesThem) {
    RenderSettings::fog = false;
    Camera* cam = LookingForward(Vector3(0, 0, -10));
    auto cube = Cube(2.0f);
    Solid("Red", cube, Color(1, 0, 0), Vector3(-4, 0, 0));   // left
    Solid("Green", cube, Color(0, 1, 0), Vector3(4, 0, 0));  // right
    Solid("Blue", cube, Color(0, 0, 1), Vector3(0, 3, 0));   // above
    Image img = Draw();
    ASSERT_EQ(img.width(), 640);

    // Each cube shows at the pixel the camera's projection gives for it.
    for (auto [pos, want] :
         {std::pair{Vector3(-4, 0, 0), Color(1, 0, 0)}, std::pair{Vector3(4, 0, 0), Color(0, 1, 0)},
          std::pair{Vector3(0, 3, 0), Color(0, 0, 1)}}) {
        Vector3 s = cam->WorldToScreenPoint(pos);
        int x = static_cast<int>(s.x), y = img.height() - 1 - static_cast<int>(s.y);
        Color c = MeanColor(img, x - 3, y - 3, x + 3, y + 3);
        EXPECT_NEAR(c.r, want.r, 0.05f) << pos.x << "," << pos.y;
        EXPECT_NEAR(c.g, want.g, 0.05f) << pos.x << "," << pos.y;
        EXPECT_NEAR(c.b, want.b, 0.05f) << pos.x << "," << pos.y;
    }
    Vector3 left = cam->WorldToScreenPoint(Vector3(-4, 0, 0));
    Vector3 up = cam->WorldToScreenPoint(Vector3(0, 3, 0));
    EXPECT_LT(left.x, 320.0f);  // x is to the right, so -4 lies in the left half
    EXPECT_GT(up.y, 180.0f);    // y up: above the centre (screen y grows upwards)
    // The sky fills what no cube covers: brighter blue towards the top.
    Color top = MeanColor(img, 0, 0, 640, 10), horizon = MeanColor(img, 0, 170, 40, 190);
    EXPECT_GT(top.b, top.r);
    EXPECT_GT(horizon.r + horizon.g, top.r + top.g);
}

TEST_F(PrimitiveScene, ThingsBehindTheCameraAndOutsideTheMaskAreNotDrawn) {
    Camera* cam = LookingForward(Vector3(0, 0, 0));
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = Color::Black();
    cam->cullingMask = 1 << 0;
    auto cube = Cube(2.0f);
    Solid("Behind", cube, Color(1, 1, 1), Vector3(0, 0, -5));
    GameObject* hidden = Solid("OtherLayer", cube, Color(1, 1, 1), Vector3(0, 0, 5));
    hidden->SetLayer(5);
    Image img = Draw();
    Color c = MeanColor(img, 0, 0, img.width(), img.height());
    EXPECT_LT(c.r + c.g + c.b, 0.01f);
    EXPECT_EQ(Graphics::lastFrame().renderersDrawn, 0);

    hidden->SetLayer(0);
    img = Draw();
    Color centre = MeanColor(img, 315, 175, 325, 185);
    EXPECT_GT(centre.r, 0.9f);
}

TEST_F(PrimitiveScene, IdenticalMeshesDrawAsOneInstancedCall) {
    Camera* cam = LookingForward(Vector3(0, 5, -30));
    cam->clearFlags = CameraClearFlags::SolidColor;
    auto cube = Cube(1.0f);
    auto mat = std::make_shared<Material>("Standard", Color(0.8f, 0.5f, 0.2f));
    for (int i = 0; i < 50; ++i) {
        GameObject* go = GameObject::Create("Crate");
        go->transform()->SetPosition(Vector3((i % 10) * 2.0f - 9.0f, (i / 10) * 2.0f - 4.0f, 0));
        go->AddComponent<MeshRenderer>(cube, mat);
    }
    GameObject* light = GameObject::Create("Sun");
    light->transform()->SetEulerAngles(Vector3(50, -30, 0));
    light->AddComponent<Light>();
    Draw();
    EXPECT_EQ(Graphics::lastFrame().renderersDrawn, 50);
    EXPECT_EQ(Graphics::lastFrame().drawCalls, 1);
    EXPECT_EQ(Graphics::lastFrame().instances, 50);
}

TEST_F(PrimitiveScene, LitFacesTurnedToTheSunAreBrighterThanFacesAway) {
    Camera* cam = LookingForward(Vector3(0, 0, -6));
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = Color::Black();
    RenderSettings::fog = false;
    RenderSettings::ambientLight = Color(0.2f, 0.2f, 0.2f);
    // Two cubes; the sun shines from the left (travelling towards +x).
    auto cube = Cube(1.5f);
    Solid("A", cube, Color::White(), Vector3(-1.5f, 0, 0), "Standard")
        ->transform()
        ->SetEulerAngles(Vector3(0, 45, 0));
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetForward(Vector3(1, 0, 0));
    sun->AddComponent<Light>();
    Image img = Draw();
    // Turned 45 degrees, the cube shows its -z face on the left half of its silhouette (facing
    // left and towards the camera, so towards the sun) and its +x face on the right half.
    Vector3 s = cam->WorldToScreenPoint(Vector3(-1.5f, 0, 0));
    int x = static_cast<int>(s.x), y = img.height() - 1 - static_cast<int>(s.y);
    Color lit = MeanColor(img, x - 20, y - 4, x - 12, y + 4);
    Color dark = MeanColor(img, x + 12, y - 4, x + 20, y + 4);
    EXPECT_GT(lit.r, dark.r + 0.2f);
}

}  // namespace
