/*
 * Fills the engine's template registry with builders for characters, robots, roads and scenery,
 * each run when its name is asked for. A character or robot builder makes the bare model, then
 * hands it to Rig, which adds the race's components. Road and scenery builders share one path: cut
 * the prefix off the name, find the track through the parent, and build from that track's
 * geometry.
 */
#include "content/ContentTemplates.h"

#include <string>
#include <string_view>

#include "content/CharacterModels.h"
#include "content/RoadBuilder.h"
#include "content/SceneryBuilder.h"
#include "content/UISprites.h"
#include "engine/Application.h"
#include "engine/Pool.h"
#include "engine/anim/Animator.h"
#include "items/AnimatorManager.h"
#include "race/PlayerWheelsRotation.h"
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
    // The wheels hang under the kart body rather than directly under the root, so the whole tree
    // is walked. The name test below matches only at position 0, as in lun_FL.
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

// The nearest track at or above `parent` wins over the global instance. The result is null when
// neither exists, so both callers test it before building geometry.
RoadPathManager* TrackOf(Transform* parent) {
    for (Transform* t = parent; t; t = t->parent()) {
        if (auto* m = t->gameObject()->GetComponent<RoadPathManager>()) return m;
    }
    return RoadPathManager::Instance.get();
}

// Template names of a track's road and scenery: the prefix, then the theme's scene name.
constexpr std::string_view kRoadPrefix = "Road/";
constexpr std::string_view kEnvironmentPrefix = "Environment/";

// Road and scenery of the track being raced. A headless race draws nothing: it gets the objects
// without their meshes.
GameObject* TrackRoad(std::string_view name, Transform* parent) {
    std::string_view model = name.substr(kRoadPrefix.size());
    RoadPathManager* track = TrackOf(parent);
    if (engine::Application::isHeadless || !track) return GameObject::Create(std::string(name), parent);
    TrackGeometry geometry(*track);
    // The track's own scene name decides the theme; the part of the template name after the prefix
    // counts only when that scene name is empty.
    Theme theme = ThemeFromName(track->sceneName.empty() ? std::string(model) : track->sceneName);
    return BuildRoad(geometry, theme, name, parent);
}

GameObject* TrackScenery(std::string_view name, Transform* parent) {
    std::string_view scene = name.substr(kEnvironmentPrefix.size());
    RoadPathManager* track = TrackOf(parent);
    if (engine::Application::isHeadless || !track) return GameObject::Create(std::string(name), parent);
    TrackGeometry geometry(*track);
    // Unlike the road, the theme here comes from the template name alone, whatever scene name the
    // track holds.
    return BuildScenery(geometry, ThemeFromName(scene), name, parent);
}

}  // namespace

void RegisterTemplates() {
    // Once per registry, asked of the registry itself: one emptied by Templates::Clear() is
    // filled again.
    if (engine::Templates::Has("Character101")) return;
    for (int kind = 1; kind <= 5; ++kind) {
        for (int level = 1; level <= 5; ++level) {
            // Kind 3 at level 2 gives 302, hence Character302 and Mecha302.
            std::string id = std::to_string(kind * 100 + level);
            // Kind and level are captured by value because the builder can run long after these
            // loops have ended.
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
    engine::Templates::RegisterPrefix(std::string(kRoadPrefix), &TrackRoad);
    engine::Templates::RegisterPrefix(std::string(kEnvironmentPrefix), &TrackScenery);
    RegisterSprites();
}

}  // namespace content
