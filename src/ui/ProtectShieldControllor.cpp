#include "ui/ProtectShieldControllor.h"

#include "audio/AudioManger.h"
#include "data/GlobalConst.h"
#include "data/PayType.h"
#include "engine/Transform.h"
#include "engine/ui/UILabel.h"
#include "progress/PlayerData.h"
#include "race/GameController.h"
#include "services/CollectInfoEvent.h"
#include "services/PayBuildPayManage.h"
#include "ui/UIKit.h"

void ProtectShieldControllor::Show() {
    UIBoxBase::Show();
    transform()->SetLocalPosition(GlobalConst::ShowPos);
    const float s = uikit::FitScale({600, 460});
    transform()->SetLocalScale(engine::Vector3(s, s, 1.0f));
    for (size_t i = 0; i < countTexts.size() && i < giftItems.size(); ++i)
        countTexts[i]->SetText("X" + std::to_string(giftItems[i].second));
}

void ProtectShieldControllor::Hide() {
    HideNow();
    if (GameController::Instance) GameController::Instance->ResumeGame();
}

void ProtectShieldControllor::BuyOnClick() {
    AudioManger::Instance()->PlaySound(SoundName::ButtonClick);
    CollectInfoEvent::SendEvent(CollectInfoEvent::EventType::Gift_Shield, {"State", "Click"});
    PayBuildPayManage::Instance().Pay(
        static_cast<int>(PayType::SheildGift),
        [ref = engine::Ref<ProtectShieldControllor>(this)](const std::string& r) {
            if (ref) ref->PayCallBack(r);
        });
}

void ProtectShieldControllor::PayCallBack(const std::string& result) {
    if (result != "Success") return;
    CollectInfoEvent::SendEvent(CollectInfoEvent::EventType::Gift_Shield, {"State", "Pay"});
    PlayerData& record = PlayerData::Instance();
    for (const auto& [kind, count] : giftItems)
        record.AddItemNum(kind, count);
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
