#pragma once
// A fly bomb: it drops from behind its owner in one second of game time (it keeps falling during
// a pause) onto a point of the road ahead and blows up every running racer but its owner, and
// every running traffic car, within 20.
#include "items/weapons/BehaviourBase.h"

class FlyBmobBehaviour : public BehaviourBase {
public:
    bool isFlying = false;
    engine::Vector3 startPos{0.0f};
    engine::Vector3 endPos{0.0f};
    /// Seconds of the fall, and the game clock when it began.
    float flyTime = 1.0f;
    double startTime = 0.0;
    float effectRadius = 20.0f;
    NormalCarControl* normalCar = nullptr;

    void Launch(const engine::Vector3& from, const engine::Vector3& to);
    void Explode();
    void FixedUpdate() override;
};
