#pragma once
// The end-of-race presentation: the screen dims a little over 0.3 s; a win shows its banner in a
// glow with fireworks, a loss its sign growing out of nothing. It stays while the race flow's
// finish presentation lasts (3 s for a win, 2 s for a loss), which closes it.
#include <vector>

#include "data/SceneSingletonBase.h"
#include "ui/UIBoxBase.h"

namespace engine {
class GameObject;
class UILabel;
class UISprite;
}  // namespace engine

enum class HintType { RoleRelay = 0, DeadFly = 1, Win = 2, Fail = 3 };

class HintInGameControllor : public SceneSingletonBase<HintInGameControllor, UIBoxBase> {
public:
    /// Opacity of the dimming and the seconds it takes to come.
    static constexpr float kDimAlpha = 0.3f;
    static constexpr float kDimSeconds = 0.3f;
    /// Seconds after the win banner before the fireworks start.
    static constexpr float kFireworksDelay = 0.8f;

    /// Set by the layout: the glow behind the banner, the win banner with its rays, the
    /// fireworks' sparks, the failure sign, the dimming and the line under the banner.
    engine::GameObject* psHint = nullptr;
    engine::GameObject* psWin = nullptr;
    engine::GameObject* psLihua = nullptr;
    engine::GameObject* failGO = nullptr;
    engine::UISprite* dim = nullptr;
    engine::UILabel* subtitle = nullptr;
    std::vector<engine::GameObject*> sparks;

    HintType hintType = HintType::Win;

    UISceneModuleType moduleType() const override { return UISceneModuleType::HintInGame; }
    void InitData(HintType type);
    void Show() override;
    void Hide() override;

private:
    engine::Routine Fireworks();
    void SetEffects(bool win, bool fireworks);
};
