// The invincibility blink of PropControl: the materials it fades and the fade itself. Kept apart
// from the hit logic because it works on renderers (the physics and render headers do not mix).
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/render/Renderer.h"
#include "items/PropControl.h"

void PropControl::CollectBlinkMaterials() {
    blinkCollected_ = true;
    engine::Transform* model = carTrans.get();
    if (!model) return;
    const std::string& templateName = model->gameObject()->name();
    cheTran = model->FindDeep(templateName + "che");
    engine::Transform* body = cheTran.get();
    // The character's own parts: every renderer of the model outside the kart body.
    std::vector<engine::Renderer*> renderers;
    model->gameObject()->GetComponentsInChildren(renderers, true);
    for (engine::Renderer* r : renderers) {
        if (body && r->transform()->IsChildOf(body)) continue;
        for (const auto& m : r->materials())
            skinMaterial.push_back(m);
    }
    if (!body) return;
    carMeshRenderer = body->gameObject()->GetComponent<engine::Renderer>();
    if (!carMeshRenderer && body->childCount() > 0)
        carMeshRenderer = body->GetChild(0)->gameObject()->GetComponent<engine::Renderer>();
    if (carMeshRenderer)
        for (const auto& m : carMeshRenderer->materials())
            carMaterials.push_back(m);
    for (engine::Transform* child : body->children()) {
        if (child->gameObject()->name().find("lun") == std::string::npos) continue;
        if (auto* r = child->gameObject()->GetComponent<engine::Renderer>())
            for (const auto& m : r->materials())
                lunMaterialList.push_back(m);
    }
}

void PropControl::ChangeColorAnim() {
    const engine::Color c(1.0f, 1.0f, 1.0f, colorA);
    for (auto* list : {&skinMaterial, &carMaterials, &lunMaterialList})
        for (const auto& m : *list)
            if (m) m->SetColor("_Color", c);
}
