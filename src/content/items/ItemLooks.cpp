/*
 * Turns the name of a track thing into a finished model hung under a parent. BuildItemLook matches
 * the name and calls one builder, which shapes its meshes from boxes, cylinders, spheres and
 * rings, takes them from a cache keyed by name, and returns a new object called "Model". Small
 * components then move the result each frame: a spin with a bob, sliding chevrons, a blinking
 * lamp. These, like the particle trails, are left out in a headless run, so child objects such as
 * the trail may be absent there. The gloves are the exception: their animators are made in both
 * cases but start switched off, and GloveAnimator finds them again by the child names the builder
 * gave.
 */
#include "content/items/ItemLooks.h"

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "content/items/ItemMaterials.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/Renderer.h"

namespace content {
namespace {

using engine::Color;
using engine::Color32;
using engine::GameObject;
using engine::MeshBuilder;
using engine::MeshPtr;
using engine::Transform;
using engine::TRS;
using engine::Vector3;

/// Turns its object about the vertical, bobs it and, when it has one, flashes its glint star.
class ItemSpinner : public engine::Component {
public:
    // At 120 degrees a second a full turn takes three seconds.
    float degreesPerSecond = 120.0f;
    // Reach of the bob to either side of the resting height, so 0.25 means 0.5 from lowest to
    // highest.
    float bobHeight = 0.25f;
    float bobSpeed = 2.0f;
    // Stays null for looks without a star; Update then skips the flash. The star is a child of the
    // spinning object, so the two live and turn together.
    Transform* glint = nullptr;
    float glintPeriod = 2.4f;

