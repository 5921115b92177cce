/*
 * Arms a dropped peel against its own owner after a delay, and makes the first racer that may be
 * hit skid before the peel is recycled.
 */
#include "items/weapons/BananaBehaviour.h"

#include "engine/Time.h"
#include "items/PropControl.h"

void BananaBehaviour::OnEnable() {
    WeaponRoster<BananaBehaviour>::Join(this);
    // A peel reused from the pool may still have this set from its last use.
    isPlayerCanHit = false;
    StartCoroutine(OwnerSafeRoutine(), "OwnerSafe");
}

engine::Routine BananaBehaviour::OwnerSafeRoutine() {
    float left = kOwnerSafeSeconds;
    while (left > 0.0f) {
        co_await engine::NextFrame();
        if (!RacePaused()) left -= engine::Time::deltaTime();
    }
    isPlayerCanHit = true;
}

void BananaBehaviour::OnTriggerEnter(engine::Collider* other) {
    PropControl* racer = RacerOf(other);
    if (!racer) return;
    // During the safe time the owner passes without using the peel up.
    if (racer == selfPropControl && !isPlayerCanHit) return;
    propControl = racer;
    racer->SlipHit();
    if (OwnerIsPlayer()) PlayerHit(PropType::BananaPeel);
    Recycle();
}
