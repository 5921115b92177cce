#pragma once
// A missile: it flies along the track, accelerating, and steers towards its target's lane;
// within 20 of the target it homes straight in. It explodes on touching its target (or, without
// a target, any traffic car), blowing up every racer but its owner within 5, and ends without a
// blast after 300 of travel.
#include "items/weapons/BehaviourBase.h"

class MissileBehaviour : public BehaviourBase {
public:
    /// Distance to the target under which the missile homes in.
    static constexpr float kHomingDistance = 20.0f;

    float xOffset = 0.0f;
    float moveLen = 0.0f;
    /// Units per second; gained per physics step; cap.
    float speed = 1.0f;
    float acceleration = 2.0f;
    float maxSpeed = 200.0f;
    bool isFlying = false;
    /// Travel after which it ends.
    float maxLen = 300.0f;
    float startLen = 0.0f;
    /// Distance to the target (-1 without one).
    float targetDistance = -1.0f;
    CarMove* targetCarMove = nullptr;
    /// The lane it keeps to without a target.
    float mOffset = 0.0f;
    float effectRadius = 5.0f;
    NormalCarControl* normalCar = nullptr;

    void Launch(float pathLen, float offset, CarMove* target, float launchOffset);
    void Explode();
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnEnable() override { WeaponRoster<MissileBehaviour>::Join(this); }
    void OnDisable() override { WeaponRoster<MissileBehaviour>::Leave(this); }

private:
    void TrackStep(float dt);
};
