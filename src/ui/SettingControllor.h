#pragma once
// The settings box: music and sound switches and their volume bars (kept in the player's record),
// and the platform's more-games and about pages where the distribution offers them.
#include "audio/SettingBoxLogic.h"
#include "data/SceneSingletonBase.h"
#include "engine/Object.h"
#include "ui/UIBoxBase.h"

namespace engine {
class GameObject;
class UIButton;
class UISlider;
}  // namespace engine

class SettingControllor : public SceneSingletonBase<SettingControllor, UIBoxBase> {
public:
    SettingBoxLogic logic;
    engine::Ref<engine::UISlider> musicSlider, soundSlider;

    UISceneModuleType moduleType() const override { return UISceneModuleType::Setting; }
    void Init() override;
    void Show() override;
    void Hide() override;
    void Back() override;
    engine::UIButton* DefaultFocus() override;
    void Update() override;

    void MusicSwitchOnClick();
    void SoundSwitchOnClick();
    void MoreGameOnClick();
    void AboutOnClick();
    void CloseOnClick();

private:
    void Refresh();
};

void BuildSetting(engine::GameObject* root);
