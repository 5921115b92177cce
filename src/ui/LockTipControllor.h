#pragma once
// The endless mode's lock notice: still locked (kind 0, from the main menu) or just opened
// (kind 1, after the win that opened it).
#include "data/SceneSingletonBase.h"
#include "ui/UIBoxBase.h"

namespace engine {
class GameObject;
class UIButton;
}  // namespace engine

class LockTipControllor : public SceneSingletonBase<LockTipControllor, UIBoxBase> {
public:
    int kind = 0;

    UISceneModuleType moduleType() const override { return UISceneModuleType::LockTip; }
    void InitData(int tipKind);
    /// The notice's text for a kind.
    static std::string TipText(int tipKind);
    void Hide() override;
    void Back() override;
    engine::UIButton* DefaultFocus() override;
    void CloseOnClick();
};

void BuildLockTip(engine::GameObject* root);
