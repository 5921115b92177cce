/*
 * Builds the menu's garage, podium and turntable out of coloured primitives and keeps the record's
 * selected character on the turntable. The shape helpers append to one MeshBuilder, whose colour,
 * transform and sub-mesh stay set until changed, and the finished meshes are kept for later
 * builds. Build assembles the objects and adds a component that compares the selection each frame
 * and hands a change to ShowCharacter. That function finds its place by the object names Build
 * gives, so the names and the path must change together.
 */
#include "scenes/MenuBackdrop.h"

#include <string>
#include <vector>

#include "content/ContentMaterials.h"
#include "data/ModelData.h"
#include "engine/Log.h"
#include "engine/Pool.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/Renderer.h"
#include "progress/PlayerData.h"

namespace menu_backdrop {
namespace {

using content::Hex;
using content::kGlow;
using content::kLit;
using engine::GameObject;
using engine::MeshBuilder;
using engine::MeshPtr;
using engine::TRS;
using engine::Vector3;

// The garage's size: the floor runs from x -kHalfWidth to +kHalfWidth and from the front edge
// kFrontZ to the back wall at kBackZ; the walls are kWallHeight high.
constexpr float kHalfWidth = 17.0f;
constexpr float kFrontZ = -14.0f;
constexpr float kBackZ = 14.0f;
constexpr float kWallHeight = 12.0f;
// The podium: base radius and height; the turntable's plate on top.
constexpr float kPodiumRadius = 3.7f;
constexpr float kPodiumHeight = 0.44f;
// Smaller than the podium's 3.7, so the glowing ring round the rim stays uncovered.
constexpr float kPlateRadius = 3.3f;

// The position is the box's middle, so a box standing on the floor needs a centre at half its
// height. The sub-mesh is left alone: the box is lit or glows by what the caller selected last.
void Box(MeshBuilder& b, unsigned rgb, const Vector3& centre, const Vector3& size, float yaw = 0.0f) {
    b.SetColor(Hex(rgb));
    b.SetTransform(TRS(centre, Vector3(0, yaw, 0)));
    b.Box(size);
}

void Rounded(MeshBuilder& b, unsigned rgb, const Vector3& centre, const Vector3& size, float bevel,
             float yaw = 0.0f) {
    b.SetColor(Hex(rgb));
    b.SetTransform(TRS(centre, Vector3(0, yaw, 0)));
    b.BeveledBox(size, bevel);
}

void Floor(MeshBuilder& b) {
    // Big tiles in two shades of warm grey, with the painted bay around the podium.
    constexpr float tile = 2.0f;
    for (float x = -kHalfWidth; x < kHalfWidth; x += tile) {
        for (float z = kFrontZ; z < kBackZ; z += tile) {
            // The shift by 100 keeps both quotients positive, because the cast truncates towards
            // zero. Tiles starting at x -1 and 1 become 49 and 50 and alternate; unshifted, both
            // would give 0 and share a shade.
            const bool odd =
                (static_cast<int>((x + 100.0f) / tile) + static_cast<int>((z + 100.0f) / tile)) % 2;
            b.SetColor(Hex(odd ? 0x6b7283 : 0x737b8d));
            b.SetTransform(TRS(Vector3(x + tile * 0.5f, 0.0f, z + tile * 0.5f)));
            b.Quad(engine::Vector2(tile, tile));
        }
    }
    // Yellow bay lines either side of the podium and a chequered line in front of it.
    for (float side : {-6.2f, 6.2f})
        Box(b, 0xffc83a, Vector3(side, 0.01f, 1.0f), Vector3(0.25f, 0.02f, 22.0f));
    constexpr float square = 0.5f;
    // The 24 squares of 0.5 span x -6 to 6, just inside the bay lines, whose inner edges are at
    // 6.075 either side. Like those lines they rise about 0.02 above the floor, so they do not
    // flicker against the tiles.
    for (int i = 0; i < 24; ++i) {
        for (int row = 0; row < 2; ++row) {
            const bool dark = (i + row) % 2 == 0;
            Box(b, dark ? 0x1d1f26 : 0xf4f4f0,
                Vector3(-6.0f + (i + 0.5f) * square, 0.012f, -5.6f + row * square),
                Vector3(square, 0.02f, square));
        }
    }
}

void Walls(MeshBuilder& b) {
    // Back wall in panels with darker seams; side walls a shade lighter.
    Box(b, 0x3f63a6, Vector3(0, kWallHeight * 0.5f, kBackZ + 0.2f),
        Vector3(kHalfWidth * 2, kWallHeight, 0.4f));
    // The wall's face lies exactly at kBackZ, as its centre is set back by half its thickness. The
    // seams reach 0.05 in front of it, or they would be hidden inside the wall.
    for (float y = 1.5f; y < kWallHeight; y += 1.5f)
        Box(b, 0x34528c, Vector3(0, y, kBackZ - 0.02f), Vector3(kHalfWidth * 2, 0.08f, 0.06f));
    for (float side : {-1.0f, 1.0f}) {
        Box(b, 0x4a70b3, Vector3(side * (kHalfWidth + 0.2f), kWallHeight * 0.5f, 0.0f),
            Vector3(0.4f, kWallHeight, kBackZ - kFrontZ));
        // A white skirting stripe along the bottom.
        Box(b, 0xe9edf5, Vector3(side * (kHalfWidth - 0.02f), 0.6f, 0.0f),
            Vector3(0.06f, 0.35f, kBackZ - kFrontZ));
    }
    Box(b, 0xe9edf5, Vector3(0, 0.6f, kBackZ - 0.03f), Vector3(kHalfWidth * 2, 0.35f, 0.06f));
}

void Door(MeshBuilder& b) {
    // The roll-up door in the back wall: light slats in a yellow and black striped frame.
    constexpr float width = 10.0f, height = 7.0f, slat = 0.5f;
    // Fourteen slats of 0.5 fill the height of 7. Each is drawn at 92 % of its pitch, which leaves
    // a dark line of 0.04 between neighbours.
    for (int i = 0; i * slat < height; ++i) {
        Box(b, i % 2 ? 0xc9d1dc : 0xd8dee8, Vector3(0, (i + 0.5f) * slat, kBackZ - 0.1f),
            Vector3(width, slat * 0.92f, 0.12f));
    }
    constexpr float stripe = 0.6f, frame = 0.55f;
    auto striped = [&](Vector3 from, Vector3 step, int count, Vector3 size) {
        for (int i = 0; i < count; ++i)
            Box(b, i % 2 ? 0x23252d : 0xffc21f, from + step * static_cast<float>(i), size);
    };
    // 7.55 / 0.6 truncates to 12 blocks a post. They reach y 7.2, past the lintel's underside at
    // 7, so no gap shows between them.
    const int up = static_cast<int>((height + frame) / stripe);
    for (float side : {-1.0f, 1.0f})
        striped(Vector3(side * (width + frame) * 0.5f, stripe * 0.5f, kBackZ - 0.16f), Vector3(0, stripe, 0),
                up, Vector3(frame, stripe, 0.16f));
    // 11.1 / 0.6 truncates to 18, and 18 blocks would end at x 5.225, short of the right post's
    // outer edge at 5.55. The extra block passed below covers that corner.
    const int across = static_cast<int>((width + 2 * frame) / stripe);
    striped(Vector3(-(width + frame) * 0.5f, height + frame * 0.5f, kBackZ - 0.16f), Vector3(stripe, 0, 0),
            across + 1, Vector3(stripe, frame, 0.16f));
}

// Tyre centres start 0.3 above the base and lie 0.56 apart, so the top one of five is at 2.54.
void TyreStack(MeshBuilder& b, Vector3 base, int tyres) {
    for (int i = 0; i < tyres; ++i) {
        b.SetColor(Hex(0x24262d));
        b.SetTransform(TRS(base + Vector3(0, 0.3f + i * 0.56f, 0)));
        b.Torus(0.62f, 0.27f, 18, 8);
        // Only the colour changes here; the hub reuses the tyre's transform and so sits at its
        // centre.
        b.SetColor(Hex(0xb7bcc6));
        b.Cylinder(0.36f, 0.36f, 0.22f, 14);
    }
}

// The drawers face -z, into the room, so a cabinet made this way belongs against the back wall.
// The body's front is 0.5 from the base point, and the seams and handles sit slightly beyond it to
// stay visible.
void Cabinet(MeshBuilder& b, Vector3 base, unsigned rgb) {
    // A tool cabinet with drawers and a handle on each.
    Rounded(b, rgb, base + Vector3(0, 1.1f, 0), Vector3(2.2f, 2.2f, 1.0f), 0.08f);
    for (int i = 0; i < 4; ++i) {
        const float y = 0.4f + i * 0.48f;
        Box(b, 0x1f2129, base + Vector3(0, y + 0.22f, -0.51f), Vector3(2.0f, 0.03f, 0.02f));
        Box(b, 0xdde2ea, base + Vector3(0, y, -0.53f), Vector3(0.6f, 0.07f, 0.05f));
    }
    Box(b, 0x8b93a3, base + Vector3(0, 2.24f, 0), Vector3(2.3f, 0.08f, 1.1f));
}

void Cone(MeshBuilder& b, Vector3 base) {
    Box(b, 0xff7a1a, base + Vector3(0, 0.04f, 0), Vector3(0.7f, 0.08f, 0.7f));
    b.SetColor(Hex(0xff7a1a));
    b.SetTransform(TRS(base + Vector3(0, 0.5f, 0)));
    b.Cylinder(0.3f, 0.05f, 0.84f, 14);
    b.SetColor(Hex(0xf7f7f2));
    b.SetTransform(TRS(base + Vector3(0, 0.52f, 0)));
    // The band is about 0.01 wider than the cone at the same height, so it wraps the cone and is
    // not buried in it: at y 0.45 the cone's radius is near 0.19 and the band's 0.2.
    b.Cylinder(0.2f, 0.16f, 0.14f, 14);
}

void Furniture(MeshBuilder& b) {
    // Left: cabinets and a workbench along the back wall, tyres in front of the side wall.
    Cabinet(b, Vector3(-13.4f, 0, kBackZ - 0.6f), 0xe8413a);
    Cabinet(b, Vector3(-10.9f, 0, kBackZ - 0.6f), 0xe8413a);
    Rounded(b, 0xb8793f, Vector3(-8.2f, 1.0f, kBackZ - 0.8f), Vector3(2.6f, 0.16f, 1.2f), 0.04f);
    // The legs are 0.92 high, which is exactly where the underside of the 0.16 thick top at y 1
    // begins.
    for (float dx : {-1.15f, 1.15f})
        Box(b, 0x50555f, Vector3(-8.2f + dx, 0.46f, kBackZ - 0.8f), Vector3(0.12f, 0.92f, 1.0f));
    TyreStack(b, Vector3(-13.2f, 0, 6.5f), 5);
    TyreStack(b, Vector3(-11.6f, 0, 7.4f), 3);
    TyreStack(b, Vector3(-13.4f, 0, 3.8f), 2);
    // Right: a shelf of tyres, crates and cones.
    for (int level = 0; level < 3; ++level) {
        const float y = 0.6f + level * 1.6f;
        Box(b, 0x9aa3b3, Vector3(11.6f, y, kBackZ - 0.8f), Vector3(5.0f, 0.1f, 1.2f));
        for (int i = 0; i < 4; ++i) {
            b.SetColor(Hex(0x24262d));
            // A torus lies flat by default, as in the stacks; the quarter turn about x stands
            // these upright on the shelf.
            b.SetTransform(TRS(Vector3(9.8f + i * 1.2f, y + 0.58f, kBackZ - 0.8f), Vector3(90, 0, 0)));
            b.Torus(0.45f, 0.19f, 16, 8);
        }
    }
    for (float x : {9.2f, 14.0f})
        Box(b, 0x6c7483, Vector3(x, 2.4f, kBackZ - 0.8f), Vector3(0.14f, 4.8f, 1.2f));
    Rounded(b, 0xd99444, Vector3(13.2f, 0.7f, 6.8f), Vector3(1.4f, 1.4f, 1.4f), 0.06f, 12.0f);
    Rounded(b, 0xe5a352, Vector3(13.4f, 2.1f, 6.7f), Vector3(1.2f, 1.2f, 1.2f), 0.06f, -8.0f);
    Rounded(b, 0xd99444, Vector3(11.6f, 0.6f, 7.6f), Vector3(1.2f, 1.2f, 1.2f), 0.06f, 30.0f);
    Cone(b, Vector3(8.4f, 0, -2.5f));
    Cone(b, Vector3(-8.6f, 0, -3.2f));
    Cone(b, Vector3(-7.9f, 0, -1.4f));
}

void Lamps(MeshBuilder& b) {
    // Glowing strips along the top of the walls and two neon bands above the door.
    b.SetSubMesh(kGlow);
    Box(b, 0xfff6dc, Vector3(0, 9.6f, kBackZ - 0.1f), Vector3(kHalfWidth * 2 - 1.0f, 0.22f, 0.14f));
    for (float side : {-1.0f, 1.0f})
        Box(b, 0xfff6dc, Vector3(side * (kHalfWidth - 0.1f), 9.6f, 0.0f),
            Vector3(0.14f, 0.22f, kBackZ - kFrontZ));
    Box(b, 0x38e8ff, Vector3(0, 8.35f, kBackZ - 0.12f), Vector3(12.0f, 0.14f, 0.1f));
    Box(b, 0xff4fb3, Vector3(0, 8.7f, kBackZ - 0.12f), Vector3(9.0f, 0.14f, 0.1f));
    // Back to the lit sub-mesh, or shapes appended after the lamps would glow as well.
    b.SetSubMesh(kLit);
}

void PodiumBase(MeshBuilder& b) {
    b.SetColor(Hex(0x2c3142));
    b.SetTransform(TRS(Vector3(0, kPodiumHeight * 0.5f, 0)));
    b.Cylinder(kPodiumRadius, kPodiumRadius - 0.1f, kPodiumHeight, 48);
    b.SetColor(Hex(0x3a4156));
    b.SetTransform(TRS(Vector3(0, 0.05f, 0)));
    b.Cylinder(kPodiumRadius + 0.35f, kPodiumRadius + 0.3f, 0.1f, 48);
    // A ring of light round the rim.
    b.SetSubMesh(kGlow);
    b.SetColor(Hex(0x3fe3ff));
    b.SetTransform(TRS(Vector3(0, kPodiumHeight - 0.06f, 0)));
    // The ring's centre line is just inside the podium's edge and its tube is 0.07 thick, so it
    // bulges about 0.05 out of the side.
    b.Torus(kPodiumRadius - 0.02f, 0.07f, 48, 6);
    b.SetSubMesh(kLit);
}

void Plate(MeshBuilder& b) {
    // The turntable's plate, in the plate's own frame (its top at the stage's height): white
    // with red segments, so that the turning reads at a glance.
    constexpr float thickness = 0.12f;
    b.SetColor(Hex(0xf1f3f8));
    // Lowered by half its thickness, the plate has its top at local y 0, which is where a
    // character's origin is placed.
    b.SetTransform(TRS(Vector3(0, -thickness * 0.5f, 0)));
    b.Cylinder(kPlateRadius, kPlateRadius, thickness, 48);
    // The angles are 0, 90, 180 and 270. Each bar runs through the centre, so together they form a
    // cross whose arms reach 2.8 of the plate's 3.3 radius. The yellow hub is higher and covers
    // the crossing.
    for (int i = 0; i < 8; i += 2) {
        b.SetColor(Hex(0xe8413a));
        b.SetTransform(TRS(Vector3(0, 0.004f, 0), Vector3(0, i * 45.0f, 0)));
        b.Box(Vector3(0.5f, 0.012f, kPlateRadius * 1.7f));
    }
    b.SetColor(Hex(0xffc83a));
    b.SetTransform(TRS(Vector3(0, 0.01f, 0)));
    b.Cylinder(0.9f, 0.9f, 0.02f, 32);
}

// Builds the mesh on the first call and returns the stored one afterwards, so `name` and `build`
// matter only while the slot is empty. The builder is a plain function pointer: a lambda passed
// here cannot capture anything.
MeshPtr Cached(MeshPtr& slot, const char* name, void (*build)(MeshBuilder&)) {
    if (!slot) {
        MeshBuilder b;
        b.SetSubMesh(kGlow);  // two sub-meshes in every mesh, so one material list serves all
        // The lit sub-mesh has to be selected last, since the builders start drawing without
        // choosing one.
        b.SetSubMesh(kLit);
        build(b);
        slot = b.Build(name);
    }
    return slot;
}

// The order of the two materials has to agree with the sub-mesh numbers kLit and kGlow.
GameObject* Static(const char* name, engine::Transform* parent, MeshPtr mesh) {
    GameObject* go = GameObject::Create(name, parent);
    go->AddComponent<engine::MeshRenderer>(
        std::move(mesh), std::vector<engine::MaterialPtr>{content::LitMaterial(), content::GlowMaterial()});
    return go;
}

/// Keeps the selected character on the turntable: shows it when the scene starts and again
/// whenever the record's selection changes.
class MenuStage final : public engine::Component {
public:
    void Start() override { Sync(); }
    void Update() override { Sync(); }

private:
    void Sync() {
        const int selected = PlayerData::Instance().GetSelectedModel();
        if (selected == shown_) return;
        // Stored before the attempt, so a character without a model is warned about once and not
        // every frame. It is tried again only after the selection has changed.
        shown_ = selected;
        ShowCharacter(gameObject(), selected);
    }
    // No character is shown yet; -1 differs from a real id, so the first Sync goes through.
    int shown_ = -1;
};

void ApplyLighting(engine::Transform* parent) {
    // These settings are global and outlive a scene. The reset comes first, because it would
    // otherwise undo the values set below.
    engine::RenderSettings::Reset();
    engine::RenderSettings::fog = false;
    engine::RenderSettings::ambientLight = engine::Color(0.56f, 0.58f, 0.66f);
    GameObject* sun = GameObject::Create("Sun", parent);
    sun->transform()->SetEulerAngles(Vector3(52.0f, 24.0f, 0.0f));
    auto* light = sun->AddComponent<engine::Light>();
    light->color = engine::Color(1.0f, 0.96f, 0.9f);
    light->intensity = 1.05f;
}

}  // namespace

GameObject* Build() {
    // Static, so a return to the menu creates new objects but shares the meshes already built.
    static MeshPtr garage, podium, plate;
    GameObject* root = GameObject::Create("MenuBackdrop");
    engine::Transform* r = root->transform();
    ApplyLighting(r);
    Static("Garage", r, Cached(garage, "Garage", [](MeshBuilder& b) {
               Floor(b);
               Walls(b);
               Door(b);
               Furniture(b);
               Lamps(b);
           }));
    Static("Podium", r, Cached(podium, "Podium", &PodiumBase));
    GameObject* stage = GameObject::Create("CharacterStage", r);
    stage->transform()->SetLocalPosition(Vector3(0, kStageHeight, 0));
    // Turned towards the camera (which looks along +z): the characters face the player.
    stage->transform()->SetLocalEulerAngles(Vector3(0, 180.0f, 0));
    GameObject* turntable = Static("Turntable", stage->transform(), Cached(plate, "TurntablePlate", &Plate));
    // Linear easing with endlessly added full turns keeps the speed even, with no slowing where
    // one loop meets the next. The tween also runs on while the others are paused.
    engine::Tweens::LocalRotateBy(turntable->transform(), Vector3(0, 360.0f, 0), kTurnSeconds)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Incremental)
        .SetTarget(turntable)
        .SetIgnorePauseAll(true);
    // A child of the turntable, so whatever is put under it turns along.
    GameObject::Create("Showcase", turntable->transform());
    // Added last, so the path to the showcase already exists when the component first looks it up.
    root->AddComponent<MenuStage>();
    return root;
}

