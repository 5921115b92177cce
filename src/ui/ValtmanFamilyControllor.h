#pragma once
// The family pack: one purchase (pay entry CharactersGift) that brings every racer the player
// does not own yet, at level 1.
#include "data/SceneSingletonBase.h"
#include "ui/UIBoxBase.h"

namespace engine {
class GameObject;
class UIButton;
}  // namespace engine

class ValtmanFamilyControllor : public SceneSingletonBase<ValtmanFamilyControllor, UIBoxBase> {
public:
    UISceneModuleType moduleType() const override { return UISceneModuleType::ValtmanFamily; }
    void Show() override;
    void Hide() override;
    void Back() override;
    engine::UIButton* DefaultFocus() override;

    void BuyOnClick();
    /// The store's answer; only "Success" grants the pack.
    void PayCallBack(const std::string& result);
    void CloseOnClick();
    void CancleOnClick();
    /// Shows the cancel button exactly when true.
    void SetCancelBt(bool show);
};

void BuildValtmanFamily(engine::GameObject* root);
