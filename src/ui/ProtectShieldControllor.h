#pragma once
// The shield offer: pay entry SheildGift, a pack of shields for the race HUD's shield button,
// opened from that button when no shield is left while the race waits. It shows the entry's goods
// and price; bought, the entry is granted (by the store seam, PayGrant) and the race goes on; a
// failed or cancelled purchase adds nothing and the box stays. Closing it (close button, cancel
// button or the back key) lets the race go on.
#include <string>
#include <vector>

#include "data/PayType.h"
#include "ui/UIBoxBase.h"

namespace engine {
class UILabel;
}  // namespace engine

class ProtectShieldControllor : public UIBoxBase {
public:
    /// The pay entry on offer.
    static constexpr PayType kEntry = PayType::SheildGift;
    /// Set by the layout: the counts shown under the pack's icons (its goods in order).
    std::vector<engine::UILabel*> countTexts;
    /// Purchases completed while the box was open.
    int payCount = 0;

    UISceneModuleType moduleType() const override { return UISceneModuleType::ProtectShield; }
    void Show() override;
    void Hide() override;
    void Back() override { CancelOnClick(); }
    void BuyOnClick();
    void CloseOnClick();
    void CancelOnClick();
    /// The store's answer to the purchase.
    void PayCallBack(const std::string& result);
};
