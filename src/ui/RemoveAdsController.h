#pragma once
// The remove-ads offer (pay entry RemoveAds). The store sells no such product, so a request is
// never answered and the main menu keeps its remove-ads button hidden; were it answered, the
// success would set the record's flag, save it and tell the main menu to hide the button.
#include <functional>

#include "data/SceneSingletonBase.h"
#include "ui/PayOfferBox.h"

class RemoveAdsController : public SceneSingletonBase<RemoveAdsController, PayOfferBox> {
public:
    /// The main menu's hand-off: hide its remove-ads button.
    static inline std::function<void()> onAdsRemoved;

    RemoveAdsController() { payType = PayType::RemoveAds; }
    UISceneModuleType moduleType() const override { return UISceneModuleType::RemoveAds; }

protected:
    void OnGranted() override;
};
