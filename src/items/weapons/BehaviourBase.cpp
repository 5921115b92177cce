/*
 * Supplies the steps that weapons share: sorting touched colliders into racers and traffic,
 * applying the hit and returning the weapon to the pool. A weapon with a trigger volume passes its
 * collider to RacerOf and TrafficOf, or to Ram, which uses both; an explosion goes through Sweep,
 * directly or inside Blast. The owner stored by Init decides whom Ram spares and whether a hit
 * counts as the player's, so Init has to run before the weapon can strike.
 */
#include "items/weapons/BehaviourBase.h"

#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Pool.h"
#include "items/PropControl.h"
#include "items/SceneParticleController.h"
#include "race/CarMove.h"
#include "race/GameData.h"
#include "race/NormalCarItem.h"
#include "race/PlayerCarControl.h"
#include "race/RaceEvent.h"
#include "race/RaceLayers.h"

void BehaviourBase::Init(PropControl* owner) {
    itemPool = &engine::PoolManager::Pools("ItemPool");
    selfPropControl = owner;
    // A reused weapon would otherwise still point at the victim of its last use.
    propControl = nullptr;
}

void BehaviourBase::Recycle() {
    // Lets a weapon that never went through Init be recycled as well.
    if (!itemPool) itemPool = &engine::PoolManager::Pools("ItemPool");
    if (itemPool->IsSpawned(gameObject())) {
        itemPool->Despawn(gameObject());
    } else {
        // An object the pool did not hand out cannot be despawned, so it is only switched off.
        gameObject()->SetActive(false);
    }
}

bool BehaviourBase::RacePaused() {
    return GameData::Instance && GameData::Instance->IsPause();
}

void BehaviourBase::PlayerHit(PropType type) {
    if (PlayerCarControl* player = PlayerCarControl::Instance.get()) player->HitEvent.Invoke(type);
}

bool BehaviourBase::OwnerIsPlayer() const {
    return selfPropControl && selfPropControl->isPlayer;
}

PropControl* BehaviourBase::RacerOf(engine::Collider* other) {
    if (!other || !other->gameObject()->CompareTag(RaceLayers::kCarTag)) return nullptr;
    // The tagged collider may sit below the car's root, hence the search through its parents.
    return other->gameObject()->GetComponentInParent<PropControl>();
}

NormalCarControl* BehaviourBase::TrafficOf(engine::Collider* other) {
    if (!other || !other->gameObject()->CompareTag(RaceLayers::kCarTag)) return nullptr;
    return other->gameObject()->GetComponentInParent<NormalCarControl>();
}

void BehaviourBase::HitTraffic(NormalCarControl* traffic, bool credit) {
    if (!traffic) return;
    // The marker's own link is preferred; the component lookup covers a marker whose link is not
    // set.
    CarMove* car = traffic->carMove ? traffic->carMove : traffic->GetComponent<CarMove>();
    if (car) car->ExplodeCar();
    if (credit) {
        if (auto* item = traffic->GetComponent<NormalCarItem>()) item->AddCoinByID();
    }
}

// All weapons share one static list, so the result holds only until the next sweep; copy it to
// keep it longer.
const std::vector<engine::Collider*>& BehaviourBase::Sweep(const engine::Vector3& center, float radius) {
    static std::vector<engine::Collider*> found;
    engine::Physics::OverlapSphere(center, radius, found);
    return found;
}

NormalCarControl* BehaviourBase::Blast(const engine::Vector3& center, float radius, HitKind hit,
                                       PropType type, const PropControl* spared) {
    const bool byPlayer = OwnerIsPlayer();
    NormalCarControl* lastTraffic = nullptr;
    const auto& found = Sweep(center, radius);
    // The list belongs to Sweep, so nothing called from this loop may sweep again, or the
    // remaining victims would be replaced.
    for (size_t i = 0; i < found.size(); ++i) {
        engine::Collider* c = found[i];
        if (!c->gameObject()->CompareTag("ItemCar")) continue;
        // Racers are looked up first, so traffic handling is reached only when no PropControl is
        // found. The spared racer is skipped before propControl changes.
        if (PropControl* racer = c->gameObject()->GetComponentInParent<PropControl>()) {
            if (racer == spared) continue;
            propControl = racer;
            racer->TakeHit(hit);
            if (byPlayer) PlayerHit(type);
        } else if (NormalCarControl* traffic = c->gameObject()->GetComponentInParent<NormalCarControl>()) {
            lastTraffic = traffic;
            HitTraffic(traffic, byPlayer);
        }
    }
    return lastTraffic;
}

NormalCarControl* BehaviourBase::Ram(engine::Collider* other, HitKind hit, PropType type) {
    if (PropControl* racer = RacerOf(other)) {
        if (racer == selfPropControl) return nullptr;
        propControl = racer;
        racer->TakeHit(hit);
        if (OwnerIsPlayer()) PlayerHit(type);
        return nullptr;
    }
    NormalCarControl* traffic = TrafficOf(other);
    if (traffic) {
        // Raised before HitTraffic, so the event carries the position the car had when it was
        // touched.
        RaceEvents({.type = RaceEventType::TrafficSmashed,
                    .position = traffic->transform()->position(),
                    .byPlayer = OwnerIsPlayer()});
        HitTraffic(traffic, OwnerIsPlayer());
    }
    return traffic;
}

void BehaviourBase::PlayEffect(const char* name, const engine::Vector3& pos) {
    if (SceneParticleController* fx = SceneParticleController::Instance.get())
        fx->PlayParticle(name, pos, nullptr, 0.0f);
}
