#include "ui/GameUIManager.h"

#include "data/GlobalConst.h"
#include "engine/GameObject.h"
#include "ui/DialogBox.h"

void GameUIManager::Init() {
    curBoxType = UISceneModuleType::GamePlayerUI;
    StartBoxCreation();
}

void GameUIManager::AfterBoxCreated(UISceneModuleType t) {
    if (t != UISceneModuleType::GameSkill) return;
    GlobalConst::IsUIReady = true;
    engine::GameObject* dialog = DialogBox::Build(ThirdCanvas ? ThirdCanvas.get() : transform());
    tranDialog = dialog->transform();
    dialog->GetComponent<DialogBox>()->Init();
}
