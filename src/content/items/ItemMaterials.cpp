/*
 * Builds two pairs of shared materials, each on the first call to its function, and returns the
 * same vector from then on. The order inside a pair must follow ItemSlot: index 0 is lit or glass,
 * index 1 is glow or additive.
 */
#include "content/items/ItemMaterials.h"

#include <memory>

namespace content {

const std::vector<engine::MaterialPtr>& ItemMaterialSet() {
    static const std::vector<engine::MaterialPtr> set = [] {
        auto lit = std::make_shared<engine::Material>("Standard", engine::Color::White());
        lit->name = "ItemLit";
        auto glow = std::make_shared<engine::Material>("Unlit/Color", engine::Color::White());
        glow->name = "ItemGlow";
        return std::vector<engine::MaterialPtr>{lit, glow};
    }();
    return set;
}

const std::vector<engine::MaterialPtr>& ItemEffectMaterialSet() {
    static const std::vector<engine::MaterialPtr> set = [] {
        auto glass = std::make_shared<engine::Material>("Transparent/Diffuse", engine::Color::White());
        glass->name = "ItemGlass";
        auto add = std::make_shared<engine::Material>("Particles/Additive", engine::Color::White());
        add->name = "ItemAdditive";
        // Back faces are drawn too, so a thin additive part does not vanish when seen from behind.
        add->doubleSided = true;
        return std::vector<engine::MaterialPtr>{glass, add};
    }();
    return set;
}

}  // namespace content
