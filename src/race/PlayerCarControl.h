#pragma once
// The player's driver: readies the car, announces laps and reports the player's progress along
// the race for the HUD. Steering itself arrives through the HUD's controls.
#include "data/SceneSingletonBase.h"
#include "engine/Component.h"

class CarMove;
class PropControl;
class CarParticleControl;

class PlayerCarControl : public SceneSingletonBase<PlayerCarControl> {
public:
    CarMove* carMove = nullptr;
    PropControl* propCon = nullptr;
    CarParticleControl* carParticleCon = nullptr;
    /// Last lap number announced.
    int preCircleCount = 1;
    /// Called by the race manager once the player's model is in: puts the car on the track.
    void Init();
    /// Progress of the player in the race, 0..1 (-1 in an elimination race: no progress bar).
    float GetPathPercent() const;
    void FixedUpdate() override;
};
