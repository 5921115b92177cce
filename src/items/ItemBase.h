#pragma once
// Base of everything a car can drive into on the track (pick-ups, traffic). The item pool spawns
// them; Init readies a freshly spawned one. A car's held-item component finds the item on the
// parent of the trigger volume it touched and calls GetItem with itself as the collector.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"

namespace engine {
class SpawnPool;
}
class PropControl;

class ItemBase : public engine::Component {
public:
    /// Row id in the prop table (coins paid, held item, icon); 0 for none.
    int id = 0;
    /// The item pool "ItemPool" the object came from.
    engine::SpawnPool* pool = nullptr;
    /// True while a magnet pulls the item towards a car.
    bool isUseAbsorbing = false;
    bool IsHertPlayer = false;

    /// `propCon` is the collecting car, or null at the end of a magnet flight.
    virtual void GetItem(PropControl* /*propCon*/) {}
    /// Activates the object and takes the item pool if none is set.
    virtual void Init();
    virtual void Reset() {}
    virtual void UseAbsorbAnim(engine::Transform* /*target*/) {}
};

/// A pick-up: deactivated when collected (it stays in its group until the spawner recycles it),
/// and pulled in by the player's magnet unless the template says otherwise.
class PropsBase : public ItemBase {
public:
    /// Seconds a magnet flight lasts at most, the closeness that ends it, and the aim point above
    /// and ahead of the magnet.
    static constexpr float kAbsorbMaxTime = 0.3f;
    static constexpr float kAbsorbReach = 0.8f;
    static constexpr float kAbsorbFollow = 10.0f;
    static inline const engine::Vector3 kAbsorbAimOffset{0.0f, 1.5f, 2.0f};

    bool isCanBeAbsorb = true;

    /// Activates the object and always takes the item pool again.
    void Init() override;
    /// The part of a collection every pick-up shares: take the pool if missing, deactivate.
    void GetItem(PropControl* propCon) override;
    void UseAbsorbAnim(engine::Transform* target) override { UseAbsorbAnim(target, 0.0f, 0.0f); }
    /// Starts the magnet flight towards `target` (`offsetZ` is not used).
    void UseAbsorbAnim(engine::Transform* target, float delay, float offsetZ);
    /// Adds the prop table's coins of `id` times the race's coin multiplier to the race's coins.
    void AddValueByID();

protected:
    engine::Routine UseAbsorb(engine::Ref<engine::Transform> target, float delay, float offsetZ);
};
