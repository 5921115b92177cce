/*
 * Offers a gift during the race and runs the stored callback once it is bought. Show keeps the pay
 * entry and callback, BuyOnClick asks the store or answers itself for the free entry, and both
 * ways meet in PayCallBack. Hide resumes the race however the box closes.
 */
#include "ui/LevelGiftControllor.h"

#include "audio/AudioManger.h"
#include "race/GameController.h"
#include "services/PayBuildPayManage.h"
#include "ui/UIKit.h"

void LevelGiftControllor::Show(PayType type, std::function<void()> success) {
    payType = type;
    onSuccess = std::move(success);
    ShowModule(moduleType());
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
        PayCallBack("Success");
        return;
    }
    PayBuildPayManage::Instance().Pay(static_cast<int>(payType),
                                      [ref = engine::Ref<LevelGiftControllor>(this)](const std::string& r) {
                                          if (ref) ref->PayCallBack(r);
                                      });
}

void LevelGiftControllor::PayCallBack(const std::string& result) {
    if (result != "Success" || !gameObject()->activeSelf()) return;
    // Taken out before Hide, so the race is running again when the gift is granted and a second
    // answer finds nothing to grant.
    std::function<void()> grant = std::move(onSuccess);
    onSuccess = nullptr;
    Hide();
    if (grant) grant();
}
