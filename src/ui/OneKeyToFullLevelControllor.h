#pragma once
// The one-step offer: one purchase (pay entry OneKey2FullLV) that takes a racer straight to its
// top level.
#include "data/SceneSingletonBase.h"
#include "ui/UIBoxBase.h"

namespace engine {
class GameObject;
class UIButton;
}  // namespace engine

class OneKeyToFullLevelControllor : public SceneSingletonBase<OneKeyToFullLevelControllor, UIBoxBase> {
public:
    int modelId = 101;
    int modelType = 1;
    int maxLevel = 5;
    /// False while the box is shown.
    bool bOneKeyToFullLevelBoxIsHidden = true;

    UISceneModuleType moduleType() const override { return UISceneModuleType::OneKeyToFullLevel; }
    void InitData(int id);
    void Show() override;
    void Hide() override;
    void Back() override;
    engine::UIButton* DefaultFocus() override;

    void GetOnClick();
    /// The store's answer; only "Success" raises the racer.
    void PayCallBack(const std::string& result);
    void CloseOnClick();
    void CancelOnClick();
    void SetCancelBt(bool show);
};

void BuildOneKeyToFullLevel(engine::GameObject* root);
