#pragma once
// A banana peel left on the road: the first racer to drive over it skids. Its owner is safe from
// it for the first 3 seconds of unpaused race time; traffic cars roll over it.
#include "items/weapons/BehaviourBase.h"

class BananaBehaviour : public BehaviourBase {
public:
    static constexpr float kOwnerSafeSeconds = 3.0f;

    /// The owner's own car may skid on it too.
    bool isPlayerCanHit = false;
    /// Where it lies on the track (the owner's distance and offset when it was dropped).
    float moveLen = 0.0f;
    float xOffset = 0.0f;

    void OnEnable() override;
    void OnDisable() override { WeaponRoster<BananaBehaviour>::Leave(this); }
    void OnTriggerEnter(engine::Collider* other) override;

private:
    engine::Routine OwnerSafeRoutine();
};
