#pragma once
// The shop's confirmation of a slot: the pack's name, picture, count and kind, styled with the
// slot's pay entry; its buy button buys the slot.
#include "data/SceneSingletonBase.h"
#include "ui/PayOfferBox.h"

class ShopSecondSureControllor : public SceneSingletonBase<ShopSecondSureControllor, PayOfferBox> {
public:
    /// The slot confirmed (1..n of the shop table).
    int index = 0;

    UISceneModuleType moduleType() const override { return UISceneModuleType::ShopSecondSure; }
    /// Takes the slot; ShowModule(ShopSecondSure) then shows it.
    void InitData(int slot);
    void BuyButtonOnClick() { BuyOnClick(); }

protected:
    void OnGranted() override;
};
