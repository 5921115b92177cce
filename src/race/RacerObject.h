#pragma once
// The racing car objects, as the race scene builds them (and the tests, with the same parts).
#include <string>

#include "engine/GameObject.h"
#include "race/CarType.h"

/// A racing car object under `parent` (none: at the root), tagged and layered as a car: motion
/// of `type` from the start of the track (distance 0), items, effects, a trigger box and a
/// kinematic body without gravity. It stands where it was made until its driver starts it.
engine::GameObject* MakeRacer(const std::string& name, engine::Transform* parent, CarType type);

/// Gives the player's car its magnet volume, the child "MagnetCheck" (20 x 5 x 20 around the car,
/// with a body of its own), inactive until a magnet runs.
engine::GameObject* AddMagnetCheck(engine::GameObject* player);
