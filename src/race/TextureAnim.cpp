/*
 * Computes the texture offset afresh from the race clock each frame, so no rounding error builds
 * up.
 */
#include "race/TextureAnim.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/render/Renderer.h"
#include "race/TimeManager.h"

void TextureAnim::Start() {
    const auto* renderer = GetComponent<engine::Renderer>();
    if (!renderer) return;
    const auto& shared = renderer->sharedMaterials();
    if (materialIndex >= 0 && materialIndex < static_cast<int>(shared.size()))
        material_ = shared[static_cast<size_t>(materialIndex)];
}

engine::Vector2 TextureAnim::OffsetAt(float t, engine::Vector2 scale) const {
    // dt must not be zero. With dt 0.1, shift.y 0.25 and t 0.57, k is 5.7, floored to 5, and 1.25
    // wraps to 0.25; a negative shift wraps upwards, -0.25 to 0.75.
    float k = t / dt;
    if (!smoon) k = std::floor(k);
    const engine::Vector2 v = shift * k;
    return {scale.x > 0.0f ? v.x - std::floor(v.x) : 0.0f, scale.y > 0.0f ? v.y - std::floor(v.y) : 0.0f};
}

void TextureAnim::Update() {
    const float t = TimeManager::Instance ? TimeManager::Instance->RealTotaleTime() : 0.0f;
    offset = OffsetAt(t, material_ ? material_->mainTextureScale : engine::Vector2(1.0f));
    if (material_) material_->mainTextureOffset = offset;
}
