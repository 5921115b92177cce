#pragma once
// Turns one wheel of a car model: it rolls with the car's speed and steers by a share of the
// steering angle.
#include "engine/Component.h"

class CarMove;

class PlayerWheelsRotation : public engine::Component {
public:
    /// Roll per unit of speed per second, degrees.
    float rotateDeltaX = 100.0f;
    float rotateYPercent = 1.0f;
    float rotateDeltaY = 10.0f;
    /// Current roll and steer, degrees.
    float rotateX = 0.0f;
    float rotateY = 0.0f;
    CarMove* carMove = nullptr;

    void Awake() override;
    void OnTransformParentChanged() override;
    void FixedUpdate() override;
};
