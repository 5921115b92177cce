// The particle effects of the race by the names the race plays them by, and the HUD's flying coin,
// banner and ink overlay. Each effect is a root with its emitters (and, for the shield, a bubble
// mesh); it plays when its object is activated.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "content/items/ItemLooks.h"
#include "content/items/ItemMaterials.h"
#include "engine/GameObject.h"
#include "engine/Pool.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/render/Image.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/Renderer.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "items/DropItemManage.h"
#include "items/QualityParticleControl.h"
#include "items/ShieldAnim.h"

namespace content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::ParticleShape;
using engine::ParticleSystem;
using engine::Transform;
using engine::Vector3;

using Setup = std::function<void(ParticleSystem&)>;

/// One-shot: `count` particles at once from a small sphere.
Setup Burst(ParticleShape shape, Color a, Color b, int count, float speed, float size, float life,
            float gravity = 0.0f) {
    // The captures are copies because the setup outlives this call: RegisterEffect stores it and
    // runs it again for each object built from the template.
    return [=](ParticleSystem& p) {
        p.looping = false;
        p.duration = life;
        p.rateOverTime = 0.0f;
        // With the steady rate at zero, this burst at time 0 is the only source of particles.
        // maxParticles equals count so that the whole burst fits; the two have to change together.
        p.bursts = {{0.0f, count}};
        p.maxParticles = count;
        p.sprite = shape;
        p.startColor = a;
        p.startColor2 = b;
        // The arguments are upper ends: a particle draws between 0.4 and 1 times the speed, and
        // between 0.6 and 1 times the size and life. A speed of 9 gives 3.6 to 9 and a life of 0.8
        // gives 0.48 to 0.8, so no particle of the burst is set to live longer than duration.
        p.startSpeed = {speed * 0.4f, speed};
        p.startSize = {size * 0.6f, size};
        p.startLifetime = {life * 0.6f, life};
        p.startRotation = {0.0f, 360.0f};
        p.shape = ParticleSystem::EmitShape::Sphere;
        p.radius = 0.4f;
        p.gravityModifier = gravity;
        p.drag = 1.5f;
        p.sizeStart = 0.7f;
        p.sizeEnd = 1.3f;
    };
}

/// Continuous: `rate` particles a second drifting by `velocity` (local space of the effect).
Setup Stream(ParticleShape shape, Color a, Color b, float rate, Vector3 velocity, float size, float life,
             bool world = true) {
    return [=](ParticleSystem& p) {
        p.looping = true;
        p.rateOverTime = rate;
        // Room for what can be alive at once, rate times the longest life, cut to a whole number,
        // plus 6 spare. The shield's 8 a second living 0.6 s give 4.8, so 4 + 6 = 10.
        p.maxParticles = static_cast<int>(rate * life) + 6;
        p.sprite = shape;
        p.startColor = a;
        p.startColor2 = b;
        p.startSpeed = {0.2f, 1.0f};
        p.baseVelocity = velocity;
        p.startSize = {size * 0.7f, size};
        p.startLifetime = {life * 0.7f, life};
        p.startRotation = {0.0f, 360.0f};
        p.shape = ParticleSystem::EmitShape::Sphere;
        p.radius = 0.6f;
        p.worldSpace = world;
        p.sizeStart = 1.0f;
        p.sizeEnd = 0.4f;
    };
}

// Wraps a setup so that `more` runs after `base` on the same emitter: whatever it assigns replaces
// base's value and the rest stays. Both are held by copy, so the result can be stored like a plain
// Burst or Stream.
Setup With(Setup base, std::function<void(ParticleSystem&)> more) {
    return [=](ParticleSystem& p) {
        base(p);
        more(p);
    };
}

/// The effect's root with its first emitter, each further one on a child "Layer".
GameObject* Effect(std::string_view name, Transform* parent, const std::vector<Setup>& layers) {
    GameObject* root = GameObject::Create(std::string(name), parent);
    bool first = true;
    for (const Setup& s : layers) {
        // The first setup lands on the root itself, so an effect with one layer needs no child.
        // With an empty list the root is still made, just without an emitter.
        GameObject* host = first ? root : GameObject::Create("Layer", root->transform());
        s(*host->AddComponent<ParticleSystem>());
        first = false;
    }
    root->AddComponent<QualityParticleControl>();
    return root;
}