    // Reads the position the builder has set, so a look must be put in its place before this first
    // runs. A later move of the same object would be undone by the next Update, which writes the
    // position from base_; move the parent instead.
    void Start() override {
        // Neighbouring coins spin out of step.
        phase_ = static_cast<float>(transform()->position().x * 0.37f + transform()->position().z * 0.11f);
        // Local rather than world, so the thing still follows its parent while it bobs.
        base_ = transform()->localPosition();
    }
    void Update() override {
        const float dt = engine::Time::deltaTime();
        phase_ += dt;
        // Scaled by the frame time, so the speed does not depend on the frame rate.
        transform()->Rotate(engine::kVecUp, degreesPerSecond * dt, engine::Space::Self);
        // Each frame starts again from the resting place instead of adding to the current one, so
        // rounding cannot make the object drift up or down.
        Vector3 p = base_;
        // bobSpeed is in radians a second: at 2 one whole bob takes about 3.14 seconds.
        p.y += bobHeight * std::sin(phase_ * bobSpeed);
        transform()->SetLocalPosition(p);
        if (glint) {
            // The share of the current period that has passed, from 0 up to 1.
            const float t = engine::mathf::Repeat(phase_, glintPeriod) / glintPeriod;
            // The flash is half a sine wave in the first 15% of the period, 0.36 of 2.4 seconds.
            // At t = 0.075 the sine is 1 and the star is largest, scale 1.201; from 0.15 on it
            // rests at 0.001, too small to see but not a zero scale.
            const float s = t < 0.15f ? std::sin(t / 0.15f * 3.14159f) : 0.0f;
            glint->SetLocalScale(Vector3(s * 1.2f + 0.001f));
        }
    }

private:
    // Seconds on the clock of the bob and the glint, begun at an offset taken from the world
    // position. Two things 10 units apart in z start 1.1 seconds apart.
    float phase_ = 0.0f;
    Vector3 base_{0.0f};
};

/// Slides the chevrons of a speed pad forward and round again.
class PadArrows : public engine::Component {
public:
    // Borrowed pointers to children of the pad, in order from back to front. The spacing in Update
    // is a third of the length, so it fits exactly three of them.
    std::vector<Transform*> arrows;
    float length = 5.0f;
    float speed = 6.0f;
    void Update() override {
        // Wraps after one gap between chevrons, 5 / 3 = 1.67 units. At that moment each chevron
        // drops back to where the one behind it started, so the row looks unbroken and the jump
        // cannot be seen.
        offset_ = engine::mathf::Repeat(offset_ + speed * engine::Time::deltaTime(), length / 3.0f);
        for (size_t i = 0; i < arrows.size(); ++i) {
            Vector3 p = arrows[i]->localPosition();
            // With length 5 the chevrons start at -2.5, -0.83 and 0.83 and the front one turns
            // back at 2.5. Only z is written; the height the builder chose is kept.
            p.z = -length * 0.5f + offset_ + length / 3.0f * static_cast<float>(i);
            arrows[i]->SetLocalPosition(p);
        }
    }

private:
    float offset_ = 0.0f;
};

/// Flickers a light on and off (mine and fly bomb).
class Blinker : public engine::Component {
public:
    // Seconds for one whole cycle, half of it bright and half dim.
    float period = 0.5f;
    void Update() override {
        t_ += engine::Time::deltaTime();
        const bool on = engine::mathf::Repeat(t_, period) < period * 0.5f;
        // The dim half shrinks the lamp to 35% rather than hiding it. The scale is that of the
        // component's own object, so the lamp has to be an object apart from the body.
        transform()->SetLocalScale(Vector3(on ? 1.0f : 0.35f));
    }

private:
    float t_ = 0.0f;
};

// Asked each time a look is built: with no screen the moving parts and trails are not added, and
// the plain model is enough.
bool Headless() {
    return engine::Application::isHeadless;
}

/// Meshes made once per name.
MeshPtr CachedMesh(const std::string& key, const std::function<void(MeshBuilder&)>& build) {
    // Lives as long as the program, so each mesh is shared by all the looks that ask for its key.
    // The key has to name everything that changes the shape or colours: for a known key `build` is
    // not run, and a different recipe would be ignored.
    static std::map<std::string, MeshPtr> cache;
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    MeshBuilder b;
    // Runs before this function returns, which is why the callers' lambdas may capture their
    // locals and parameters by reference.
    build(b);
    MeshPtr mesh = b.Build(key);
    cache.emplace(key, mesh);
    return mesh;
}

GameObject* MeshObject(const std::string& name, Transform* parent, const MeshPtr& mesh) {
    GameObject* go = GameObject::Create(name, parent);
    // Hands over the whole material set, so a mesh may put some of its parts into another slot by
    // sub-mesh, as the missile does with its flame.
    go->AddComponent<engine::MeshRenderer>(mesh, ItemMaterialSet());
    return go;
}

/// A mesh that is all light of its own (built in its first sub-mesh).
GameObject* GlowObject(const std::string& name, Transform* parent, const MeshPtr& mesh) {
    GameObject* go = GameObject::Create(name, parent);
    // Hands over the glow material alone, so a mesh built without choosing a sub-mesh still glows.
    go->AddComponent<engine::MeshRenderer>(mesh, ItemMaterialSet()[kSlotGlow]);
    return go;
}

// ---- shapes used by several looks ----

/// A coin; `sides` 20 up close, fewer for the far one.
void CoinShape(MeshBuilder& b, float r, Color32 gold, Color32 rim, bool gem, int sides = 20) {
    b.SetColor(gold);
    // Cylinders and rings are made around the vertical axis; this tilt stands the coin on its edge
    // with its faces towards plus and minus z. The ring below uses the same transform.
    b.SetTransform(TRS(Vector3(0.0f), Vector3(90.0f, 0.0f, 0.0f)));
    b.Cylinder(r, r, r * 0.22f, sides);
    b.SetColor(rim);
    // The far coin, with fewer than 20 sides, also gets a coarser rim: 4 steps around the tube
    // instead of 6.
    b.Torus(r * 0.92f, r * 0.12f, sides, sides >= 20 ? 6 : 4);
    // The embossed star on both faces.
    b.SetColor(Shade(gold, 1.2f));
    for (float side : {1.0f, -1.0f}) {
        // The face lies at 0.11 r and the plate spans 0.09 r to 0.15 r, so it is sunk a little
        // into the gold and leaves no gap, while its front stands clear of the face.
        b.SetTransform(TRS(Vector3(0.0f, 0.0f, side * r * 0.12f), Vector3(0.0f, 0.0f, 45.0f)));
        b.Box(Vector3(r * 0.55f, r * 0.55f, r * 0.06f));
    }
    // One ball is enough for both sides: its radius of 0.3 r is more than the coin's half
    // thickness of 0.11 r, so it shows through each face.
    if (gem) {
        b.SetColor(Hex(0xff3355));
        b.SetTransform(TRS(Vector3(0.0f)));
        b.Sphere(r * 0.3f, 10, 6);
    }
    // The builder keeps its last transform, so it is put back for whatever the caller adds next.
    // The colour is not restored.
    b.SetTransform(TRS(Vector3(0.0f)));
}

/// A question mark on a face: the arc of four blocks, the stem and the dot, in the xy plane.
void QuestionMark(MeshBuilder& b, const engine::Matrix4& face, float s) {
    const Vector3 blocks[] = {{-0.3f, 0.55f, 0}, {0.0f, 0.7f, 0},  {0.3f, 0.55f, 0}, {0.3f, 0.25f, 0},
                              {0.0f, 0.05f, 0},  {0.0f, -0.2f, 0}, {0.0f, -0.6f, 0}};
    for (const Vector3& p : blocks) {
        // The matrix on the right acts first: the block is placed within the sign, then the whole
        // sign is carried to its face. `s` scales places and sizes alike, so the proportions hold.
        b.SetTransform(face * TRS(p * s));
        b.Box(Vector3(0.24f * s, 0.24f * s, 0.08f * s));
    }
}

// The wheel centres are raised by the radius, so the wheels touch y = 0, the ground of the model.
// halfWidth is measured to the middle of a tyre: at 1.05 and 0.35 wide it ends at 1.225, outside a
// body of half width 1.1.
void WheelSet(MeshBuilder& b, float halfWidth, float frontZ, float backZ, float r) {
    b.SetColor(Hex(0x1d1d22));
    for (float x : {-halfWidth, halfWidth})
        for (float z : {frontZ, backZ}) {
            b.SetTransform(TRS(Vector3(x, r, z), Vector3(0.0f, 0.0f, 90.0f)));
            b.Cylinder(r, r, 0.35f, 12);
        }
    b.SetTransform(TRS(Vector3(0.0f)));
}

// ---- pick-ups ----

GameObject* CoinLook(Transform* parent, bool big) {
    const float r = big ? 1.25f : 0.8f;
    // Radius and gem differ between the two sizes, so each needs its own key.
    MeshPtr mesh = CachedMesh(big ? "BigCoin" : "Coin",
                              [&](MeshBuilder& b) { CoinShape(b, r, Hex(0xffc61a), Hex(0xd88a00), big); });
    GameObject* model = MeshObject("Model", parent, mesh);
    model->transform()->SetLocalPosition(Vector3(0.0f, 1.4f, 0.0f));
    if (!Headless()) {
        // Coins down the road are most of the race's small triangles: one whose bounds span 20
        // rows or fewer (a coin 14 pixels wide, 70 m away on a 720-line screen) is drawn with
        // 144 of its 344, where the difference is below a pixel.
        MeshPtr far = CachedMesh(big ? "BigCoinFar" : "CoinFar", [&](MeshBuilder& b) {
            // The same radius as the near mesh, so the coin keeps its size when the two are
            // swapped.
            CoinShape(b, r, Hex(0xffc61a), Hex(0xd88a00), big, 12);
        });
        model->GetComponent<engine::MeshRenderer>()->SetLod(far, 20.0f);
        // Added after the position above is set, because the spinner takes its resting place from
        // it.
        auto* spin = model->AddComponent<ItemSpinner>();
        // One star for both coin sizes: nothing in it depends on the radius, so the key needs no
        // size.
        MeshPtr star = CachedMesh("Glint", [](MeshBuilder& b) {
            b.SetColor(Hex(0xfff4c0));
            b.Box(Vector3(1.6f, 0.12f, 0.02f));
            b.Box(Vector3(0.12f, 1.6f, 0.02f));
            b.SetTransform(TRS(Vector3(0.0f), Vector3(0.0f, 0.0f, 45.0f)));
            b.Box(Vector3(0.7f, 0.08f, 0.02f));
            b.Box(Vector3(0.08f, 0.7f, 0.02f));
        });
        GameObject* glint = GlowObject("Glint", model->transform(), star);
        // Up and to one side, in front of the face at -z. For the small coin that is (0.36, 0.36,
        // -0.16), while its face lies at -0.088.
        glint->transform()->SetLocalPosition(Vector3(r * 0.45f, r * 0.45f, -r * 0.2f));
        spin->glint = glint->transform();
    }
    return model;
}

GameObject* QuestionBoxLook(Transform* parent) {
    MeshPtr mesh = CachedMesh("RandomBox", [](MeshBuilder& b) {
        b.SetColor(Hex(0x43c6ff));
        b.BeveledBox(Vector3(2.2f), 0.3f);
        b.SetColor(Hex(0xfff066));
        for (int i = 0; i < 4; ++i) {
            // Turns of 0, 90, 180 and 270 degrees put a sign on the four sides, not on top or
            // bottom. The box ends at 1.1 and a block of the sign spans 1.08 to 1.16, so it is
            // rooted in the wall and stands out by 0.06.
            const engine::Matrix4 face =
                TRS(Vector3(0.0f), Vector3(0.0f, 90.0f * static_cast<float>(i), 0.0f)) *
                TRS(Vector3(0.0f, 0.0f, 1.12f));
            QuestionMark(b, face, 1.0f);
        }
    });
    GameObject* model = MeshObject("Model", parent, mesh);
    model->transform()->SetLocalPosition(Vector3(0.0f, 1.8f, 0.0f));
    if (!Headless()) model->AddComponent<ItemSpinner>()->degreesPerSecond = 60.0f;
    return model;
}

// Points along +z, with the middle of the body at the origin of `at`. The callers place, tilt or
// enlarge the whole missile through `at`, so it has to stay the leftmost factor in every transform
// here.
void MiniMissile(MeshBuilder& b, const engine::Matrix4& at) {
    b.SetColor(Hex(0xe8e8ee));
    b.SetTransform(at * TRS(Vector3(0.0f), Vector3(90.0f, 0.0f, 0.0f)));
    b.Cylinder(0.22f, 0.22f, 1.1f, 10);
    b.SetColor(Hex(0xe0242e));
    // The body ends at 0.55 and the cone, 0.4 long around 0.75, starts right there; its tip is at
    // 0.95.
    b.SetTransform(at * TRS(Vector3(0.0f, 0.0f, 0.75f), Vector3(90.0f, 0.0f, 0.0f)));
    b.Cylinder(0.22f, 0.0f, 0.4f, 10);
    for (int i = 0; i < 4; ++i) {
        // The roll is applied after the shift, so each fin is pushed outwards in its own
        // direction: 45, 135, 225 and 315 degrees. A fin reaches from 0.075 to 0.425, rooted
        // inside the body of radius 0.22.
        b.SetTransform(at * TRS(Vector3(0.0f, 0.0f, -0.45f), Vector3(0.0f, 0.0f, 45.0f + 90.0f * i)) *
                       TRS(Vector3(0.25f, 0.0f, 0.0f)));
        b.Box(Vector3(0.35f, 0.04f, 0.3f));
    }
}

// Stands with its foot at about the origin of `at`; `s` multiplies each offset and radius. At 1
// the stem runs from -0.025 to 0.525 and the cap from 0.22 to 0.98, so the stem's upper end is
// hidden in the cap.
void MiniMushroom(MeshBuilder& b, const engine::Matrix4& at, float s) {
    b.SetColor(Hex(0xfff1dc));
    b.SetTransform(at * TRS(Vector3(0.0f, 0.25f * s, 0.0f)));
    b.Cylinder(0.22f * s, 0.28f * s, 0.55f * s, 10);
    b.SetColor(Hex(0xe8322a));
    b.SetTransform(at * TRS(Vector3(0.0f, 0.6f * s, 0.0f)));
    b.Ellipsoid(Vector3(0.6f, 0.38f, 0.6f) * s, 14, 8);
    b.SetColor(Hex(0xffffff));
    for (int i = 0; i < 5; ++i) {
        // Five steps of 72 degrees close the ring. The centres lie just inside the cap, so only
        // part of each ball shows as a spot.
        const float a = 72.0f * static_cast<float>(i);
        b.SetTransform(at * TRS(Vector3(0.0f, 0.6f * s, 0.0f), Vector3(0.0f, a, 0.0f)) *
                       TRS(Vector3(0.38f * s, 0.22f * s, 0.0f)));
        b.Sphere(0.12f * s, 8, 5);
    }
    b.SetTransform(at * TRS(Vector3(0.0f, 0.97f * s, 0.0f)));
    b.Sphere(0.14f * s, 8, 5);
}

void MiniShield(MeshBuilder& b, const engine::Matrix4& at) {
    b.SetColor(Hex(0x3a8dff));
    b.SetTransform(at);
    b.Ellipsoid(Vector3(0.55f, 0.7f, 0.15f), 14, 8);
    b.SetColor(Hex(0xfff066));
    b.Torus(0.5f, 0.06f, 16, 5);
}

GameObject* ItemBoxLook(Transform* parent, std::string_view kind) {
    // The kind decides both colour and badge, so it is part of the cache key. A kind other than
    // "Missile" or "Mushroom" gets the blue box with the shield.
    const std::string key = "ItemBox" + std::string(kind);
    MeshPtr mesh = CachedMesh(key, [&](MeshBuilder& b) {
        Color32 colour = kind == "Missile"    ? Hex(0xd7263d)
                         : kind == "Mushroom" ? Hex(0xf28a1a)
                                              : Hex(0x2f6bff);
        b.SetColor(colour);
        b.BeveledBox(Vector3(2.0f), 0.25f);
        b.SetColor(Hex(0xffffff));
        for (int i = 0; i < 4; ++i) {
            // The stripe spans 0.99 to 1.03 while the wall is at 1.0: the overlap avoids two
            // surfaces in the same plane, which would flicker.
            b.SetTransform(TRS(Vector3(0.0f), Vector3(0.0f, 90.0f * i, 0.0f)) *
                           TRS(Vector3(0.0f, 0.0f, 1.01f)));
            b.Box(Vector3(1.4f, 0.12f, 0.04f));
        }
        const engine::Matrix4 top = TRS(Vector3(0.0f, 1.45f, 0.0f));
        if (kind == "Missile") {
            MiniMissile(b, top * TRS(Vector3(0.0f), Vector3(-30.0f, 0.0f, 0.0f)) * TRS(Vector3(1.0f)));
        } else if (kind == "Mushroom") {
            MiniMushroom(b, TRS(Vector3(0.0f, 1.0f, 0.0f)), 1.0f);
        } else {
            // The shield's centre is at 1.45 and it reaches 0.7 down, to 0.75. The lid is at 1.0,
            // so its foot stands in the box.
            MiniShield(b, top);
        }
    });
    GameObject* model = MeshObject("Model", parent, mesh);
    model->transform()->SetLocalPosition(Vector3(0.0f, 1.6f, 0.0f));
    if (!Headless()) model->AddComponent<ItemSpinner>()->degreesPerSecond = 45.0f;
    return model;
}

GameObject* SpeedPadLook(Transform* parent) {
    MeshPtr plate = CachedMesh("SpeedPad", [](MeshBuilder& b) {
        b.SetColor(Hex(0x1b2550));
        // Half the plate's thickness, so its underside lies at y = 0. The model itself gets no
        // offset and rests at the parent's height.
        b.SetTransform(TRS(Vector3(0.0f, 0.06f, 0.0f)));
        b.Box(Vector3(6.0f, 0.12f, 6.0f));
        b.SetColor(Hex(0x36e0ff));
        for (float x : {-2.9f, 2.9f}) {
            b.SetTransform(TRS(Vector3(x, 0.14f, 0.0f)));
            b.Box(Vector3(0.2f, 0.06f, 6.0f));
        }
    });
    GameObject* model = MeshObject("Model", parent, plate);
    MeshPtr chevron = CachedMesh("SpeedChevron", [](MeshBuilder& b) {
        b.SetColor(Hex(0x5cf2ff));
        for (float side : {-1.0f, 1.0f}) {
            b.SetTransform(TRS(Vector3(side * 0.8f, 0.0f, 0.0f), Vector3(0.0f, -side * 40.0f, 0.0f)));
            b.Box(Vector3(2.0f, 0.05f, 0.45f));
        }
    });
    std::vector<Transform*> arrows;
    for (int i = 0; i < 3; ++i) {
        GameObject* a = GlowObject("Arrow", model->transform(), chevron);
        // The height keeps the chevron, 0.05 thick, just above the plate's top at 0.12. The places
        // along z hold only where PadArrows is not added; otherwise its first Update replaces
        // them.
        a->transform()->SetLocalPosition(Vector3(0.0f, 0.16f, -2.0f + 2.0f * i));
        arrows.push_back(a->transform());
    }
    if (!Headless()) model->AddComponent<PadArrows>()->arrows = arrows;
    return model;
}

GameObject* GiftLook(Transform* parent) {
    MeshPtr mesh = CachedMesh("GiftBox", [](MeshBuilder& b) {
        b.SetColor(Hex(0xe23b8a));
        b.BeveledBox(Vector3(2.2f, 2.0f, 2.2f), 0.12f);
        b.SetColor(Hex(0xffd23a));
        // The ribbons are slightly larger than the box, 0.05 beyond its sides and 0.025 above its
        // top, so they lie on the surface and do not share a plane with it.
        b.Box(Vector3(2.3f, 2.05f, 0.4f));
        b.Box(Vector3(0.4f, 2.05f, 2.3f));
        for (float side : {-1.0f, 1.0f}) {
            b.SetTransform(TRS(Vector3(side * 0.35f, 1.2f, 0.0f), Vector3(0.0f, 0.0f, side * 30.0f)));
            b.Torus(0.35f, 0.12f, 12, 6);
        }
    });
    GameObject* model = MeshObject("Model", parent, mesh);
    model->transform()->SetLocalPosition(Vector3(0.0f, 1.3f, 0.0f));
    return model;
}

GameObject* EggLook(Transform* parent) {
    MeshPtr mesh = CachedMesh("ColorEgg", [](MeshBuilder& b) {
        b.SetColor(Hex(0xfff6e6));
        b.Ellipsoid(Vector3(0.85f, 1.15f, 0.85f), 16, 10);
        const Color32 bands[] = {Hex(0xff5a7a), Hex(0x5ad1ff), Hex(0x8cf04a)};
        for (int i = 0; i < 3; ++i) {
            const float y = -0.45f + 0.45f * i;
            // The egg's radius at height y from the ellipse equation, a little larger so the band
            // shows. At y = 0 it is 0.86; at 0.45 it is 0.86 * sqrt(1 - 0.153), about 0.79. The
            // floor of 0.05 keeps the root real if a band were ever moved past the tip at 1.15.
            const float r = 0.86f * std::sqrt(std::max(0.05f, 1.0f - (y / 1.15f) * (y / 1.15f)));
            b.SetColor(bands[i]);
            b.SetTransform(TRS(Vector3(0.0f, y, 0.0f)));
            b.Torus(r, 0.09f, 18, 5);
        }
    });
    GameObject* model = MeshObject("Model", parent, mesh);
    model->transform()->SetLocalPosition(Vector3(0.0f, 1.5f, 0.0f));
    if (!Headless()) model->AddComponent<ItemSpinner>()->degreesPerSecond = 90.0f;
    return model;
}

GameObject* GuideLook(Transform* parent) {
    MeshPtr mesh = CachedMesh("GuideMarker", [](MeshBuilder& b) {
        b.SetColor(Hex(0x3fa9ff));
        // The heights are built into the mesh, so the object needs no offset: a ring of 2.2 plus a
        // tube of 0.18 around 2.4 ends just above the ground, at 0.02.
        b.SetTransform(TRS(Vector3(0.0f, 2.4f, 0.0f), Vector3(90.0f, 0.0f, 0.0f)));
        b.Torus(2.2f, 0.18f, 24, 6);
        b.SetColor(Hex(0xffffff));
        b.SetTransform(TRS(Vector3(0.0f, 2.8f, 0.0f)));
        b.Box(Vector3(0.35f, 1.2f, 0.2f));
        b.SetTransform(TRS(Vector3(0.0f, 1.8f, 0.0f)));
        b.Box(Vector3(0.35f, 0.35f, 0.2f));
    });
    return GlowObject("Model", parent, mesh);
}

// ---- traffic and obstacles ----

Color32 TrafficColour(int index, bool npc) {
    static const Color32 cars[] = {Hex(0x2f7de1), Hex(0xf4f4f4), Hex(0x2fbf71), Hex(0xf2c230), Hex(0x9b59d0)};
    static const Color32 vans[] = {Hex(0xe76f2e), Hex(0x8a8f99), Hex(0x3bb3c4), Hex(0xd94c63)};
    // Indexes count from 1 and wrap round: car 6 gives (6 - 1) % 5 = 0, the first colour again.
    // The index has to be 1 or more, because the remainder of a negative number is negative in
    // C++.
    return npc ? vans[(index - 1) % 4] : cars[(index - 1) % 5];
}

GameObject* TrafficLook(Transform* parent, int index, bool npc) {
    // The paint is part of the mesh, so each index needs an entry of its own; cars with the same
    // key share one mesh.
    const std::string key = (npc ? "Van" : "Car") + std::to_string(index);
    MeshPtr mesh = CachedMesh(key, [&](MeshBuilder& b) {
        const Color32 paint = TrafficColour(index, npc);
        b.SetColor(paint);
        if (npc) {
            b.SetTransform(TRS(Vector3(0.0f, 1.25f, -0.3f)));
            b.BeveledBox(Vector3(2.3f, 1.9f, 3.4f), 0.15f);
            b.SetTransform(TRS(Vector3(0.0f, 0.85f, 1.55f)));
            b.BeveledBox(Vector3(2.3f, 1.1f, 1.1f), 0.15f);
        } else {
            b.SetTransform(TRS(Vector3(0.0f, 0.7f, 0.0f)));
            b.BeveledBox(Vector3(2.2f, 0.7f, 4.0f), 0.2f);
            b.SetTransform(TRS(Vector3(0.0f, 1.3f, -0.3f)));
            b.BeveledBox(Vector3(1.9f, 0.6f, 2.0f), 0.2f);
        }
        b.SetColor(Hex(0x2c4a66));
        b.SetTransform(TRS(Vector3(0.0f, npc ? 1.65f : 1.32f, npc ? 1.15f : 0.72f),
                           Vector3(npc ? 0.0f : -25.0f, 0.0f, 0.0f)));
        b.Box(Vector3(npc ? 2.1f : 1.8f, npc ? 0.7f : 0.5f, 0.06f));
        // Lamps in the body's call: one draw per kind of car.
        b.SetColor(Hex(0xfff2b0));
        for (float x : {-0.75f, 0.75f}) {
            // Just proud of the nose, which ends at 2.0 on the car and at 1.55 + 0.55 = 2.1 on the
            // van.
            b.SetTransform(TRS(Vector3(x, 0.75f, npc ? 2.12f : 2.02f)));
            b.Box(Vector3(0.4f, 0.18f, 0.05f));
        }
        b.SetColor(Hex(0xff2a2a));
        for (float x : {-0.8f, 0.8f}) {
            // One depth serves both bodies, since each ends at -2.0: the car is 4.0 long around 0,
            // and the van's box is 3.4 long around -0.3.
            b.SetTransform(TRS(Vector3(x, npc ? 1.0f : 0.8f, -2.02f)));
            b.Box(Vector3(0.35f, 0.18f, 0.05f));
        }
        WheelSet(b, 1.05f, 1.3f, -1.3f, 0.38f);
    });
    return MeshObject("Model", parent, mesh);
}

GameObject* BarrierLook(Transform* parent) {
    MeshPtr mesh = CachedMesh("Barrier", [](MeshBuilder& b) {
        for (int i = 0; i < 6; ++i) {
            b.SetColor(i % 2 == 0 ? Hex(0xe62e2e) : Hex(0xf5f5f5));
            // Six boards one unit wide, centred from -2.5 to 2.5, join into a bar from -3 to 3
            // without gaps.
            b.SetTransform(TRS(Vector3(-2.5f + i, 1.0f, 0.0f)));
            b.Box(Vector3(1.0f, 0.5f, 0.3f));
        }
        b.SetColor(Hex(0x444a55));
        for (float x : {-2.6f, 2.6f}) {
            b.SetTransform(TRS(Vector3(x, 0.5f, 0.0f)));
            b.Box(Vector3(0.18f, 1.0f, 0.18f));
            b.SetTransform(TRS(Vector3(x, 0.05f, 0.0f)));
            b.Box(Vector3(0.3f, 0.1f, 1.0f));
        }
        b.SetColor(Hex(0xffb000));
        for (float x : {-2.6f, 2.6f}) {
            b.SetTransform(TRS(Vector3(x, 1.4f, 0.0f)));
            b.Sphere(0.16f, 8, 5);
        }
    });
    return MeshObject("Model", parent, mesh);
}

GameObject* ConesLook(Transform* parent) {
    MeshPtr mesh = CachedMesh("Cones", [](MeshBuilder& b) {
        for (float x : {-2.0f, 0.0f, 2.0f}) {
            b.SetColor(Hex(0xff6a13));
            b.SetTransform(TRS(Vector3(x, 0.05f, 0.0f)));
            b.Box(Vector3(0.9f, 0.1f, 0.9f));
            b.SetTransform(TRS(Vector3(x, 0.6f, 0.0f)));
            b.Cylinder(0.38f, 0.06f, 1.1f, 12);
            b.SetColor(Hex(0xffffff));
            b.SetTransform(TRS(Vector3(x, 0.62f, 0.0f)));
            // The band follows the cone's slope just outside it: at the band's lower edge, y =
            // 0.53, the cone's radius is 0.24 against 0.25 here, and at its upper edge 0.19
            // against 0.22.
            b.Cylinder(0.25f, 0.22f, 0.18f, 12);
        }
    });
    return MeshObject("Model", parent, mesh);
}

// ---- weapons ----

engine::ParticleSystem* Trail(GameObject* host, Color a, Color b, float rate, float size, float life) {
    auto* ps = host->AddComponent<engine::ParticleSystem>();
    ps->looping = true;
    ps->rateOverTime = rate;
    // No puff outlives `life`, so about rate * life exist at once; the 4 are spare. For the
    // missile that is 40 * 0.7 = 28, so 32 in all.
    ps->maxParticles = static_cast<int>(rate * life) + 4;
    ps->startSpeed = {0.2f, 0.8f};
    ps->startSize = {size * 0.7f, size};
    ps->startLifetime = {life * 0.7f, life};
    ps->startColor = a;
    ps->startColor2 = b;
    ps->sprite = engine::ParticleShape::Smoke;
    ps->blend = engine::BlendMode::Transparent;
    ps->shape = engine::ParticleSystem::EmitShape::Sphere;
    ps->radius = 0.15f;
    ps->sizeStart = 0.6f;
    ps->sizeEnd = 1.8f;
    ps->worldSpace = true;
    // Returned so that a caller can change single settings afterwards, as the fire balls do.
    return ps;
}

GameObject* MissileLook(Transform* parent) {
    MeshPtr mesh = CachedMesh("Missile", [](MeshBuilder& b) {
        // Enlarged 1.6 times through the matrix: the tail comes to -0.88 and the tip to 1.52.
        MiniMissile(b, TRS(Vector3(0.0f), Vector3(0.0f), Vector3(1.6f)));
        // What follows goes into the glow slot, so this has to come after the body. It works
        // because MeshObject hands over the whole material set.
        b.SetSubMesh(kSlotGlow);
        b.SetColor(Hex(0xffa21f));
        b.SetTransform(TRS(Vector3(0.0f, 0.0f, -1.0f)));
        b.Sphere(0.3f, 10, 6);
    });
    GameObject* model = MeshObject("Model", parent, mesh);
    model->transform()->SetLocalPosition(Vector3(0.0f, 1.0f, 0.0f));
    if (!Headless()) {
        // An object of its own, so that the smoke starts behind the flame rather than at the
        // missile's middle.
        GameObject* trail = GameObject::Create("Trail", model->transform());
        trail->transform()->SetLocalPosition(Vector3(0.0f, 0.0f, -1.1f));
        Trail(trail, Color(1.0f, 0.85f, 0.5f, 0.9f), Color(0.85f, 0.85f, 0.9f, 0.8f), 40.0f, 0.9f, 0.7f);
    }
    return model;
}

GameObject* FlyBombLook(Transform* parent) {
    MeshPtr mesh = CachedMesh("FlyBomb", [](MeshBuilder& b) {
        b.SetColor(Hex(0x2b2f3a));
        b.Ellipsoid(Vector3(0.7f, 0.7f, 1.0f), 14, 8);
        b.SetColor(Hex(0xc7cbd4));
        for (int i = 0; i < 4; ++i) {
            b.SetTransform(TRS(Vector3(0.0f, 0.0f, -0.9f), Vector3(0.0f, 0.0f, 90.0f * i)) *
                           TRS(Vector3(0.35f, 0.0f, 0.0f)));
            b.Box(Vector3(0.5f, 0.05f, 0.45f));
        }
    });
    GameObject* model = MeshObject("Model", parent, mesh);
    MeshPtr light = CachedMesh("BombLight", [](MeshBuilder& b) {
        b.SetColor(Hex(0xff2020));
        b.Sphere(0.2f, 8, 5);
    });
    // Kept apart from the body because Blinker scales the object it sits on; in the body's mesh
    // the whole bomb would pulse.
    GameObject* l = GlowObject("Light", model->transform(), light);
    l->transform()->SetLocalPosition(Vector3(0.0f, 0.0f, 0.95f));
    if (!Headless()) {
        // Four flashes a second, twice as fast as the mine's.
        l->AddComponent<Blinker>()->period = 0.25f;
        GameObject* trail = GameObject::Create("Trail", model->transform());
        trail->transform()->SetLocalPosition(Vector3(0.0f, 0.0f, -1.0f));
        Trail(trail, Color(0.5f, 0.5f, 0.55f, 0.8f), Color(0.3f, 0.3f, 0.35f, 0.7f), 25.0f, 1.0f, 0.6f);
    }
    return model;
}

GameObject* ShellLook(Transform* parent, bool red) {
    MeshPtr mesh = CachedMesh(red ? "RedShell" : "GreenShell", [&](MeshBuilder& b) {
        const Color32 shell = red ? Hex(0xe0302f) : Hex(0x2fbf4a);
        b.SetColor(Hex(0xfff4dc));
        b.SetTransform(TRS(Vector3(0.0f, 0.3f, 0.0f)));
        b.Cylinder(1.15f, 1.15f, 0.3f, 18);
        b.SetColor(shell);
        b.SetTransform(TRS(Vector3(0.0f, 0.45f, 0.0f)));
        b.Ellipsoid(Vector3(1.05f, 0.75f, 1.05f), 16, 8);
        b.SetColor(Shade(shell, 1.35f));
        for (int i = 0; i < 6; ++i) {
            // Shift first, turn second: each plate is moved out from the middle and then carried
            // round in steps of 60 degrees, so six of them ring the dome.
            b.SetTransform(TRS(Vector3(0.0f, 0.45f, 0.0f), Vector3(0.0f, 60.0f * i, 0.0f)) *
                           TRS(Vector3(0.0f, 0.45f, 0.72f), Vector3(-40.0f, 0.0f, 0.0f)));
            b.Cylinder(0.28f, 0.28f, 0.08f, 6);
        }
        b.SetTransform(TRS(Vector3(0.0f, 1.2f, 0.0f)));
        b.Cylinder(0.3f, 0.3f, 0.08f, 6);
    });
    GameObject* model = GameObject::Create("Model", parent);
    // The mesh sits on a child, so the shell can be turned on its own without turning "Model".
    MeshObject("Shell", model->transform(), mesh);
    return model;
}

GameObject* BananaLook(Transform* parent) {
    MeshPtr mesh = CachedMesh("Banana", [](MeshBuilder& b) {
        b.SetColor(Hex(0xffe23a));
        for (int i = 0; i < 4; ++i) {
            // Four peels at 20, 110, 200 and 290 degrees. Each is shifted by 0.55 with a half
            // length of 0.6, so their inner ends meet beneath the middle piece.
            b.SetTransform(TRS(Vector3(0.0f, 0.15f, 0.0f), Vector3(0.0f, 90.0f * i + 20.0f, 0.0f)) *
                           TRS(Vector3(0.0f, 0.0f, 0.55f), Vector3(-15.0f, 0.0f, 0.0f)));
            b.Ellipsoid(Vector3(0.28f, 0.1f, 0.6f), 10, 6);
        }
        b.SetColor(Hex(0xf5d020));
        b.SetTransform(TRS(Vector3(0.0f, 0.35f, 0.0f)));
        b.Ellipsoid(Vector3(0.3f, 0.35f, 0.3f), 10, 6);
        b.SetColor(Hex(0x5a3d1e));
        b.SetTransform(TRS(Vector3(0.0f, 0.75f, 0.0f)));
        b.Cylinder(0.08f, 0.06f, 0.25f, 6);
    });
    return MeshObject("Model", parent, mesh);
}

GameObject* MineLook(Transform* parent) {
    MeshPtr mesh = CachedMesh("Mine", [](MeshBuilder& b) {
        b.SetColor(Hex(0x3b3f48));
        b.Sphere(0.8f, 14, 9);
        b.SetColor(Hex(0x9aa0aa));
        const Vector3 dirs[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
        for (const Vector3& d : dirs) {
            // The cone is made pointing up; it is turned to its own direction first and then moved
            // out along it. It spans 0.625 to 1.075 from the centre, so its base is hidden in the
            // ball of radius 0.8.
            b.SetTransform(TRS(d * 0.85f) *
                           engine::Matrix4(glm::mat4_cast(engine::FromToRotation(engine::kVecUp, d))));
            b.Cylinder(0.16f, 0.0f, 0.45f, 8);
        }
    });
    GameObject* model = MeshObject("Model", parent, mesh);
    model->transform()->SetLocalPosition(Vector3(0.0f, 0.9f, 0.0f));
    MeshPtr light = CachedMesh("MineLight", [](MeshBuilder& b) {
        b.SetColor(Hex(0xff1a1a));
        b.Sphere(0.22f, 8, 5);
    });
    GameObject* l = GlowObject("Light", model->transform(), light);
    l->transform()->SetLocalPosition(Vector3(0.0f, 0.8f, 0.0f));
    // Keeps the default period: on and off twice a second.
    if (!Headless()) l->AddComponent<Blinker>();
    return model;
}

GameObject* FireBallLook(Transform* parent) {
    GameObject* model = GameObject::Create("Model", parent);
    MeshPtr core = CachedMesh("FireCore", [](MeshBuilder& b) {
        b.SetColor(Hex(0xffb23a));
        b.Sphere(0.55f, 12, 8);
        b.SetColor(Hex(0xff5a1a, 160));
        b.Sphere(0.9f, 12, 8);
    });
    for (int i = 0; i < 3; ++i) {
        const float a = engine::kDeg2Rad * 120.0f * static_cast<float>(i);
        GameObject* fire = GlowObject("Fire" + std::to_string(i), model->transform(), core);
        // Three balls evenly spaced on a circle of radius 3 around the parent: about (0, 1, 3),
        // (2.6, 1, -1.5) and (-2.6, 1, -1.5).
        fire->transform()->SetLocalPosition(Vector3(3.0f * std::sin(a), 1.0f, 3.0f * std::cos(a)));
        if (!Headless()) {
            auto* ps = Trail(fire, Color(1.0f, 0.75f, 0.2f, 1.0f), Color(1.0f, 0.3f, 0.05f, 1.0f), 30.0f,
                             0.9f, 0.35f);
            // Has to follow the call to Trail, which sets smoke, plain transparency and growth;
            // here they give way to glowing dots that shrink.
            ps->sprite = engine::ParticleShape::SoftDot;
            ps->blend = engine::BlendMode::Additive;
            ps->sizeEnd = 0.2f;
        }
    }
    return model;
}

const engine::AnimatorControllerPtr& GloveController() {
    // Made on first use and shared by every glove; each fist has its own Animator to play it.
    static engine::AnimatorControllerPtr c = [] {
        auto ctrl = std::make_shared<engine::AnimatorController>("Gloves");
        auto punch = std::make_shared<engine::AnimationClip>("Punch", 0.5f, true);
        // The empty path stands for the animator's own object, so the keys move the fist within
        // its holder. It shoots 1.6 forward in 0.15 seconds and takes the other 0.35 to come back.
        punch->Key("", engine::AnimProperty::LocalPosition, 0.0f, Vector3(0.0f))
            .Key("", engine::AnimProperty::LocalPosition, 0.15f, Vector3(0.0f, 0.0f, 1.6f))
            .Key("", engine::AnimProperty::LocalPosition, 0.5f, Vector3(0.0f));
        ctrl->AddState("Punch", punch);
        return ctrl;
    }();
    return c;
}

GameObject* GlovesLook(Transform* parent) {
    GameObject* model = GameObject::Create("Model", parent);
    MeshPtr glove = CachedMesh("Glove", [](MeshBuilder& b) {
        b.SetColor(Hex(0xd4202a));
        b.Ellipsoid(Vector3(0.6f, 0.55f, 0.7f), 14, 8);
        b.SetTransform(TRS(Vector3(0.32f, 0.2f, 0.25f)));
        b.Ellipsoid(Vector3(0.25f, 0.22f, 0.3f), 10, 6);
        b.SetColor(Hex(0xffffff));
        b.SetTransform(TRS(Vector3(0.0f, 0.0f, -0.6f), Vector3(90.0f, 0.0f, 0.0f)));
        b.Cylinder(0.42f, 0.42f, 0.35f, 12);
    });
    for (int side = 0; side < 2; ++side) {
        const float x = side == 0 ? 2.4f : -2.4f;
        // The holder carries the place and the angle, because the clip writes the fist's local
        // position and would wipe out any offset put there. GloveAnimator looks these names up, so
        // change them in both places.
        GameObject* holder = GameObject::Create(side == 0 ? "GloveL" : "GloveR", model->transform());
        holder->transform()->SetLocalPosition(Vector3(x, 1.0f, 1.2f));
        holder->transform()->SetLocalEulerAngles(Vector3(0.0f, side == 0 ? -25.0f : 25.0f, 0.0f));
        GameObject* fist = MeshObject("Fist", holder->transform(), glove);
        auto* anim = fist->AddComponent<engine::Animator>();
        anim->SetController(GloveController());
        // The fists rest until a caller fetches the animator with GloveAnimator and enables it.
        anim->SetEnabled(false);
    }
    return model;
}

GameObject* LightningLook(Transform* parent) {
    MeshPtr mesh = CachedMesh("Lightning", [](MeshBuilder& b) {
        b.SetColor(Hex(0xfff47a));
        const Vector3 pts[] = {{0.0f, 0.0f, 0}, {0.8f, 2.5f, 0},  {-0.4f, 4.5f, 0},
                               {0.9f, 7.0f, 0}, {-0.3f, 9.5f, 0}, {0.5f, 12.0f, 0}};
        for (int i = 0; i + 1 < 6; ++i) {
            const Vector3 a = pts[i], c = pts[i + 1];
            const Vector3 mid = (a + c) * 0.5f;
            const float len = engine::Distance(a, c);
            // The segment's lean from the vertical, hence x before y in atan2. The first one goes
            // 0.8 across and 2.5 up, which gives about 17.7 degrees; it is negated below because a
            // positive turn about z leans the top towards -x.
            const float roll = std::atan2(c.x - a.x, c.y - a.y) * engine::kRad2Deg;
            b.SetTransform(TRS(mid, Vector3(0.0f, 0.0f, -roll)));
            // The extra 0.2 lets neighbouring pieces overlap by 0.1 at each end, which closes the
            // corners of the zigzag.
            b.Box(Vector3(0.28f, len + 0.2f, 0.28f));
        }
        b.SetColor(Hex(0x9fd8ff, 140));
        b.SetTransform(TRS(Vector3(0.0f, 6.0f, 0.0f)));
        // A pale halo from -0.25 to 12.25, a little beyond both ends of the bolt.
        b.Cylinder(0.9f, 0.9f, 12.5f, 10);
    });
    // The bolt stands on the car and shoots up as its object rises.
    return GlowObject("Model", parent, mesh);
}

GameObject* GiantMushroomLook(Transform* parent) {
    MeshPtr mesh =
        CachedMesh("GiantMushroom", [](MeshBuilder& b) { MiniMushroom(b, TRS(Vector3(0.0f)), 2.2f); });
    GameObject* model = MeshObject("Model", parent, mesh);
    // Set back behind the parent's origin, as +z is the front of these models.
    model->transform()->SetLocalPosition(Vector3(0.0f, 1.4f, -1.5f));
    return model;
}

}  // namespace

// Returns the new "Model" object, or nullptr for a name without a look, so the caller has to
// check. Each call makes new objects, while their meshes come from the cache.
GameObject* BuildItemLook(std::string_view name, Transform* parent) {
    if (name == "CoinProp") return CoinLook(parent, false);
    if (name == "BigCoinProp") return CoinLook(parent, true);
    if (name == "RandomProp") return QuestionBoxLook(parent);
    if (name == "CommonPropMissile") return ItemBoxLook(parent, "Missile");
    if (name == "CommonPropMushroom") return ItemBoxLook(parent, "Mushroom");
    if (name == "CommonPropShield") return ItemBoxLook(parent, "Shield");
    if (name == "SpeedUpProp") return SpeedPadLook(parent);
    if (name == "LiBaoProp") return GiftLook(parent);
    if (name == "ColorEggProp") return EggLook(parent);
    if (name == "GuideItem") return GuideLook(parent);
    // Only the last character counts as the number: "NormalNPCCar3" gives '3' - '0' = 3. The name
    // therefore has to end in a digit from 1 up. The two prefixes do not overlap, so the order of
    // these two tests is free.
    if (name.starts_with("NormalNPCCar")) return TrafficLook(parent, name.back() - '0', true);
    if (name.starts_with("NormalCar")) return TrafficLook(parent, name.back() - '0', false);
    if (name == "ObstacleBarrier") return BarrierLook(parent);
    if (name == "ObstacleCones") return ConesLook(parent);
    if (name == "MissileBehaviour") return MissileLook(parent);
    if (name == "FlyBombBehaviour") return FlyBombLook(parent);
    if (name == "GreenTurtleShellBehaviour") return ShellLook(parent, false);
    if (name == "RedTurtleShellBehaviour") return ShellLook(parent, true);
    if (name == "BananaPeelBehaviour") return BananaLook(parent);
    if (name == "MineBehaviour") return MineLook(parent);
    if (name == "FireBallBehaviour") return FireBallLook(parent);
    if (name == "GlovesBehaviour") return GlovesLook(parent);
    if (name == "LightingBehaviour") return LightningLook(parent);
    if (name == "MushroomBehaviour") return GiantMushroomLook(parent);
    return nullptr;
}

// Takes a null look and returns null for it, so the result of BuildItemLook can be passed straight
// in.
Transform* FindLookPart(GameObject* look, std::string_view part) {
    return look ? look->transform()->FindDeep(part) : nullptr;
}

// Walks from the holder to its "Fist" and on to the animator, and gives null as soon as one step
// finds nothing, as with a look that has no gloves. Left is the glove at +x.
engine::Animator* GloveAnimator(GameObject* look, bool left) {
    Transform* holder = FindLookPart(look, left ? "GloveL" : "GloveR");
    Transform* fist = holder ? holder->Find("Fist") : nullptr;
    return fist ? fist->gameObject()->GetComponent<engine::Animator>() : nullptr;
}

}  // namespace content
