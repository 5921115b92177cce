#pragma once
// Placed on effect objects: on a low-quality device the effect is emptied each time its object
// is activated (its own particle effect and every particle effect object below it switch off).
#include "engine/Component.h"

class QualityParticleControl : public engine::Component {
public:
    void OnEnable() override;
};
