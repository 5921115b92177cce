/*
 * Keeps a list of enabled lights in the order they were enabled, whose front is the sun, and
 * restores the scene-wide light settings.
 */
#include "engine/render/Light.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {
std::vector<Light*>& Registry() {
    // Never destroyed: objects may still unregister while the program exits.
    static auto* list = new std::vector<Light*>();
    return *list;
}
}  // namespace

Light* Light::sun() {
    return Registry().empty() ? nullptr : Registry().front();
}
void Light::OnEnable() {
    // The search keeps a repeated call from listing a light twice; one enabled again after being
    // disabled joins at the back.
    if (std::find(Registry().begin(), Registry().end(), this) == Registry().end()) Registry().push_back(this);
}
void Light::OnDisable() {
    std::erase(Registry(), this);
}
Light::~Light() {
    std::erase(Registry(), this);
}

// Repeats the initial values in the header; change both together.
void RenderSettings::Reset() {
    ambientLight = Color(0.45f, 0.48f, 0.55f);
    fog = true;
    fogColor = Color(0.74f, 0.84f, 0.93f);
    fogStartDistance = 180.0f;
    fogEndDistance = 650.0f;
    skyTopColor = Color(0.26f, 0.52f, 0.89f);
    skyHorizonColor = Color(0.74f, 0.84f, 0.93f);
    skyGroundColor = Color(0.52f, 0.58f, 0.50f);
}

}  // namespace engine
