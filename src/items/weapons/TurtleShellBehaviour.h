#pragma once
// A turtle shell (green alone, red three abreast): it flies straight down its lane, never
// changing it, and blows up the first racer other than its owner or traffic car it touches;
// it ends after 400 of travel.
#include "items/PropType.h"
#include "items/weapons/BehaviourBase.h"

enum class ShellType { Green = 0, Red = 1 };

class TurtleShellBehaviour : public BehaviourBase {
public:
    /// Seconds of one half-turn of the spinning shell model.
    static constexpr float kSpinHalfTurn = 0.5f;

    ShellType shellType = ShellType::Green;
    float xOffset = 0.0f;
    float moveLen = 0.0f;
    float speed = 1.0f;
    /// The spinning shell model.
    engine::Transform* shellTrans = nullptr;
    bool isFlying = false;
    engine::Transform* selfTrans = nullptr;
    float maxLen = 400.0f;
    float startLen = 0.0f;
    float maxSpeed = 0.0f;
    float acceleration = 2.0f;
    NormalCarControl* normalCar = nullptr;

    void Launch(float pathLen, float offset, float flySpeed);
    void Awake() override { selfTrans = transform(); }
    void FixedUpdate() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnEnable() override { WeaponRoster<TurtleShellBehaviour>::Join(this); }
    void OnDisable() override { WeaponRoster<TurtleShellBehaviour>::Leave(this); }

private:
    PropType Kind() const;
    float spin_ = 0.0f;
};
