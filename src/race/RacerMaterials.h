#pragma once
// The racers' look in the race: the race manager gives the materials of every racer's character
// model the toon shader "Custom/PlayerShader" (three light bands and a rim light), which sets
// the drivers apart from the scenery.
#include <memory>
#include <unordered_map>

namespace engine {
class GameObject;
class Material;
}  // namespace engine

class RacerMaterials {
public:
    /// Every lit material of every renderer under `model` (inactive parts too) becomes a toon
    /// copy of itself. Self-lit parts (lamps, eyes) keep glowing. The copies are shared by all the
    /// racers of this race, so their models still draw together.
    void ApplyPlayerShader(engine::GameObject* model);

private:
    /// Toon copies by the material they copy; the original is held too, so that its address
    /// cannot be taken by another material while the race lasts.
    struct Copy {
        std::shared_ptr<engine::Material> original, toon;
    };
    std::unordered_map<const engine::Material*, Copy> toon_;
};
