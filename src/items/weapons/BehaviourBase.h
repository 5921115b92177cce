#pragma once
// Base of every weapon object. The owner's held-item component takes the weapon from the item
// pool, gives it itself (Init) and launches it; the weapon then finds its victims by its trigger
// volume or an explosion sweep and acts on racing cars through their held-item component and on
// traffic cars through their motion.
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "items/HitKind.h"
#include "items/PropType.h"

class PropControl;
class NormalCarControl;
class CarMove;

namespace engine {
class SpawnPool;
class Collider;
}  // namespace engine

/// The enabled weapons of one kind, in no order: the ones on the track that drivers watch for.
template <typename T>
class WeaponRoster {
public:
    static const std::vector<T*>& All() { return list_; }
    static void Join(T* weapon) { list_.push_back(weapon); }
    static void Leave(T* weapon) { std::erase(list_, weapon); }

private:
    static inline std::vector<T*> list_;
};

class BehaviourBase : public engine::Component {
public:
    engine::SpawnPool* itemPool = nullptr;
    /// The car that launched the weapon.
    PropControl* selfPropControl = nullptr;
    /// The racing car last touched or reached.
    PropControl* propControl = nullptr;

    /// Takes the item pool and stores the owner.
    void Init(PropControl* owner);
    /// Returns the object to the item pool.
    void Recycle();

protected:
    static bool RacePaused();
    bool OwnerIsPlayer() const;
    /// The player's hit banner for a weapon of the player's that struck a racer (or traffic).
    static void PlayerHit(PropType type);
    /// The racing car of a collider tagged "ItemCar", or null (traffic, other things).
    static PropControl* RacerOf(engine::Collider* other);
    /// The traffic marker of a collider tagged "ItemCar", or null.
    static NormalCarControl* TrafficOf(engine::Collider* other);
    /// Knocks a traffic car away; the owner is paid its coins when it is the player.
    void HitTraffic(NormalCarControl* traffic, bool credit);
    /// Every collider within `radius` of `center` (a scratch list reused by the next sweep).
    static const std::vector<engine::Collider*>& Sweep(const engine::Vector3& center, float radius);
    /// An explosion's blast at `center`: every racer within `radius` but `spared` takes `hit`
    /// (named on the tip panel as `type` when the player threw the weapon) and becomes the racer
    /// reached; every traffic car in it is knocked away. The last traffic car hit, or null.
    NormalCarControl* Blast(const engine::Vector3& center, float radius, HitKind hit, PropType type,
                            const PropControl* spared);
    /// What a weapon that rides with its car does to a car it touches: a racer other than its
    /// owner takes `hit` (named on the tip panel as `type` when the owner is the player) and
    /// becomes the racer reached; a traffic car is knocked flying. The traffic car hit, or null.
    NormalCarControl* Ram(engine::Collider* other, HitKind hit, PropType type);
    /// Plays a scene effect at a world position (under the scene effect player).
    static void PlayEffect(const char* name, const engine::Vector3& pos);
};
