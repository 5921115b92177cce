// The logic and volumes of the track's things; their looks come from ItemLooks.
#include "content/items/ItemTemplates.h"

#include <string_view>
#include <type_traits>

#include "content/items/ItemLooks.h"
#include "data/PropConfigData.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Pool.h"
#include "items/CoinProp.h"
#include "items/ColorEggProp.h"
#include "items/CommonProp.h"
#include "items/GuideItem.h"
#include "items/LiBaoProp.h"
#include "items/RandomProp.h"
#include "items/SpeedUpProp.h"
#include "items/weapons/BananaBehaviour.h"
#include "items/weapons/FireBallBehaviour.h"
#include "items/weapons/FlyBmobBehaviour.h"
#include "items/weapons/GlovesBehaviour.h"
#include "items/weapons/LightingBehaviour.h"
#include "items/weapons/MineBehaviour.h"
#include "items/weapons/MissileBehaviour.h"
#include "items/weapons/MushroomBehaviour.h"
#include "items/weapons/TurtleShellBehaviour.h"
#include "race/CarMove.h"
#include "race/NormalCarItem.h"
#include "race/RaceLayers.h"

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

namespace {

/// Weapons keep out of the opponents' look-ahead rays.
constexpr int kWeaponLayer = engine::LayerMask::kIgnoreRaycastLayer;

/// The pick-up volume: a child "Trigger", tagged and layered "Item", whose parent carries the item.
void PickupTrigger(GameObject* root, const Vector3& size, const Vector3& center) {
    // The collider sits on this child and not on the root, so whoever touches it finds the item
    // one level up, through the parent. The tag and layer have to be on the child, because that is
    // the object being touched.
    GameObject* t = GameObject::Create("Trigger", root->transform());
    t->SetTag(RaceLayers::kItemTag);
    t->SetLayer(RaceLayers::kItemLayer);
    auto* box = t->AddComponent<engine::BoxCollider>();
    box->size = size;
    box->center = center;
    box->isTrigger = true;
}

// Shared builder for the pick-ups. The template name is also the key of the look, so a new pick-up
// needs a look registered under the same name; without one it still works but has no model.
// Settings that belong to one item type are left to the caller, which adds them on the returned
// root.
template <typename Item>
GameObject* Pickup(std::string_view name, Transform* parent, int id, bool absorb, const Vector3& size,
                   const Vector3& center) {
    GameObject* go = GameObject::Create(std::string(name), parent);
    go->SetLayer(RaceLayers::kItemLayer);
    auto* item = go->AddComponent<Item>();
    item->id = id;
    // The test runs at compile time, so an Item that does not derive from PropsBase need not have
    // this field; for such a type the absorb argument is ignored.
    if constexpr (std::is_base_of_v<PropsBase, Item>) item->isCanBeAbsorb = absorb;
    content::BuildItemLook(name, go->transform());
    PickupTrigger(go, size, center);
    return go;
}

void RegisterPickups() {
    using engine::Templates;
    // The builders below capture these by value, since they are called after this function has
    // returned and its locals are gone. With height 3.4 and centre 1.6 the box reaches from y -0.1
    // to 3.3, slightly below the item's origin.
    const Vector3 boxSize(2.8f, 3.4f, 2.8f), boxCenter(0.0f, 1.6f, 0.0f);
    Templates::Register("CoinProp", [](std::string_view n, Transform* p) {
        GameObject* go = Pickup<CoinProp>(n, p, PropConfigData::kSmallCoinId, true, Vector3(2.2f, 3.0f, 1.6f),
                                          Vector3(0.0f, 1.4f, 0.0f));
        // Pickup sets only what the items have in common, so the coin's type is filled in here and
        // must agree with the id passed above.
        go->GetComponent<CoinProp>()->coinType = CoinType::Small;
        return go;
    });
    Templates::Register("BigCoinProp", [](std::string_view n, Transform* p) {
        GameObject* go = Pickup<CoinProp>(n, p, PropConfigData::kBigCoinId, true, Vector3(3.0f, 3.6f, 2.0f),
                                          Vector3(0.0f, 1.4f, 0.0f));
        go->GetComponent<CoinProp>()->coinType = CoinType::Big;
        return go;
    });
    Templates::Register("ColorEggProp", [](std::string_view n, Transform* p) {
        return Pickup<ColorEggProp>(n, p, 0, true, Vector3(2.2f, 3.2f, 2.0f), Vector3(0.0f, 1.5f, 0.0f));
    });
    Templates::Register("RandomProp", [boxSize, boxCenter](std::string_view n, Transform* p) {
        return Pickup<RandomProp>(n, p, 0, false, boxSize, boxCenter);
    });
    const struct {
        const char* name;
        PropType item;
    } fixed[] = {{"CommonPropMissile", PropType::Missile},
                 {"CommonPropMushroom", PropType::Mushroom},
                 {"CommonPropShield", PropType::Shield}};
    // Each item's id is the numeric value of its PropType. It is copied into the builder, because
    // the table is local to this function.
    for (const auto& f : fixed) {
        const int id = static_cast<int>(f.item);
        Templates::Register(f.name, [id, boxSize, boxCenter](std::string_view n, Transform* p) {
            return Pickup<CommonProp>(n, p, id, false, boxSize, boxCenter);
        });
    }
    Templates::Register("SpeedUpProp", [](std::string_view n, Transform* p) {
        return Pickup<SpeedUpProp>(n, p, 0, false, Vector3(6.0f, 2.0f, 6.0f), Vector3(0.0f, 0.8f, 0.0f));
    });
    Templates::Register("LiBaoProp", [](std::string_view n, Transform* p) {
        GameObject* go =
            Pickup<LiBaoProp>(n, p, 0, false, Vector3(2.8f, 3.2f, 2.8f), Vector3(0.0f, 1.4f, 0.0f));
        // Model is the child that BuildItemLook creates. When there is no look the array simply
        // stays empty.
        if (Transform* model = go->transform()->Find("Model"))
            go->GetComponent<LiBaoProp>()->modelArray.emplace_back(model);
        return go;
    });
    Templates::Register("GuideItem", [](std::string_view n, Transform* p) {
        return Pickup<GuideItem>(n, p, 0, false, Vector3(5.0f, 5.0f, 2.0f), Vector3(0.0f, 2.4f, 0.0f));
    });
}

struct CarSettings {
    int itemId;
    float speed;     // start speed, units per second
    float maxSpeed;  // cap
    Vector3 box;     // contact box (width, height, length)
};

/// A car of the track: motion with the traffic rules, the traffic item and marker, a trigger box
/// and a kinematic body, tag and layer "ItemCar".
GameObject* TrackCar(std::string_view name, Transform* parent, const CarSettings& settings) {
    // Moving cars and standing blockers share this builder; a blocker is just a car whose speed
    // and cap are both zero. Unlike a pick-up, tag, collider and item all sit on the root here.
    GameObject* go = GameObject::Create(std::string(name), parent);
    go->SetTag(RaceLayers::kCarTag);
    go->SetLayer(RaceLayers::kCarLayer);
    auto* car = go->AddComponent<CarMove>();
    car->carType = CarType::NormalCar;
    car->speed = settings.speed;
    // Both fields start from the same cap, so origMaxSpeed still holds the configured value if
    // maxSpeed is changed later.
    car->maxSpeed = car->origMaxSpeed = settings.maxSpeed;
    go->AddComponent<NormalCarItem>()->id = settings.itemId;
    go->AddComponent<NormalCarControl>();
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->size = settings.box;
    // Half the height lifts the box so that its bottom rests at the car's origin: a height of 1.6
    // gives a centre of 0.8 and a span from 0 to 1.6.
    box->center = Vector3(0.0f, settings.box.y * 0.5f, 0.0f);
    box->isTrigger = true;
    auto* body = go->AddComponent<engine::Rigidbody>();
    // Kinematic and without gravity, so the physics step neither pushes the car nor drops it; its
    // position is left to the game logic.
    body->isKinematic = true;
    body->useGravity = false;
    GameObject* look = content::BuildItemLook(name, go->transform());
    // The look is built after the root got its layer, so its parts have to be moved to the car
    // layer separately.
    if (look) look->SetLayerRecursively(RaceLayers::kCarLayer);
    return go;
}

void RegisterTraffic() {
    using engine::Templates;
    // Cars cruise at different paces; vans are slower and taller. They start at their cruise.
    const float carCaps[5] = {30.0f, 28.0f, 32.0f, 27.0f, 30.0f};
    const float vanCaps[4] = {24.0f, 22.0f, 25.0f, 23.0f};
    for (int i = 1; i <= 5; ++i) {
        // Names count from 1 and the array from 0: NormalCar3 takes carCaps[2], which is 32, as
        // both start speed and cap. Changing the number of cars means changing the array, this
        // loop and the one in ItemPoolTemplateNames together.
        const CarSettings settings{PropConfigData::kNormalCarId, carCaps[i - 1], carCaps[i - 1],
                                   Vector3(2.4f, 1.6f, 4.2f)};
        Templates::Register("NormalCar" + std::to_string(i), [settings](std::string_view n, Transform* p) {
            return TrackCar(n, p, settings);
        });
    }
    for (int i = 1; i <= 4; ++i) {
        const CarSettings settings{PropConfigData::kNpcCarId, vanCaps[i - 1], vanCaps[i - 1],
                                   Vector3(2.4f, 2.4f, 4.4f)};
        Templates::Register("NormalNPCCar" + std::to_string(i), [settings](std::string_view n, Transform* p) {
            return TrackCar(n, p, settings);
        });
    }
    // Standing blockers: traffic that does not move, so running into them follows the rear-end rules.
    Templates::Register("ObstacleBarrier", [](std::string_view n, Transform* p) {
        // Item id 0 and zero speeds; only the contact box differs between the two blockers.
        return TrackCar(n, p, CarSettings{0, 0.0f, 0.0f, Vector3(6.0f, 1.6f, 1.0f)});
    });
    Templates::Register("ObstacleCones", [](std::string_view n, Transform* p) {
        return TrackCar(n, p, CarSettings{0, 0.0f, 0.0f, Vector3(5.2f, 1.3f, 1.2f)});
    });
}

GameObject* WeaponRoot(std::string_view name, Transform* parent) {
    GameObject* go = GameObject::Create(std::string(name), parent);
    go->SetLayer(kWeaponLayer);
    return go;
}

void SphereTrigger(GameObject* go, float radius, const Vector3& center) {
    auto* s = go->AddComponent<engine::SphereCollider>();
    s->radius = radius;
    s->center = center;
    s->isTrigger = true;
}

void BoxTrigger(GameObject* go, const Vector3& size, const Vector3& center) {
    auto* b = go->AddComponent<engine::BoxCollider>();
    b->size = size;
    b->center = center;
    b->isTrigger = true;
}

/// Carried weapons move with their car but are bodies of their own, so that what they touch is
/// theirs to answer and not the car's.
void OwnBody(GameObject* go) {
    auto* body = go->AddComponent<engine::Rigidbody>();
    body->isKinematic = true;
    body->useGravity = false;
}

// Must run after WeaponRoot, and before any search for Model under the weapon. The layer is
// applied to the whole look, since setting it on the root alone would leave the model's parts
// visible to the rays the weapons should avoid.
void Look(GameObject* go, std::string_view name) {
    if (GameObject* look = content::BuildItemLook(name, go->transform()))
        look->SetLayerRecursively(kWeaponLayer);
}

// Every builder follows the same order: root, behaviour, volume if it has one, own body if it is
// carried, then the look. Parts that the behaviour drives are wired last, because they exist only
// once the look is built.
void RegisterWeapons() {
    using engine::Templates;
    Templates::Register("MissileBehaviour", [](std::string_view n, Transform* p) {
        GameObject* go = WeaponRoot(n, p);
        go->AddComponent<MissileBehaviour>();
        SphereTrigger(go, 1.2f, Vector3(0.0f, 1.0f, 0.0f));
        Look(go, n);
        return go;
    });
    Templates::Register("FlyBombBehaviour", [](std::string_view n, Transform* p) {
        GameObject* go = WeaponRoot(n, p);
        // No trigger volume is added here, and the same goes for the mine and the lightning below.
        go->AddComponent<FlyBmobBehaviour>();
        Look(go, n);
        return go;
    });
    for (const char* shell : {"GreenTurtleShellBehaviour", "RedTurtleShellBehaviour"}) {
        // Wrapping in string_view compares the text; comparing two const char pointers would
        // compare addresses.
        const ShellType type =
            std::string_view(shell) == "RedTurtleShellBehaviour" ? ShellType::Red : ShellType::Green;
        Templates::Register(shell, [type](std::string_view n, Transform* p) {
            GameObject* go = WeaponRoot(n, p);
            auto* b = go->AddComponent<TurtleShellBehaviour>();
            b->shellType = type;
            SphereTrigger(go, 1.5f, Vector3(0.0f, 0.7f, 0.0f));
            Look(go, n);
            // Look returns nothing, so the model is found again by name. Without a look shellTrans
            // is not assigned.
            if (Transform* model = go->transform()->Find("Model"))
                b->shellTrans = content::FindLookPart(model->gameObject(), "Shell");
            return go;
        });
    }
    Templates::Register("BananaPeelBehaviour", [](std::string_view n, Transform* p) {
        GameObject* go = WeaponRoot(n, p);
        go->AddComponent<BananaBehaviour>();
        BoxTrigger(go, Vector3(1.8f, 1.2f, 1.8f), Vector3(0.0f, 0.5f, 0.0f));
        Look(go, n);
        return go;
    });
    Templates::Register("MineBehaviour", [](std::string_view n, Transform* p) {
        GameObject* go = WeaponRoot(n, p);
        go->AddComponent<MineBehaviour>();
        Look(go, n);
        return go;
    });
    Templates::Register("FireBallBehaviour", [](std::string_view n, Transform* p) {
        GameObject* go = WeaponRoot(n, p);
        auto* b = go->AddComponent<FireBallBehaviour>();
        SphereTrigger(go, 3.8f, Vector3(0.0f, 1.0f, 0.0f));
        OwnBody(go);
        Look(go, n);
        if (Transform* model = go->transform()->Find("Model")) {
            // Looks for Fire0, Fire1 and Fire2. A missing node is skipped, so the list can be
            // shorter than three and an index in it need not match the number in the name.
            for (int i = 0; i < 3; ++i) {
                if (Transform* fire = content::FindLookPart(model->gameObject(), "Fire" + std::to_string(i)))
                    b->fireTransList.emplace_back(fire);
            }
        }
        return go;
    });
    Templates::Register("GlovesBehaviour", [](std::string_view n, Transform* p) {
        GameObject* go = WeaponRoot(n, p);
        auto* b = go->AddComponent<GlovesBehaviour>();
        // Wide and pushed forward: the box covers x from -4 to 4 and z from -0.5 to 3.5, so it
        // reaches much further ahead of the carrier than behind.
        BoxTrigger(go, Vector3(8.0f, 2.2f, 4.0f), Vector3(0.0f, 1.0f, 1.5f));
        OwnBody(go);
        Look(go, n);
        if (Transform* model = go->transform()->Find("Model")) {
            // The flag picks the side, true for left. Both animators stay unassigned when the look
            // is missing.
            b->leftGloveAnim = content::GloveAnimator(model->gameObject(), true);
            b->rightGloveAnim = content::GloveAnimator(model->gameObject(), false);
        }
        return go;
    });
    Templates::Register("LightingBehaviour", [](std::string_view n, Transform* p) {
        GameObject* go = WeaponRoot(n, p);
        go->AddComponent<LightingBehaviour>();
        Look(go, n);
        return go;
    });
    Templates::Register("MushroomBehaviour", [](std::string_view n, Transform* p) {
        GameObject* go = WeaponRoot(n, p);
        go->AddComponent<MushroomBehaviour>();
        SphereTrigger(go, 2.8f, Vector3(0.0f, 1.0f, 0.0f));
        OwnBody(go);
        Look(go, n);
        return go;
    });
}

}  // namespace

