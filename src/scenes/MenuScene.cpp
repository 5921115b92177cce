// The menu scene: the garage backdrop with the selected character on the podium's turntable, the
// menu camera, and the box manager with its canvases and UI cameras (the menu's boxes come from
// their templates once the scene starts).
//
//   MenuBackdrop/   the garage, the podium, CharacterStage/Turntable/Showcase (see MenuBackdrop.h)
//   AllCamera/      MainCamera over the podium, then UICamera, DialogCamera1, DialogCamera2
//   xQueenMain      the log switch and the purchase manager
//   UI/             UIManager with UICanvas, FirstCanvas, SecondCanvas, ThirdCanvas
//   SDKManager      starts the outside services (attribution, analytics, ads)
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "scenes/MenuBackdrop.h"
#include "scenes/Scenes.h"
#include "scenes/UICameras.h"
#include "services/SDKManager.h"
#include "ui/ServiceScreens.h"
#include "ui/UILayers.h"
#include "ui/UIManager.h"
#include "ui/xQueenMain.h"

using engine::GameObject;
using engine::Vector3;

namespace {

/// The menu camera's view, degrees, and how far it sees.
constexpr float kFieldOfView = 44.0f;
constexpr float kFarClip = 120.0f;

void BuildCameras() {
    GameObject* cameras = GameObject::Create("AllCamera");
    GameObject* mainCamera = GameObject::Create("MainCamera", cameras->transform());
    mainCamera->SetTag("MainCamera");
    const Vector3 eye(0.0f, menu_backdrop::kCameraHeight, -menu_backdrop::kCameraDistance);
    const Vector3 look(0.0f, menu_backdrop::kCameraLookHeight, 0.0f);
    mainCamera->transform()->SetPosition(eye);
    mainCamera->transform()->SetForward(glm::normalize(look - eye));
    auto* view = mainCamera->AddComponent<engine::Camera>();
    view->fieldOfView = kFieldOfView;
    view->nearClipPlane = 0.3f;
    view->farClipPlane = kFarClip;
    view->clearFlags = engine::CameraClearFlags::SolidColor;
    view->backgroundColor = engine::Color(0.16f, 0.2f, 0.32f);
    view->cullingMask = ~UILayers::kAllUIMask;
    // The boxes over the garage.
    BuildUICameras(cameras->transform());
}

}  // namespace

void BuildMenuScene() {
    GameObject::Create("xQueenMain")->AddComponent<xQueenMain>();
    menu_backdrop::Build();
    BuildCameras();
    GameObject* ui = GameObject::Create("UI");
    auto* boxes = ui->AddComponent<UIManager>();
    engine::Transform* u = ui->transform();
    boxes->UICanvas = GameObject::Create("UICanvas", u)->transform();
    boxes->FirstCanvas = GameObject::Create("FirstCanvas", u)->transform();
    boxes->SecondCanvas = GameObject::Create("SecondCanvas", u)->transform();
    boxes->ThirdCanvas = GameObject::Create("ThirdCanvas", u)->transform();
    GameObject::Create("SDKManager")->AddComponent<SDKManager>();
    InstallServiceScreens();
}
