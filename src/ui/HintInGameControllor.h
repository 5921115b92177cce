#pragma once
// The end-of-race presentation: shown for a few seconds (3 after a win, 2 otherwise), then it
// closes and calls the callback the race flow gave it.
#include <functional>

#include "data/SceneSingletonBase.h"
#include "ui/UIBoxBase.h"

enum class HintType { RoleRelay = 0, DeadFly = 1, Win = 2, Fail = 3 };

class HintInGameControllor : public SceneSingletonBase<HintInGameControllor, UIBoxBase> {
public:
    std::function<void()> HideHintTextEvent;
    HintType hintType = HintType::Win;
    /// Seconds the presentation stays.
    float modelDelayHideTime = 2.0f;

    UISceneModuleType moduleType() const override { return UISceneModuleType::HintInGame; }
    void InitData(HintType type, std::function<void()> callback);
    void Show() override;
    void Hide() override;

private:
    engine::Routine ShowRoutine();
};
