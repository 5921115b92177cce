#pragma once
// Fire balls circling their owner for a while: a racer they touch loses half its speed, a traffic
// car they touch is knocked away. Shown again before its time is up, it starts its countdown anew.
#include <vector>

#include "engine/GameObject.h"
#include "items/weapons/BehaviourBase.h"

class FireBallBehaviour : public BehaviourBase {
public:
    /// Degrees the fire nodes turn about the ball's centre each frame.
    float rotateSpeed = 6.0f;
    /// The fire nodes that circle the car.
    std::vector<engine::Ref<engine::Transform>> fireTransList;
    engine::Transform* selfTrans = nullptr;
    /// Seconds left.
    float waitTime = 0.0f;
    NormalCarControl* normalCar = nullptr;

    void Show(float seconds);
    void Hide();
    void OnEnable() override { selfTrans = transform(); }
    void Update() override;
    void OnTriggerEnter(engine::Collider* other) override;

private:
    engine::Routine Countdown();
};