/// Registers an effect of `layers` (see Effect); `finish`, when given, completes its root.
void RegisterEffect(const char* name, std::vector<Setup> layers,
                    std::function<void(GameObject*)> finish = nullptr) {
    engine::Templates::Register(
        name, [layers = std::move(layers), finish = std::move(finish)](std::string_view n, Transform* p) {
            GameObject* root = Effect(n, p, layers);
            // Comes after the emitters and the quality control are in place, so it may add
            // children or move the root. The default nullptr makes an empty function, which tests
            // false here.
            if (finish) finish(root);
            return root;
        });
}

const Color kWhite(1, 1, 1, 1);

/// The shield's see-through bubble round the car, with its glowing rim.
void AddShieldBubble(GameObject* root) {
    // Built on the first call and shared by later shields, since the initialiser of a static local
    // runs once. The sub-mesh numbers below select entries of ItemEffectMaterialSet, so they have
    // to follow that set's order.
    static engine::MeshPtr bubble = [] {
        engine::MeshBuilder b;
        b.SetSubMesh(0);  // see-through
        b.SetColor(Hex(0x6cc8ff, 80));
        b.Ellipsoid(Vector3(2.0f, 1.7f, 3.0f), 18, 10);
        b.SetSubMesh(1);  // added light
        b.SetColor(Hex(0x9fe0ff, 120));
        b.Torus(2.05f, 0.08f, 24, 5);
        return b.Build("ShieldBubble");
    }();
    GameObject* shell = GameObject::Create("Bubble", root->transform());
    // The centre sits forward of the root: with a half-length of 3.0 the bubble reaches from z =
    // -1.2 to 4.8, and with a half-height of 1.7 from y = -0.8 to 2.6.
    shell->transform()->SetLocalPosition(Vector3(0.0f, 0.9f, 1.8f));
    shell->AddComponent<engine::MeshRenderer>(bubble, ItemEffectMaterialSet());
    shell->AddComponent<ShieldAnim>();
}

// ---- HUD pieces ----

engine::SpriteImage CoinIcon() {
    engine::Image img(64, 64);
    img.FillCircle(32, 32, 29, engine::Color32(214, 138, 0, 255));
    img.FillCircle(32, 32, 24, engine::Color32(255, 198, 26, 255));
    img.FillRoundRect(27, 16, 37, 48, 4, engine::Color32(255, 232, 120, 255));
    return {img, 2.0f, engine::Vector4(0.0f)};
}

// Draws nine round blots, each given as x, y and radius, with six droplets about its edge. Some
// blots cross the image's border, such as the one at x = 245 with radius 20 in a 256-pixel width,
// so the drawing relies on FillCircle clipping.
engine::SpriteImage InkSplats() {
    engine::Image img(256, 144);
    const engine::Color32 ink(12, 10, 24, 235);
    const float blots[][3] = {{60, 40, 34}, {150, 70, 46}, {210, 30, 26}, {90, 110, 30}, {200, 115, 34},
                              {30, 95, 20}, {120, 20, 18}, {245, 80, 20}, {170, 135, 16}};
    for (const auto& b : blots) {
        img.FillCircle(b[0], b[1], b[2], ink);
        for (int k = 0; k < 6; ++k) {
            // 1.05 radians is about 60 degrees, so six steps go once round. Adding the blot's x
            // turns each ring of droplets by a different amount. For radius 34 a droplet of 9.5
            // sits 37.4 from the middle and so overlaps the blot's edge.
            const float a = 1.05f * static_cast<float>(k) + b[0];
            img.FillCircle(b[0] + std::cos(a) * b[2] * 1.1f, b[1] + std::sin(a) * b[2] * 1.1f, b[2] * 0.28f,
                           ink);
        }
    }
    return {img, 0.2f, engine::Vector4(0.0f)};
}

constexpr int kHudLayer = 5;

