#pragma once
// The resume countdown after the pause box: 3, 2, 1, a second and a half each, then the race goes
// on. The back key rests meanwhile, so the countdown cannot be paused into itself.
#include "ui/UIBoxBase.h"

namespace engine {
class UILabel;
class UISprite;
}  // namespace engine

class GameResumeControllor : public UIBoxBase {
public:
    /// Seconds each number stays.
    static constexpr float kStepSeconds = 1.5f;

    engine::UILabel* textCountDown = nullptr;
    engine::UISprite* imageCountDown = nullptr;
    /// The number on show.
    int iCount = 3;

    UISceneModuleType moduleType() const override { return UISceneModuleType::GameResume; }
    void Show() override;
    void Hide() override;

private:
    engine::Routine CountDownIE();
};
