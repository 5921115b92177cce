/*
 * Pulls absorbable pick-ups to the car: SetMagnetType sizes the box collider, and each item
 * touching it is told to fly to this transform.
 */
#include "items/MagnetCheck.h"

#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "items/ItemBase.h"
#include "race/RaceLayers.h"

void MagnetCheck::SetMagnetType(MagnetType type) {
    if (!mCollider) mCollider = GetComponent<engine::BoxCollider>();
    magnetType = type;
    if (!mCollider) return;
    switch (type) {
        case MagnetType::Normal:
            mCollider->size = engine::Vector3(20.0f, 5.0f, 20.0f);
            break;
        case MagnetType::Big:
            mCollider->size = engine::Vector3(30.0f, 5.0f, 30.0f);
            break;
    }
}

void MagnetCheck::OnTriggerEnter(engine::Collider* other) {
    if (!other || !other->gameObject()->CompareTag(RaceLayers::kItemTag)) return;
    // The tagged collider sits on a child; the PropsBase is looked up on its parent, so a collider
    // without a parent is ignored.
    engine::Transform* parent = other->transform()->parent();
    if (!parent) return;
    auto* prop = parent->gameObject()->GetComponent<PropsBase>();
    if (!prop || !prop->isCanBeAbsorb || !parent->gameObject()->activeInHierarchy()) return;
    prop->UseAbsorbAnim(transform(), 0.0f, 0.0f);
}
