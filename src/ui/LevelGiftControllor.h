#pragma once
// The level gift of the race: pay entry InnerGameGift, offered from the HUD's gift button while
// the race waits; it shows the entry's goods and price. Bought, the entry is granted (by the store
// seam, PayGrant: the same goods whether the box still waits or the purchase is recovered after a
// restart); the box closes, the race goes on and a barrage of fly bombs flies on the road ahead.
// The free entry is granted at once. Closed, the race simply goes on. A purchase that is never
// answered leaves the box open.
#include <functional>
#include <string>

#include "data/PayType.h"
#include "data/SceneSingletonBase.h"
#include "ui/UIBoxBase.h"

class LevelGiftControllor : public SceneSingletonBase<LevelGiftControllor, UIBoxBase> {
public:
    /// The pay entry on offer, and what the race does once it is bought (the barrage).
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
