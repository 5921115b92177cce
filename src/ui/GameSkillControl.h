#pragma once
// The start countdown: Duration steps of 0.85 s ("Countdown_3", "_2", "_1", "_go" for the default
// of 4), then the race starts and the box closes.
#include <string>

#include "ui/UIBoxBase.h"

class GameSkillControl : public UIBoxBase {
public:
    static constexpr float kStepSeconds = 0.85f;

    float Duration = 4.0f;
    float ColorA = 1.0f;
    /// Sprite name of the step shown last.
    std::string shownSprite;
    int stepCount = 0;

    UISceneModuleType moduleType() const override { return UISceneModuleType::GameSkill; }
    void Show() override;
    void Hide() override;

private:
    engine::Routine IEDelayHide();
};
