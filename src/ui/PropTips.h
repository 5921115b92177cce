#pragma once
// The floating item notice of the race: which item the player hit a car with, and which item hit
// the player. For now it keeps the last notice of each kind and how many were shown; the panels
// and their animation come with the HUD.
#include "data/SceneSingletonBase.h"
#include "engine/Component.h"
#include "items/PropType.h"

class PropTips : public SceneSingletonBase<PropTips> {
public:
    /// Seconds a notice stays up.
    static constexpr float kShowSeconds = 1.5f;

    PropType lastHit = PropType::None;
    PropType lastBeHit = PropType::None;
    int hitCount = 0;
    int beHitCount = 0;
    bool isShowing = false;
    void Update() override;
    /// The player's weapon of this kind hit a car.
    void ShowHit(PropType type);
    /// A weapon of this kind hit the player.
    void ShowBeHit(PropType type);
    void Recycle() { isShowing = false; }

private:
    float showLeft_ = 0.0f;
};
