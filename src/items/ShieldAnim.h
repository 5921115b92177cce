#pragma once
// Keeps a shield model turning about its own x axis, 150 degrees per second, paused or not.
#include "engine/Component.h"

class ShieldAnim : public engine::Component {
public:
    static constexpr float kDegreesPerSecond = 150.0f;
    void Update() override;
};
