#include "ui/GameRebornControllor.h"

#include "race/GameController.h"
#include "ui/GameUIManager.h"

void GameRebornControllor::Show() {
    UIBoxBase::Show();
    ++showCount;
    StartCoroutine(Answer(), "Answer");
}

engine::Routine GameRebornControllor::Answer() {
    co_await engine::NextFrame();
    if (acceptRevival) {
        RebornCall();
    } else {
        CloseOnClick();
    }
}

void GameRebornControllor::Hide() {
    gameObject()->SetActive(false);
    if (GameUIManager::Instance) GameUIManager::Instance->HideModule(moduleType());
}

void GameRebornControllor::RebornCall() {
    Hide();
    if (GameController::Instance) GameController::Instance->Reborn();
}

void GameRebornControllor::CloseOnClick() {
    Hide();
    if (GameUIManager::Instance) GameUIManager::Instance->ShowModule(UISceneModuleType::GameEndingScore);
}
