#pragma once
// The start countdown: Duration steps of 0.85 s showing "Countdown_3", "_2", "_1" and "_go" (for
// the default of 4), each growing out of nothing and fading; then the race starts and the box
// closes.
#include <string>

#include "ui/UIBoxBase.h"

namespace engine {
class UILabel;
class UIPanel;
class UISprite;
}  // namespace engine

class GameSkillControl : public UIBoxBase {
public:
    static constexpr float kStepSeconds = 0.85f;
    /// Scale the number grows to, and its opacity at the end of a step.
    static constexpr float kEndScale = 1.5f;
    static constexpr float kEndAlpha = 0.5f;

    /// Set by the layout: the picture, its number and the group that fades them.
    engine::UISprite* CountDownSprite = nullptr;
    engine::UILabel* CountDownText = nullptr;
    engine::UIPanel* fade = nullptr;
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
    void ShowStep(const std::string& sprite);
};
