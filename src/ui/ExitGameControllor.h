#pragma once
// "Leave the game?": yes saves the player's record and quits; no closes the box.
#include "data/SceneSingletonBase.h"
#include "ui/UIBoxBase.h"

namespace engine {
class GameObject;
class UIButton;
}  // namespace engine

class ExitGameControllor : public SceneSingletonBase<ExitGameControllor, UIBoxBase> {
public:
    UISceneModuleType moduleType() const override { return UISceneModuleType::ExitGame; }
    void Hide() override;
    void Back() override;
    engine::UIButton* DefaultFocus() override;
    void SureOnClick();
    void CancelOnClick();
};

void BuildExitGame(engine::GameObject* root);
