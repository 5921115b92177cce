/*
 * Builds the quit prompt in code and answers its two buttons. Both ways of staying, the Stay
 * button and the back key, end in Hide, which runs the base class's hiding before HideModule.
 */
#include "ui/ExitGameControllor.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "progress/PlayerData.h"
#include "ui/MenuCommon.h"
#include "ui/UIBoxTween.h"
#include "ui/UIKit.h"

void BuildExitGame(engine::GameObject* root) {
    auto* box = root->AddComponent<ExitGameControllor>();
    auto* tween = root->AddComponent<UIBoxTween>();
    tween->ShowTweenMode = _ShowTweenMode::Enlarge;
    tween->HideTweenMode = _HideTweenMode::Shrink;
    engine::Transform* panel = uikit::Panel(root->transform(), {600, 330}, "Leave the game?");
    uikit::TextBlock(panel, "Text", "Your progress is saved. See you on the track!", 30, {0, 30}, {520, 90});
    uikit::Button(panel, "SureBtn", uikit::kRed, {-130, -90}, {220, 80}, "Quit", 36,
                  [box] { box->SureOnClick(); });
    uikit::Button(panel, "CancelBtn", uikit::kGreen, {130, -90}, {220, 80}, "Stay", 36,
                  [box] { box->CancelOnClick(); });
}

void ExitGameControllor::Hide() {
    UIBoxBase::Hide();
    HideModule();
}

void ExitGameControllor::Back() {
    menu::PlayClick();
    Hide();
}

void ExitGameControllor::SureOnClick() {
    menu::PlayClick();
    // Saving comes before Quit, so the record is written while the game still runs.
    PlayerData::Instance().SaveData();
    engine::Engine::Quit();
}

void ExitGameControllor::CancelOnClick() {
    menu::PlayClose();
    Hide();
}

// Focus starts on "Stay", so confirming without choosing does not quit the game.
engine::UIButton* ExitGameControllor::DefaultFocus() {
    return uikit::FindButton(transform(), "Panel/CancelBtn");
}
