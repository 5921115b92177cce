#pragma once
// The gift offers the game pushes or the menus open, each one pay entry shown as a PayOfferBox:
//   NewPlayerGift (41)  the starter pack, pushed at the level map (AutoGiftChecker)
//   DoubleCoin (8)      the permanent double coins, pushed at the level map
//   ThreeStar (42), FourStar (43), PassGift (44)  the star rewards of the level map
//   DiscountGift (46)   the discount pack
//   MonthCardGift (49)  the month card
//   Strength (6)        the energy pack, opened by the currency bar's energy button
// and HotSale (62), a strip of the best packs of the day.
#include <array>

#include "data/SceneSingletonBase.h"
#include "ui/PayOfferBox.h"

/// An offer of one fixed entry.
template <typename T, UISceneModuleType Module, PayType Entry, CollectInfoEvent::EventType Event>
class FixedOffer : public SceneSingletonBase<T, PayOfferBox> {
public:
    FixedOffer() {
        this->payType = Entry;
        this->eventType = Event;
    }
    UISceneModuleType moduleType() const override { return Module; }
};

class NewPlayerGiftControllor final
    : public FixedOffer<NewPlayerGiftControllor, UISceneModuleType::NewPlayerGift, PayType::NewPlayerGift,
                        CollectInfoEvent::EventType::Gift_NewPlayerGet> {};
class DoubleCoinControllor final
    : public FixedOffer<DoubleCoinControllor, UISceneModuleType::DoubleCoin, PayType::MultiCoin,
                        CollectInfoEvent::EventType::Gift_DoubleCoin> {};
class ThreeStarControllor final
    : public FixedOffer<ThreeStarControllor, UISceneModuleType::ThreeStar, PayType::RewardsGift3Stars,
                        CollectInfoEvent::EventType::Gift_3Start> {};
class FourStarControllor final
    : public FixedOffer<FourStarControllor, UISceneModuleType::FourStar, PayType::RewardsGift4Stars,
                        CollectInfoEvent::EventType::Gift_4Star> {};
class PassGiftControllor final
    : public FixedOffer<PassGiftControllor, UISceneModuleType::PassGift, PayType::RewardsGift5Stars,
                        CollectInfoEvent::EventType::Gift_5Start> {};
class DiscountGiftControllor final
    : public FixedOffer<DiscountGiftControllor, UISceneModuleType::DiscountGift, PayType::DiscountGift,
                        CollectInfoEvent::EventType::Gift_LimitTime> {};
class MonthCardGiftControllor final
    : public FixedOffer<MonthCardGiftControllor, UISceneModuleType::MonthCardGift, PayType::MonthCardGift,
                        CollectInfoEvent::EventType::Gift_MonthCardGift> {};

class StrengthControllor final
    : public FixedOffer<StrengthControllor, UISceneModuleType::Strength, PayType::PowerGift,
                        CollectInfoEvent::EventType::Gift_Strengh> {};

/// The hot sale: a few packs side by side, each bought on its own card. Cards of entries that
/// are not active in this distribution stay hidden.
class HotSale final : public SceneSingletonBase<HotSale, UIBoxBase> {
public:
    static constexpr std::array<PayType, 3> kEntries{PayType::DiscountGift, PayType::RewardsGift5Stars,
                                                     PayType::JewelGift};

    UISceneModuleType moduleType() const override { return UISceneModuleType::HotSale; }
    void Init() override;
    void Show() override;
    void Hide() override;
    void Back() override;
    /// Buys the card's entry.
    void BuyOnClick(int card);
    /// The cards' texts, prices and whether they show.
    void Refresh();

private:
    bool open_ = false;
};

/// The offer boxes' templates.
void RegisterGiftBoxes();
