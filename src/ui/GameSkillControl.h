#pragma once
// The start countdown: each step of the race flow's countdown (0.85 s) shows "Countdown_3", "_2",
// "_1" and "_go" (for the default of 4), growing out of nothing and fading; the box closes as the
// race starts.
#include <string>

#include "engine/ChangeEvent.h"
#include "race/GameController.h"
#include "ui/UIBoxBase.h"

namespace engine {
class UILabel;
class UIPanel;
class UISprite;
}  // namespace engine

class GameSkillControl : public UIBoxBase {
public:
    static constexpr float kStepSeconds = GameController::kCountdownStep;
    /// Scale the number grows to, and its opacity at the end of a step.
    static constexpr float kEndScale = 1.5f;
    static constexpr float kEndAlpha = 0.5f;

    /// Set by the layout: the picture, its number and the group that fades them.
    engine::UISprite* CountDownSprite = nullptr;
    engine::UILabel* CountDownText = nullptr;
    engine::UIPanel* fade = nullptr;
    float ColorA = 1.0f;
    /// Sprite name of the step shown last.
    std::string shownSprite;
    int stepCount = 0;

    UISceneModuleType moduleType() const override { return UISceneModuleType::GameSkill; }
    void Init() override;
    void Show() override;
    void Hide() override;

private:
    void ShowStep(const std::string& sprite);
    engine::Subscription steps_;
};
