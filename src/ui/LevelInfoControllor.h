#pragma once
// The level briefing: the level's three missions with their numbers (ticked once done), the
// collectibles that can drop in it, a carousel of the racers to choose from (a kind not owned can
// be bought here) and the start button, which spends one energy point and loads the race. With no
// energy left the free-energy box opens instead.
#include "data/SceneSingletonBase.h"
#include "engine/Object.h"
#include "ui/UIBoxBase.h"

namespace engine {
class GameObject;
class UIButton;
enum class KeyCode;
}  // namespace engine
class CharacterCarousel;

class LevelInfoControllor : public SceneSingletonBase<LevelInfoControllor, UIBoxBase> {
public:
    /// The level briefed.
    int levelId = 1;
    /// The carousel's slot when the briefing shows (the main menu hands its own over).
    int modelIndex = 0;
    /// The start was pressed: the race is loading.
    bool starting = false;
    /// The start's level icon flight, seconds.
    static constexpr float kFlySeconds = 1.5f;

    engine::Ref<CharacterCarousel> carousel;

    UISceneModuleType moduleType() const override { return UISceneModuleType::LevelInfo; }
    void Init() override;
    void Show() override;
    void Hide() override;
    void Back() override;
    void Update() override;
    bool TakeKey(engine::KeyCode key, engine::UIButton* focused) override;
    engine::UIButton* DefaultFocus() override;

    /// Fills the briefing for a level.
    void InitData(int level);
    /// The mission's text with its number: "N" in the description becomes the target (for a time
    /// mission, the level's time limit).
    static std::string MissionText(int level, int index);

    void StartOnClick();
    void ZaohuanOnClick();
    void LeftOnClick();
    void RightOnClick();
    void BackOnClick();

private:
    void SetButtonData();
    void SlidePanels(bool in);
    void GuideCue();
    engine::Routine AfterShow();
    engine::Routine FlyAndLoad();
};

/// The briefing's layout.
void BuildLevelInfo(engine::GameObject* root);
