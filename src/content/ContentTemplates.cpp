#include "content/ContentTemplates.h"

#include <string>

#include "content/CharacterModels.h"
#include "content/Effects.h"
#include "content/RoadBuilder.h"
#include "content/SceneryBuilder.h"
#include "content/UISprites.h"
#include "content/VehicleModels.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Pool.h"
#include "engine/anim/Animator.h"
#include "engine/render/Renderer.h"
#include "items/AnimatorManager.h"
#include "race/CarMove.h"
#include "race/NormalCarItem.h"
#include "race/PlayerWheelsRotation.h"
#include "race/RaceLayers.h"
#include "race/RoadPathManager.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Transform;

/// The game's parts of a character: the wheels roll and steer, the driver's animation manager.
void Rig(GameObject* model, bool robot) {
    if (robot) {
        if (Transform* r = model->transform()->Find("Robot"))
            r->gameObject()->AddComponent<MechaAnimatorManager>();
        return;
    }
    std::vector<engine::Transform*> stack{model->transform()};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        if (t->gameObject()->name().rfind("lun_", 0) == 0)
            t->gameObject()->AddComponent<PlayerWheelsRotation>();
        for (Transform* c : t->children())
            stack.push_back(c);
    }
    if (Transform* d = model->transform()->Find("Driver")) d->gameObject()->AddComponent<AnimatorManager>();
}

/// A traffic car ready for the item pool: motion, the traffic item, a trigger box and a
/// kinematic body, tagged and layered as a car.
GameObject* Traffic(int index, bool npc, std::string_view name, Transform* parent) {
    GameObject* go = BuildTrafficCar(index, npc, name, parent);
    go->SetTag(RaceLayers::kCarTag);
    go->SetLayer(RaceLayers::kCarLayer);
    auto* car = go->AddComponent<CarMove>();
    car->carType = CarType::NormalCar;
    auto* item = go->AddComponent<NormalCarItem>();
    item->id = npc ? 4 : 3;  // the prop table's rows for traffic
    go->AddComponent<NormalCarControl>();
    const engine::MeshRenderer* body =
        go->transform()->Find("Body")->gameObject()->GetComponent<engine::MeshRenderer>();
    engine::AABB b = body->mesh()->bounds();
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->size = b.extents * 2.0f;
    box->center = b.center;
    box->isTrigger = true;
    auto* rb = go->AddComponent<engine::Rigidbody>();
    rb->isKinematic = true;
    rb->useGravity = false;
    return go;
}

RoadPathManager* TrackOf(Transform* parent) {
    for (Transform* t = parent; t; t = t->parent()) {
        if (auto* m = t->gameObject()->GetComponent<RoadPathManager>()) return m;
    }
    return RoadPathManager::Instance;
}

bool g_registered = false;

}  // namespace

void RegisterTemplates() {
    if (g_registered) return;
    g_registered = true;
    for (int kind = 1; kind <= 5; ++kind) {
        for (int level = 1; level <= 5; ++level) {
            std::string id = std::to_string(kind * 100 + level);
            engine::Templates::Register("Character" + id,
                                        [kind, level](std::string_view name, Transform* parent) {
                                            GameObject* go = BuildCharacter(kind, level, name, parent);
                                            Rig(go, false);
                                            return go;
                                        });
            engine::Templates::Register("Mecha" + id,
                                        [kind, level](std::string_view name, Transform* parent) {
                                            GameObject* go = BuildMecha(kind, level, name, parent);
                                            Rig(go, true);
                                            return go;
                                        });
        }
    }
    // Traffic, pick-ups, weapons and effects: the items' own templates (with their logic) take
    // precedence; these serve where none is registered.
    auto fallback = [](std::string name, engine::Templates::Builder builder) {
        if (!engine::Templates::Has(name)) engine::Templates::Register(std::move(name), std::move(builder));
    };
    for (int i = 1; i <= 5; ++i) {
        fallback("NormalCar" + std::to_string(i),
                 [i](std::string_view name, Transform* parent) { return Traffic(i, false, name, parent); });
    }
    for (int i = 1; i <= 4; ++i) {
        fallback("NormalNPCCar" + std::to_string(i),
                 [i](std::string_view name, Transform* parent) { return Traffic(i, true, name, parent); });
    }
    for (const std::string& prop : PropNames()) {
        engine::Templates::Register(
            prop, [](std::string_view name, Transform* parent) { return BuildProp(name, parent); });
    }
    // Road and scenery of the track being raced. A headless race draws nothing: it gets the
    // objects without their meshes.
    engine::Templates::RegisterPrefix("Road/", [](std::string_view name, Transform* parent) {
        std::string_view model = name.substr(5);
        RoadPathManager* track = TrackOf(parent);
        if (engine::Application::isHeadless || !track) return GameObject::Create(std::string(name), parent);
        TrackGeometry geometry(*track);
        Theme theme = ThemeFromName(track->sceneName.empty() ? std::string(model) : track->sceneName);
        return BuildRoad(geometry, theme, name, parent);
    });
    engine::Templates::RegisterPrefix("Environment/", [](std::string_view name, Transform* parent) {
        std::string_view scene = name.substr(12);
        RoadPathManager* track = TrackOf(parent);
        if (engine::Application::isHeadless || !track) return GameObject::Create(std::string(name), parent);
        TrackGeometry geometry(*track);
        return BuildScenery(geometry, ThemeFromName(scene), name, parent);
    });
    RegisterEffects(fallback);
    RegisterSprites();
}

}  // namespace content
