/*
 * Fills the gift box when it opens, sends its purchase to the store and passes the answer on to
 * the race. Show keeps the pay entry and the callback; BuyOnClick grants the free entry at once or
 * asks the store, and both ways end in PayCallBack. Hide resumes the race, however the box closes.
 */
#include "ui/LevelGiftControllor.h"

#include "audio/AudioManger.h"
#include "race/GameController.h"
#include "services/PayBuildPayManage.h"
#include "services/PayGrant.h"
#include "services/PayJsonData.h"
#include "ui/PayOfferBox.h"
#include "ui/PayUIConfigurator.h"
#include "ui/UIKit.h"

void LevelGiftControllor::Show(PayType type, std::function<void()> success) {
    payType = type;
    onSuccess = std::move(success);
    ShowModule(moduleType());
    // The entry's title, what it grants and its price.
    uikit::SetPanelTitle(uikit::Find(transform(), "Panel"), PayJsonData::Instance().GetGiftTitle(type));
    uikit::SetText(transform(), "Panel/Desc",
                   PayJsonData::Instance().GetHintText1(type) + "\n" + OfferGoodsText(type, "  +  "));
    uikit::SetText(
        transform(), "Panel/BuyBtn/Label",
        PayUIConfigurator::WithPrice(PayUIConfigurator::ButtonText(type), PayUIConfigurator::Price(type)));
}

void LevelGiftControllor::Hide() {
    HideNow();
    if (GameController::Instance) GameController::Instance->ResumeGame();
}

void LevelGiftControllor::Back() {
    AudioManger::Instance()->PlaySound(SoundName::CloseBtClick);
    Hide();
}

void LevelGiftControllor::CloseOnClick() {
    Back();
}

void LevelGiftControllor::BuyOnClick() {
    AudioManger::Instance()->PlaySound(SoundName::ButtonClick);
    if (payType == PayType::FreeInnerGameGift) {
        // Free: no store, granted as a purchase is.
        PayGrant::Grant(payType);
        PayCallBack("Success");
        return;
    }
    // The answer may come after the box is gone, so the lambda holds a Ref and tests it first.
    PayBuildPayManage::Instance().Pay(static_cast<int>(payType),
                                      [ref = engine::Ref<LevelGiftControllor>(this)](const std::string& r) {
                                          if (ref) ref->PayCallBack(r);
                                      });
}

void LevelGiftControllor::PayCallBack(const std::string& result) {
    // Any answer but "Success", or one that finds the box inactive, changes nothing.
    if (result != "Success" || !gameObject()->activeSelf()) return;
    // The callback is taken out before Hide, so it runs once, and the race is already resumed when
    // it does.
    std::function<void()> grant = std::move(onSuccess);
    onSuccess = nullptr;
    Hide();
    if (grant) grant();
}
