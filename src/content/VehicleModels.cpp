/*
 * Builds the traffic cars, pick-ups, obstacles and weapons from simple solids, and wraps them in
 * game objects with materials and a blob shadow. Cars come from CarMesh, which fills in a table of
 * proportions; props come from Defs, where each entry carries its own drawing function and motion
 * settings. Both kinds of mesh are built on first use and then shared through a cache. The builder
 * keeps its colour, transform and submesh between calls, so the order of drawing steps matters:
 * Put before each solid, and a return to the lit submesh after glowing parts.
 */
#include "content/VehicleModels.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "content/ContentMaterials.h"
#include "engine/Time.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/Renderer.h"

namespace content {
namespace {

using engine::Color32;
using engine::GameObject;
using engine::MeshBuilder;
using engine::MeshPtr;
using engine::TRS;
using engine::Vector2;
using engine::Vector3;

// Sets the colour and placement for the solids that follow. They stay in force until changed, so a
// solid added without a new Put lands in the same place as the last one.
void Put(MeshBuilder& b, Color32 c, const Vector3& pos, const Vector3& euler = Vector3(0.0f)) {
    b.SetColor(c);
    b.SetTransform(TRS(pos, euler));
}
// A bevelled box centred on pos, not standing on it; callers add half the height themselves.
void Box(MeshBuilder& b, Color32 c, const Vector3& pos, const Vector3& size, float bevel = 0.08f,
         const Vector3& euler = Vector3(0.0f)) {
    Put(b, c, pos, euler);
    b.BeveledBox(size, bevel);
}

const Color32 kTyre = Hex(0x1E1E1E), kGlass = Hex(0x90CAF9, 200), kChrome = Hex(0xCFD8DC);

// Proportions of one vehicle in world units. The front faces +z, and cabinZ moves the cabin along
// that axis from the middle of the body. kind chooses the upper structure in CarMesh.
struct CarShape {
    Color32 paint, trim;
    float length, width, bodyH, cabinH, cabinLen, cabinZ, wheelR;
    int kind;  // 0 car, 1 van, 2 pickup, 3 lorry
};

// Adds four wheels whose centres lie wheelR above the ground, so the tyres touch y = 0. The axles
// sit at 0.32 of the length from the middle, about 1.41 for a length of 4.4.
void Wheels(MeshBuilder& b, const CarShape& s) {
    for (float x : {-1.0f, 1.0f}) {
        for (float z : {s.length * 0.32f, -s.length * 0.32f}) {
            // The quarter turn about z lays the upright cylinder along the axle.
            Put(b, kTyre, {x * (s.width * 0.5f - 0.05f), s.wheelR, z}, {0, 0, 90});
            b.Cylinder(s.wheelR, s.wheelR, 0.4f, 12, false);
            // The hub plate has to stick out past the tyre to be seen. For a width of 2.1 the tyre
            // ends at x = 1.2, while the plate spans 1.19 to 1.23.
            Put(b, kChrome, {x * (s.width * 0.5f + 0.16f), s.wheelR, z}, {0, 0, 90});
            b.Cylinder(s.wheelR * 0.5f, s.wheelR * 0.5f, 0.04f, 10, true);
        }
    }
}

// Returns the shared mesh of a car. An index outside the table takes the nearest body, but is
// cached under its own key.
MeshPtr CarMesh(int index, bool npc) {
    static std::map<int, MeshPtr> cache;
    // The offset of 100 keeps the two families apart: npc 2 has key 102, ordinary car 2 has key 2.
    int key = (npc ? 100 : 0) + index;
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    // Traffic is plain and pastel next to the racers' bright coats.
    static const CarShape cars[5] = {
        {Hex(0x5C8DD6), Hex(0xECEFF1), 4.4f, 2.1f, 0.8f, 0.75f, 2.2f, -0.2f, 0.42f, 0},  // saloon
        {Hex(0x81C784), Hex(0xECEFF1), 3.7f, 2.0f, 0.85f, 0.8f, 1.9f, -0.3f, 0.4f, 0},   // hatchback
        {Hex(0xF5F5F5), Hex(0x90A4AE), 5.0f, 2.3f, 1.1f, 1.1f, 3.6f, -0.5f, 0.45f, 1},   // van
        {Hex(0xFF8A65), Hex(0x5D4037), 5.0f, 2.2f, 0.9f, 0.8f, 1.7f, 0.6f, 0.5f, 2},     // pickup
        {Hex(0xE57373), Hex(0xB0BEC5), 8.5f, 2.6f, 1.0f, 1.2f, 1.8f, 2.9f, 0.6f, 3},     // lorry
    };
    static const CarShape npcs[4] = {
        {Hex(0xFDD835), Hex(0x212121), 4.5f, 2.1f, 0.8f, 0.75f, 2.2f, -0.2f, 0.42f, 0},  // taxi
        {Hex(0xF5F5F5), Hex(0x212121), 4.6f, 2.1f, 0.8f, 0.75f, 2.2f, -0.2f, 0.42f, 0},  // police
        {Hex(0xFAFAFA), Hex(0xE53935), 5.4f, 2.4f, 1.1f, 1.2f, 3.9f, -0.5f, 0.48f, 1},   // ambulance
        {Hex(0xF8BBD0), Hex(0xFFFFFF), 5.0f, 2.3f, 1.1f, 1.2f, 3.5f, -0.4f, 0.45f, 1},   // ice-cream van
    };
    const CarShape& s = npc ? npcs[std::clamp(index, 1, 4) - 1] : cars[std::clamp(index, 1, 5) - 1];
    MeshBuilder b;
    // Both submeshes are selected before any solid is added, ending on the lit one for the
    // bodywork. WithMesh later hands out materials by the number of submeshes.
    b.SetSubMesh(kGlow);
    b.SetSubMesh(kLit);
    // Centre height of the body, with its underside 0.1 below the wheel centres. The saloon gets
    // 0.42 + 0.4 - 0.1 = 0.72, so its body runs from 0.32 to 1.12.
    float y0 = s.wheelR + s.bodyH * 0.5f - 0.1f;
    Box(b, s.paint, {0, y0, 0}, {s.width, s.bodyH, s.length}, 0.18f);
    // The cabin sinks 0.05 into the body so that no gap shows between them. For the saloon cy is
    // 1.445 and the cabin starts at 1.07, just under the body's top at 1.12.
    float cy = y0 + s.bodyH * 0.5f + s.cabinH * 0.5f - 0.05f;
    if (s.kind == 3) {  // lorry: cab in front, box trailer behind
        Box(b, s.paint, {0, cy, s.cabinZ}, {s.width, s.cabinH, s.cabinLen}, 0.15f);
        // The trailer is 2.6 high, so raising its centre 1.3 above the body's top stands it on the
        // body. It runs from z = -4.0 to 1.6, and the cab starts at 2.0, which leaves a gap of
        // 0.4.
        Box(b, s.trim, {0, y0 + s.bodyH * 0.5f + 1.3f, -1.2f}, {s.width + 0.1f, 2.6f, 5.6f}, 0.1f);
        Box(b, kGlass, {0, cy + 0.15f, s.cabinZ + s.cabinLen * 0.5f},
            {s.width * 0.8f, s.cabinH * 0.5f, 0.06f}, 0.02f);
    } else {
        Box(b, s.paint, {0, cy, s.cabinZ}, {s.width * 0.88f, s.cabinH, s.cabinLen}, 0.2f);
        // Windows all round the cabin.
        Box(b, kGlass, {0, cy + 0.05f, s.cabinZ + s.cabinLen * 0.5f},
            {s.width * 0.75f, s.cabinH * 0.6f, 0.06f}, 0.02f);
        // Each pane is 0.06 thick and centred on the cabin wall, so half of it stands out and it
        // does not flicker against the paint.
        Box(b, kGlass, {0, cy + 0.05f, s.cabinZ - s.cabinLen * 0.5f},
            {s.width * 0.75f, s.cabinH * 0.55f, 0.06f}, 0.02f);
        // The cabin is 0.88 of the body's width, so its side walls are at 0.44 of the width. The
        // two factors have to change together.
        for (float x : {-1.0f, 1.0f})
            Box(b, kGlass, {x * s.width * 0.44f, cy + 0.05f, s.cabinZ},
                {0.06f, s.cabinH * 0.55f, s.cabinLen * 0.8f}, 0.02f);
    }
    // The rails run from z = -2.4 near the tail to -0.2, which slips just inside the cabin's back
    // wall at -0.25. Half their height lifts them onto the body's top.
    if (s.kind == 2) {  // pickup bed rails
        for (float x : {-1.0f, 1.0f})
            Box(b, s.trim, {x * s.width * 0.46f, y0 + s.bodyH * 0.5f + 0.2f, -1.3f}, {0.12f, 0.4f, 2.2f},
                0.03f);
    }
    // Bumpers, lamps.
    Box(b, s.trim, {0, s.wheelR * 0.8f, s.length * 0.5f}, {s.width + 0.05f, 0.25f, 0.2f}, 0.06f);
    Box(b, s.trim, {0, s.wheelR * 0.8f, -s.length * 0.5f}, {s.width + 0.05f, 0.25f, 0.2f}, 0.06f);
    // Lamps and roof beacons go into the glow submesh; the signs, markings and wheels further down
    // need the switch back to lit.
    b.SetSubMesh(kGlow);
    for (float x : {-1.0f, 1.0f}) {
        // Lamps are centred 0.02 beyond the body's ends so that they stand clear of the paint:
        // pale yellow in front, red behind.
        Box(b, Hex(0xFFF59D), {x * s.width * 0.35f, y0 + 0.1f, s.length * 0.5f + 0.02f},
            {0.35f, 0.18f, 0.06f}, 0.02f);
        Box(b, Hex(0xEF5350), {x * s.width * 0.38f, y0 + 0.1f, -s.length * 0.5f - 0.02f},
            {0.3f, 0.16f, 0.06f}, 0.02f);
    }
    if (npc && index == 2) {  // police light bar
        Box(b, Hex(0x2962FF), {-0.35f, cy + s.cabinH * 0.5f + 0.1f, s.cabinZ}, {0.55f, 0.18f, 0.3f}, 0.03f);
        Box(b, Hex(0xFF1744), {0.35f, cy + s.cabinH * 0.5f + 0.1f, s.cabinZ}, {0.55f, 0.18f, 0.3f}, 0.03f);
    }
    if (npc && index == 3)
        Box(b, Hex(0x40C4FF), {0, cy + s.cabinH * 0.5f + 0.1f, s.cabinZ + 1.2f}, {0.9f, 0.18f, 0.3f}, 0.03f);
    b.SetSubMesh(kLit);
    if (npc && index == 1)
        Box(b, Hex(0x212121), {0, cy + s.cabinH * 0.5f + 0.15f, s.cabinZ}, {0.8f, 0.25f, 0.35f},
            0.05f);  // taxi sign
    // Dark side panels, centred on the body's sides so that 0.02 of their thickness shows.
    if (npc && index == 2) {
        for (float x : {-1.0f, 1.0f})
            Box(b, Hex(0x212121), {x * s.width * 0.5f, y0, 0.3f}, {0.04f, s.bodyH * 0.7f, s.length * 0.5f},
                0.01f);
    }
    if (npc && index == 3) {
        for (float x : {-1.0f, 1.0f}) {
            // An upright and a level bar of the same size cross at one centre to make a red cross
            // on each side.
            Box(b, Hex(0xE53935), {x * s.width * 0.5f, cy, s.cabinZ}, {0.04f, 0.5f, 0.15f}, 0.01f);
            Box(b, Hex(0xE53935), {x * s.width * 0.5f, cy, s.cabinZ}, {0.04f, 0.15f, 0.5f}, 0.01f);
        }
    }
    if (npc && index == 4) {  // a giant cone on the roof
        // The half turn about x puts the cone's point down and its wide end up. That end is 0.8
        // above the roof line, and the ball, centred at 0.9 with radius 0.42, covers it.
        Put(b, Hex(0xD7A86E), {0, cy + s.cabinH * 0.5f + 0.4f, s.cabinZ - 0.5f}, {180, 0, 0});
        b.Cylinder(0.35f, 0.0f, 0.8f, 10, true);
        Put(b, Hex(0xF48FB1), {0, cy + s.cabinH * 0.5f + 0.9f, s.cabinZ - 0.5f});
        b.Sphere(0.42f, 10, 6);
    }
    Wheels(b, s);
    MeshPtr m = b.Build(std::string(npc ? "NPCCar" : "Car") + std::to_string(index));
    cache[key] = m;
    return m;
}

// Creates an object that draws the mesh. Materials are matched to submeshes by position, so the
// order lit, glow, glass is fixed, and a mesh gets only as many as it has submeshes, up to three.
GameObject* WithMesh(std::string_view name, engine::Transform* parent, MeshPtr mesh) {
    GameObject* go = GameObject::Create(std::string(name), parent);
    std::vector<engine::MaterialPtr> mats{LitMaterial()};
    if (mesh->subMeshCount() > 1) mats.push_back(GlowMaterial());
    if (mesh->subMeshCount() > 2) mats.push_back(GlassMaterial());
    // The mesh pointer is moved away here, so the submesh counts have to be read before this.
    go->AddComponent<engine::MeshRenderer>(std::move(mesh), std::move(mats));
    return go;
}

// Adds a flat dark disc under a model, scaled by w across and l along.
void Shadow(engine::Transform* parent, float w, float l) {
    GameObject* go = GameObject::Create("Shadow", parent);
    // Lifted slightly off the ground so that the disc does not flicker against the road.
    go->transform()->SetLocalPosition(Vector3(0, 0.04f, 0));
    go->transform()->SetLocalScale(Vector3(w, 1, l));
    go->AddComponent<engine::MeshRenderer>(ShadowDisc(), ShadowMaterial());
}

/// Spins (degrees per second about y) and bobs (units) the model of a pick-up.
class PropSpin final : public engine::Component {
public:
    float degreesPerSecond = 120.0f;
    float bob = 0.0f;
    // The resting height, read in Start. The model must be at its final height by then, or it
    // would bob about the wrong level.
    float baseY = 0.0f;
    void Start() override { baseY = transform()->localPosition().y; }
    void Update() override {
        float t = static_cast<float>(engine::Time::time());
        // Scaling by the frame time keeps the spin rate the same at any frame rate.
        transform()->Rotate(Vector3(0, degreesPerSecond * engine::Time::deltaTime(), 0));
        if (bob > 0.0f) {
            Vector3 p = transform()->localPosition();
            // Computed afresh from baseY each frame, so errors do not build up. One bob takes 2 pi
            // / 3, about 2.1 seconds, and since the phase comes from the global clock, props with
            // this motion rise and fall together.
            p.y = baseY + std::sin(t * 3.0f) * bob;
            transform()->SetLocalPosition(p);
        }
    }
};

// ---- pick-ups and the rest ----

std::vector<Vector2> Star(int points, float outer, float inner) {
    std::vector<Vector2> s;
    // Corners alternate between the outer and inner radius, starting with a tip straight up. Five
    // points give ten corners, 36 degrees apart.
    for (int i = 0; i < points * 2; ++i) {
        float a = 3.14159f * i / points + 3.14159f / 2.0f;
        float r = i % 2 == 0 ? outer : inner;
        s.push_back({std::cos(a) * r, std::sin(a) * r});
    }
    return s;
}

using Maker = void (*)(MeshBuilder&);

void Coin(MeshBuilder& b, float r, Color32 face) {
    Put(b, face, {0, 0, 0}, {90, 0, 0});
    b.Cylinder(r, r, r * 0.25f, 18, false);
    Put(b, Shade(face, 1.15f), {0, 0, 0}, {90, 0, 0});
    b.Cylinder(r * 0.7f, r * 0.7f, r * 0.3f, 18, false);
    // The star needs no turn: its outline already lies in the x-y plane, the plane of the coin's
    // face.
    Put(b, Shade(face, 0.8f), {0, 0, 0});
    b.Extrude(Star(5, r * 0.45f, r * 0.2f), r * 0.34f);
}

void RandomBox(MeshBuilder& b) {
    // A rainbow cube with a "?" on each side face.
    Box(b, Hex(0x7E57C2, 255), {0, 0, 0}, {1.6f, 1.6f, 1.6f}, 0.2f);
    for (int side = 0; side < 4; ++side) {
        float a = 90.0f * side;
        engine::Matrix4 m = TRS({0, 0, 0}, {0, a, 0});
        // Turns a point given for the front face to the face being drawn. The value 0.8 is half
        // the cube's side, so the parts sit on the surface.
        auto at = [&](Vector3 p) { return Vector3(m * engine::Vector4(p, 1.0f)); };
        b.SetColor(Hex(0xFFEB3B));
        b.SetTransform(glm::translate(engine::Matrix4(1.0f), at({0, 0.22f, 0.8f})) *
                       glm::mat4_cast(engine::Euler(0, a, 0)));
        // A ring above and a ball below stand for the question mark.
        b.Torus(0.25f, 0.07f, 10, 5);
        b.SetTransform(glm::translate(engine::Matrix4(1.0f), at({0, -0.4f, 0.8f})) *
                       glm::mat4_cast(engine::Euler(0, a, 0)));
        b.Sphere(0.1f, 8, 5);
    }
}

// One prop: its name, how to draw it, and how it hovers. PropMesh uses the drawing function;
// BuildProp uses the numbers. Names must be unique, because PropMesh takes the first match and
// BuildProp the last.
struct PropDef {
    const char* name;
    // Called with the lit submesh selected. A function that adds glowing parts switches submesh
    // itself.
    std::function<void(MeshBuilder&)> make;
    float spin, bob, y;  // degrees per second, bob amplitude, height of the model's centre
    float shadow;        // blob radius (0: none)
};

// The table is built on the first call and never changes, so references and pointers to its
// entries stay valid while the program runs.
const std::vector<PropDef>& Defs() {
    static const std::vector<PropDef> defs = {
        {"CoinProp", [](MeshBuilder& b) { Coin(b, 0.75f, Hex(0xFFC107)); }, 180, 0.15f, 1.3f, 0.7f},
        {"BigCoinProp", [](MeshBuilder& b) { Coin(b, 1.3f, Hex(0xFFB300)); }, 150, 0.2f, 1.8f, 1.1f},
        {"RandomProp", [](MeshBuilder& b) { RandomBox(b); }, 60, 0.2f, 1.6f, 1.2f},
        {"SpeedUpProp",
         [](MeshBuilder& b) {
             // A flat pad of glowing chevrons on the road.
             Box(b, Hex(0x263238), {0, 0.03f, 0}, {6.0f, 0.06f, 8.0f}, 0.02f);
             b.SetSubMesh(kGlow);
             for (int i = 0; i < 3; ++i) {
                 float z = -2.5f + 2.5f * i;
                 // Two bars turned 35 degrees in opposite directions form each chevron. They span
                 // heights 0.06 to 0.10, resting on the pad's top at 0.06.
                 for (float x : {-1.0f, 1.0f}) {
                     Put(b, Hex(0x00E5FF), {x * 1.2f, 0.08f, z}, {0, x * -35.0f, 0});
                     b.Box({2.6f, 0.04f, 0.55f});
                 }
             }
             b.SetSubMesh(kLit);
         },
         0, 0, 0.0f, 0},
        {"LiBaoProp",
         [](MeshBuilder& b) {
             Box(b, Hex(0xE91E63), {0, 0, 0}, {1.6f, 1.4f, 1.6f}, 0.08f);
             // The ribbons are 0.06 larger than the box where they cross its faces, so they stand
             // 0.03 proud on each side and do not share a surface with it.
             Box(b, Hex(0xFFEB3B), {0, 0, 0}, {0.35f, 1.46f, 1.66f}, 0.03f);
             Box(b, Hex(0xFFEB3B), {0, 0, 0}, {1.66f, 1.46f, 0.35f}, 0.03f);
             for (float s : {-1.0f, 1.0f}) {
                 Put(b, Hex(0xFFEB3B), {s * 0.3f, 0.85f, 0}, {0, 0, s * 40.0f});
                 b.Torus(0.28f, 0.08f, 10, 5);
             }
         },
         70, 0.15f, 1.5f, 1.1f},
        {"ColorEggProp",
         [](MeshBuilder& b) {
             Put(b, Hex(0x4DD0E1), {0, 0, 0});
             b.Ellipsoid({0.8f, 1.05f, 0.8f}, 14, 9);
             for (int i = 0; i < 3; ++i) {
                 Put(b, i % 2 ? Hex(0xFF4081) : Hex(0xFFEB3B), {0, -0.45f + 0.45f * i, 0});
                 // The bands follow the egg's curve: radius 0.8 around the middle and 0.68 for
                 // those 0.45 above and below.
                 b.Torus(0.8f - std::fabs(i - 1) * 0.12f, 0.07f, 16, 4);
             }
         },
         90, 0.2f, 1.4f, 0.9f},
        {"ObstacleBarrier",
         [](MeshBuilder& b) {
             // A striped road block on two stands.
             for (float x : {-2.2f, 2.2f}) {
                 Box(b, Hex(0x616161), {x, 0.6f, 0}, {0.25f, 1.2f, 0.25f}, 0.04f);
                 Box(b, Hex(0x616161), {x, 0.08f, 0}, {0.4f, 0.16f, 1.2f}, 0.04f);
             }
             // Six blocks of width 0.9 stand 0.84 apart, so neighbours overlap by 0.06 and the
             // striped beam shows no gaps.
             for (int i = 0; i < 6; ++i)
                 Box(b, i % 2 ? Hex(0xFAFAFA) : Hex(0xE53935), {-2.1f + 0.84f * i, 1.05f, 0},
                     {0.9f, 0.55f, 0.2f}, 0.02f);
             b.SetSubMesh(kGlow);
             for (float x : {-2.2f, 2.2f}) {
                 Put(b, Hex(0xFFAB00), {x, 1.45f, 0});
                 b.Sphere(0.16f, 8, 5);
             }
             b.SetSubMesh(kLit);
         },
         0, 0, 0.0f, 2.6f},
        {"ObstacleCones",
         [](MeshBuilder& b) {
             for (int i = 0; i < 3; ++i) {
                 float x = -2.0f + 2.0f * i;
                 Box(b, Hex(0x424242), {x, 0.05f, 0}, {0.9f, 0.1f, 0.9f}, 0.03f);
                 Put(b, Hex(0xFF6D00), {x, 0.6f, 0});
                 b.Cylinder(0.38f, 0.06f, 1.1f, 10, false);
                 Put(b, Hex(0xFAFAFA), {x, 0.62f, 0});
                 // The white band tapers with the cone but stays a hair outside it. At the band's
                 // lower edge, 0.52 up, the cone's radius is about 0.243 and the band's is 0.25.
                 b.Cylinder(0.25f, 0.19f, 0.2f, 10, false);
             }
         },
         0, 0, 0.0f, 2.2f},
        {"GuideItem",
         [](MeshBuilder& b) {
             // A glowing gate of arrows across the road, for the tutorial.
             b.SetSubMesh(kGlow);
             // Seven arrows, 5.5 apart, reach from x = -16.5 to 16.5.
             for (int i = -3; i <= 3; ++i) {
                 Put(b, Hex(0x76FF03), {i * 5.5f, 0.1f, 0}, {0, 0, 0});
                 b.Extrude({{-0.9f, -0.6f}, {0.0f, 0.6f}, {0.9f, -0.6f}, {0.0f, -0.2f}}, 0.05f);
             }
             b.SetSubMesh(kLit);
         },
         0, 0, 0.0f, 0},
        {"CommonPropMissile", [](MeshBuilder& b) { RandomBox(b); }, 60, 0.2f, 1.6f, 1.2f},
        {"CommonPropMushroom", [](MeshBuilder& b) { RandomBox(b); }, 60, 0.2f, 1.6f, 1.2f},
        {"CommonPropShield", [](MeshBuilder& b) { RandomBox(b); }, 60, 0.2f, 1.6f, 1.2f},
        // Weapons in flight.
        {"MissileBehaviour",
         [](MeshBuilder& b) {
             // The quarter turn about x lays the cylinder along z with its top end forwards, so
             // the missile flies nose first along +z.
             Put(b, Hex(0xECEFF1), {0, 0, 0}, {90, 0, 0});
             b.Cylinder(0.35f, 0.35f, 2.0f, 12, true);
             // The nose starts at z = 0.95, inside the body that ends at 1.0, and has the same
             // radius there, so the joint is closed.
             Put(b, Hex(0xE53935), {0, 0, 1.25f}, {90, 0, 0});
             b.Cylinder(0.35f, 0.0f, 0.6f, 12, true);
             for (int k = 0; k < 2; ++k) {  // two crossed plates make the four fins
                 Put(b, Hex(0xE53935), {0, 0, -0.8f}, {0, 0, 90.0f * k});
                 b.Box({0.06f, 1.2f, 0.5f});
             }
             b.SetSubMesh(kGlow);
             Put(b, Hex(0xFFAB40), {0, 0, -1.1f});
             b.Sphere(0.3f, 8, 5);
             b.SetSubMesh(kLit);
         },
         0, 0, 1.2f, 0.6f},
        {"MineBehaviour",
         [](MeshBuilder& b) {
             Put(b, Hex(0x37474F), {0, 0, 0});
             b.Sphere(0.7f, 12, 8);
             for (int i = 0; i < 8; ++i) {
                 // Spike directions: four tilted by 35 degrees one way and four the other way,
                 // with the second ring turned 45 degrees so that its spikes fall between those of
                 // the first.
                 Vector3 d = engine::Euler(i < 4 ? 35.0f : -35.0f, 90.0f * i + (i < 4 ? 0 : 45), 0) *
                             Vector3(0, 0, 1);
                 b.SetColor(Hex(0x90A4AE));
                 // The cylinder's own axis is y, so it is turned from y to the spike's direction.
                 // Spikes span 0.55 to 0.95 from the centre, with their roots hidden in the ball
                 // of radius 0.7.
                 b.SetTransform(glm::translate(engine::Matrix4(1.0f), d * 0.75f) *
                                glm::mat4_cast(engine::FromToRotation(Vector3(0, 1, 0), d)));
                 b.Cylinder(0.12f, 0.0f, 0.4f, 6, false);
             }
             b.SetSubMesh(kGlow);
             Put(b, Hex(0xFF1744), {0, 0.7f, 0});
             b.Sphere(0.14f, 8, 5);
             b.SetSubMesh(kLit);
         },
         40, 0, 0.7f, 0.8f},
        {"GreenTurtleShellBehaviour",
         [](MeshBuilder& b) {
             Put(b, Hex(0x43A047), {0, 0.1f, 0});
             b.Ellipsoid({0.9f, 0.6f, 0.9f}, 14, 7);
             // The pale rim is slightly wider than the shell, 0.95 against 0.9, so it shows all
             // round.
             Put(b, Hex(0xFFF8E1), {0, -0.15f, 0});
             b.Cylinder(0.95f, 0.95f, 0.25f, 14, true);
         },
         360, 0, 0.6f, 0.9f},
        {"RedTurtleShellBehaviour",
         [](MeshBuilder& b) {
             Put(b, Hex(0xE53935), {0, 0.1f, 0});
             b.Ellipsoid({0.9f, 0.6f, 0.9f}, 14, 7);
             Put(b, Hex(0xFFF8E1), {0, -0.15f, 0});
             b.Cylinder(0.95f, 0.95f, 0.25f, 14, true);
         },
         360, 0, 0.6f, 0.9f},
        {"BananaPeelBehaviour",
         [](MeshBuilder& b) {
             // Three tilted capsules, 120 degrees apart about the upright axis, make the strips of
             // peel.
             for (int k = 0; k < 3; ++k) {
                 Put(b, Hex(0xFFEB3B), {0, 0.2f, 0}, {0, 120.0f * k, 60});
                 b.Capsule(0.18f, 1.1f, 8, 3);
             }
             Put(b, Hex(0x6D4C41), {0, 0.55f, 0});
             b.Cylinder(0.08f, 0.06f, 0.3f, 6, true);
         },
         0, 0, 0.2f, 0.8f},
        {"FireBallBehaviour",
         [](MeshBuilder& b) {
             b.SetSubMesh(kGlow);
             Put(b, Hex(0xFF6D00), {0, 0, 0});
             b.Sphere(0.8f, 12, 8);
             Put(b, Hex(0xFFD740), {0, 0, 0.2f});
             b.Sphere(0.55f, 10, 6);
             b.SetSubMesh(kLit);
         },
         200, 0, 1.0f, 0.8f},
        {"FlyBombBehaviour",
         [](MeshBuilder& b) {
             Put(b, Hex(0x212121), {0, 0, 0});
             b.Sphere(0.9f, 12, 8);
             Put(b, Hex(0x8D6E63), {0, 1.0f, 0});
             b.Cylinder(0.08f, 0.08f, 0.5f, 6, true);
             b.SetSubMesh(kGlow);
             Put(b, Hex(0xFFAB00), {0, 1.3f, 0});
             b.Sphere(0.15f, 8, 5);
             b.SetSubMesh(kLit);
         },
         0, 0, 1.0f, 0.9f},
        {"CuttleFishBehaviour",
         [](MeshBuilder& b) {
             Put(b, Hex(0x7E57C2), {0, 0.6f, 0});
             b.Ellipsoid({0.6f, 0.9f, 0.6f}, 12, 8);
             for (int k = 0; k < 6; ++k) {
                 // The angle stays in degrees for the rotation, but sin and cos need radians. The
                 // six arms stand on a circle of radius 0.4, one every 60 degrees.
                 float a = 60.0f * k;
                 Put(b, Hex(0x9575CD),
                     {std::sin(a * engine::kDeg2Rad) * 0.4f, -0.3f, std::cos(a * engine::kDeg2Rad) * 0.4f},
                     {15, a, 0});
                 b.Capsule(0.1f, 0.9f, 6, 2);
             }
             for (float x : {-0.22f, 0.22f}) {
                 Put(b, Hex(0xFFFFFF), {x, 0.75f, 0.5f});
                 b.Sphere(0.13f, 8, 5);
             }
         },
         0, 0.1f, 1.5f, 0.6f},
        {"GlovesBehaviour",
         [](MeshBuilder& b) {
             for (float x : {-0.8f, 0.8f}) {
                 Put(b, Hex(0xD32F2F), {x, 0, 0});
                 b.Ellipsoid({0.55f, 0.5f, 0.65f}, 12, 7);
                 Put(b, Hex(0xFAFAFA), {x, 0, -0.55f}, {90, 0, 0});
                 b.Cylinder(0.4f, 0.4f, 0.3f, 10, true);
             }
         },
         0, 0, 1.2f, 0.8f},
        {"LightingBehaviour",
         [](MeshBuilder& b) {
             b.SetSubMesh(kGlow);
             // The quarter turn lays the bolt's outline flat, in the x-z plane.
             Put(b, Hex(0xFFFF8D), {0, 0, 0}, {90, 0, 0});
             b.Extrude(
                 {{0.2f, 1.2f}, {-0.5f, 0.0f}, {0.0f, 0.05f}, {-0.25f, -1.2f}, {0.5f, 0.15f}, {0.05f, 0.1f}},
                 0.15f);
             b.SetSubMesh(kLit);
         },
         0, 0, 3.0f, 0},
    };
    return defs;
}

}  // namespace

// Builds a car under a root whose origin is at ground level, with the body and its shadow as
// children. Moving the root therefore moves both.
GameObject* BuildTrafficCar(int index, bool npc, std::string_view name, engine::Transform* parent) {
    GameObject* root = GameObject::Create(std::string(name), parent);
    MeshPtr mesh = CarMesh(index, npc);
    GameObject* body = WithMesh("Body", root->transform(), mesh);
    (void)body;
    const engine::AABB& bb = mesh->bounds();
    // Extents are half sizes, so the shadow reaches 0.4 past the sides and 0.5 past the ends.
    Shadow(root->transform(), bb.extents.x + 0.4f, bb.extents.z + 0.5f);
    return root;
}

// Returns the shared mesh of a prop, building it on first request, or null for a name not in the
// table. Unknown names are not cached.
MeshPtr PropMesh(std::string_view name) {
    // The transparent comparison lets find take the string_view directly, without making a string
    // for each lookup.
    static std::map<std::string, MeshPtr, std::less<>> cache;
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    for (const PropDef& d : Defs()) {
        if (d.name != name) continue;
        MeshBuilder b;
        b.SetSubMesh(kGlow);
        b.SetSubMesh(kLit);
        d.make(b);
        MeshPtr m = b.Build(d.name);
        cache.emplace(std::string(name), m);
        return m;
    }
    return nullptr;
}

// Lists the prop names in table order. The list is made once, so the returned reference stays
// valid.
const std::vector<std::string>& PropNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const PropDef& d : Defs())
            n.emplace_back(d.name);
        return n;
    }();
    return names;
}

