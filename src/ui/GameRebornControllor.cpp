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
    HideNow();
}

void GameRebornControllor::RebornCall() {
    Hide();
    if (GameController::Instance) GameController::Instance->Reborn();
}

void GameRebornControllor::CloseOnClick() {
    Hide();
    ShowModule(UISceneModuleType::GameEndingScore);
}
