#pragma once
// The two boxes that trade a rewarded video for goods: FreeEnergy (64, the goods of pay entry
// FreeEnergy, opened when energy runs short) and FreeStar (63, pay entry FreeStar, the level
// map's gift for a level without stars). Their buy button asks the ad manager for a video; only
// its reward grants the goods, then the box closes. No video ready: a notice, and the box stays.
#include "data/SceneSingletonBase.h"
#include "ui/PayOfferBox.h"

class VideoGiftBox : public PayOfferBox {
public:
    void Show() override;
    /// Asks for a video with VideoCallBack as its reward.
    void BuyOnClick() override;
    /// The video's reward: the entry's grant (PayGrant), then the box closes.
    virtual void VideoCallBack();

protected:
    /// The big coin and jewel pictures.
    std::string IconFor(const std::string& iconName) const override;
};

class FreeEnergyControllor final : public SceneSingletonBase<FreeEnergyControllor, VideoGiftBox> {
public:
    FreeEnergyControllor() { payType = PayType::FreeEnergy; }
    UISceneModuleType moduleType() const override { return UISceneModuleType::FreeEnergy; }
    /// The first hint in the distribution's colours, no second hint, the cancel button as asked.
    void SetCancelBt(bool state) override;
};

class FreeStarControllor final : public SceneSingletonBase<FreeStarControllor, VideoGiftBox> {
public:
    FreeStarControllor() { payType = PayType::FreeStar; }
    UISceneModuleType moduleType() const override { return UISceneModuleType::FreeStar; }
    void Show() override;
    void SetCancelBt(bool /*state*/) override {}
    void VideoCallBack() override;
};
