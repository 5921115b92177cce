#pragma once
// Scrolls a scenery material's texture in steps of the race clock, so that it stands still while
// the race is paused (water, flags, light strips). On start it takes the shared material at
// `materialIndex` of the renderer on its object: every renderer sharing it scrolls alike.
#include <memory>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class Material;
}

class TextureAnim : public engine::Component {
public:
    /// Seconds per step.
    float dt = 0.1f;
    /// Offset added per step, in texture repeats.
    engine::Vector2 shift{0.0f, 1.0f};
    /// Scroll continuously instead of in whole steps.
    bool smoon = false;
    int materialIndex = 0;
    /// The offset of the last frame, each component in [0, 1).
    engine::Vector2 offset{0.0f};

    void Start() override;
    void Update() override;
    /// The offset at race time `t` for a texture scaled by `scale`: a component whose scale is
    /// not positive stays at 0.
    engine::Vector2 OffsetAt(float t, engine::Vector2 scale = {1.0f, 1.0f}) const;
    /// The material it scrolls (none before its start, or when its renderer has no such slot).
    const std::shared_ptr<engine::Material>& material() const { return material_; }

private:
    std::shared_ptr<engine::Material> material_;
};
