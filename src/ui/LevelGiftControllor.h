#pragma once
// The level gift of the race: a barrage of fly bombs on the road ahead, offered from the HUD's
// gift button while the race waits. Bought (or free, for the free entry), it closes, the race
// goes on and the barrage flies; closed, the race simply goes on. A purchase that is never
// answered leaves the box open.
#include <functional>
#include <string>

#include "data/PayType.h"
#include "data/SceneSingletonBase.h"
#include "ui/UIBoxBase.h"

class LevelGiftControllor : public SceneSingletonBase<LevelGiftControllor, UIBoxBase> {
public:
    /// The pay entry on offer and what its purchase grants.
    PayType payType = PayType::InnerGameGift;
    std::function<void()> onSuccess;

    UISceneModuleType moduleType() const override { return UISceneModuleType::LevelGift; }
    /// Opens the box for `type`; `success` runs once the gift is bought.
    void Show(PayType type, std::function<void()> success);
    using UIBoxBase::Show;
    void Hide() override;
    void Back() override;
    void BuyOnClick();
    void CloseOnClick();
    /// The store's answer to the purchase.
    void PayCallBack(const std::string& result);
};
