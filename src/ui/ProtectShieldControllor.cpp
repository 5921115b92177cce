/*
 * Fills the shield offer from the pay data when shown, starts the purchase and ends by letting the
 * race run on. Buying goes from BuyOnClick through the store to PayCallBack, where success closes
 * the box. Closing, cancelling and a completed purchase all leave through Hide, which resumes the
 * race.
 */
#include "ui/ProtectShieldControllor.h"

#include "audio/AudioManger.h"
#include "data/GlobalConst.h"
#include "engine/Transform.h"
#include "engine/ui/UILabel.h"
#include "race/GameController.h"
#include "services/CollectInfoEvent.h"
#include "services/PayBuildPayManage.h"
#include "services/PayJsonData.h"
#include "ui/PayUIConfigurator.h"
#include "ui/UIKit.h"

void ProtectShieldControllor::Show() {
    UIBoxBase::Show();
    transform()->SetLocalPosition(GlobalConst::ShowPos);
    const float s = uikit::FitScale({600, 460});
    transform()->SetLocalScale(engine::Vector3(s, s, 1.0f));
    uikit::SetPanelTitle(uikit::Find(transform(), "Panel"), PayJsonData::Instance().GetGiftTitle(kEntry));
    const std::vector<int> counts = PayJsonData::Instance().GetGiftItemsCountsArr(kEntry);
    // Stops at the shorter list: with three labels and two counts, the third label keeps its old
    // text.
    for (size_t i = 0; i < countTexts.size() && i < counts.size(); ++i)
        countTexts[i]->SetText("X" + uikit::Thousands(counts[i]));
    if (engine::UILabel* buy = uikit::FindLabel(transform(), "Panel/BuyBtn/Label"))
        buy->SetText(PayUIConfigurator::WithPrice(PayUIConfigurator::ButtonText(kEntry),
                                                  PayUIConfigurator::Price(kEntry)));
}

void ProtectShieldControllor::Hide() {
    HideNow();
    if (GameController::Instance) GameController::Instance->ResumeGame();
}

void ProtectShieldControllor::BuyOnClick() {
    AudioManger::Instance()->PlaySound(SoundName::ButtonClick);
    CollectInfoEvent::SendEvent(CollectInfoEvent::EventType::Gift_Shield, {"State", "Click"});
    // The answer may come after the box is gone, so the callback holds a Ref and tests it instead
    // of capturing this.
    PayBuildPayManage::Instance().Pay(
        static_cast<int>(kEntry), [ref = engine::Ref<ProtectShieldControllor>(this)](const std::string& r) {
            if (ref) ref->PayCallBack(r);
        });
}

void ProtectShieldControllor::PayCallBack(const std::string& result) {
    if (result != "Success") return;
    CollectInfoEvent::SendEvent(CollectInfoEvent::EventType::Gift_Shield, {"State", "Pay"});
    // An answer arriving after the box was closed still counts, but Hide is skipped so the race is
    // not resumed a second time.
    ++payCount;
    // Bought: back to the race with the new shields.
    if (gameObject()->activeSelf()) Hide();
}

void ProtectShieldControllor::CloseOnClick() {
    AudioManger::Instance()->PlaySound(SoundName::ButtonClick);
    Hide();
}

void ProtectShieldControllor::CancelOnClick() {
    AudioManger::Instance()->PlaySound(SoundName::CloseBtClick);
    Hide();
}