// Lists all 31 templates registered above: 10 pick-ups, 9 cars and vans, 2 blockers and 10
// weapons. Nothing ties the list to the registrations, so a template that is added or renamed has
// to be changed here by hand as well. The vector is built on the first call and lives until the
// program ends, so callers may keep the reference.
const std::vector<std::string>& ItemPoolTemplateNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n = {
            "CoinProp",           "BigCoinProp",      "ColorEggProp", "RandomProp", "CommonPropMissile",
            "CommonPropMushroom", "CommonPropShield", "SpeedUpProp",  "LiBaoProp",  "GuideItem"};
        for (int i = 1; i <= 5; ++i)
            n.push_back("NormalCar" + std::to_string(i));
        for (int i = 1; i <= 4; ++i)
            n.push_back("NormalNPCCar" + std::to_string(i));
        for (const char* w :
             {"ObstacleBarrier", "ObstacleCones", "MissileBehaviour", "FlyBombBehaviour",
              "GreenTurtleShellBehaviour", "RedTurtleShellBehaviour", "BananaPeelBehaviour", "MineBehaviour",
              "FireBallBehaviour", "GlovesBehaviour", "LightingBehaviour", "MushroomBehaviour"})
            n.emplace_back(w);
        return n;
    }();
    return names;
}

// Single entry point for the items. The calls only hand over builders, and looks are made when a
// template is built, so this has to run before anything asks for one of these names.
void RegisterItemTemplates() {
    RegisterPickups();
    RegisterTraffic();
    RegisterWeapons();
    content::RegisterItemEffects();
    content::RegisterItemUI();
}
