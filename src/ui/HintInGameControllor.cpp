#include "ui/HintInGameControllor.h"

#include "audio/AudioManger.h"
#include "ui/GameUIManager.h"

void HintInGameControllor::InitData(HintType type, std::function<void()> callback) {
    hintType = type;
    switch (type) {
        case HintType::RoleRelay:
        case HintType::DeadFly:
            modelDelayHideTime = 2.0f;
            break;
        case HintType::Win:
            AudioManger::Instance()->PlaySound(SoundName::WinCheer);
            AudioManger::Instance()->PlaySound(SoundName::CompleteLevel);
            modelDelayHideTime = 3.0f;
            break;
        case HintType::Fail:
            break;
    }
    HideHintTextEvent = std::move(callback);
}

void HintInGameControllor::Show() {
    UIBoxBase::Show();
    StartCoroutine(ShowRoutine(), "ShowRoutine");
}

engine::Routine HintInGameControllor::ShowRoutine() {
    co_await engine::Wait(modelDelayHideTime);
    Hide();
}

void HintInGameControllor::Hide() {
    HideNow();
    if (HideHintTextEvent) {
        auto callback = HideHintTextEvent;
        callback();
    }
}
