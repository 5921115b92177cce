#pragma once
// The standard gift offer, opened when a currency or energy runs short (and for the in-race gift
// box and the large return gift): one pack of a pay entry with its count, bought through the
// store. On "Success" the entry's goods are granted and the handler given to Show runs (the
// caller's retry); the free entry FreeInnerGameGift is granted at once, without the store.
// Closing it in a race over the HUD or the skill bar resumes the race.
//
// With the countdown on (the in-race gift box), the offer closes by itself when it runs out; a
// free gift is then taken for the player.
//
//   GiftPackageControllor::Instance->Show(PayType::JewelGift, [this] { BuySkill(); }, false);
#include <functional>

#include "data/SceneSingletonBase.h"
#include "ui/PayOfferBox.h"

class GiftPackageControllor : public SceneSingletonBase<GiftPackageControllor, PayOfferBox> {
public:
    using GiftBuyEventHandler = std::function<void()>;
    /// Seconds the countdown gives.
    float countDownSeconds = 10.0f;

    /// Runs once the player has taken the offer.
    GiftBuyEventHandler onGift;
    bool showCountDown = false;

    UISceneModuleType moduleType() const override { return UISceneModuleType::GiftPackage; }
    using PayOfferBox::Show;
    /// Opens the offer of entry `type` through the current scene's manager.
    void Show(PayType type, GiftBuyEventHandler onGiftHandler, bool countDown = false);
    void Hide() override;
    void BuyOnClick() override;

protected:
    void OnGranted() override;

private:
    engine::Routine CountDown();
};
