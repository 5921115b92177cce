#pragma once
// The pause box: the race waits behind it. Continue (or the back key) closes it and the resume
// countdown takes over; Restart spends one energy on a new start (without energy the energy
// offer opens); Main menu leaves the race for the menu.
#include "ui/UIBoxBase.h"

namespace engine {
class GameObject;
class Transform;
class UILabel;
}  // namespace engine

class GamePauseControllor : public UIBoxBase {
public:
    /// Heights of the buttons on the panel, and how far the first two move down without the
    /// menu button.
    static constexpr float kContinueY = 58.0f;
    static constexpr float kRestartY = -50.0f;
    static constexpr float kMenuY = -158.0f;
    static constexpr float kNoMenuShift = -40.0f;

    /// Set by the layout.
    engine::Transform* continueBtn = nullptr;
    engine::Transform* restartBtn = nullptr;
    engine::GameObject* menuBtnGO = nullptr;
    engine::UILabel* levelText = nullptr;

    UISceneModuleType moduleType() const override { return UISceneModuleType::GamePause; }
    void Show() override;
    void Hide() override;
    void Back() override { ContinueOnClick(); }
    void ContinueOnClick();
    void RestartOnClick();
    void MenuOnClick();
};
