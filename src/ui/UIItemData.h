#pragma once
// One skill button of the race HUD (speed-up, fly bomb, shield). For now its cool-down: a use
// starts it, unpaused race time runs it down, and an early end of the effect (a shield broken by
// a hit) ends it at once. The button's look and the purchase come with the HUD.
#include "data/ItemType.h"
#include "engine/Component.h"

class UIItemData : public engine::Component {
public:
    ItemType SkillType = ItemType::SpeedUp;
    /// Cool-down length and seconds left.
    float skillTime = 0.0f;
    float coolTime = 0.0f;
    bool coolFlag = false;

    void ShowClippedEffect();
    void HideClippedEffect();
    void Update() override;
};
