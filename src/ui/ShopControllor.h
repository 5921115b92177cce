#pragma once
// The shop: one slot per row of the shop table, side by side, each selling a pack of a pay entry
// for the kind it grants. A slot shows the pack, its name and its count (for the permanent double
// coins "Permanent", and once bought a disabled "Activated" button); tapping it opens the
// confirmation box when the distribution asks for one (pay entry Shop active), else buys at once.
// The shop opens in both scenes; closing it takes the currency bar back down with it.
#include <vector>

#include "data/PayType.h"
#include "data/SceneSingletonBase.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "ui/UIBoxBase.h"

namespace engine {
class UIButton;
}

class ShopItem : public engine::Component {
public:
    /// The slot's row in the shop table (1..n).
    int index = 0;
    PayType payType = PayType::CoinGift;

    /// Fills the slot from its row and the pay configuration.
    void Init(int slot);
    /// The pack's texts and button again (after a purchase).
    void Refresh();
    void GetButtonOnClick();
    /// The store's answer for this slot.
    void PayCallBack(const std::string& result);
};

class ShopControllor : public SceneSingletonBase<ShopControllor, UIBoxBase> {
public:
    /// x of the first slot and the distance between slots, design units.
    static constexpr float FirstItemPosX = -380.0f;
    static constexpr float ItemLength = 190.0f;

    std::vector<engine::Ref<ShopItem>> items;

    UISceneModuleType moduleType() const override { return UISceneModuleType::Shop; }
    /// Takes one slot from the "UIItemsPool" per row of the shop table.
    void Init() override;
    void Show() override;
    void Hide() override;
    void Back() override;
    /// Every slot's texts and buttons again.
    void RefreshItems();

private:
    bool open_ = false;
};

/// The shop's templates: the shop, its slot ("ShopItem"), the confirmation, the remove-ads offer
/// and the two video boxes.
void RegisterShopBoxes();
