#pragma once
// Which tier of buttons receives touches. The scene's three UI cameras ("UICamera",
// "DialogCamera1", "DialogCamera2") all get the chosen tier's touch mask, so only the buttons on
// that tier's layer can be tapped, whichever camera draws them.
#include "engine/Object.h"
#include "ui/UILayers.h"
#include "ui/UISceneModuleType.h"

namespace engine {
class UICamera;
}

class EventLayerController {
public:
    static inline EventLayer curLayer = EventLayer::EveryThing;
    static inline engine::Ref<engine::UICamera> UICamera;
    static inline engine::Ref<engine::UICamera> DialogCamera1;
    static inline engine::Ref<engine::UICamera> DialogCamera2;

    /// Finds the cameras of the scene just loaded.
    static void Init();
    static void SetEventLayer(EventLayer layer);
    /// The tier a module selects; PropertyDisplay and PassReward leave it as it is.
    static void SetEventLayer(UISceneModuleType box);
    /// The touch mask in force.
    static int currentMask() { return UILayers::MaskOf(curLayer); }
};
