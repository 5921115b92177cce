#include "ui/LoadingPage.h"

#include "audio/AudioManger.h"
#include "data/GlobalConst.h"
#include "engine/Log.h"
#include "race/GameController.h"
#include "ui/GameUIManager.h"

void LoadingPage::LoadScene() {
    const char* name = SceneTypeName(GlobalConst::SceneName);
    if (!engine::SceneManager::IsRegistered(name)) {
        engine::Log::Errorf("scene \"{}\" is not part of this program", name);
        return;
    }
    GlobalConst::IsReady = false;
    GlobalConst::IsUIReady = false;
    AudioManger::Instance()->StopAll();
    isLoading = true;
    StopCoroutine("LoadScene");
    StartCoroutine(LoadRoutine(), "LoadScene");
}

engine::Routine LoadingPage::LoadRoutine() {
    const SceneType scene = GlobalConst::SceneName;
    auto op = engine::SceneManager::LoadSceneAsync(SceneTypeName(scene));
    while (!op->isDone() || !GlobalConst::IsReady || !GlobalConst::IsUIReady)
        co_await engine::Wait(kPollSeconds);
    if (scene == SceneType::GameScene) {
        if (GameUIManager::Instance) GameUIManager::Instance->ShowModule(UISceneModuleType::GamePlayerUI);
        if (GameController::Instance) GameController::Instance->StartFromLoading();
        AudioManger::Instance()->PlayMusic(MusicName::GameBackground);
    } else {
        AudioManger::Instance()->PlayMusic(MusicName::UIBackground);
    }
    isLoading = false;
    ++loadCount;
}