// Builds a prop under a root at ground level, or returns null for an unknown name. The lookup
// comes before any object is created, so a failed call leaves nothing in the scene.
GameObject* BuildProp(std::string_view name, engine::Transform* parent) {
    const PropDef* def = nullptr;
    for (const PropDef& d : Defs()) {
        if (d.name == name) def = &d;
    }
    if (!def) return nullptr;
    GameObject* root = GameObject::Create(std::string(name), parent);
    // Spin and bob act on this child, not on the root, so they do not disturb the position the
    // caller gives the prop.
    GameObject* model = WithMesh("Model", root->transform(), PropMesh(name));
    // The height is set before PropSpin is added, because its Start takes this height as the
    // resting level.
    model->transform()->SetLocalPosition(Vector3(0, def->y, 0));
    // Either motion is enough to need the component: a prop with no spin but a bob of 0.1 still
    // gets one.
    if (def->spin != 0.0f || def->bob > 0.0f) {
        auto* spin = model->AddComponent<PropSpin>();
        spin->degreesPerSecond = def->spin;
        spin->bob = def->bob;
    }
    // The shadow hangs from the root, so it stays on the ground while the model hovers.
    if (def->shadow > 0.0f) Shadow(root->transform(), def->shadow, def->shadow);
    return root;
}

}  // namespace content
