#include "ui/GameSkillControl.h"

#include "audio/AudioManger.h"
#include "race/GameController.h"
#include "ui/GameUIManager.h"

void GameSkillControl::Show() {
    UIBoxBase::Show();
    stepCount = 0;
    StartCoroutine(IEDelayHide(), "IEDelayHide");
}

void GameSkillControl::Hide() {
    HideNow();
}

engine::Routine GameSkillControl::IEDelayHide() {
    float count = Duration;
    AudioManger::Instance()->PlaySound(SoundName::StartGo);
    while (count > 0.0f) {
        const float c = count;
        count -= 1.0f;
        shownSprite = c <= 1.0f ? "Countdown_go" : "Countdown_" + std::to_string(static_cast<int>(count));
        ++stepCount;
        AudioManger::Instance()->PlaySound(SoundName::CountDown);
        co_await engine::Wait(kStepSeconds);
    }
    if (GameController::Instance) GameController::Instance->StartGo();
    Hide();
}
