/*
 * Configures looping particle systems on two objects supplied by the caller, skipping either one
 * if it is null. The particles are simulated in local space, so they move with the object they
 * belong to. Each call adds new components, so call it once per object.
 */
#include "content/Effects.h"

#include "engine/GameObject.h"
#include "engine/anim/ParticleSystem.h"

namespace content {

using engine::Color;
using engine::GameObject;
using engine::ParticleShape;
using engine::ParticleSystem;
using engine::Vector3;

void DecorateCameraEffects(GameObject* speedLines, GameObject* lightning) {
    if (speedLines) {
        // Streaks born in a ring round the view a little ahead, flying back past the camera.
        speedLines->transform()->SetLocalPosition(Vector3(0, 0, 14));
        auto* s = speedLines->AddComponent<ParticleSystem>();
        s->looping = true;
        // At 70 a second and at most 0.3 seconds of life about 21 streaks exist at once, well
        // under the cap of 60.
        s->rateOverTime = 70.0f;
        s->maxParticles = 60;
        s->sprite = ParticleShape::Spark;
        s->renderMode = ParticleSystem::RenderMode::Stretched;
        s->lengthScale = 2.0f;
        s->startColor = Color(1, 1, 1, 0.85f);
        s->startColor2 = Color(0.8f, 0.9f, 1.0f, 0.7f);
        s->shape = ParticleSystem::EmitShape::Circle;
        s->radius = 4.5f;
        s->startSpeed = {18.0f, 30.0f};  // outwards: on screen they fly away from the centre
        s->startSize = {0.15f, 0.25f};
        s->startLifetime = {0.2f, 0.3f};
        s->worldSpace = false;
        s->colorEnd = Color(1, 1, 1, 0.2f);
        speedLines->transform()->SetLocalEulerAngles(Vector3(90, 0, 0));  // the circle faces the view
        // In 0.2 to 0.3 seconds this speed covers 12 to 18 units, around the 14 that separate the
        // ring from the parent's origin.
        s->baseVelocity = Vector3(0, -60, 0);  // local -y points back at the camera after the turn
    }
    if (lightning) {
        lightning->transform()->SetLocalPosition(Vector3(0, 0, 6));
        auto* flash = lightning->AddComponent<ParticleSystem>();
        flash->looping = true;
        // Births come about 0.167 seconds apart and a flash lives 0.15, so the light flickers
        // instead of staying on.
        flash->rateOverTime = 6.0f;
        flash->maxParticles = 4;
        flash->sprite = ParticleShape::Flash;
        flash->startColor = Color(0.85f, 0.9f, 1.0f, 0.8f);
        flash->startColor2 = Color(1.0f, 1.0f, 0.8f, 0.6f);
        flash->startSpeed = 0.0f;
        flash->startSize = {14.0f, 18.0f};
        flash->startLifetime = 0.15f;
        flash->worldSpace = false;
        // The bolts need settings of their own, hence a second system; as a child it follows the
        // lightning object's placement and active state.
        GameObject* bolts = GameObject::Create("Bolts", lightning->transform());
        auto* b = bolts->AddComponent<ParticleSystem>();
        b->looping = true;
        b->rateOverTime = 10.0f;
        b->maxParticles = 6;
        b->sprite = ParticleShape::Bolt;
        b->shape = ParticleSystem::EmitShape::Box;
        b->boxSize = Vector3(8, 3, 0.1f);
        b->startSpeed = 0.0f;
        b->startSize = {2.5f, 4.0f};
        b->startLifetime = 0.12f;
        b->startColor = Color(1.0f, 1.0f, 0.7f);
        b->startColor2 = Color(0.7f, 0.85f, 1.0f);
        b->worldSpace = false;
    }
}

}  // namespace content
