#include "ui/ActorCameraController1.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIControls.h"
#include "engine/ui/UISystem.h"

ActorCameraController1* ActorCameraController1::Ensure() {
    if (Instance) return Instance.get();
    engine::GameObject* go = engine::GameObject::Create("ActorCamera");
    // In front of the boxes along the view, like the UI cameras.
    go->transform()->SetPosition(engine::Vector3(0.0f, 0.0f, -1000.0f));
    auto* cam = go->AddComponent<engine::Camera>();
    cam->orthographic = true;
    cam->nearClipPlane = 1.0f;
    cam->farClipPlane = 3000.0f;
    cam->depth = kDialogDepth;
    cam->cullingMask = 1 << kActorLayer;
    cam->clearFlags = engine::CameraClearFlags::Depth;
    // Drawn at the window's resolution between the UI's cameras: one drawn into the smaller scene
    // picture would start that picture again, and its copy onto the window would cover the boxes
    // drawn before it.
    cam->fullResolution = true;
    // Framed like the UI's cameras (the models stand on the boxes' plates); it takes no touches.
    go->AddComponent<engine::UICamera>()->handlesEvents = false;
    engine::UISystem::FrameCamera(cam);
    auto* controller = go->AddComponent<ActorCameraController1>();
    controller->actorCamera = cam;
    return controller;
}

void ActorCameraController1::Start() {
    if (!actorCamera) actorCamera = GetComponent<engine::Camera>();
}

void ActorCameraController1::SetCameraDepth(float depth) {
    if (!actorCamera) actorCamera = GetComponent<engine::Camera>();
    if (actorCamera) actorCamera->depth = depth;
}
