#include "content/Effects.h"

#include <functional>
#include <string>

#include "content/ContentMaterials.h"
#include "engine/GameObject.h"
#include "engine/Pool.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/Renderer.h"

namespace content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::ParticleShape;
using engine::ParticleSystem;
using engine::Transform;
using engine::Vector3;

using Setup = std::function<void(ParticleSystem&)>;

ParticleSystem* Emitter(GameObject* go, const Setup& setup) {
    auto* ps = go->AddComponent<ParticleSystem>();
    setup(*ps);
    return ps;
}

GameObject* Effect(std::string_view name, Transform* parent, std::initializer_list<Setup> layers) {
    GameObject* root = GameObject::Create(std::string(name), parent);
    bool first = true;
    for (const Setup& s : layers) {
        GameObject* host = first ? root : GameObject::Create("Layer", root->transform());
        Emitter(host, s);
        first = false;
    }
    return root;
}

Setup Burst(ParticleShape shape, Color a, Color b, int count, float speed, float size, float life,
            float gravity = 0.0f) {
    return [=](ParticleSystem& p) {
        p.looping = false;
        p.duration = 0.5f;
        p.rateOverTime = 0.0f;
        p.bursts = {{0.0f, count}};
        p.maxParticles = count;
        p.sprite = shape;
        p.startColor = a;
        p.startColor2 = b;
        p.startSpeed = {speed * 0.4f, speed};
        p.startSize = {size * 0.6f, size};
        p.startLifetime = {life * 0.6f, life};
        p.shape = ParticleSystem::EmitShape::Sphere;
        p.radius = 0.5f;
        p.gravityModifier = gravity;
        p.drag = 1.5f;
        p.sizeStart = 0.6f;
        p.sizeEnd = 1.4f;
        p.colorEnd = Color(1, 1, 1, 0);
    };
}

Setup Stream(ParticleShape shape, Color a, Color b, float rate, Vector3 velocity, float size, float life) {
    return [=](ParticleSystem& p) {
        p.looping = true;
        p.rateOverTime = rate;
        p.maxParticles = static_cast<int>(rate * life) + 8;
        p.sprite = shape;
        p.startColor = a;
        p.startColor2 = b;
        p.startSpeed = {0.2f, 1.0f};
        p.baseVelocity = velocity;
        p.startSize = {size * 0.7f, size};
        p.startLifetime = {life * 0.7f, life};
        p.shape = ParticleSystem::EmitShape::Sphere;
        p.radius = 0.6f;
        p.worldSpace = true;
        p.colorEnd = Color(1, 1, 1, 0);
        p.sizeEnd = 0.4f;
    };
}

}  // namespace

