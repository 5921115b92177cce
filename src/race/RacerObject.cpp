#include "race/RacerObject.h"

#include "engine/Physics.h"
#include "items/CarParticleControl.h"
#include "items/MagnetCheck.h"
#include "items/PropControl.h"
#include "race/CarMove.h"
#include "race/RaceLayers.h"

using engine::GameObject;
using engine::Vector3;

namespace {

/// Size of a car's contact box (width, height, length) and its centre above the car's origin.
const Vector3 kCarBoxSize{2.4f, 1.6f, 4.2f};
const Vector3 kCarBoxCenter{0.0f, 0.8f, 0.0f};
/// The magnet volume around the player's car.
const Vector3 kMagnetBoxSize{20.0f, 5.0f, 20.0f};

}  // namespace

GameObject* MakeRacer(const std::string& name, engine::Transform* parent, CarType type) {
    GameObject* go = GameObject::Create(name, parent);
    go->SetTag(RaceLayers::kCarTag);
    go->SetLayer(RaceLayers::kCarLayer);
    auto* car = go->AddComponent<CarMove>();
    car->carType = type;
    auto* prop = go->AddComponent<PropControl>();
    prop->isPlayer = type == CarType::PlayerCar;
    go->AddComponent<CarParticleControl>();
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->size = kCarBoxSize;
    box->center = kCarBoxCenter;
    box->isTrigger = true;
    auto* body = go->AddComponent<engine::Rigidbody>();
    body->isKinematic = true;
    body->useGravity = false;
    return go;
}

GameObject* AddMagnetCheck(GameObject* player) {
    GameObject* magnet = GameObject::Create("MagnetCheck", player->transform());
    magnet->SetTag(RaceLayers::kItemTag);
    auto* magnetBox = magnet->AddComponent<engine::BoxCollider>();
    magnetBox->size = kMagnetBoxSize;
    magnetBox->isTrigger = true;
    // A body of its own: what the magnet touches is the magnet's to answer, not the car's.
    auto* magnetBody = magnet->AddComponent<engine::Rigidbody>();
    magnetBody->isKinematic = true;
    magnetBody->useGravity = false;
    magnet->AddComponent<MagnetCheck>()->mCollider = magnetBox;
    magnet->SetActive(false);
    return magnet;
}
