#include "ui/GameUIManager.h"

#include <vector>

#include "data/GlobalConst.h"
#include "engine/GameObject.h"
#include "ui/EventLayerController.h"

void GameUIManager::Init() {
    std::vector<UIBoxBase*> found;
    gameObject()->GetComponentsInChildren(found, true);
    for (UIBoxBase* box : found) {
        boxes_[static_cast<size_t>(box->moduleType())] = box;
        box->Init();
        box->gameObject()->SetActive(false);
    }
    GlobalConst::IsUIReady = true;
}

void GameUIManager::ShowModule(UISceneModuleType t) {
    UIBoxBase* box = GetBox(t);
    if (box) box->preBoxType = curBoxType;
    curBoxType = t;
    EventLayerController::SetEventLayer(t);
    if (box) box->Show();
}

void GameUIManager::HideModule(UISceneModuleType t) {
    if (UIBoxBase* box = GetBox(t)) curBoxType = box->preBoxType;
    EventLayerController::SetEventLayer(curBoxType);
}

void GameUIManager::AndroidBackOnClick() {
    if (UIBoxBase* box = GetBox(curBoxType)) box->Back();
}
