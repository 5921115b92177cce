/*
 * Draws iCount on the label, waits, counts down and, after the last number, resumes the race,
 * takes the back key into use again and closes the box. Show turns the key off and the end of
 * CountDownIE turns it on, so the routine has to run to its end for the key to come back.
 */
#include "ui/GameResumeControllor.h"

#include <string>

#include "audio/AudioManger.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/ui/UILabel.h"
#include "race/GameController.h"
#include "ui/PublicSceneObject.h"

void GameResumeControllor::Show() {
    UIBoxBase::Show();
    PublicSceneObject::Instance()->isReceiveAndroidBackKeyEvent = false;
    iCount = 3;
    // A second Show would otherwise leave two routines counting the same iCount down.
    StopCoroutine("CountDownIE");
    StartCoroutine(CountDownIE(), "CountDownIE");
}

void GameResumeControllor::Hide() {
    HideNow();
}

engine::Routine GameResumeControllor::CountDownIE() {
    while (true) {
        if (textCountDown) {
            textCountDown->SetText(std::to_string(iCount));
            engine::Transform* t = textCountDown->transform();
            // Ends the scaling of an earlier number before the scale is set back to 2.
            engine::Tweens::KillByTag("ResumeCountDown");
            t->SetLocalScale(engine::Vector3(2.0f));
            engine::Tweens::Scale(t, engine::Vector3(1.2f), 0.8f)
                .SetEase(engine::Ease::OutBack)
                .SetTag("ResumeCountDown")
                .SetIgnorePauseAll(true);
        }
        AudioManger::Instance()->PlaySound(SoundName::CountDown);
        co_await engine::Wait(kStepSeconds);
        // 1 drops to 0 and leaves the loop, so 0 is not drawn: three waits, 4.5 s.
        if (--iCount <= 0) break;
    }
    if (GameController::Instance) GameController::Instance->ResumeGame();
    PublicSceneObject::Instance()->isReceiveAndroidBackKeyEvent = true;
    Hide();
}
