#pragma once
// The materials the looks of the track's things share: each mesh puts its parts in one of two
// sub-meshes (lit, self-lit) and colours them in its vertices, so every coin on the road draws
// with the same materials and identical meshes draw instanced, one call per kind and sub-mesh.
// See-through and added-light parts go with the lit and self-lit ones: a road full of things
// must stay a few dozen draw calls.
#include <cstdint>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace content {

enum ItemSlot { kSlotLit = 0, kSlotGlow = 1, kSlotGlass = kSlotLit, kSlotAdditive = kSlotGlow };

/// The two materials, in slot order.
const std::vector<engine::MaterialPtr>& ItemMaterialSet();
/// See-through and added light, for the few effects that need them (the shield's bubble).
const std::vector<engine::MaterialPtr>& ItemEffectMaterialSet();

/// 0xRRGGBB (and alpha) to a vertex colour.
inline engine::Color32 Hex(unsigned rgb, uint8_t a = 255) {
    return {static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb), a};
}
/// Brighter (k > 1) or darker (k < 1), alpha kept.
inline engine::Color32 Shade(engine::Color32 c, float k) {
    auto ch = [k](uint8_t v) {
        const float f = static_cast<float>(v) * k;
        return static_cast<uint8_t>(f > 255.0f ? 255.0f : f);
    };
    return {ch(c.r), ch(c.g), ch(c.b), c.a};
}

}  // namespace content
