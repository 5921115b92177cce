#pragma once
// The gift offer box. For now the offer answers itself one frame after it opens: a free entry is
// granted, a paid one is taken only when `acceptOffer` is set (the simulator and tests decide);
// either way the box closes and the race resumes. The offer's look, prices and the store come
// with the shop.
#include <functional>

#include "data/SceneSingletonBase.h"
#include "services/PayType.h"
#include "ui/UIBoxBase.h"

class GiftPackageControllor : public SceneSingletonBase<GiftPackageControllor, UIBoxBase> {
public:
    /// The player's answer to paid offers.
    static inline bool acceptOffer = false;

    PayType payType = PayType::InnerGameGift;
    /// Runs once the player has taken the offer.
    std::function<void()> onGift;
    bool showCountDown = false;
    /// Offers opened and offers taken in this scene.
    int showCount = 0;
    int grantCount = 0;

    UISceneModuleType moduleType() const override { return UISceneModuleType::GiftPackage; }
    using UIBoxBase::Show;
    void Show(PayType type, std::function<void()> onGiftHandler, bool countDown);
    void Hide() override;

private:
    engine::Routine Answer();
};
