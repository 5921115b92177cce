#pragma once
// The race camera's screen effects. The particle effects that cars and the track play by name
// are templates of the items (RegisterItemTemplates()).

#include "engine/GameObject.h"

namespace content {

/// Gives the race camera's two screen effects their look: speed lines rushing past (shown while
/// a speed-up runs) and a lightning flash. Both are children of the camera, switched on and off
/// by the race.
void DecorateCameraEffects(engine::GameObject* speedLines, engine::GameObject* lightning);

}  // namespace content
