#pragma once
// The player's magnet: a box volume around the car, active only while the magnet power-up runs.
// Every pick-up it touches that can be absorbed flies to the car.
#include "engine/Component.h"

namespace engine {
class BoxCollider;
}

enum class MagnetType { Normal = 0, Big = 1 };

class MagnetCheck : public engine::Component {
public:
    engine::BoxCollider* mCollider = nullptr;
    MagnetType magnetType = MagnetType::Normal;

    /// Stores the type and sizes the box: Normal 20 x 5 x 20, Big 30 x 5 x 30.
    void SetMagnetType(MagnetType type);
    void OnTriggerEnter(engine::Collider* other) override;
};
