#pragma once
// Scrolls a scenery material's texture in steps of the race clock, so it stands still while the
// race is paused. The offset is computed here every frame; `apply` hands it to the renderer's
// material (the scene builder connects it to the renderer of the same object).
#include <functional>

#include "engine/Component.h"
#include "engine/Math.h"

class TextureAnim : public engine::Component {
public:
    /// Seconds per step.
    float dt = 0.1f;
    /// Offset added per step.
    engine::Vector2 shift{0.0f, 1.0f};
    /// Scroll continuously instead of in whole steps.
    bool smoon = false;
    int materialIndex = 0;
    /// The material's texture scale; a component that is not positive keeps its offset at 0.
    engine::Vector2 textureScale{1.0f, 1.0f};
    /// The offset of the last frame, each component in [0, 1).
    engine::Vector2 offset{0.0f};
    /// Receives the offset every frame (the material's main texture offset).
    std::function<void(int materialIndex, engine::Vector2 offset)> apply;

    void Update() override;
    /// The offset at race time `t`.
    engine::Vector2 OffsetAt(float t) const;
};
