/*
 * Replaces the lit materials under a model with toon clones, looked up by the address of the
 * material each one copies.
 */
#include "race/RacerMaterials.h"

#include <vector>

#include "engine/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

void RacerMaterials::ApplyPlayerShader(engine::GameObject* model) {
    if (!model) return;
    const engine::Shader* shader = engine::Shader::Find("Custom/PlayerShader");
    if (!shader) return;
    std::vector<engine::Renderer*> renderers;
    model->GetComponentsInChildren(renderers, true);
    for (engine::Renderer* r : renderers) {
        std::vector<engine::MaterialPtr> materials = r->sharedMaterials();
        bool changed = false;
        for (engine::MaterialPtr& m : materials) {
            if (!m || !m->shader() || m->shader()->shading() != engine::ShadingModel::Lit) continue;
            Copy& copy = toon_[m.get()];
            // The map lookup has just made an empty entry if this material is new, so a missing
            // toon means it must be cloned now; later parts reuse that clone.
            if (!copy.toon) {
                copy.original = m;
                copy.toon = m->Clone();
                copy.toon->SetShader(shader);
                // A soft rim: the dark tyres stay dark, the bodies catch a cool edge light.
                copy.toon->rimColor = engine::Color(0.45f, 0.48f, 0.55f);
                copy.toon->rimPower = 3.5f;
            }
            m = copy.toon;
            changed = true;
        }
        // Until here only the local list was edited, so a renderer with nothing lit keeps its own.
        if (changed) r->SetSharedMaterials(std::move(materials));
    }
}
