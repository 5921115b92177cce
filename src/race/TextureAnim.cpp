#include "race/TextureAnim.h"

#include <cmath>

#include "race/TimeManager.h"

engine::Vector2 TextureAnim::OffsetAt(float t) const {
    float k = t / dt;
    if (!smoon) k = std::floor(k);
    const engine::Vector2 v = shift * k;
    return {textureScale.x > 0.0f ? v.x - std::floor(v.x) : 0.0f,
            textureScale.y > 0.0f ? v.y - std::floor(v.y) : 0.0f};
}

void TextureAnim::Update() {
    const float t = TimeManager::Instance ? TimeManager::Instance->RealTotaleTime() : 0.0f;
    offset = OffsetAt(t);
    if (apply) apply(materialIndex, offset);
}