void DecorateCameraEffects(GameObject* speedLines, GameObject* lightning) {
    if (speedLines) {
        // Streaks born in a ring round the view a little ahead, flying back past the camera.
        speedLines->transform()->SetLocalPosition(Vector3(0, 0, 14));
        auto* s = speedLines->AddComponent<ParticleSystem>();
        s->looping = true;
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
        s->baseVelocity = Vector3(0, -60, 0);  // local -y points back at the camera after the turn
    }
    if (lightning) {
        lightning->transform()->SetLocalPosition(Vector3(0, 0, 6));
        auto* flash = lightning->AddComponent<ParticleSystem>();
        flash->looping = true;
        flash->rateOverTime = 6.0f;
        flash->maxParticles = 4;
        flash->sprite = ParticleShape::Flash;
        flash->startColor = Color(0.85f, 0.9f, 1.0f, 0.8f);
        flash->startColor2 = Color(1.0f, 1.0f, 0.8f, 0.6f);
        flash->startSpeed = 0.0f;
        flash->startSize = {14.0f, 18.0f};
        flash->startLifetime = 0.15f;
        flash->worldSpace = false;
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

void RegisterEffects(const std::function<void(std::string, engine::Templates::Builder)>& add) {
    auto Register = [&add](const char* name, engine::Templates::Builder fn) { add(name, std::move(fn)); };
    // Speed-up: blue-white streaks pouring backwards from the car.
    Register("FX_wudijiasu01_hg", [](std::string_view n, Transform* p) {
        GameObject* fx = Effect(n, p,
                                {Stream(ParticleShape::Spark, Color(0.4f, 0.8f, 1.0f), Color(1, 1, 1), 60,
                                        {0, 0.5f, -14}, 1.4f, 0.35f),
                                 Stream(ParticleShape::SoftDot, Color(0.2f, 0.6f, 1.0f, 0.8f),
                                        Color(0.6f, 0.9f, 1.0f, 0.8f), 30, {0, 0.3f, -8}, 1.6f, 0.3f)});
        fx->GetComponent<ParticleSystem>()->renderMode = ParticleSystem::RenderMode::Stretched;
        return fx;
    });
    // Shield: a see-through bubble with sparkles on it.
    Register("FX_hudun02", [](std::string_view n, Transform* p) {
        GameObject* fx = Effect(n, p, {[](ParticleSystem& s) {
                                    Stream(ParticleShape::Star, Color(0.5f, 0.9f, 1.0f), Color(1, 1, 1), 14,
                                           {0, 0, 0}, 0.7f, 0.8f)(s);
                                    s.shape = ParticleSystem::EmitShape::Sphere;
                                    s.radius = 2.6f;
                                    s.worldSpace = false;
                                }});
        static engine::MeshPtr bubble = [] {
            engine::MeshBuilder b;
            b.SetColor(Hex(0x64D8FF, 70));
            b.Sphere(1.0f, 20, 12);
            return b.Build("ShieldBubble");
        }();
        GameObject* shell = GameObject::Create("Bubble", fx->transform());
        shell->transform()->SetLocalPosition(Vector3(0, 1.2f, 0));
        shell->transform()->SetLocalScale(Vector3(2.6f, 2.0f, 3.2f));
        shell->AddComponent<engine::MeshRenderer>(bubble, GlassMaterial());
        return fx;
    });
    // Magnet: rings drawn in to the car.
    Register("FX_citie01_hg", [](std::string_view n, Transform* p) {
        return Effect(n, p, {[](ParticleSystem& s) {
                          Stream(ParticleShape::Ring, Color(1.0f, 0.3f, 0.4f), Color(0.4f, 0.6f, 1.0f), 6,
                                 {0, 0, 0}, 6.0f, 0.6f)(s);
                          s.sizeStart = 1.0f;
                          s.sizeEnd = 0.1f;
                          s.worldSpace = false;
                          s.radius = 0.1f;
                          s.renderMode = ParticleSystem::RenderMode::Horizontal;
                      }});
    });
    // Lightning strike: bolts and a flash.
    Register("FX_shandian01_hg", [](std::string_view n, Transform* p) {
        return Effect(
            n, p,
            {Stream(ParticleShape::Bolt, Color(1.0f, 1.0f, 0.6f), Color(0.7f, 0.8f, 1.0f), 16, {0, 0, 0},
                    4.0f, 0.15f),
             Burst(ParticleShape::Flash, Color(1, 1, 0.8f), Color(0.8f, 0.9f, 1.0f), 3, 0.5f, 9.0f, 0.4f)});
    });
    // Stunned: stars circling over the driver.
    Register("FX_xuanyun01_hg", [](std::string_view n, Transform* p) {
        return Effect(n, p, {[](ParticleSystem& s) {
                          s.looping = true;
                          s.rateOverTime = 8.0f;
                          s.maxParticles = 12;
                          s.sprite = ParticleShape::Star;
                          s.startColor = Color(1.0f, 0.9f, 0.2f);
                          s.startColor2 = Color(1.0f, 1.0f, 0.7f);
                          s.shape = ParticleSystem::EmitShape::Circle;
                          s.radius = 0.9f;
                          s.startSpeed = 0.0f;
                          s.baseVelocity = Vector3(0, 0.2f, 0);
                          s.startSize = {0.6f, 0.8f};
                          s.startLifetime = 1.2f;
                          s.rotationSpeed = {180.0f, 360.0f};
                          s.worldSpace = false;
                          s.blend = engine::BlendMode::Transparent;
                          s.colorEnd = Color(1, 1, 1, 0.2f);
                      }});
    });
    // Mushroom: growing sparkles; robot speed-up; attack; the robot's transformation puff.
    Register("FX_bianda01_hg", [](std::string_view n, Transform* p) {
        return Effect(n, p,
                      {Stream(ParticleShape::Star, Color(1.0f, 0.4f, 0.6f), Color(1.0f, 0.9f, 0.3f), 24,
                              {0, 3, 0}, 0.9f, 0.8f)});
    });
    Register("FX_buddyjiasu01_hg", [](std::string_view n, Transform* p) {
        return Effect(n, p,
                      {Stream(ParticleShape::Flash, Color(1.0f, 0.6f, 0.1f), Color(1.0f, 0.9f, 0.3f), 40,
                              {0, 0.2f, -10}, 2.2f, 0.3f)});
    });
    Register("FX_buddygongji_hg", [](std::string_view n, Transform* p) {
        return Effect(
            n, p,
            {Burst(ParticleShape::Spark, Color(1.0f, 0.8f, 0.3f), Color(1, 1, 1), 30, 14.0f, 1.0f, 0.5f)});
    });
    Register("FX_bobibianshen01", [](std::string_view n, Transform* p) {
        return Effect(
            n, p,
            {Burst(ParticleShape::Smoke, Color(0.95f, 0.95f, 1.0f, 0.9f), Color(0.8f, 0.85f, 1.0f, 0.9f), 24,
                   6.0f, 3.5f, 0.9f),
             Burst(ParticleShape::Star, Color(1.0f, 0.9f, 0.3f), Color(1, 1, 1), 16, 9.0f, 1.0f, 0.7f)});
    });
    // Picked a random item: a ring of colourful stars.
    Register("FX_chidaoju01_hg", [](std::string_view n, Transform* p) {
        return Effect(n, p,
                      {Burst(ParticleShape::Star, Color(1.0f, 0.3f, 0.8f), Color(0.3f, 0.9f, 1.0f), 24, 8.0f,
                             1.2f, 0.8f)});
    });
    // Explosions: a fireball, smoke and sparks.
    auto explosion = [](std::string_view n, Transform* p) {
        GameObject* fx = Effect(n, p,
                                {Burst(ParticleShape::Flash, Color(1.0f, 0.7f, 0.2f),
                                       Color(1.0f, 0.95f, 0.6f), 6, 3.0f, 7.0f, 0.45f),
                                 Burst(ParticleShape::Smoke, Color(0.35f, 0.33f, 0.32f, 0.85f),
                                       Color(0.55f, 0.5f, 0.48f, 0.85f), 14, 5.0f, 3.6f, 1.1f, -0.15f),
                                 Burst(ParticleShape::Spark, Color(1.0f, 0.8f, 0.3f), Color(1, 1, 0.8f), 24,
                                       16.0f, 0.8f, 0.6f, 1.0f)});
        std::vector<ParticleSystem*> all;
        fx->GetComponentsInChildren<ParticleSystem>(all, true);
        all[1]->blend = engine::BlendMode::Transparent;
        all[2]->renderMode = ParticleSystem::RenderMode::Stretched;
        return fx;
    };
    Register("FX_baozha01_hg", explosion);
    Register("explosion", explosion);
    // Coins collected.
    Register("CoinSparkle", [](std::string_view n, Transform* p) {
        return Effect(n, p,
                      {Burst(ParticleShape::Star, Color(1.0f, 0.85f, 0.2f), Color(1.0f, 1.0f, 0.7f), 10, 5.0f,
                             0.9f, 0.5f)});
    });
    // Drifting: dark rubber left on the road, and sparks off the wheels.
    Register("FX_taihen01", [](std::string_view n, Transform* p) {
        return Effect(n, p, {[](ParticleSystem& s) {
                          s.looping = true;
                          s.rateOverTime = 30.0f;
                          s.maxParticles = 60;
                          s.sprite = ParticleShape::SoftDot;
                          s.blend = engine::BlendMode::Transparent;
                          s.renderMode = ParticleSystem::RenderMode::Horizontal;
                          s.startColor = Color(0.08f, 0.08f, 0.08f, 0.55f);
                          s.startColor2 = s.startColor;
                          s.startSpeed = 0.0f;
                          s.startSize = 0.7f;
                          s.startLifetime = 1.8f;
                          s.worldSpace = true;
                          s.colorEnd = Color(1, 1, 1, 0);
                      }});
    });
    Register("FX_huohua02", [](std::string_view n, Transform* p) {
        return Effect(n, p, {[](ParticleSystem& s) {
                          s.looping = true;
                          s.rateOverTime = 40.0f;
                          s.maxParticles = 30;
                          s.sprite = ParticleShape::Spark;
                          s.renderMode = ParticleSystem::RenderMode::Stretched;
                          s.startColor = Color(1.0f, 0.75f, 0.2f);
                          s.startColor2 = Color(1.0f, 1.0f, 0.6f);
                          s.shape = ParticleSystem::EmitShape::Cone;
                          s.angle = 40.0f;
                          s.radius = 0.1f;
                          s.startSpeed = {4.0f, 9.0f};
                          s.startSize = {0.2f, 0.35f};
                          s.startLifetime = {0.15f, 0.35f};
                          s.gravityModifier = 1.5f;
                          s.worldSpace = true;
                      }});
    });
}

}  // namespace content