// Replaces the model on the turntable. The id is checked before anything is removed, so an unknown
// character leaves the previous one standing.
void ShowCharacter(GameObject* backdrop, int modelId) {
    engine::Transform* showcase =
        backdrop ? backdrop->transform()->Find("CharacterStage/Turntable/Showcase") : nullptr;
    if (!showcase) return;
    const std::string& name = ModelData::Instance().GetTemplateName(modelId);
    if (name.empty() || !engine::Templates::Has(name)) {
        engine::Log::Warningf("menu: no model for character {}", modelId);
        return;
    }
    engine::SpawnPool& pool = engine::PoolManager::Pools("CharactersPool");
    // Counts down because removing a child can shift the indices of those after it.
    for (int i = showcase->childCount() - 1; i >= 0; --i) {
        GameObject* old = showcase->GetChild(i)->gameObject();
        // Models from the pool go back to it for reuse; anything else under the showcase is
        // destroyed.
        if (pool.IsSpawned(old)) {
            pool.Despawn(old);
        } else {
            GameObject::Destroy(old);
        }
    }
    GameObject* model = pool.Spawn(name, showcase->position(), showcase->rotation(), showcase);
    // The old model is gone by now, so a failed spawn leaves the turntable empty.
    if (!model) return;
    if (model->transform()->parent() != showcase) model->transform()->SetParent(showcase, false);
    // Clears any offset left from the template or an earlier use, so the model stands at the
    // centre; the quaternion is the identity, w first.
    model->transform()->SetLocalPositionAndRotation(Vector3(0.0f), engine::Quaternion(1, 0, 0, 0));
}

}  // namespace menu_backdrop
