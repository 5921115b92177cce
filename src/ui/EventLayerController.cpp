/*
 * Applies one touch mask to whichever of the three cameras were found, and passes it to
 * PublicSceneObject if that exists.
 */
#include "ui/EventLayerController.h"

#include "engine/GameObject.h"
#include "engine/ui/UIControls.h"
#include "ui/PublicSceneObject.h"
#include "ui/UIModuleTable.h"

namespace {
engine::UICamera* FindCamera(const char* name) {
    engine::GameObject* go = engine::GameObject::Find(name);
    return go ? go->GetComponent<engine::UICamera>() : nullptr;
}
}  // namespace

void EventLayerController::Init() {
    UICamera = FindCamera("UICamera");
    DialogCamera1 = FindCamera("DialogCamera1");
    DialogCamera2 = FindCamera("DialogCamera2");
    // curLayer is static and outlives a scene, so the newly found cameras take over the tier
    // already in force.
    SetEventLayer(curLayer);
}

void EventLayerController::SetEventLayer(EventLayer layer) {
    curLayer = layer;
    const int mask = UILayers::MaskOf(layer);
    for (engine::UICamera* cam : {UICamera.get(), DialogCamera1.get(), DialogCamera2.get()}) {
        if (cam) cam->eventReceiverMask = mask;
    }
    if (PublicSceneObject::HasInstance()) PublicSceneObject::Instance()->ChangeLayerEvent(mask);
}

// A module without an eventLayer in its table changes nothing.
void EventLayerController::SetEventLayer(UISceneModuleType box) {
    if (const auto& layer = ModuleInfo(box).eventLayer) SetEventLayer(*layer);
}
