#pragma once
// A small race world for the race tests: a long loop track, the race state and flow, and cars
// made on demand. The shipped tables serve the model speeds and level rows.
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "race/CarType.h"

class CarMove;
class CarManager;
class GameData;
class GameController;

namespace race_test {

struct RaceWorld {
    engine::GameObject* root = nullptr;
    GameData* data = nullptr;
    GameController* flow = nullptr;

    /// Builds the track (a 2000 x 400 loop whose long sides run along z), the race state (not
    /// paused) and the race flow.
    void Build();
    /// A car with motion, items, effects, a trigger box and a kinematic body, on the track at
    /// `len`, `offset`; the speed starts at `speed` with cap `cap`.
    CarMove* AddCar(CarType type, float len, float offset, float speed = 30.0f, float cap = 30.0f);
    /// Runs physics steps of 0.02 s (one per frame).
    static void Steps(int n);
};

}  // namespace race_test
