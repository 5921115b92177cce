#include "ui/UIManager.h"

#include "data/GlobalConst.h"

void UIManager::Start() {
    curBoxType = UISceneModuleType::MainInterface;
    StartBoxCreation();
}

void UIManager::AfterBoxCreated(UISceneModuleType t) {
    if (t == UISceneModuleType::LevelInfo) {
        GlobalConst::IsReady = true;
        GlobalConst::IsUIReady = true;
    }
}
