#include "ui/GameUIManager.h"

#include "data/GlobalConst.h"
#include "engine/GameObject.h"
#include "ui/DialogBox.h"
#include "ui/LoadingPage.h"

void GameUIManager::Init() {
    // The race as the run's first scene: the settings object and the loading page come first.
    LoadingPage::FirstStart(SceneType::GameScene);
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
