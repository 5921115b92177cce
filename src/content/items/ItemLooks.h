#pragma once
// The looks of the track's things: coins that spin and glint, item boxes with a question mark or
// the picture of their item, glowing speed pads, the gift box, colour eggs, tutorial markers,
// traffic cars and vans, barriers and cones, and the weapons (missile with its trail, shells,
// banana peel, mine, fly bomb, fire balls, gloves, lightning, the giant mushroom). Every look is a
// child object "Model" built from shared meshes; a headless run gets the meshes but no
// decorations that only move on screen.
#include <string_view>

#include "engine/GameObject.h"

namespace engine {
class Animator;
}

namespace content {

/// The look of a template named `name` under `parent` (null when there is none).
engine::GameObject* BuildItemLook(std::string_view name, engine::Transform* parent);

/// The parts of a look that the logic drives, found by name under it.
/// The shell model that spins ("Shell"), the fire nodes ("Fire0".."Fire2"), the gloves' animators.
engine::Transform* FindLookPart(engine::GameObject* look, std::string_view part);
engine::Animator* GloveAnimator(engine::GameObject* look, bool left);

/// Particle effects by the names the race plays them by (car effects, skid traces and sparks,
/// explosions, the coin sparkle), and the HUD's flying coin, banner and ink overlay.
void RegisterItemEffects();
void RegisterItemUI();

}  // namespace content
