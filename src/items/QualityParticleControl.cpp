/*
 * At quality level 0, silences an effect whenever its object is enabled; other levels leave it
 * untouched.
 */
#include "items/QualityParticleControl.h"

#include <vector>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/anim/ParticleSystem.h"

void QualityParticleControl::OnEnable() {
    if (engine::QualitySettings::level != 0) return;
    if (auto* own = GetComponent<engine::ParticleSystem>()) own->SetEnabled(false);
    static std::vector<engine::ParticleSystem*> below;
    below.clear();
    gameObject()->GetComponentsInChildren(below, true);
    // This object is skipped so it stays active, with its own particle system disabled instead.
    for (engine::ParticleSystem* ps : below)
        if (ps->gameObject() != gameObject()) ps->gameObject()->SetActive(false);
}
