#pragma once
// A small race world for the item tests: a long loop track, the race state (not paused), the race
// manager (holding the racers, its rules stopped), the effect players, the item templates, and
// cars made on demand; what the player's car tells the screens is kept in `notices`. Tables can be replaced
// for one test by scratch copies (kr_test::TableFixture).
#include <string>
#include <vector>

#include "engine/ChangeEvent.h"
#include "engine/GameObject.h"
#include "items/PropType.h"
#include "race/CarType.h"
#include "support/RecordFixture.h"

class CarMove;
class CarManager;
class GameData;
class GameController;
class PropControl;
class SceneParticleController;
class DropItemManage;

namespace items_test {

class ItemTest : public kr_test::RecordTest {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Builds the world; the race manager's lists fill as cars are added.
    void Build();
    /// A racer with motion, items, effects, a trigger box and a kinematic body, on the track at
    /// `len`, `offset`; the speed starts at `speed` with cap `cap`. The first player car also
    /// gets the player's driver (and its magnet).
    CarMove* AddCar(CarType type, float len, float offset, float speed = 30.0f, float cap = 30.0f);
    /// A car of the track from the item pool ("NormalCar1", "ObstacleBarrier", ...).
    CarMove* AddTraffic(const std::string& name, float len, float offset);
    /// Physics steps of 0.02 s, one per frame.
    static void Steps(int n);
    /// Frames of `seconds` (several physics steps each when longer than 0.02).
    static void Seconds(float seconds);
    static PropControl* Prop(CarMove* car);

    engine::GameObject* root = nullptr;
    GameData* data = nullptr;
    GameController* flow = nullptr;
    CarManager* manager = nullptr;
    SceneParticleController* fx = nullptr;
    DropItemManage* drops = nullptr;

    /// The player's car's events, as the HUD and the item notices would get them.
    struct Notices {
        PropType lastHit = PropType::None;
        PropType lastBeHit = PropType::None;
        int heldItem = 0;
        bool inked = false;
        int shieldsBroken = 0;
    } notices;

private:
    std::vector<engine::Subscription> listening_;
};

}  // namespace items_test
