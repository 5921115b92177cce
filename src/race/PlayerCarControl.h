#pragma once
// The player's driver: readies the car, announces laps and reports the player's progress along
// the race for the HUD. Steering itself arrives through the HUD's controls.
#include "engine/Component.h"

class CarMove;
class PropControl;
class CarParticleControl;

class PlayerCarControl : public engine::Component {
public:
    static inline PlayerCarControl* Instance = nullptr;

    CarMove* carMove = nullptr;
    PropControl* propCon = nullptr;
    CarParticleControl* carParticleCon = nullptr;
    /// Last lap number announced.
    int preCircleCount = 1;

    void Awake() override { Instance = this; }
    void OnDestroy() override {
        if (Instance == this) Instance = nullptr;
    }
    /// Called by the race manager once the player's model is in: puts the car on the track.
    void Init();
    /// Progress of the player in the race, 0..1 (-1 in an elimination race: no progress bar).
    float GetPathPercent() const;
    void FixedUpdate() override;
};