// Icon and script share one object, while the number gets a child so that it can stand 28 units to
// the side. The template sets no text; coutText is how DropCoinItem reaches the label.
GameObject* DropCoinItemTemplate(std::string_view name, Transform* parent) {
    GameObject* go = GameObject::Create(std::string(name), parent);
    auto* icon = go->AddComponent<engine::UISprite>("ui_drop_coin");
    icon->size = engine::Vector2(40.0f, 40.0f);
    auto* coin = go->AddComponent<DropCoinItem>();
    GameObject* count = GameObject::Create("Count", go->transform());
    count->transform()->SetLocalPosition(Vector3(28.0f, 0.0f, 0.0f));
    auto* label = count->AddComponent<engine::UILabel>();
    label->SetFontSize(22.0f);
    label->outline = true;
    coin->coutText = label;
    // Set last, because the recursion reaches just the children that exist by now; called earlier
    // it would miss Count.
    go->SetLayerRecursively(kHudLayer);
    return go;
}

GameObject* ShowLabelTemplate(std::string_view name, Transform* parent) {
    GameObject* go = GameObject::Create(std::string(name), parent);
    auto* label = go->AddComponent<engine::UILabel>();
    label->SetFontSize(64.0f);
    label->gradient = true;
    label->gradientTop = Color(1.0f, 0.95f, 0.45f);
    label->gradientBottom = Color(1.0f, 0.55f, 0.1f);
    label->outline = true;
    label->outlineWidth = 4.0f;
    label->shadow = true;
    go->AddComponent<ShowLabel>()->coutText = label;
    go->SetLayerRecursively(kHudLayer);
    return go;
}

GameObject* InkTemplate(std::string_view name, Transform* parent) {
    GameObject* go = GameObject::Create(std::string(name), parent);
    auto* ink = go->AddComponent<engine::UISprite>("ui_ink");
    // Keeps the shape of the 256 by 144 picture: 256 / 144 is 1.778 and 1500 / 844 is 1.777, so
    // the blots stay round.
    ink->size = engine::Vector2(1500.0f, 844.0f);
    ink->sortingOrder = 50;
    go->SetLayerRecursively(kHudLayer);
    return go;
}

}  // namespace

