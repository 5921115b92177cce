/*
 * Turns the race flow's countdown events into a picture, a number and a sound. Init subscribes to
 * the flow; each event then passes through ShowStep, which starts the growing and fading afresh.
 * Show only clears what an earlier countdown left behind.
 */
#include "ui/GameSkillControl.h"

#include "audio/AudioManger.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "race/GameController.h"

void GameSkillControl::Init() {
    UIBoxBase::Init();
    if (GameController* flow = GameController::Instance.get()) {
        steps_ = flow->CountdownEvent.Subscribe([this](int left) {
            ShowStep(left <= 0 ? "Countdown_go" : "Countdown_" + std::to_string(left));
            AudioManger::Instance()->PlaySound(SoundName::CountDown);
        });
    }
}

void GameSkillControl::Show() {
    UIBoxBase::Show();
    stepCount = 0;
    shownSprite.clear();
    if (CountDownSprite) CountDownSprite->gameObject()->SetActive(false);
    AudioManger::Instance()->PlaySound(SoundName::StartGo);
}

void GameSkillControl::Hide() {
    HideNow();
}

void GameSkillControl::ShowStep(const std::string& sprite) {
    shownSprite = sprite;
    ++stepCount;
    if (!CountDownSprite) return;
    CountDownSprite->SetSpriteName(sprite);
    // The label takes what follows the underscore: "Countdown_3" reads "3".
    if (CountDownText)
        CountDownText->SetText(sprite == "Countdown_go" ? "GO!" : sprite.substr(sprite.find('_') + 1));
    engine::GameObject* go = CountDownSprite->gameObject();
    engine::Transform* t = go->transform();
    go->SetActive(true);
    // Both tweens below are tied to t, so this stops the last step's scale and fade together; its
    // completion would otherwise hide the new number.
    engine::Tweens::KillTarget(t);
    t->SetLocalScale(engine::Vector3(0.0f));
    ColorA = 1.0f;
    if (fade) fade->alpha = ColorA;
    engine::Tweens::Scale(t, engine::Vector3(kEndScale), kStepSeconds)
        .SetEase(engine::Ease::Linear)
        .OnComplete([go] { go->SetActive(false); });
    engine::Tweens::Float(1.0f, kEndAlpha, kStepSeconds, [this](float a) {
        ColorA = a;
        if (fade) fade->alpha = a;
    }).SetTarget(t);
}
