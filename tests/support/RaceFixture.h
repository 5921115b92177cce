#pragma once
// Pieces of the small race worlds the race and item tests build: a long loop track and racers
// made on demand. The shipped tables serve the model speeds and level rows.
#include <string>

#include "engine/GameObject.h"
#include "race/CarType.h"

class CarMove;
class RoadPathManager;

namespace kr_test {

/// A loop track under `parent`: from the origin up +z for 2 x `straight`, 400 across to +x and
/// back down, so its long sides run along z.
RoadPathManager* BuildLoopTrack(engine::Transform* parent, float straight);

/// A racer named `name` as the race scene makes it (MakeRacer), at the root; not yet on the track.
CarMove* MakeTestCar(CarType type, const std::string& name);

/// Puts a car from MakeTestCar on the track at `len`, `offset` with speed `speed` and cap `cap`,
/// and starts it and its items.
void StartTestCar(CarMove* car, CarType type, float len, float offset, float speed, float cap);

}  // namespace kr_test
