#include "ui/PropertyDisplayControllor.h"

#include "engine/GameObject.h"
#include "engine/ui/UIWidget.h"
#include "ui/UIBoxTween.h"
#include "ui/UILayers.h"
#include "ui/UIModuleManager.h"

void PropertyDisplayControllor::Show() {
    UIBoxBase::Show();
}

void PropertyDisplayControllor::Hide() {
    UIBoxBase::Hide();
    if (!GetComponent<UIBoxTween>()) gameObject()->SetActive(false);
}

int PropertyDisplayControllor::LayerFor(UISceneModuleType current) {
    switch (current) {
        case UISceneModuleType::MainInterface:
        case UISceneModuleType::LevelSelect:
            return 5;
        case UISceneModuleType::Activity:
        case UISceneModuleType::LevelInfo:
            return 11;
        case UISceneModuleType::CharacterDetail:
            return 12;
        case UISceneModuleType::Shop:
            return 13;
        default:
            return -1;
    }
}

void PropertyDisplayControllor::FollowTopBox(UISceneModuleType changed) {
    switch (changed) {
        case UISceneModuleType::MainInterface:
        case UISceneModuleType::LevelSelect:
        case UISceneModuleType::LevelInfo:
        case UISceneModuleType::CharacterDetail:
        case UISceneModuleType::Shop:
            break;
        default:
            return;
    }
    PropertyDisplayControllor* bar = Instance.get();
    if (!bar) return;
    // The current module of the scene on show; outside the two scenes the bar sits on the UI layer.
    const UIModuleManager* manager = UIModuleManager::Current();
    const int layer = manager ? LayerFor(manager->curBoxType) : 5;
    if (layer < 0) return;
    bar->gameObject()->SetLayerRecursively(layer);
    // Above the box of the same layer that it serves.
    if (auto* panel = bar->GetComponent<engine::UIPanel>())
        panel->sortingOrder = UILayers::SortingOrderOf(layer) + 5;
}
