#pragma once
// The giant mushroom's reach around its grown owner: a racer it touches is stunned, a traffic car
// it touches is knocked away. It lasts as long as the mushroom was meant to.
#include "items/weapons/BehaviourBase.h"

class MushroomBehaviour : public BehaviourBase {
public:
    /// Seconds left.
    float waitTime = 0.0f;
    NormalCarControl* normalCar = nullptr;

    void Launch(float seconds);
    void OnTriggerEnter(engine::Collider* other) override;

private:
    engine::Routine Countdown();
};
