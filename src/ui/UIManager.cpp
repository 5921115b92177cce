#include "ui/UIManager.h"

#include "data/GlobalConst.h"
#include "engine/GameObject.h"
#include "ui/DialogBox.h"
#include "ui/LoadingPage.h"

void UIManager::Start() {
    // The first scene of the run: the settings object and the loading page come first.
    LoadingPage::FirstStart(SceneType::UIScene);
    curBoxType = UISceneModuleType::MainInterface;
    StartBoxCreation();
}

void UIManager::AfterBoxCreated(UISceneModuleType t) {
    if (t == UISceneModuleType::LevelInfo) {
        GlobalConst::IsReady = true;
        GlobalConst::IsUIReady = true;
        // The menu's notices ("Not enough coins") use the same small box as the race's.
        engine::GameObject* dialog = DialogBox::Build(ThirdCanvas ? ThirdCanvas.get() : transform());
        dialog->GetComponent<DialogBox>()->Init();
    }
}