// Registering only stores recipes: the emitters and the shield's mesh come into being when a
// template is built. The names are the keys the race asks for, so they must be kept letter for
// letter.
void RegisterItemEffects() {
    // Car effects (CarParticleType).
    RegisterEffect("FX_wudijiasu01_hg",
                   {With(Stream(ParticleShape::Spark, Color(0.5f, 0.85f, 1, 1), kWhite, 60.0f,
                                Vector3(0, 0, -18), 0.6f, 0.35f),
                         [](ParticleSystem& s) {
                             s.renderMode = ParticleSystem::RenderMode::Stretched;
                             s.shape = ParticleSystem::EmitShape::Box;
                             s.boxSize = Vector3(2.4f, 1.2f, 0.5f);
                         }),
                    Stream(ParticleShape::SoftDot, Color(0.3f, 0.6f, 1, 0.8f), Color(0.8f, 0.95f, 1, 0.8f),
                           30.0f, Vector3(0, 0.5f, -8), 1.4f, 0.3f)});
    RegisterEffect("FX_hudun02",
                   {Stream(ParticleShape::Star, Color(0.6f, 0.85f, 1.0f, 1), Color(1, 1, 1, 1), 8.0f,
                           Vector3(0.0f), 0.5f, 0.6f, false)},
                   AddShieldBubble);
    RegisterEffect("FX_citie01_hg",
                   {With(Stream(ParticleShape::Ring, Color(0.8f, 0.4f, 1, 0.9f), Color(0.4f, 0.6f, 1, 0.9f),
                                6.0f, Vector3(0), 5.0f, 0.8f, false),
                         [](ParticleSystem& s) {
                             s.sizeStart = 1.0f;
                             s.sizeEnd = 0.1f;
                             s.startSpeed = 0.0f;
                         })});
    // Each bolt lives at most 0.15 s, so the steady 25 a second keep about three on show and read
    // as a flicker; the flash on the second layer fires once when the effect starts.
    RegisterEffect("FX_shandian01_hg",
                   {With(Stream(ParticleShape::Bolt, Color(1, 1, 0.6f, 1), Color(0.7f, 0.9f, 1, 1), 25.0f,
                                Vector3(0), 1.8f, 0.15f, false),
                         [](ParticleSystem& s) { s.radius = 1.5f; }),
                    Burst(ParticleShape::Flash, Color(1, 1, 0.8f, 1), kWhite, 3, 0.5f, 6.0f, 0.3f)});
    RegisterEffect("FX_xuanyun01_hg",
                   {With(Stream(ParticleShape::Star, Color(1, 0.9f, 0.2f, 1), kWhite, 10.0f, Vector3(0), 0.7f,
                                0.9f, false),
                         [](ParticleSystem& s) {
                             s.shape = ParticleSystem::EmitShape::Circle;
                             s.radius = 1.0f;
                             // Without speed the stars stay on the circle of radius 1 where they
                             // appear, turning and shrinking in place; the finish function then
                             // lifts the whole effect 2.6 above its parent's origin.
                             s.startSpeed = 0.0f;
                             s.rotationSpeed = {90.0f, 180.0f};
                         })},
                   [](GameObject* root) { root->transform()->SetLocalPosition(Vector3(0.0f, 2.6f, 0.0f)); });
    RegisterEffect(
        "FX_bianda01_hg",
        {Burst(ParticleShape::Ring, Color(1, 0.4f, 0.3f, 1), Color(1, 0.9f, 0.9f, 1), 3, 0.5f, 6.0f, 0.6f),
         Burst(ParticleShape::SoftDot, Color(1, 0.3f, 0.2f, 1), kWhite, 24, 9.0f, 0.8f, 0.8f)});
    // Flame and smoke both trail backwards but at different paces: flame covers about 14 x 0.35 =
    // 4.9 units, smoke about 6 x 0.7 = 4.2 while rising 0.7, so the smoke hangs on longer than the
    // fire.
    RegisterEffect("FX_buddyjiasu01_hg",
                   {Stream(ParticleShape::SoftDot, Color(1, 0.6f, 0.1f, 1), Color(1, 0.25f, 0.05f, 1), 70.0f,
                           Vector3(0, 0, -14), 1.2f, 0.35f),
                    Stream(ParticleShape::Smoke, Color(0.4f, 0.4f, 0.45f, 0.6f),
                           Color(0.2f, 0.2f, 0.2f, 0.5f), 15.0f, Vector3(0, 1, -6), 1.8f, 0.7f)});
    RegisterEffect(
        "FX_chidaoju01_hg",
        {Burst(ParticleShape::Star, Color(1, 0.3f, 0.8f, 1), Color(0.3f, 0.9f, 1, 1), 26, 8.0f, 0.9f, 0.7f),
         Burst(ParticleShape::Ring, Color(1, 1, 0.5f, 1), kWhite, 2, 0.2f, 5.0f, 0.5f)});
    RegisterEffect("FX_buddygongji_hg",
                   {Burst(ParticleShape::Ring, Color(0.6f, 0.9f, 1, 1), kWhite, 3, 0.5f, 10.0f, 0.6f),
                    Burst(ParticleShape::Spark, Color(0.6f, 0.9f, 1, 1), kWhite, 30, 18.0f, 0.7f, 0.5f)});
    RegisterEffect(
        "FX_bobibianshen01",
        {Burst(ParticleShape::Star, Color(1, 0.5f, 0.9f, 1), Color(1, 0.9f, 1, 1), 30, 10.0f, 1.0f, 0.8f),
         Burst(ParticleShape::Ring, Color(1, 0.6f, 1, 1), kWhite, 2, 0.3f, 8.0f, 0.6f)});
    RegisterEffect("FX_baozha01_hg",
                   {Burst(ParticleShape::Flash, Color(1, 0.95f, 0.8f, 1), kWhite, 2, 0.5f, 9.0f, 0.25f),
                    Burst(ParticleShape::Smoke, Color(0.9f, 0.9f, 0.95f, 0.8f), Color(0.6f, 0.6f, 0.7f, 0.7f),
                          18, 7.0f, 3.0f, 1.0f)});
    // Skid traces and wheel sparks: shown and hidden by drifting.
    RegisterEffect("FX_taihen01",
                   {With(Stream(ParticleShape::Smoke, Color(0.25f, 0.25f, 0.28f, 0.55f),
                                Color(0.4f, 0.4f, 0.42f, 0.45f), 20.0f, Vector3(0, 0.3f, 0), 0.8f, 0.6f),
                         [](ParticleSystem& s) {
                             s.radius = 0.15f;
                             // Dark smoke needs plain transparency: added light can only brighten
                             // what is behind it, so grey marks would glow. The sizeEnd of 2 also
                             // turns Stream's shrinking into growth, from 0.8 to 1.6 for the
                             // largest puffs.
                             s.blend = engine::BlendMode::Transparent;
                             s.sizeEnd = 2.0f;
                         })});
    RegisterEffect("FX_huohua02", {With(Stream(ParticleShape::Spark, Color(1, 0.8f, 0.3f, 1),
                                               Color(1, 0.5f, 0.1f, 1), 40.0f, Vector3(0, 2, 0), 0.3f, 0.25f),
                                        [](ParticleSystem& s) {
                                            s.radius = 0.1f;
                                            s.startSpeed = {2.0f, 6.0f};
                                            s.randomDirection = true;
                                            s.gravityModifier = 1.0f;
                                            s.renderMode = ParticleSystem::RenderMode::Stretched;
                                        })});
    // Scene effects.
    RegisterEffect(
        "FX_jinbi01_hg",
        {Burst(ParticleShape::Star, Color(1, 0.85f, 0.2f, 1), Color(1, 1, 0.7f, 1), 12, 5.0f, 0.7f, 0.5f),
         Burst(ParticleShape::Flash, Color(1, 0.9f, 0.5f, 1), kWhite, 1, 0.0f, 2.5f, 0.2f)});
    RegisterEffect("FX_daodan02_hg",
                   {Burst(ParticleShape::Flash, Color(1, 0.9f, 0.6f, 1), kWhite, 2, 0.5f, 10.0f, 0.25f),
                    Burst(ParticleShape::SoftDot, Color(1, 0.55f, 0.1f, 1), Color(1, 0.2f, 0.05f, 1), 40,
                          16.0f, 1.6f, 0.6f, 0.6f),
                    Burst(ParticleShape::Smoke, Color(0.3f, 0.3f, 0.32f, 0.8f), Color(0.5f, 0.5f, 0.5f, 0.7f),
                          16, 6.0f, 3.5f, 1.4f)});
    // The heaviest effect of the set: 3 + 60 + 24 + 30 = 117 particles in one go, on four
    // emitters.
    RegisterEffect(
        "FX_baozha02_hg",
        {Burst(ParticleShape::Flash, Color(1, 0.9f, 0.6f, 1), kWhite, 3, 0.5f, 16.0f, 0.3f),
         Burst(ParticleShape::SoftDot, Color(1, 0.6f, 0.15f, 1), Color(1, 0.25f, 0.05f, 1), 60, 22.0f, 2.2f,
               0.7f, 0.8f),
         Burst(ParticleShape::Smoke, Color(0.25f, 0.25f, 0.27f, 0.85f), Color(0.45f, 0.45f, 0.45f, 0.75f), 24,
               8.0f, 5.0f, 1.8f),
         Burst(ParticleShape::Spark, Color(1, 0.8f, 0.4f, 1), kWhite, 30, 28.0f, 0.6f, 0.6f, 1.5f)});
    RegisterEffect(
        "explosion",
        {Burst(ParticleShape::Flash, Color(1, 0.95f, 0.8f, 1), kWhite, 1, 0.0f, 4.0f, 0.18f),
         Burst(ParticleShape::Spark, Color(1, 0.8f, 0.35f, 1), kWhite, 16, 14.0f, 0.5f, 0.4f, 1.0f),
         Burst(ParticleShape::Smoke, Color(0.5f, 0.5f, 0.55f, 0.6f), Color(0.7f, 0.7f, 0.7f, 0.5f), 6, 3.0f,
               2.0f, 0.8f)});
}

// The sprite names here must match those the templates hand to UISprite, and they are registered
// ahead of the templates that show them. The pictures are passed as functions, so it is the atlas
// that calls them.
void RegisterItemUI() {
    engine::SpriteAtlas::Register("ui_drop_coin", CoinIcon);
    engine::SpriteAtlas::Register("ui_ink", InkSplats);
    engine::Templates::Register("DropCoinItem", DropCoinItemTemplate);
    engine::Templates::Register("ShowLabel", ShowLabelTemplate);
    engine::Templates::Register("InkSprite", InkTemplate);
}

}  // namespace content
