#pragma once
// The 3D set behind the menus: a bright kart garage with a round podium in the middle, whose
// turntable carries the selected character.
//
//   MenuBackdrop/
//     Garage            floor, walls, roll-up door, tool cabinets, tyre stacks, lamps (static)
//     Podium            the podium's base and its glowing rim (static)
//     CharacterStage    the podium's top centre, facing the camera: the characters stand here
//       Turntable       spins slowly about y; carries the turntable's plate
//         Showcase      the selected character (the menus may hide it and put their own)
//     Sun               the garage's key light
#include "engine/GameObject.h"

namespace menu_backdrop {

/// Where the characters stand: the podium's top, in world units.
inline constexpr float kStageHeight = 0.56f;
/// Seconds for one turn of the turntable.
inline constexpr float kTurnSeconds = 14.0f;

/// Builds the set under a new root "MenuBackdrop" and puts the garage's lighting in place.
engine::GameObject* Build();

/// Puts the character of `modelId` (type x 100 + level) on the turntable as "Showcase",
/// replacing the one there. Does nothing for a model without a template.
void ShowCharacter(engine::GameObject* backdrop, int modelId);

/// Where the menu's camera stands and what it looks at.
inline constexpr float kCameraHeight = 3.1f;
inline constexpr float kCameraDistance = 10.5f;
inline constexpr float kCameraLookHeight = 1.35f;

}  // namespace menu_backdrop
