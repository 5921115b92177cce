#pragma once
// The summon box: opened when the player wants to race with a kind he does not own. It shows the
// kind's portrait and the character itself, "Call" and its name, and its summon price; summoning
// pays from the record's coins or jewels and gives level 1 of the kind.
#include <string>

#include "data/SceneSingletonBase.h"
#include "engine/Object.h"
#include "ui/UIBoxBase.h"

namespace engine {
class GameObject;
class UIButton;
}  // namespace engine
class CharacterCarousel;

class ValtmanZhaohuanControllor : public SceneSingletonBase<ValtmanZhaohuanControllor, UIBoxBase> {
public:
    int modelId = 200;
    int modelType = 2;
    std::string sValtmanName;
    /// "Coin", "Jewel", "ValtMuCard" or "ValtFuCard".
    std::string sCostType = "Coin";
    int iCostPrice = 0;

    UISceneModuleType moduleType() const override { return UISceneModuleType::ValtmanZhaohuan; }
    void Show() override;
    void Hide() override;
    void Back() override;
    engine::UIButton* DefaultFocus() override;
    void Update() override;

    /// For the kind of `id` (kind x 100).
    void InitData(int id);
    void ZhaohuanButtonOnClick();
    void ZhaohuanValtman();
    void CloseButtonOnClick();

    /// The character itself, standing under the portrait.
    engine::Ref<CharacterCarousel> carousel;
};

void BuildValtmanZhaohuan(engine::GameObject* root);
