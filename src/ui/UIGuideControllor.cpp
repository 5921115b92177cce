#include "ui/UIGuideControllor.h"

#include "race/GameController.h"
#include "ui/GamePlayerUIControllor.h"

void UIGuideControllor::Show(UIGuideType step) {
    curStep = step;
    ++showCount;
    UIBoxBase::Show();
    StopCoroutine("Answer");
    StartCoroutine(Answer(step), "Answer");
}

engine::Routine UIGuideControllor::Answer(UIGuideType step) {
    co_await engine::NextFrame();
    Hide(step);
}

void UIGuideControllor::Hide(UIGuideType step) {
    gameObject()->SetActive(false);
    if (GameController::Instance) GameController::Instance->ResumeGame();
    if (step == UIGuideType::GamePlayerUIUseCurPropGuide && GamePlayerUIControllor::Instance)
        GamePlayerUIControllor::Instance->UsePropOnClick();
}
