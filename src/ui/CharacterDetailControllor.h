#pragma once
// The character screen: every kind in a carousel with its driving values (top speed,
// acceleration, robot-form time: now and at the next level, with bars against the kind's best),
// its skill, and the button that summons a kind not owned or raises an owned one a level, paid
// from the record's coins or jewels. A kind at its top level shows only "Max level"; where the
// one-step offer is active an owned kind also offers it.
//
// It also opens in the race, from the revive box: there the kind cannot be changed.
#include "data/SceneSingletonBase.h"
#include "engine/Object.h"
#include "ui/UIBoxBase.h"

namespace engine {
class GameObject;
class UIButton;
class UIProgressBar;
enum class KeyCode;
}  // namespace engine
class CharacterCarousel;

class CharacterDetailControllor : public SceneSingletonBase<CharacterDetailControllor, UIBoxBase> {
public:
    /// The level from which the shown kind's skill works.
    int skillLevel = 3;
    /// The id after the last summon or upgrade.
    int iCurModelId = 101;
    /// The slot shown next (SetModelIndex).
    int modelIndex = 0;

    engine::Ref<CharacterCarousel> carousel;

    UISceneModuleType moduleType() const override { return UISceneModuleType::CharacterDetail; }
    void Init() override;
    void Show() override;
    void Hide() override;
    void Back() override;
    void Update() override;
    bool TakeKey(engine::KeyCode key, engine::UIButton* focused) override;
    engine::UIButton* DefaultFocus() override;
    void OnDestroy() override;

    void SetModelIndex(int index);
    void ZaohuanOnClick();
    void OneKeyToFullOnClick();
    void LeftOnClick();
    void RightOnClick();
    void BackOnClick();
    /// Whether this screen is in the race scene (no turning there).
    bool InRace() const;

    /// Buttons, values and texts of the shown slot.
    void SetButtonData();
    void SetModelInfo(int id);

private:
    void SlidePanels(bool in);
    engine::Routine AfterShow();

    int coinEvent_ = 0, jewelEvent_ = 0;
};

void BuildCharacterDetail(engine::GameObject* root);
