/*
 * Builds the world around the road from a track and a theme: lighting, a ground of height samples,
 * a sea where the look has water, props and distant landmarks. BuildScenery lights the scene and
 * makes the ground first, then draws kinds and places from one random stream and hands each
 * accepted thing to Batches as a job. Emit runs last and turns each map square's jobs into one
 * mesh. GroundHeight feeds both the ground mesh and the footing of the props, so the two agree.
 * Meshes hold on to their jobs or grid because they may be built again later, so a job must give
 * the same result on each run.
 */
#include "content/SceneryBuilder.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "content/ContentMaterials.h"
#include "engine/Random.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/Renderer.h"
#include "race/TextureAnim.h"

namespace content {
namespace {

using engine::Color32;
using engine::MeshBuilder;
using engine::MeshPtr;
using engine::RandomStream;
using engine::TRS;
using engine::Vector2;
using engine::Vector3;

constexpr float kPi = 3.14159265f;

// ---- smooth noise for the hills ----

float Hash(int x, int z, uint64_t seed) {
    // The casts go through uint32_t so that a negative coordinate wraps to a 32-bit pattern rather
    // than spreading its sign over the upper half of the 64-bit value.
    uint64_t h = seed ^ (static_cast<uint64_t>(static_cast<uint32_t>(x)) * 0x9E3779B97F4A7C15ull) ^
                 (static_cast<uint64_t>(static_cast<uint32_t>(z)) * 0xC2B2AE3D27D4EB4Full);
    h ^= h >> 31;
    h *= 0xBF58476D1CE4E5B9ull;
    h ^= h >> 29;
    // Keeps the low 24 bits, which a float holds exactly, so the result runs from 0 to 1 with both
    // ends possible.
    return static_cast<float>(h & 0xffffff) / static_cast<float>(0xffffff);
}

// Blends the hashes of the four surrounding whole-number corners. Floor, not a plain cast, keeps
// negative coordinates right: x = -0.5 gives ix = -1 and fx = 0.5. The curve s is flat at 0 and 1,
// so neighbouring squares meet without a crease.
float ValueNoise(float x, float z, uint64_t seed) {
    int ix = static_cast<int>(std::floor(x)), iz = static_cast<int>(std::floor(z));
    float fx = x - ix, fz = z - iz;
    auto s = [](float t) { return t * t * (3.0f - 2.0f * t); };
    float a = Hash(ix, iz, seed), b = Hash(ix + 1, iz, seed), c = Hash(ix, iz + 1, seed),
          d = Hash(ix + 1, iz + 1, seed);
    float u = s(fx), v = s(fz);
    return (a * (1 - u) + b * u) * (1 - v) + (c * (1 - u) + d * u) * v;
}

// Broad hills 180 units across carry finer ones of 60. The weights 0.65 and 0.35 add up to 1, so
// the sum keeps the 0 to 1 range of ValueNoise and callers can scale it directly. The shifted seed
// gives the finer layer a pattern of its own.
float Hills(float x, float z, uint64_t seed) {
    return ValueNoise(x / 180.0f, z / 180.0f, seed) * 0.65f +
           ValueNoise(x / 60.0f, z / 60.0f, seed + 7) * 0.35f;
}

float Smooth(float e0, float e1, float x) {
    float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// ---- props ----

void Put(MeshBuilder& b, Color32 c, const engine::Matrix4& base, const Vector3& pos,
         const Vector3& euler = Vector3(0.0f), const Vector3& scale = Vector3(1.0f)) {
    b.SetColor(c);
    // The part's own matrix applies first and the prop's second, so pos, euler and scale are in
    // the prop's space and the yaw and size chosen at placement carry the whole prop along.
    b.SetTransform(base * TRS(pos, euler, scale));
}

using PropFn = void (*)(MeshBuilder&, const engine::Matrix4&, RandomStream&, const ThemeLook&);

void Pine(MeshBuilder& b, const engine::Matrix4& m, RandomStream& r, const ThemeLook&, bool snowy) {
    float h = r.Range(0.8f, 1.4f);
    Put(b, Hex(0x6D4C41), m, {0, 1.5f * h, 0});
    b.Cylinder(0.5f * h, 0.4f * h, 3.0f * h, 6, false);
    Color32 leaf = Mix(Hex(0x2E7D32), Hex(0x1B5E20), r.Value());
    for (int k = 0; k < 3; ++k) {
        // With h = 1 the tiers sit at 3.5, 6.1 and 8.7 with radii 3.4, 2.6 and 1.8. Each is 4.2
        // high but only 2.6 above the last, so they overlap and hide the joints.
        float y = (3.5f + 2.6f * k) * h, rad = (3.4f - 0.8f * k) * h;
        Put(b, leaf, m, {0, y, 0});
        b.Cylinder(rad, 0.0f, 4.2f * h, 7, false);
        if (snowy) {
            // The cap is slightly wider than the tier where it begins, 0.55 of the base radius
            // against about 0.44, so the snow lies outside the leaves instead of being buried in
            // them.
            Put(b, Hex(0xF7FAFC), m, {0, y + 1.2f * h, 0});
            b.Cylinder(rad * 0.55f, 0.0f, 1.9f * h, 7, false);
        }
    }
}

// PropFn is a plain function pointer with four parameters, so the snowy flag is fixed by a wrapper
// for each variant.
void PineTree(MeshBuilder& b, const engine::Matrix4& m, RandomStream& r, const ThemeLook& l) {
    Pine(b, m, r, l, false);
}
void SnowPine(MeshBuilder& b, const engine::Matrix4& m, RandomStream& r, const ThemeLook& l) {
    Pine(b, m, r, l, true);
}

void RoundTree(MeshBuilder& b, const engine::Matrix4& m, RandomStream& r, const ThemeLook&) {
    float h = r.Range(0.8f, 1.3f);
    Put(b, Hex(0x795548), m, {0, 2.0f * h, 0});
    b.Cylinder(0.45f * h, 0.35f * h, 4.0f * h, 6, false);
    Color32 leaf = Mix(Hex(0x7CB342), Hex(0x558B2F), r.Value());
    Put(b, leaf, m, {0, 5.5f * h, 0});
    b.Ellipsoid(Vector3(3.0f, 2.7f, 3.0f) * h, 8, 5);
    Put(b, Shade(leaf, 1.1f), m, {1.2f * h, 6.8f * h, 0.5f * h});
    b.Ellipsoid(Vector3(1.8f, 1.6f, 1.8f) * h, 7, 4);
}

void Bush(MeshBuilder& b, const engine::Matrix4& m, RandomStream& r, const ThemeLook& l) {
    Color32 c = Mix(Hex(0x689F38), Hex(0x33691E), r.Value());
    if (l.water) c = Mix(c, Hex(0x9E9D24), 0.3f);
    for (int k = 0; k < 3; ++k) {
        Put(b, Shade(c, 1.0f + 0.08f * k), m, {r.Range(-1.0f, 1.0f), 0.9f, r.Range(-1.0f, 1.0f)});
        b.Ellipsoid(Vector3(r.Range(1.2f, 1.8f), r.Range(0.9f, 1.3f), r.Range(1.2f, 1.8f)), 7, 4);
    }
}

void Rock(MeshBuilder& b, const engine::Matrix4& m, RandomStream& r, const ThemeLook& l) {
    // The stone's colour follows the ground's colour rather than the theme's name: a strong red
    // with little blue gives brown rock, anything else grey. The test for snow further down works
    // the same way, so changing a look's ground colour can change its rocks.
    Color32 c = l.ground.r > 200 && l.ground.b < 160 ? Hex(0xB5754A) : Hex(0x8D8D8D);
    float s = r.Range(1.0f, 2.6f);
    Put(b, Mix(c, Hex(0x6E6E6E), r.Value() * 0.4f), m, {0, 0.7f * s, 0},
        {r.Range(-15.0f, 15.0f), r.Range(0.0f, 360.0f), r.Range(-15.0f, 15.0f)});
    // The box is 1.6 high around a centre at 0.7 (times s), so before tilting its underside lies
    // 0.1 below the prop's origin and the rock looks bedded in.
    b.BeveledBox(Vector3(2.2f, 1.6f, 1.9f) * s, 0.5f * s);
    if (l.ground.r > 230 && l.ground.g > 230) {  // snow on top
        Put(b, Hex(0xF7FAFC), m, {0, 1.55f * s, 0});
        b.Ellipsoid(Vector3(1.2f, 0.3f, 1.0f) * s, 7, 3);
    }
}

void Cactus(MeshBuilder& b, const engine::Matrix4& m, RandomStream& r, const ThemeLook&) {
    float h = r.Range(0.8f, 1.4f);
    Color32 c = Mix(Hex(0x558B2F), Hex(0x689F38), r.Value());
    Put(b, c, m, {0, 3.0f * h, 0});
    b.Capsule(0.6f * h, 6.0f * h, 8, 3);
    for (float side : {-1.0f, 1.0f}) {
        // Each arm is left out about one time in four, on its own draw, so a cactus may have two
        // arms, one or none. Skipping the later draws disturbs no other prop, because the stream
        // belongs to this one.
        if (r.Value() < 0.25f) continue;
        float y = r.Range(2.2f, 3.8f) * h;
        Put(b, c, m, {side * 1.1f * h, y, 0}, {0, 0, 90});
        b.Capsule(0.4f * h, 1.6f * h, 6, 2);
        Put(b, c, m, {side * 1.6f * h, y + 1.0f * h, 0});
        b.Capsule(0.42f * h, 2.2f * h, 6, 2);
    }
}

void DeadTree(MeshBuilder& b, const engine::Matrix4& m, RandomStream& r, const ThemeLook&) {
    Color32 c = Hex(0x8D6E63);
    Put(b, c, m, {0, 2.5f, 0});
    b.Cylinder(0.4f, 0.25f, 5.0f, 5, false);
    for (int k = 0; k < 3; ++k) {
        float a = r.Range(0.0f, 360.0f);
        Put(b, c, m, {0, 3.5f + k * 0.7f, 0}, {0, a, 50});
        b.Cylinder(0.18f, 0.08f, 2.6f, 4, false);
    }
}

void Palm(MeshBuilder& b, const engine::Matrix4& m, RandomStream& r, const ThemeLook&) {
    float lean = r.Range(-12.0f, 12.0f);
    Vector3 p(0.0f);
    // p climbs to the foot of the next segment while the lean grows by a quarter each time, which
    // bends the trunk: a first lean of 12 degrees ends at about 29 in the fifth segment. Segments
    // are 2.05 long but step by 2.0, so the joints overlap. After the loop p is the crown, where
    // the leaves are attached.
    for (int k = 0; k < 5; ++k) {
        Put(b, Mix(Hex(0x8D6E63), Hex(0xA1887F), k % 2 ? 1.0f : 0.0f), m, p + Vector3(0, 1.0f, 0),
            {0, 0, lean});
        b.Cylinder(0.5f - 0.05f * k, 0.45f - 0.05f * k, 2.05f, 6, false);
        p += engine::Euler(0, 0, lean) * Vector3(0, 2.0f, 0);
        lean *= 1.25f;
    }
    for (int k = 0; k < 6; ++k) {
        Put(b, Mix(Hex(0x43A047), Hex(0x2E7D32), (k % 2) * 1.0f), m, p, {25.0f, 60.0f * k, 0});
        b.Frustum(Vector2(0.2f, 0.1f), Vector2(1.6f, 0.05f), 0.2f, 0.0f);
        // The outer half of the leaf starts from the crown, 2.2 out along the leaf's own heading
        // and 0.6 down, and tilts 35 degrees against the inner half's 25, so the leaf droops.
        Put(b, Mix(Hex(0x43A047), Hex(0x2E7D32), (k % 2) * 1.0f), m,
            p + engine::Euler(0, 60.0f * k, 0) * Vector3(0, -0.6f, 2.2f), {35.0f, 60.0f * k, 0});
        b.Box(Vector3(1.2f, 0.12f, 3.5f));
    }
    Put(b, Hex(0x6D4C41), m, p + Vector3(0, -0.3f, 0));
    b.Sphere(0.5f, 6, 4);
}

void Umbrella(MeshBuilder& b, const engine::Matrix4& m, RandomStream& r, const ThemeLook&) {
    Color32 c = r.Value() < 0.5f ? Hex(0xEF5350) : Hex(0x42A5F5);
    Put(b, Hex(0xECEFF1), m, {0, 1.6f, 0});
    b.Cylinder(0.08f, 0.08f, 3.2f, 5, true);
    Put(b, c, m, {0, 3.3f, 0});
    b.Cylinder(2.2f, 0.1f, 0.8f, 8, false);
    Put(b, Hex(0xFAFAFA), m, {1.8f, 0.25f, 0}, {0, 0, 0});
    b.BeveledBox(Vector3(1.0f, 0.3f, 2.2f), 0.08f);
}

void Hut(MeshBuilder& b, const engine::Matrix4& m, RandomStream& r, const ThemeLook&) {
    Color32 wall = r.Value() < 0.5f ? Hex(0x4FC3F7) : Hex(0xFFF59D);
    Put(b, wall, m, {0, 1.8f, 0});
    b.BeveledBox(Vector3(4.0f, 3.6f, 3.5f), 0.1f);
    Put(b, Hex(0xD84315), m, {0, 4.2f, 0});
    b.Frustum(Vector2(4.6f, 4.0f), Vector2(0.4f, 4.0f), 1.4f, 0.0f);
    // The wall's front is at z = 1.75, half of 3.5. The door's centre at 1.76 and thickness of
    // 0.08 bring its face to 1.80, clear of the wall so the two don't flicker.
    Put(b, Hex(0x5D4037), m, {0, 1.2f, 1.76f});
    b.Box(Vector3(1.0f, 2.2f, 0.08f));
}

void Snowman(MeshBuilder& b, const engine::Matrix4& m, RandomStream&, const ThemeLook&) {
    Put(b, Hex(0xFAFAFA), m, {0, 1.3f, 0});
    b.Sphere(1.4f, 10, 7);
    Put(b, Hex(0xFAFAFA), m, {0, 3.2f, 0});
    b.Sphere(1.0f, 10, 7);
    Put(b, Hex(0xFAFAFA), m, {0, 4.6f, 0});
    b.Sphere(0.7f, 10, 6);
    Put(b, Hex(0xFF6F00), m, {0, 4.6f, 0.85f}, {90, 0, 0});
    b.Cylinder(0.12f, 0.0f, 0.6f, 6, false);
    Put(b, Hex(0xC62828), m, {0, 3.95f, 0});
    b.Torus(0.72f, 0.18f, 10, 5);
    Put(b, Hex(0x212121), m, {0, 5.45f, 0});
    b.Cylinder(0.55f, 0.55f, 0.8f, 8, true);
}

void IceCrystal(MeshBuilder& b, const engine::Matrix4& m, RandomStream& r, const ThemeLook&) {
    for (int k = 0; k < 3; ++k) {
        Put(b, Mix(Hex(0xB3E5FC), Hex(0xE1F5FE), r.Value()), m,
            {r.Range(-0.8f, 0.8f), 1.8f, r.Range(-0.8f, 0.8f)},
            {r.Range(-20.0f, 20.0f), r.Range(0.0f, 360.0f), r.Range(-20.0f, 20.0f)});
        b.Cylinder(0.6f, 0.0f, r.Range(2.5f, 4.5f), 5, false);
    }
}

void StreetLamp(MeshBuilder& b, const engine::Matrix4& m, RandomStream&, const ThemeLook&) {
    Put(b, Hex(0x455A64), m, {0, 3.5f, 0});
    b.Cylinder(0.15f, 0.12f, 7.0f, 6, true);
    // The arm and the lamp head reach out along local +z. BuildScenery relies on this when it
    // turns a lamp towards the road, so the two must change together.
    Put(b, Hex(0x455A64), m, {0, 7.0f, 0.8f}, {90, 0, 0});
    b.Cylinder(0.1f, 0.1f, 1.8f, 5, true);
    b.SetSubMesh(kGlow);
    Put(b, Hex(0xFFF59D), m, {0, 6.85f, 1.6f});
    b.BeveledBox(Vector3(0.6f, 0.25f, 0.9f), 0.05f);
    // Back to kLit, because the next prop in the same square uses the same builder, and most props
    // draw without choosing a submesh.
    b.SetSubMesh(kLit);
}

void Building(MeshBuilder& b, const engine::Matrix4& m, RandomStream& r, const ThemeLook&) {
    static const unsigned palette[] = {0xB0BEC5, 0xD7CCC8, 0x90A4AE, 0xBCAAA4, 0xCFD8DC, 0x8D9DA8, 0xE0D6C8};
    // The 7 has to match the number of palette entries.
    Color32 c = Hex(palette[r.Range(0, 7)]);
    float w = r.Range(10.0f, 18.0f), d = r.Range(10.0f, 18.0f), h = r.Range(14.0f, 48.0f);
    Put(b, c, m, {0, h * 0.5f, 0});
    b.Box(Vector3(w, h, d));
    // Rows of windows on every face: darker glass, some lit.
    int floors = static_cast<int>(h / 4.0f);
    for (int f = 0; f < floors; ++f) {
        float y = 3.0f + f * 4.0f;
        // Drops a top row that would crowd the roof. With h = 16.2 there are 4 floors and the last
        // row is at y = 15, above the limit of 14.7, so three rows remain.
        if (y > h - 1.5f) break;
        for (int face = 0; face < 4; ++face) {
            // Faces 0 and 2 run along x and use the width, faces 1 and 3 run along z and use the
            // depth. A span of 10 gets 2 columns, centred at -2.5 and 2.5. Rounding the count down
            // keeps columns at least 3.5 apart, enough for windows 1.8 wide.
            float span = face % 2 ? d : w;
            int cols = std::max(1, static_cast<int>(span / 3.5f));
            for (int k = 0; k < cols; ++k) {
                float along = -span * 0.5f + span * (k + 0.5f) / cols;
                bool lit = r.Value() < 0.18f;
                b.SetSubMesh(lit ? kGlow : kLit);
                Color32 g = lit ? Hex(0xFFE082) : Hex(0x37474F);
                // One quad per window, just off the wall, facing out.
                Vector3 normal = face == 0   ? Vector3(0, 0, 1)
                                 : face == 1 ? Vector3(1, 0, 0)
                                 : face == 2 ? Vector3(0, 0, -1)
                                             : Vector3(-1, 0, 0);
                Vector3 across = face % 2 ? Vector3(0, 0, 1) : Vector3(1, 0, 0);
                Vector3 centre =
                    normal * ((face % 2 ? w : d) * 0.5f + 0.05f) + across * along + Vector3(0, y, 0);
                Vector3 q[4] = {centre - across * 0.9f - Vector3(0, 1.1f, 0),
                                centre - across * 0.9f + Vector3(0, 1.1f, 0),
                                centre + across * 0.9f + Vector3(0, 1.1f, 0),
                                centre + across * 0.9f - Vector3(0, 1.1f, 0)};
                b.SetColor(g);
                // The corners are already in the building's space, so only the building's matrix
                // applies. Without this the quads would inherit the transform that Put set for the
                // walls.
                b.SetTransform(m);
                // Swapping two opposite corners reverses the winding, so the face points out of
                // the wall on all four sides and is not culled as a back face.
                if (glm::dot(glm::cross(q[1] - q[0], q[2] - q[0]), normal) < 0) std::swap(q[1], q[3]);
                b.QuadFace(q[0], q[1], q[2], q[3]);
            }
        }
    }
    // The last window may have been a lit one, so the roof and whatever follows in this square
    // need kLit set again.
    b.SetSubMesh(kLit);
    Put(b, Shade(c, 0.8f), m, {0, h + 0.4f, 0});
    b.Box(Vector3(w + 0.4f, 0.8f, d + 0.4f));
}

void Planter(MeshBuilder& b, const engine::Matrix4& m, RandomStream& r, const ThemeLook& l) {
    Put(b, Hex(0x9E9E9E), m, {0, 0.5f, 0});
    b.BeveledBox(Vector3(3.0f, 1.0f, 3.0f), 0.15f);
    // Reuses the tree at 0.6 of its size by nesting a matrix inside the planter's own. Its foot is
    // at 0.8, below the box's top at 1.0, so the trunk rises out of the planter.
    RoundTree(b, m * TRS({0, 0.8f, 0}, {0, 0, 0}, Vector3(0.6f)), r, l);
}

// The radius counts towards both the distance from the road and the gap to other props. The weight
// has meaning only against the others in its list: the city's lamp has 3 of 6, so half the picks.
struct PropKind {
    PropFn fn;
    float radius;  // footprint
    float weight;
};

std::vector<PropKind> Near(Theme t) {
    switch (t) {
        case Theme::City:
            return {{StreetLamp, 1.5f, 3}, {Planter, 2.5f, 2}, {Bush, 2.0f, 1}};
        case Theme::Forest:
            return {{PineTree, 3.5f, 4}, {RoundTree, 3.5f, 3}, {Bush, 2.0f, 2}, {Rock, 3.0f, 1}};
        case Theme::Desert:
            return {{Cactus, 2.0f, 4}, {Rock, 3.5f, 3}, {DeadTree, 2.0f, 1}};
        case Theme::Snow:
            return {{SnowPine, 3.5f, 5}, {Rock, 3.0f, 2}, {Snowman, 1.8f, 1}, {IceCrystal, 2.0f, 1}};
        case Theme::Seaside:
            return {{Palm, 3.0f, 4}, {Umbrella, 2.5f, 2}, {Hut, 3.5f, 1}, {Bush, 2.0f, 1}};
    }
    // Reached only for a value outside the listed themes. Pick can't work with an empty list, so a
    // new theme needs entries both here and in Far.
    return {};
}

std::vector<PropKind> Far(Theme t) {
    switch (t) {
        case Theme::City:
            return {{Building, 12.0f, 1}};
        case Theme::Forest:
            return {{PineTree, 3.5f, 3}, {RoundTree, 3.5f, 2}};
        case Theme::Desert:
            return {{Rock, 4.0f, 2}, {Cactus, 2.0f, 1}};
        case Theme::Snow:
            return {{SnowPine, 3.5f, 3}, {Rock, 3.0f, 1}};
        case Theme::Seaside:
            return {{Palm, 3.0f, 2}, {Hut, 3.5f, 1}};
    }
    return {};
}

// Weighted choice: x falls in the total and each weight is taken off until it reaches zero. With
// the forest's 4, 3, 2, 1 and x = 7.5, the remainder goes 3.5, 0.5, -1.5 and the third kind, Bush,
// is chosen. The result refers into the list, which must outlive it.
const PropKind& Pick(const std::vector<PropKind>& kinds, RandomStream& r) {
    float total = 0;
    for (auto& k : kinds)
        total += k.weight;
    float x = r.Range(0.0f, total);
    for (auto& k : kinds) {
        x -= k.weight;
        if (x <= 0) return k;
    }
    // Rounding in the subtractions can leave a tiny remainder after the last weight; the last kind
    // then stands in.
    return kinds.back();
}

/// Landmarks on the horizon: mountains, mesas, a skyline, a lighthouse.
void Landmark(MeshBuilder& b, Theme t, const engine::Matrix4& m, RandomStream& r, const ThemeLook& look) {
    switch (t) {
        case Theme::City: {
            float h = r.Range(60.0f, 140.0f), w = r.Range(18.0f, 34.0f);
            Put(b, Mix(Hex(0x78909C), Hex(0x9FB1BD), r.Value()), m, {0, h * 0.5f, 0});
            b.Box(Vector3(w, h, w));
            Put(b, Hex(0x607D8B), m, {0, h + 6.0f, 0});
            b.Cylinder(0.5f, 0.3f, 12.0f, 5, true);
            break;
        }
        case Theme::Desert: {
            float h = r.Range(30.0f, 70.0f), w = r.Range(60.0f, 120.0f);
            // Three stacked tiers. The top width of each equals the bottom width of the next
            // (0.88, then 0.76 of w), so the long sides run on unbroken, while the top depth uses
            // 0.6 against the next tier's 0.7, which leaves a step on the other sides.
            for (int k = 0; k < 3; ++k) {
                Put(b, Mix(Hex(0xC1693C), Hex(0xD9895A), (k % 2) * 1.0f), m, {0, h * (k + 0.5f) / 3.0f, 0});
                b.Frustum(Vector2(w * (1.0f - 0.12f * k), w * 0.7f * (1.0f - 0.12f * k)),
                          Vector2(w * (0.88f - 0.12f * k), w * 0.6f * (0.88f - 0.12f * k)), h / 3.0f, 0.0f);
            }
            break;
        }
        case Theme::Seaside: {
            if (r.Value() < 0.2f) {
                Put(b, Hex(0xFAFAFA), m, {0, 14.0f, 0});
                b.Cylinder(4.0f, 2.8f, 28.0f, 10, false);
                Put(b, Hex(0xE53935), m, {0, 10.0f, 0});
                // The tower narrows from about 3.68 to 3.46 between heights 7.5 and 12.5. The
                // band's 3.75 to 3.5 stays just outside that, so the red shows.
                b.Cylinder(3.75f, 3.5f, 5.0f, 10, false);
                b.SetSubMesh(kGlow);
                Put(b, Hex(0xFFF59D), m, {0, 30.0f, 0});
                b.Cylinder(2.6f, 2.6f, 3.0f, 8, true);
                b.SetSubMesh(kLit);
            } else {
                float h = r.Range(25.0f, 50.0f);
                Put(b, Mix(look.groundAlt, Hex(0x7CB342), 0.5f), m, {0, h * 0.4f, 0});
                b.Ellipsoid(Vector3(r.Range(50.0f, 90.0f), h, r.Range(40.0f, 70.0f)), 10, 5);
            }
            break;
        }
        default: {  // mountains, snow-capped in the cold
            float h = r.Range(90.0f, 190.0f), w = h * r.Range(1.1f, 1.6f);
            Color32 rock = t == Theme::Snow ? Hex(0x8FA3B5) : Mix(Hex(0x5C7A8A), Hex(0x6E8C7A), r.Value());
            // The cone's foot is sunk 5 below the landmark's origin, so uneven ground leaves no
            // gap under it. The snow cap below starts near 0.7 of the height, where the cone is
            // about 0.3 w wide, and is made slightly wider at 0.32 w.
            Put(b, rock, m, {0, h * 0.5f - 5.0f, 0}, {0, r.Range(0.0f, 360.0f), 0});
            b.Cylinder(w, 0.0f, h, 7, false);
            Put(b, Hex(0xF5F8FA), m, {0, h * 0.85f - 5.0f, 0}, {0, r.Range(0.0f, 360.0f), 0});
            b.Cylinder(w * 0.32f, 0.0f, h * 0.3f + 0.5f, 7, false);
            break;
        }
    }
}

/// Batches: what to draw, square by square of the map; each square becomes one mesh at the
/// end, built one after the other so only one square's geometry is ever in the making.
class Batches {
public:
    using Job = std::function<void(MeshBuilder&)>;
    explicit Batches(float cell) : cell_(cell) {}
    void Add(const Vector3& p, Job job) {
        // Floor keeps the squares even across zero: with a cell of 130, x = 10 falls in square 0
        // and x = -10 in square -1, where a cast would put both in 0. A thing is filed by its
        // origin alone, so its geometry may reach over the border.
        auto key = std::make_pair(static_cast<int>(std::floor(p.x / cell_)),
                                  static_cast<int>(std::floor(p.z / cell_)));
        cells_[key].push_back(std::move(job));
    }
    // To be called once, after the last Add: the job lists are moved out into the meshes. The map
    // is sorted by square, so objects come out in the same order and with the same numbers for the
    // same jobs.
    void Emit(engine::Transform* parent, const char* name) {
        int i = 0;
        for (auto& [key, jobs] : cells_) {
            // The square's jobs stay with its mesh (a few numbers each), which they make again
            // should a new context need it.
            auto own = std::make_shared<const std::vector<Job>>(std::move(jobs));
            // Static: the GPU's copy is enough once drawn.
            MeshPtr mesh = MeshBuilder::BuildStatic(name, [own](MeshBuilder& b) {
                b.SetSubMesh(kGlow);
                // Leaves kLit current for the first job; props such as Pine draw without setting a
                // submesh.
                b.SetSubMesh(kLit);
                for (const Job& job : *own)
                    job(b);
            });
            if (mesh->vertices().empty()) continue;
            engine::GameObject* go =
                engine::GameObject::Create(std::string(name) + std::to_string(i++), parent);
            go->AddComponent<engine::MeshRenderer>(
                std::move(mesh), std::vector<engine::MaterialPtr>{LitMaterial(), GlowMaterial()});
        }
    }

private:
    float cell_;
    std::map<std::pair<int, int>, std::vector<Job>> cells_;
};

void Ground(const TrackGeometry& track, Theme theme, engine::Transform* parent) {
    const ThemeLook& look = Look(theme);
    const float cell = 14.0f, margin = 420.0f;
    // In these flat vectors y holds the world's z.
    Vector2 lo = track.min() - Vector2(margin), hi = track.max() + Vector2(margin);
    // Rounded up so the grid reaches at least the far edge: a width of 2000 gives 143 cells. There
    // is one more point than cells along each axis, hence the nx + 1 in the sizes and indices.
    int nx = static_cast<int>(std::ceil((hi.x - lo.x) / cell)),
        nz = static_cast<int>(std::ceil((hi.y - lo.y) / cell));
    std::vector<float> height(static_cast<size_t>((nx + 1) * (nz + 1)));
    std::vector<Color32> colour(height.size());
    for (int z = 0; z <= nz; ++z) {
        for (int x = 0; x <= nx; ++x) {
            float wx = lo.x + x * cell, wz = lo.y + z * cell;
            float roadY = 0.0f;
            float d = track.DistanceToTrack({wx, wz}, &roadY, 120.0f);
            size_t i = static_cast<size_t>(z * (nx + 1) + x);
            height[i] = GroundHeight(track, theme, wx, wz);
            float n = ValueNoise(wx / 25.0f, wz / 25.0f, track.seed() + 3);
            Color32 c = Mix(look.ground, look.groundAlt, n);
            if (look.water) {
                // Sand at the shore, grass inland.
                float h = height[i];
                // This replaces the noise colour. Above the sand the blend is all ground up to a
                // height of 2, half and half at 3.7 and all groundAlt from 5.4 on.
                c = h < 0.6f ? Mix(Hex(0xE8D5A0), look.ground, 0.3f)
                             : Mix(look.groundAlt, look.ground, Smooth(0.6f, 4.0f, 6.0f - h));
            }
            // Shoulder colour up to 26 from the track, half at 33 and gone at 40. The blend has
            // already reached the plain colour where the condition ends, so no edge shows.
            if (d < 40.0f) c = Mix(look.shoulder, c, Smooth(26.0f, 40.0f, d));
            colour[i] = c;
        }
    }
    // Squares of cells, each its own mesh so the camera culls them; grid points are shared by
    // the triangles around them, with normals from the slope.
    const int block = 20;
    // Kept by the squares' meshes (8 bytes a grid point) for when they are made again.
    struct Grid {
        std::vector<float> height;
        std::vector<Color32> colour;
        Vector2 lo;
        int nx, nz;
        float cell;
    };
    // The two arrays are moved, so from here on they are reached through grid. All squares share
    // this one copy, and it lives as long as a mesh builder function holds it.
    auto grid = std::make_shared<const Grid>(Grid{std::move(height), std::move(colour), lo, nx, nz, cell});
    for (int bz = 0; bz < nz; bz += block) {
        for (int bx = 0; bx < nx; bx += block) {
            MeshPtr mesh = MeshBuilder::BuildStatic("Ground", [grid, bx, bz](MeshBuilder& b) {
                const auto& [height, colour, lo, nx, nz, cell] = *grid;
                // The bindings are captured through named copies and a reference because C++17
                // does not let a lambda capture structured bindings directly. Clamping lets the
                // slope be asked for past the border, where the edge height is repeated.
                auto h = [&height = height, nx = nx, nz = nz](int ix, int iz) {
                    ix = std::clamp(ix, 0, nx);
                    iz = std::clamp(iz, 0, nz);
                    return height[static_cast<size_t>(iz * (nx + 1) + ix)];
                };
                // The end row and column are included, so neighbouring squares both carry the
                // points on their shared border and no gap opens. A full square has 21 points a
                // side; the last ones may have fewer.
                int ex = std::min(nx, bx + block), ez = std::min(nz, bz + block);
                int w = ex - bx + 1;
                std::vector<uint32_t> ids;
                for (int z = bz; z <= ez; ++z) {
                    for (int x = bx; x <= ex; ++x) {
                        // Slope across the two neighbours on each axis, which are two cells apart.
                        // Ground rising 14 per cell towards +x gives (-28, 28, 0), a normal
                        // leaning back at 45 degrees. Heights come from the whole grid, not just
                        // this square, so shading matches across the borders.
                        Vector3 n = engine::Normalized(
                            Vector3(h(x - 1, z) - h(x + 1, z), 2.0f * cell, h(x, z - 1) - h(x, z + 1)));
                        b.SetColor(colour[static_cast<size_t>(z * (nx + 1) + x)]);
                        ids.push_back(b.AddVertex(Vector3(lo.x + x * cell, h(x, z), lo.y + z * cell), n));
                    }
                }
                for (int z = 0; z < ez - bz; ++z) {
                    for (int x = 0; x < ex - bx; ++x) {
                        uint32_t a = ids[static_cast<size_t>(z * w + x)],
                                 bb = ids[static_cast<size_t>(z * w + x + 1)];
                        uint32_t c2 = ids[static_cast<size_t>((z + 1) * w + x + 1)],
                                 d = ids[static_cast<size_t>((z + 1) * w + x)];
                        // Both triangles are wound to face up. Reversing the order would turn the
                        // ground's faces downwards.
                        b.AddTriangle(a, d, c2);
                        b.AddTriangle(a, c2, bb);
                    }
                }
            });
            engine::GameObject* go = engine::GameObject::Create("Ground", parent);
            go->AddComponent<engine::MeshRenderer>(std::move(mesh), LitMaterial());
        }
    }
    if (look.water) {
        MeshBuilder w;
        // Opaque: the ground hides it wherever the land is above the water.
        w.SetColor(Hex(0x2B8FD8));
        w.SetTransform(TRS(Vector3((lo.x + hi.x) * 0.5f, -0.6f, (lo.y + hi.y) * 0.5f)));
        // Adds 1500 on each side, so the water runs on well past the edge of the ground.
        const Vector2 size(hi.x - lo.x + 3000.0f, hi.y - lo.y + 3000.0f);
        w.Quad(size);
        engine::GameObject* go = engine::GameObject::Create("Sea", parent);
        // Ripples every 36 units, drifting slowly with the race clock.
        go->AddComponent<engine::MeshRenderer>(w.Build("Sea"), WaterMaterial(size / 36.0f));
        auto* drift = go->AddComponent<TextureAnim>();
        drift->smoon = true;
        drift->dt = 1.0f;
        drift->shift = Vector2(0.03f, 0.11f);
    }
}

}  // namespace

// Height of the ground at any point, worked out afresh from the track, the theme's look and the
// track's seed. Near the road it follows the road's height, and further off it turns into the
// natural height. Hills are held at zero within 40 of the track and grow from there.
float GroundHeight(const TrackGeometry& track, Theme theme, float x, float z) {
    const ThemeLook& look = Look(theme);
    float roadY = 0.0f;
    float d = track.DistanceToTrack({x, z}, &roadY, 120.0f);
    float natural = Hills(x, z, track.seed()) * look.hills * Smooth(40.0f, 260.0f, d);
    if (look.water) {
        // Land around the road falls away into the sea.
        natural =
            3.0f * (1.0f - Smooth(60.0f, 220.0f, d)) - 6.0f * Smooth(150.0f, 320.0f, d) + natural * 0.3f;
    }
    // Under the road and its verges the ground sits just below the asphalt.
    float w = Smooth(kBarrierOffset + 2.0f, 75.0f, d);
    float underRoad = roadY - 0.4f;
    // w = 0 gives 0.4 below the road and w = 1, from 75 away, gives the natural height. The gap
    // keeps the ground from showing through the asphalt.
    return underRoad + (natural - underRoad) * w;
}

// Sky, fog and ambient light are static settings shared by the whole renderer, so the latest call
// replaces what an earlier scenery set. The sun alone is an object under the parent.
void ApplyLighting(Theme theme, engine::Transform* parent) {
    const ThemeLook& l = Look(theme);
    engine::RenderSettings::skyTopColor = l.skyTop;
    engine::RenderSettings::skyHorizonColor = l.skyHorizon;
    engine::RenderSettings::skyGroundColor = l.skyGround;
    engine::RenderSettings::fog = true;
    engine::RenderSettings::fogColor = l.fog;
    engine::RenderSettings::fogStartDistance = l.fogStart;
    engine::RenderSettings::fogEndDistance = l.fogEnd;
    engine::RenderSettings::ambientLight = l.ambient;
    engine::GameObject* sun = engine::GameObject::Create("Sun", parent);
    sun->transform()->SetEulerAngles(l.sunEuler);
    sun->AddComponent<engine::Light>()->color = l.sun;
}

// Placement draws come from one stream in a fixed order, so an added, removed or reordered draw
// moves everything placed after it. An invalid track still gives a root with its lighting, but no
// ground or props.
engine::GameObject* BuildScenery(const TrackGeometry& track, Theme theme, std::string_view name,
                                 engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create(std::string(name), parent);
    ApplyLighting(theme, root->transform());
    if (!track.valid()) return root;
    const ThemeLook& look = Look(theme);
    Ground(track, theme, root->transform());

    // Mixing in the theme gives one track a different arrangement under each theme, while the same
    // pair repeats exactly.
    RandomStream r(track.seed() ^ static_cast<uint64_t>(theme) * 0x51ED27ull);
    Batches batches(130.0f);
    // Occupied places, so props keep apart.
    std::map<std::pair<int, int>, std::vector<Vector3>> taken;
    auto freeAt = [&](const Vector3& p, float radius) {
        int cx = static_cast<int>(std::floor(p.x / 20.0f)), cz = static_cast<int>(std::floor(p.z / 20.0f));
        for (int dz = -1; dz <= 1; ++dz)
            for (int dx = -1; dx <= 1; ++dx) {
                auto it = taken.find({cx + dx, cz + dz});
                if (it == taken.end()) continue;
                for (const Vector3& q : it->second) {
                    // The y of a stored place is its radius, not a height. Two things of radius
                    // 3.5 and 2.0 must have their centres at least 5.5 apart on the map.
                    if (glm::length(Vector2(p.x - q.x, p.z - q.z)) < radius + q.y) return false;
                }
            }
        return true;
    };
    auto take = [&](const Vector3& p, float radius) {
        taken[{static_cast<int>(std::floor(p.x / 20.0f)), static_cast<int>(std::floor(p.z / 20.0f))}]
            .push_back(Vector3(p.x, radius, p.z));
    };
    auto place = [&](const PropKind& kind, Vector2 xz, float yaw, float scale) {
        Vector3 p(xz.x, 0.0f, xz.y);
        // Measured against the whole track, not just the point the prop was offset from, since a
        // bend can bring another stretch of road close to it.
        if (track.DistanceToTrack(xz, nullptr, kSceneryClearance + kind.radius + 1.0f) <
            kSceneryClearance + kind.radius)
            return;
        if (!freeAt(p, kind.radius)) return;
        // Sunk by 0.2 because the mesh is straight between grid points 14 apart and can lie a
        // little under the exact height, which would leave the prop floating.
        p.y = GroundHeight(track, theme, xz.x, xz.y) - 0.2f;
        take(p, kind.radius);
        // Each thing draws its details from its own stream, so the squares can be built in any
        // order and the scenery of a track is always the same.
        uint64_t seed = r.NextU64();
        engine::Matrix4 m = TRS(p, {0, yaw, 0}, Vector3(scale));
        PropFn fn = kind.fn;
        // The matrix and seed are copied, but look is held by reference, so what Look() returns
        // has to stay alive as long as the meshes that may run this job again.
        batches.Add(p, [fn, m, seed, &look](MeshBuilder& b) {
            RandomStream own(seed);
            fn(b, m, own, look);
        });
    };

    // Beside the road: both sides, every few metres, near the verge and a little further out.
    std::vector<PropKind> near = Near(theme), far = Far(theme);
    float spacing = theme == Theme::City ? 16.0f : 12.0f;
    // Starts and stops 8 short of the start line at s = 0. With the shift of up to 3 along the
    // road, these props still keep 5 units from the gate.
    for (float s = 8.0f; s < track.length() - 8.0f; s += spacing) {
        for (float side : {-1.0f, 1.0f}) {
            if (r.Value() < 0.15f) continue;
            const PropKind& kind = Pick(near, r);
            float off =
                (kSceneryClearance + kind.radius + r.Range(0.5f, theme == Theme::City ? 2.0f : 14.0f)) * side;
            Vector3 p = track.Point(s + r.Range(-3.0f, 3.0f), off);
            // Lamps face the road.
            Vector3 toRoad = track.Point(s, 0.0f) - p;
            // atan2(x, z) is the yaw that turns local +z towards the road: a road lying towards +x
            // gives 90 degrees. Other kinds have no front and take a random turn.
            float yaw = kind.fn == StreetLamp ? std::atan2(toRoad.x, toRoad.z) * engine::kRad2Deg
                                              : r.Range(0.0f, 360.0f);
            place(kind, {p.x, p.z}, yaw, 1.0f);
        }
    }
    // Further out: a looser scatter.
    int scatter = static_cast<int>(track.length() / (theme == Theme::City ? 9.0f : 7.0f));
    for (int i = 0; i < scatter; ++i) {
        const PropKind& kind = Pick(far, r);
        float s = r.Range(0.0f, track.length());
        float off = (r.Value() < 0.5f ? -1.0f : 1.0f) * r.Range(45.0f, 190.0f);
        Vector3 p = track.Point(s, off);
        Vector3 toRoad = track.Point(s, 0.0f) - p;
        float yaw =
            kind.fn == Building ? std::atan2(toRoad.x, toRoad.z) * engine::kRad2Deg : r.Range(0.0f, 360.0f);
        place(kind, {p.x, p.z}, yaw, r.Range(0.9f, 1.3f));
    }
    // Landmarks in a ring around the track.
    Vector2 centre = (track.min() + track.max()) * 0.5f;
    // Half the diagonal of the track's bounds plus 260 puts the ring outside them on all sides.
    // Bounds of 600 by 800 give 500 + 260 = 760, and each landmark may stand up to 220 further
    // out.
    float radius = glm::length(track.max() - track.min()) * 0.5f + 260.0f;
    int marks = theme == Theme::City ? 40 : 22;
    for (int i = 0; i < marks; ++i) {
        // The shift of at most 0.3 of a step either way keeps neighbours at least 0.4 of a step
        // apart: with 22 marks, about 6.5 degrees.
        float a = 2.0f * kPi * (i + r.Range(-0.3f, 0.3f)) / marks;
        float d = radius + r.Range(0.0f, 220.0f);
        Vector3 p(centre.x + std::cos(a) * d, 0.0f, centre.y + std::sin(a) * d);
        if (track.DistanceToTrack({p.x, p.z}, nullptr, 150.0f) < 140.0f) continue;
        // With water the foot goes below the sea's surface at -0.6, whatever the ground does
        // there. Elsewhere it sinks 1 into the ground.
        p.y = look.water ? -2.0f : GroundHeight(track, theme, p.x, p.z) - 1.0f;
        engine::Matrix4 m = TRS(p, {0, r.Range(0.0f, 360.0f), 0});
        uint64_t seed = r.NextU64();
        batches.Add(p, [theme, m, seed, &look](MeshBuilder& b) {
            RandomStream own(seed);
            Landmark(b, theme, m, own, look);
        });
    }
    // Props and landmarks share the same squares, so this has to wait until both have been added.
    batches.Emit(root->transform(), "Scenery");
    return root;
}

}  // namespace content
