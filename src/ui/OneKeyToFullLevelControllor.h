#pragma once
// The one-step offer: one purchase (pay entry OneKey2FullLV) that takes a racer straight to its
// top level. An offer box: the pay configuration styles it, and only the store's "Success"
// raises the racer.
#include "data/SceneSingletonBase.h"
#include "ui/PayOfferBox.h"

namespace engine {
class GameObject;
}

class OneKeyToFullLevelControllor : public SceneSingletonBase<OneKeyToFullLevelControllor, PayOfferBox> {
public:
    int modelId = 101;
    int modelType = 1;
    int maxLevel = 5;
    /// False while the box is shown.
    bool bOneKeyToFullLevelBoxIsHidden = true;

    OneKeyToFullLevelControllor();
    UISceneModuleType moduleType() const override { return UISceneModuleType::OneKeyToFullLevel; }
    /// For the racer of `id`.
    void InitData(int id);
    void Show() override;
    void Hide() override;
    void Refresh() override;
    void GetOnClick() { BuyOnClick(); }
    engine::UIButton* DefaultFocus() override;

protected:
    int GrantModel() const override { return modelId; }
};

void BuildOneKeyToFullLevel(engine::GameObject* root);
