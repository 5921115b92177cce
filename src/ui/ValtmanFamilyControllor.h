#pragma once
// The family pack: one purchase (pay entry CharactersGift) that brings every racer the player
// does not own yet, at level 1. An offer box: the pay configuration styles it, and only the
// store's "Success" grants the racers.
#include "data/SceneSingletonBase.h"
#include "ui/PayOfferBox.h"

namespace engine {
class GameObject;
}

class ValtmanFamilyControllor : public SceneSingletonBase<ValtmanFamilyControllor, PayOfferBox> {
public:
    ValtmanFamilyControllor();
    UISceneModuleType moduleType() const override { return UISceneModuleType::ValtmanFamily; }
    void Show() override;
    void Hide() override;
    void Refresh() override;
    void CancleOnClick() { CancelOnClick(); }
    engine::UIButton* DefaultFocus() override;

protected:
    void OnGranted() override;
};

void BuildValtmanFamily(engine::GameObject* root);
