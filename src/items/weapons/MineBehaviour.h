#pragma once
// A mine: it rises from its owner out of sight, then falls 50 ahead of the owner and explodes on
// the road, blowing up every racer within 20, its owner included.
#include "items/weapons/BehaviourBase.h"

class MineBehaviour : public BehaviourBase {
public:
    /// Height above the owner at which it turns to fall; it is out of sight in the top 15.
    static constexpr float kRiseHeight = 50.0f;
    static constexpr float kHiddenBand = 15.0f;
    /// How far ahead of its owner it falls.
    static constexpr float kFallAhead = 50.0f;

    float xOffset = 0.0f;
    float moveLen = 0.0f;
    /// Units per second up and down.
    float upSpeed = 100.0f;
    /// The owner's car, which the mine follows.
    CarMove* targetCarMove = nullptr;
    bool isFlying = false;
    bool isFlyingUp = false;
    engine::Transform* selfTrans = nullptr;
    engine::Vector3 targetPos{0.0f};
    float maxHeight = 0.0f;
    float roadHeight = 0.0f;
    float effectRadius = 20.0f;
    NormalCarControl* normalCar = nullptr;

    void Launch(float pathLen, float offset, CarMove* owner);
    void Explode();
    void Awake() override { selfTrans = transform(); }
    void FixedUpdate() override;

private:
    void SetChildrenActive(bool active);
};
