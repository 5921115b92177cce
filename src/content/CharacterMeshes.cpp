// The meshes of the characters: wheels, kart bodies and their upgrades, drivers and robots.
#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "content/CharacterParts.h"

namespace content::character {

using engine::TRS;
using engine::Vector2;

namespace {

// Rows are positional: the values must follow the order in which KindStyle declares its fields,
// and a row's place is its number, since Style reads index kind - 1. Another row needs the array
// size and the clamp in Style changed with it.
const std::array<KindStyle, 5> kKinds = {{
    // 1 Dash: a low red racer with a big rear wing.
    {Hex(0xE53935), Hex(0x263238), Hex(0xFFFFFF), Hex(0xD32F2F), Hex(0xF1C27D), Hex(0x4E342E), 0.56f, 0.46f,
     1.15f, 1.25f, -1.2f, 0.62f, -0.35f, 0.95f, 3.6f},
    // 2 Goldie: a round gold buggy with a roll cage and a treasure chest.
    {Hex(0xFBC02D), Hex(0x5D4037), Hex(0xFFF59D), Hex(0x8D6E63), Hex(0xC68642), Hex(0x3E2723), 0.45f, 0.52f,
     1.1f, 1.15f, -1.1f, 0.6f, -0.2f, 0.95f, 3.2f},
    // 3 Brick: a tall armoured builder's truck on big wheels.
    {Hex(0xF57C00), Hex(0x546E7A), Hex(0xFFD54F), Hex(0x1565C0), Hex(0xE0AC69), Hex(0x212121), 0.8f, 0.62f,
     1.35f, 1.4f, -1.35f, 1.25f, -0.45f, 1.75f, 4.0f},
    // 4 Sparky: a teal pod with an antenna and a spark coil.
    {Hex(0x26C6DA), Hex(0x37474F), Hex(0xFFEB3B), Hex(0x00838F), Hex(0xFFDBAC), Hex(0xFF7043), 0.7f, 0.5f,
     1.2f, 1.3f, -1.25f, 1.0f, -0.3f, 1.45f, 3.6f},
    // 5 Luna: a sleek purple dart with missile pods.
    {Hex(0xAB47BC), Hex(0x4A148C), Hex(0xF8BBD0), Hex(0x6A1B9A), Hex(0x8D5524), Hex(0x1A237E), 0.55f, 0.42f,
     1.15f, 1.3f, -1.2f, 0.62f, -0.4f, 0.92f, 3.8f},
}};

/// The mesh kept in `cache` under `key`, made by `make` the first time it is asked for.
template <typename Key, typename Make>
MeshPtr Cached(std::map<Key, MeshPtr>& cache, const Key& key, Make&& make) {
    // A hit skips `make` entirely, so a mesh is built once and later callers share it. The maps
    // are statics inside the mesh functions and nothing there erases entries, so the meshes stay
    // until the program ends.
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    return cache.emplace(key, make()).first->second;
}

}  // namespace

// Clamps instead of failing: kind 0 reads the first row and kind 9 the fifth. The reference points
// into a constant table, so callers may hold on to it.
const KindStyle& Style(int kind) {
    return kKinds[static_cast<size_t>(std::clamp(kind, 1, 5) - 1)];
}

Color32 Primary(int kind, int level) {
    // Higher levels wear a deeper, richer coat.
    static const float shade[5] = {1.0f, 1.0f, 0.94f, 0.88f, 0.8f};
    // Levels outside 1 to 5 take the nearest end. Levels 1 and 2 keep the full colour, level 3
    // multiplies by 0.94 and level 5 by 0.8.
    return Shade(Style(kind).primary, shade[std::clamp(level, 1, 5) - 1]);
}

// Colour and placement are state in the builder, picked up by the shape call that follows. Put
// must therefore come before the shape it is meant for, and a shape added without it would not get
// a place of its own.
void Put(MeshBuilder& b, Color32 c, const Vector3& pos, const Vector3& euler, const Vector3& scale) {
    b.SetColor(c);
    b.SetTransform(TRS(pos, euler, scale));
}

void Box(MeshBuilder& b, Color32 c, const Vector3& pos, const Vector3& size, float bevel,
         const Vector3& euler) {
    // The size goes to the shape and not into the transform's scale, so the bevel is not stretched
    // along the longer sides.
    Put(b, c, pos, euler);
    b.BeveledBox(size, bevel);
}

// Joins two points with a cylinder: its length is their distance, its centre their midpoint, and
// its own y axis is turned onto the line between them. From x = -0.6 to x = 0.6 at equal y and z,
// it is 1.2 long, centred at x = 0 and lies along x.
void Bar(MeshBuilder& b, Color32 c, const Vector3& from, const Vector3& to, float radius, int segments) {
    Vector3 d = to - from;
    float len = glm::length(d);
    // Coinciding points have no direction, and dividing by a length near zero would spoil the
    // rotation. Nothing is added then, and the builder's colour and transform stay as they were.
    if (len < 1e-4f) return;
    engine::Quaternion q = engine::FromToRotation(Vector3(0, 1, 0), d / len);
    b.SetColor(c);
    // The rotation applies first, about the cylinder's own centre, and then the move to the
    // midpoint. Swapped, the midpoint itself would be swung round the origin.
    b.SetTransform(glm::translate(engine::Matrix4(1.0f), (from + to) * 0.5f) * glm::mat4_cast(q));
    b.Cylinder(radius, radius, len, segments, true);
}

// ---- wheels ----

MeshPtr WheelMesh(int kind, bool goldRims) {
    static std::map<std::pair<int, bool>, MeshPtr> cache;
    // The rim choice belongs in the key because it changes the hub colour. Without it, whichever
    // variant was asked for first would serve both.
    auto key = std::make_pair(kind, goldRims);
    return Cached(cache, key, [&] {
        const KindStyle& s = Style(kind);
        MeshBuilder b;
        float r = s.wheelRadius, w = s.wheelWidth;
        // Faceted tyre so the roll shows; axle along x.
        Put(b, kTyre, Vector3(0.0f), Vector3(0, 0, 90));
        b.Cylinder(r, r, w, 14, false);
        Color32 hub = goldRims ? kGold : Mix(s.primary, kChrome, 0.4f);
        // Both faces get a hub, spokes and cap, so one mesh fits the left and the right side of a
        // kart without mirroring.
        for (float side : {-1.0f, 1.0f}) {
            Put(b, hub, Vector3(side * w * 0.5f, 0, 0), Vector3(0, 0, 90));
            b.Cylinder(r * 0.55f, r * 0.55f, 0.06f, 10, false);
            // Three spokes across the rim.
            for (int k = 0; k < 3; ++k) {
                // Each bar passes through the centre, so three of them at 0, 60 and 120 degrees
                // look like six arms. Their length r reaches 0.5 r each way, inside the hub's 0.55
                // r, and they sit 0.03 further out, at the hub's outer surface, so that they show.
                Put(b, Shade(hub, 0.7f), Vector3(side * (w * 0.5f + 0.03f), 0, 0), Vector3(60.0f * k, 0, 0));
                b.Box(Vector3(0.05f, r * 1.0f, r * 0.14f));
            }
            Put(b, Shade(hub, 1.15f), Vector3(side * (w * 0.5f + 0.05f), 0, 0), Vector3(0, 0, 90));
            b.Cylinder(r * 0.16f, r * 0.12f, 0.08f, 8, true);
        }
        return b.Build("Wheel" + std::to_string(kind));
    });
}

namespace {

// ---- kart bodies ----

void DashBody(MeshBuilder& b, int level, const KindStyle& s, Color32 p) {
    // Heights in this body are offsets from y0, so a new wheel radius lifts or lowers all of it
    // together. A radius of 0.56 gives 0.308, which keeps the floor below the axle.
    float y0 = s.wheelRadius * 0.55f;
    Box(b, s.secondary, {0, y0 + 0.12f, 0}, {1.9f, 0.25f, 3.4f}, 0.08f);  // floor
    Put(b, p, {0, y0 + 0.42f, 1.25f});                                    // wedge nose
    b.Frustum({1.7f, 1.5f}, {0.9f, 0.4f}, 0.38f, 0.45f);
    Box(b, p, {0, y0 + 0.45f, -0.1f}, {1.35f, 0.5f, 1.5f}, 0.14f);  // cockpit tub
    for (float x : {-0.85f, 0.85f})
        Box(b, p, {x, y0 + 0.42f, -0.2f}, {0.5f, 0.45f, 1.9f}, 0.14f);           // side pods
    Box(b, s.secondary, {0, y0 + 0.75f, -0.72f}, {0.95f, 0.65f, 0.18f}, 0.06f);  // seat back
    Box(b, p, {0, y0 + 0.6f, -1.2f}, {1.2f, 0.55f, 0.8f}, 0.16f);                // engine cover
    Box(b, s.secondary, {0, y0 + 0.12f, 1.95f}, {2.3f, 0.08f, 0.4f}, 0.03f);     // front wing
    // Rear wing on two struts; bigger and with end plates from level 3.
    float wingW = level >= 3 ? 2.4f : 2.0f;
    for (float x : {-0.4f, 0.4f})
        Box(b, s.secondary, {x, y0 + 1.05f, -1.55f}, {0.08f, 0.6f, 0.12f}, 0.02f);
    Box(b, level >= 5 ? kGold : s.accent, {0, y0 + 1.4f, -1.65f}, {wingW, 0.08f, 0.6f}, 0.03f);
    // The plates stand at the tips of the wing, so they follow wingW: at these levels it is 2.4
    // and they sit at x = -1.2 and 1.2.
    if (level >= 3)
        for (float x : {-wingW / 2, wingW / 2})
            Box(b, p, {x, y0 + 1.3f, -1.65f}, {0.06f, 0.35f, 0.7f}, 0.02f);
}

void GoldieBody(MeshBuilder& b, int level, const KindStyle& s, Color32 p) {
    float y0 = s.wheelRadius * 0.6f;
    Box(b, p, {0, y0 + 0.4f, 0.05f}, {2.0f, 0.65f, 2.9f}, 0.28f);  // round tub
    Put(b, Shade(p, 1.1f), {0, y0 + 0.55f, 1.05f});                // bonnet dome
    b.Ellipsoid({0.8f, 0.35f, 0.7f}, 12, 6);
    // One mudguard for each wheel. They follow the wheel radius and both axle positions, but their
    // x is fixed at 1.05, so a change of wheelX has to be matched here by hand.
    for (float x : {-1.05f, 1.05f})
        for (float z : {s.frontZ, s.rearZ})
            Box(b, s.secondary, {x, s.wheelRadius + 0.22f, z}, {0.6f, 0.12f, 0.95f}, 0.05f);
    // Roll cage over the seat.
    Color32 cage = level >= 4 ? kGold : s.secondary;
    float top = y0 + 1.9f;
    // On each side three bars share end points and read as one bent tube: rear post, roof rail,
    // front post. The factors on x pull it in and let it out again, 0.6 to 0.48 to 0.66.
    for (float x : {-0.6f, 0.6f}) {
        Bar(b, cage, {x, y0 + 0.6f, -0.95f}, {x, top, -0.75f}, 0.06f);
        Bar(b, cage, {x, top, -0.75f}, {x * 0.8f, top - 0.2f, 0.25f}, 0.05f);
        Bar(b, cage, {x * 0.8f, top - 0.2f, 0.25f}, {x * 1.1f, y0 + 0.65f, 0.75f}, 0.05f);
    }
    Bar(b, cage, {-0.6f, top, -0.75f}, {0.6f, top, -0.75f}, 0.06f);
    // The treasure chest at the back; it fills up with gold from level 3.
    Box(b, Hex(0x6D4C41), {0, y0 + 0.95f, -1.2f}, {1.1f, 0.55f, 0.6f}, 0.04f);
    // A cylinder laid along x makes the rounded lid. Its centre is almost level with the top of
    // the chest at y0 + 1.225, so only the upper half shows, and its length equals the chest's
    // width of 1.1.
    Put(b, Hex(0x795548), {0, y0 + 1.22f, -1.2f}, {0, 0, 90});
    b.Cylinder(0.3f, 0.3f, 1.1f, 10, true);
    for (float x : {-0.35f, 0.35f})
        Box(b, kGold, {x, y0 + 1.05f, -1.2f}, {0.08f, 0.75f, 0.66f}, 0.01f);
    if (level >= 3) {
        // Five coins standing on edge, 0.15 apart from x = -0.3 to 0.3, with every second one
        // pushed 0.06 forward. They reach y0 + 1.62 while the lid ends at y0 + 1.52, so just their
        // upper rims stick out.
        for (int i = 0; i < 5; ++i) {
            Put(b, kGold, {-0.3f + 0.15f * i, y0 + 1.5f, -1.2f + 0.06f * (i % 2)}, {90, 0, 0});
            b.Cylinder(0.12f, 0.12f, 0.04f, 10, true);
        }
    }
}

void BrickBody(MeshBuilder& b, int level, const KindStyle& s, Color32 p) {
    // Here y0 lies above the axle, not below it as on the low karts. BodyMesh repeats this same
    // sum, wheelRadius + 0.1, to place the amber lamps, so the two must change together.
    float y0 = s.wheelRadius + 0.1f;
    Box(b, s.secondary, {0, y0, 0}, {2.4f, 0.5f, 3.8f}, 0.1f);   // frame
    Box(b, p, {0, y0 + 0.55f, 1.0f}, {2.3f, 0.7f, 1.7f}, 0.1f);  // hood
    Put(b, Shade(s.secondary, 1.2f), {0, y0 + 0.55f, 1.95f});    // armour slope
    b.Frustum({2.3f, 0.4f}, {2.0f, 0.15f}, 0.6f, -0.1f);
    Box(b, p, {0, y0 + 0.5f, -1.3f}, {2.3f, 0.6f, 1.2f}, 0.1f);  // rear bed
    for (float x : {-1.05f, 1.05f})
        Box(b, Shade(p, 0.85f), {x, y0 + 0.55f, -0.2f}, {0.25f, 0.75f, 1.1f}, 0.05f);
    // Bull bar.
    Color32 bar = level >= 4 ? kChrome : kDark;
    for (float x : {-0.8f, 0.8f})
        Bar(b, bar, {x, y0 - 0.2f, 2.25f}, {x, y0 + 0.7f, 2.25f}, 0.07f);
    Bar(b, bar, {-0.95f, y0 + 0.55f, 2.28f}, {0.95f, y0 + 0.55f, 2.28f}, 0.07f);
    Bar(b, bar, {-0.95f, y0 + 0.05f, 2.28f}, {0.95f, y0 + 0.05f, 2.28f}, 0.07f);
    // Frame behind the seat carrying the light bar; exhaust stacks.
    for (float x : {-0.9f, 0.9f})
        Bar(b, kDark, {x, y0 + 0.6f, -0.75f}, {x, y0 + 2.0f, -0.75f}, 0.07f);
    // Only the dark carrier is made here. Its top is at y0 + 2.125, and the lamps that BodyMesh
    // adds in the glow slot start at y0 + 2.12, resting on it.
    Box(b, kDark, {0, y0 + 2.05f, -0.75f}, {2.0f, 0.15f, 0.2f}, 0.03f);
    for (float x : {-1.1f, 1.1f}) {
        Put(b, kChrome, {x, y0 + 1.3f, -1.75f});
        b.Cylinder(0.11f, 0.11f, 1.6f, 8, true);
        // The stack ends at y0 + 2.1 and this wider collar spans y0 + 2.09 to y0 + 2.21, so it
        // covers the rim with no gap.
        Put(b, kDark, {x, y0 + 2.15f, -1.75f});
        b.Cylinder(0.13f, 0.13f, 0.12f, 8, true);
    }
}

void SparkyBody(MeshBuilder& b, int level, const KindStyle& s, Color32 p) {
    // BodyMesh adds the glowing balls of the antenna and the coil from the same wheelRadius + 0.1,
    // so a change to this height must be made there too.
    float y0 = s.wheelRadius + 0.1f;
    Box(b, s.secondary, {0, y0 - 0.15f, 0}, {1.9f, 0.3f, 3.3f}, 0.1f);
    Put(b, p, {0, y0 + 0.35f, 0.0f});
    b.Ellipsoid({1.05f, 0.55f, 1.85f}, 16, 8);  // the pod
    Put(b, Shade(p, 1.15f), {0, y0 + 0.45f, 1.3f});
    b.Sphere(0.55f, 12, 8);  // nose bubble
    for (float x : {-1.0f, 1.0f}) {
        // x is -1 or 1 and doubles as the sign of the lean, which mirrors the two fins at -30 and
        // 30 degrees.
        Put(b, s.secondary, {x, y0 + 0.45f, -1.0f}, {0, 0, x * 30.0f});
        b.Frustum({0.15f, 1.0f}, {0.05f, 0.4f}, 0.6f, -0.3f);  // fins
    }
    // Antenna on the right and the spark coil at the back.
    Bar(b, kDark, {0.6f, y0 + 0.6f, -0.6f}, {0.6f, y0 + 2.1f, -0.7f}, 0.03f, 6);
    Bar(b, kChrome, {0, y0 + 0.6f, -1.45f}, {0, y0 + 1.7f, -1.45f}, 0.12f);
    Color32 copper = Hex(0xB87333);
    // The rings shrink as they climb. The fourth, from level 3, has i = 3: it sits at y0 + 1.51
    // with a radius of 0.16, still below the end of the rod at y0 + 1.7. A fifth would come out at
    // y0 + 1.73, above the rod.
    for (int i = 0; i < (level >= 3 ? 4 : 3); ++i) {
        Put(b, copper, {0, y0 + 0.85f + 0.22f * i, -1.45f});
        b.Torus(0.22f - 0.02f * i, 0.05f, 12, 6);
    }
}

void LunaBody(MeshBuilder& b, int level, const KindStyle& s, Color32 p) {
    float y0 = s.wheelRadius * 0.6f;
    Box(b, s.secondary, {0, y0 + 0.1f, 0}, {1.8f, 0.2f, 3.6f}, 0.06f);
    Put(b, p, {0, y0 + 0.45f, 0.4f});
    b.Frustum({1.8f, 2.6f}, {1.0f, 1.2f}, 0.5f, 0.5f);  // long wedge
    Box(b, p, {0, y0 + 0.5f, -1.05f}, {1.4f, 0.55f, 1.3f}, 0.2f);
    Box(b, s.secondary, {0, y0 + 0.78f, -0.7f}, {0.9f, 0.6f, 0.16f}, 0.05f);  // seat back
    // Missile pods: white bodies, red noses, two on each side from level 3.
    int pods = level >= 3 ? 2 : 1;
    for (float x : {-1.08f, 1.08f}) {
        for (int k = 0; k < pods; ++k) {
            // Stacked pods are 0.32 apart and 0.3 thick, which leaves a gap of 0.02 between them.
            float yy = y0 + 0.45f + 0.32f * k;
            Put(b, Hex(0xF5F5F5), {x, yy, 0.0f}, {90, 0, 0});
            b.Cylinder(0.15f, 0.15f, 1.4f, 10, true);
            // The 90 degree turn points the cylinder's y axis forward, so the zero radius becomes
            // the tip. The body ends at z = 0.7 and the cone starts at 0.675, a small overlap that
            // hides the seam.
            Put(b, Hex(0xE53935), {x, yy, 0.85f}, {90, 0, 0});
            b.Cylinder(0.15f, 0.0f, 0.35f, 10, true);
        }
        Box(b, s.secondary, {x * 0.85f, y0 + 0.45f, 0.0f}, {0.2f, 0.12f, 0.6f}, 0.02f);  // pod mounts
    }
    // Tail fin and the star on the nose.
    Put(b, s.secondary, {0, y0 + 1.15f, -1.55f}, {0, 90, 0});
    b.Extrude({{-0.45f, -0.35f}, {0.45f, -0.35f}, {0.5f, 0.45f}}, 0.1f);
    std::vector<Vector2> star;
    // Ten points 36 degrees apart alternate between the outer radius 0.28 and the inner 0.12,
    // giving five tips. The added quarter turn puts the first one at (0, 0.28), so the star stands
    // upright.
    for (int i = 0; i < 10; ++i) {
        float a = 3.14159f * 2.0f * i / 10.0f + 3.14159f / 2.0f;
        float r = i % 2 == 0 ? 0.28f : 0.12f;
        star.push_back({std::cos(a) * r, std::sin(a) * r});
    }
    Put(b, kGold, {0, y0 + 0.75f, 1.85f}, {-20, 0, 0});
    b.Extrude(star, 0.08f);
}

/// Parts every kind gains as it levels up.
void Upgrades(MeshBuilder& b, int kind, int level, const KindStyle& s) {
    // topY and bodyLength come from the style table and are not derived from the body functions.
    // When a body changes shape, these must be adjusted as well, or the stripes sink in or float.
    float top = s.topY;
    float halfL = s.bodyLength * 0.5f;
    // The tests are separate and not chained with else, so upgrades add up: a level 4 kart has the
    // stripes, exhausts, bumper and headlights.
    if (level >= 2) {  // racing stripes along the top
        for (float x : {-0.22f, 0.22f})
            Box(b, s.accent, {x, top, 0.6f}, {0.16f, 0.04f, halfL * 0.9f}, 0.01f);
    }
    if (level >= 3) {  // twin exhausts
        for (float x : {-0.35f, 0.35f}) {
            Put(b, kChrome, {x, s.wheelRadius * 0.9f, -halfL - 0.05f}, {90, 0, 0});
            b.Cylinder(0.1f, 0.12f, 0.5f, 8, true);
        }
    }
    if (level >= 4) {  // chrome bumper and headlights
        Box(b, kChrome, {0, s.wheelRadius * 0.75f, halfL + 0.1f}, {1.7f, 0.14f, 0.14f}, 0.05f);
        b.SetSubMesh(kGlow);
        for (float x : {-0.6f, 0.6f}) {
            Put(b, Hex(0xFFF9C4), {x, s.wheelRadius * 0.95f + (kind == 3 ? 0.5f : 0.1f), halfL + 0.12f});
            b.Sphere(0.13f, 8, 5);
        }
        // Back to the lit slot, because the slot holds for everything added afterwards. Left on
        // glow, the flames and the steering wheel would glow too.
        b.SetSubMesh(kLit);
    }
    if (level >= 5) {  // underglow, flames and a golden crest
        b.SetSubMesh(kGlow);
        for (float x : {-0.95f, 0.95f})
            Box(b, Shade(s.accent, 1.1f), {x, 0.18f, 0}, {0.08f, 0.06f, s.bodyLength * 0.7f}, 0.01f);
        b.SetSubMesh(kLit);
        for (float x : {-1.0f, 1.0f}) {
            // Flames are 0.45 apart but at least 0.6 long, so they overlap. Each lies 0.01 further
            // out than the one before, which keeps their faces from sharing a plane and
            // flickering.
            for (int k = 0; k < 3; ++k) {
                Put(b, k % 2 ? Hex(0xFFB300) : Hex(0xFF5722),
                    {x * (0.96f + 0.01f * k), s.wheelRadius + 0.25f, 0.9f - 0.45f * k}, {0, 90, 0});
                b.Extrude({{-0.3f, -0.12f}, {0.3f, -0.12f}, {-0.45f, 0.18f}}, 0.03f);
            }
        }
        Put(b, kGold, {0, top + 0.25f, halfL - 0.6f}, {0, 0, 0});
        b.Cylinder(0.18f, 0.0f, 0.4f, 6, false);
    }
}

}  // namespace

MeshPtr BodyMesh(int kind, int level) {
    static std::map<int, MeshPtr> cache;
    // Kind 3 at level 4 gives 34. The keys stay distinct while level is a single digit. The key
    // and the switch below use the raw arguments, unlike Style, so callers should pass both
    // already limited to 1 to 5, as BuildCharacter does.
    int key = kind * 10 + level;
    return Cached(cache, key, [&] {
        const KindStyle& s = Style(kind);
        Color32 p = Primary(kind, level);
        MeshBuilder b;
        // Dash at level 1 has no glowing part, yet its mesh still gets both slots, so every body
        // takes the same pair of materials in Part. Lit comes last because the body functions
        // start adding shapes without choosing a slot.
        b.SetSubMesh(kGlow);  // make sure both slots exist
        b.SetSubMesh(kLit);
        switch (kind) {
            case 1:
                DashBody(b, level, s, p);
                break;
            case 2:
                GoldieBody(b, level, s, p);
                break;
            case 3:
                BrickBody(b, level, s, p);
                break;
            case 4:
                SparkyBody(b, level, s, p);
                break;
            default:
                LunaBody(b, level, s, p);
                break;
        }
        Upgrades(b, kind, level, s);
        // Steering wheel in front of the driver.
        Put(b, kDark, {0, s.seatY + 0.5f, s.seatZ + 0.62f}, {-60, 0, 0});
        b.Torus(0.2f, 0.035f, 12, 5);
        // Glowing parts are added here, apart from SparkyBody, which works in the lit slot
        // throughout. The ball sits at the antenna's tip, x = 0.6 and z = -0.7, and the second one
        // just above the coil's rod.
        if (kind == 4) {  // the glowing ball on the antenna
            b.SetSubMesh(kGlow);
            Put(b, level >= 4 ? Hex(0xFF4081) : Hex(0xFFEB3B), {0.6f, s.wheelRadius + 0.1f + 2.15f, -0.7f});
            b.Sphere(0.12f, 8, 6);
            Put(b, Hex(0x80DEEA), {0, s.wheelRadius + 0.1f + 1.9f, -1.45f});
            b.Sphere(0.16f, 8, 6);
            b.SetSubMesh(kLit);
        }
        if (kind == 3) {  // the amber light bar
            b.SetSubMesh(kGlow);
            for (float x : {-0.6f, 0.0f, 0.6f})
                Box(b, Hex(0xFFA000), {x, s.wheelRadius + 0.1f + 2.2f, -0.75f}, {0.3f, 0.16f, 0.18f}, 0.03f);
            b.SetSubMesh(kLit);
        }
        return b.Build("Kart" + std::to_string(key));
    });
}

// ---- drivers ----

MeshPtr TorsoMesh(int kind, int level) {
    static std::map<int, MeshPtr> cache;
    int key = kind * 10 + level;
    return Cached(cache, key, [&] {
        const KindStyle& s = Style(kind);
        MeshBuilder b;
        // The origin is the seat. The ellipsoid's top comes to 0.38 + 0.4 = 0.78, exactly where
        // BuildCharacter hangs the head, so changing one means changing the other.
        Put(b, s.suit, {0, 0.38f, 0});
        b.Ellipsoid({0.34f, 0.4f, 0.26f}, 12, 8);
        Put(b, Shade(s.suit, 0.8f), {0, 0.05f, 0.15f});
        b.Ellipsoid({0.3f, 0.14f, 0.35f}, 10, 5);  // lap
        if (level >= 2) {                          // chest badge
            Put(b, s.accent, {0, 0.48f, 0.24f}, {90, 0, 0});
            b.Cylinder(0.1f, 0.1f, 0.04f, 10, true);
        }
        if (level >= 3) {  // scarf
            Put(b, level >= 5 ? kGold : s.accent, {0, 0.74f, 0});
            b.Torus(0.17f, 0.07f, 12, 6);
        }
        return b.Build("Torso" + std::to_string(key));
    });
}

MeshPtr HeadMesh(int kind, int level) {
    static std::map<int, MeshPtr> cache;
    int key = kind * 10 + level;
    return Cached(cache, key, [&] {
        const KindStyle& s = Style(kind);
        Color32 p = Primary(kind, level);
        MeshBuilder b;
        // The origin is the neck. With its centre at 0.2 and a radius of 0.3, the sphere dips 0.1
        // below it into the torso, so no gap opens when the head turns.
        Put(b, s.skin, {0, 0.2f, 0});
        b.Sphere(0.3f, 14, 9);
        for (float x : {-0.1f, 0.1f}) {  // eyes
            Put(b, Hex(0xFFFFFF), {x, 0.25f, 0.25f});
            b.Sphere(0.07f, 8, 5);
            // The pupil reaches z = 0.345 and the white only 0.32, so it stays visible in front.
            Put(b, Hex(0x1B1B1B), {x, 0.25f, 0.31f});
            b.Sphere(0.035f, 6, 4);
        }
        Put(b, Hex(0xC62828), {0, 0.1f, 0.28f}, {0, 0, 90});
        b.Capsule(0.025f, 0.14f, 6, 2);  // smile
        switch (kind) {
            case 1:  // racing helmet
                Put(b, p, {0, 0.3f, -0.03f});
                b.Ellipsoid({0.34f, 0.3f, 0.34f}, 14, 8);
                Box(b, s.accent, {0, 0.56f, -0.02f}, {0.08f, 0.06f, 0.55f}, 0.02f);
                break;
            case 2:  // explorer's hat
                Put(b, Hex(0xA1887F), {0, 0.42f, 0});
                b.Cylinder(0.52f, 0.52f, 0.04f, 16, true);
                Put(b, Hex(0x8D6E63), {0, 0.55f, 0});
                b.Cylinder(0.28f, 0.24f, 0.26f, 14, true);
                Put(b, Hex(0x4E342E), {0, 0.47f, 0});
                // The hat band is 0.005 wider than the base of the crown it goes round; at an
                // equal radius the two surfaces would fight.
                b.Cylinder(0.285f, 0.285f, 0.06f, 14, true);
                break;
            case 3:  // hard hat
                Put(b, Hex(0xFFD600), {0, 0.36f, 0});
                b.Ellipsoid({0.34f, 0.24f, 0.34f}, 14, 7);
                Put(b, Hex(0xFFD600), {0, 0.34f, 0.05f});
                b.Cylinder(0.42f, 0.42f, 0.03f, 16, true);
                break;
            case 4:  // wild hair and goggles
                // Spikes standing out of the crown of the head, each along its own normal.
                for (int i = 0; i < 9; ++i) {
                    // Nine spikes fan from -100 to 100 degrees round the back of the head, leaning
                    // 35 and 50 degrees in turn so they do not form a neat row.
                    float yaw = -100.0f + 25.0f * i, tilt = 35.0f + 15.0f * (i % 2);
                    Vector3 dir = engine::Euler(-tilt, yaw, 0) * Vector3(0, 0, -1);
                    // Dropping the sign and adding 0.4 makes every spike point upwards. The sum is
                    // no longer of unit length, hence the normalising before it is used as a
                    // direction.
                    dir.y = std::fabs(dir.y) + 0.4f;
                    dir = glm::normalize(dir);
                    engine::Quaternion q = engine::FromToRotation(Vector3(0, 1, 0), dir);
                    b.SetColor(s.hair);
                    // Measured from the head's centre, a spike of length 0.3 placed at 0.32 runs
                    // from 0.17 to 0.47, so its open base is buried in the skull of radius 0.3.
                    b.SetTransform(glm::translate(engine::Matrix4(1.0f), Vector3(0, 0.2f, 0) + dir * 0.32f) *
                                   glm::mat4_cast(q));
                    b.Cylinder(0.09f, 0.0f, 0.3f, 5, false);
                }
                for (float x : {-0.12f, 0.12f}) {
                    Put(b, Hex(0x5D4037), {x, 0.42f, 0.22f}, {80, 0, 0});
                    b.Torus(0.09f, 0.03f, 10, 5);
                }
                break;
            default:  // ponytail and tiara
                Put(b, s.hair, {0, 0.3f, -0.04f});
                b.Ellipsoid({0.32f, 0.28f, 0.32f}, 14, 8);
                Put(b, s.hair, {0, 0.25f, -0.42f}, {-35, 0, 0});
                b.Capsule(0.11f, 0.55f, 8, 3);
                Put(b, kGold, {0, 0.56f, 0.12f});
                b.Cylinder(0.07f, 0.0f, 0.18f, 5, false);
                break;
        }
        if (level >= 5) {  // a little crown for the top level
            for (int i = 0; i < 5; ++i) {
                float a = 3.14159f * 2.0f * i / 5.0f;
                // Five points 72 degrees apart. Kind 2 wears them 0.1 higher because the crown of
                // its hat ends at 0.68 and would swallow a ring at 0.6.
                Put(b, kGold, {std::cos(a) * 0.12f, kind == 2 ? 0.76f : 0.66f, std::sin(a) * 0.12f});
                b.Cylinder(0.04f, 0.0f, 0.14f, 4, false);
            }
            Put(b, kGold, {0, kind == 2 ? 0.7f : 0.6f, 0});
            b.Cylinder(0.15f, 0.15f, 0.05f, 10, true);
        }
        return b.Build("Head" + std::to_string(key));
    });
}

MeshPtr ArmMesh(int kind) {
    static std::map<int, MeshPtr> cache;
    // Level plays no part in the arm, so the kind alone is the key and one mesh serves both arms
    // at every level. The shoulder is at the origin, which makes it the point the arm swings
    // about.
    return Cached(cache, kind, [&] {
        const KindStyle& s = Style(kind);
        MeshBuilder b;
        // From the shoulder along +z (forward), with the glove at the end.
        Put(b, s.suit, {0, 0, 0.28f}, {90, 0, 0});
        b.Capsule(0.09f, 0.62f, 8, 3);
        Put(b, Hex(0xFAFAFA), {0, 0, 0.6f});
        b.Sphere(0.11f, 8, 5);
        return b.Build("Arm" + std::to_string(kind));
    });
}

// ---- robots ----

const MechaMeshes& MechaParts(int kind, int level) {
    // Holds sets of four meshes, so it does its own lookup instead of using Cached. The returned
    // reference stays valid while other robots are added, because a std::map does not move its
    // elements.
    static std::map<int, MechaMeshes> cache;
    int key = kind * 10 + level;
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    const KindStyle& s = Style(kind);
    Color32 p = Primary(kind, level), d = s.secondary, a = s.accent;
    MechaMeshes m;
    // One builder makes the four parts in turn, so each Build has to come before the first shape
    // of the next part. The torso and the head ask for both slots again, while the arm and leg
    // have nothing that glows.
    MeshBuilder b;
    b.SetSubMesh(kGlow);
    b.SetSubMesh(kLit);
    // Torso from the hips up (pivot at the hips).
    Box(b, d, {0, 0.25f, 0}, {1.3f, 0.5f, 0.9f}, 0.1f);
    Put(b, p, {0, 1.2f, 0});
    b.Frustum({1.5f, 1.0f}, {2.2f, 1.3f}, 1.4f);
    Box(b, Shade(p, 0.85f), {0, 1.3f, 0.6f}, {1.2f, 0.9f, 0.2f}, 0.08f);  // chest plate
    if (level >= 3) {
        for (float x : {-1.3f, 1.3f}) {
            Put(b, a, {x, 1.85f, 0});
            b.Ellipsoid({0.55f, 0.35f, 0.6f}, 10, 6);  // shoulder pads
        }
    }
    if (level >= 4) {
        for (float x : {-0.45f, 0.45f}) {
            Put(b, kChrome, {x, 1.2f, -0.75f}, {90, 0, 0});
            b.Cylinder(0.22f, 0.3f, 0.6f, 10, true);  // back thrusters
        }
    }
    if (level >= 5) {
        for (float x : {-1.0f, 1.0f}) {
            // x is -1 or 1 and mirrors the wing through its position, its angles and its outline.
            // Leaving it out of one of them would break the symmetry.
            Put(b, kGold, {x * 1.1f, 1.7f, -0.7f}, {0, x * 20.0f, x * -25.0f});
            b.Extrude({{0, 0}, {x * 1.4f, 0.9f}, {x * 1.2f, -0.3f}}, 0.08f);  // wings
        }
    }
    b.SetSubMesh(kGlow);
    // The chest plate's face is at z = 0.7 and the reactor reaches 0.75, so it stands proud of it.
    // Level 1 has a dimmer one.
    Put(b, level >= 2 ? a : Shade(a, 0.8f), {0, 1.35f, 0.72f}, {90, 0, 0});
    b.Cylinder(0.22f, 0.22f, 0.06f, 12, true);  // reactor in the chest
    b.SetSubMesh(kLit);
    m.torso = b.Build("MechaTorso" + std::to_string(key));

    b.SetSubMesh(kGlow);
    b.SetSubMesh(kLit);
    Box(b, p, {0, 0.4f, 0}, {0.85f, 0.75f, 0.8f}, 0.12f);
    switch (kind) {
        case 1:
            Box(b, a, {0, 0.95f, -0.05f}, {0.12f, 0.45f, 0.7f}, 0.03f);
            break;  // fin
        case 2:
            Put(b, a, {0, 0.8f, 0});
            b.Ellipsoid({0.42f, 0.25f, 0.42f}, 12, 6);  // dome
            break;
        case 3:
            Box(b, d, {0, 0.85f, 0}, {1.0f, 0.2f, 0.95f}, 0.04f);
            break;  // bucket brim
        case 4:
            for (float x : {-0.5f, 0.5f})
                Bar(b, d, {x * 0.8f, 0.5f, 0}, {x * 1.3f, 1.1f, 0}, 0.05f, 6);  // antenna ears
            break;
        default:
            for (float x : {-0.3f, 0.3f}) {
                Put(b, kGold, {x, 0.9f, 0}, {0, 0, -x * 60.0f});
                b.Cylinder(0.1f, 0.0f, 0.5f, 6, false);  // horns
            }
            break;
    }
    b.SetSubMesh(kGlow);
    // The head's front is at z = 0.4 and the visor ends at 0.43, so it is not hidden inside.
    Box(b, kind == 5 ? Hex(0xFF80AB) : Hex(0x40C4FF), {0, 0.45f, 0.41f}, {0.6f, 0.16f, 0.04f},
        0.02f);  // visor
    b.SetSubMesh(kLit);
    m.head = b.Build("MechaHead" + std::to_string(key));

    // Arm from the shoulder down (-y), fist at the end.
    Put(b, d, {0, -0.55f, 0});
    b.Capsule(0.26f, 1.3f, 10, 3);
    Box(b, p, {0, -1.35f, 0}, {0.55f, 0.5f, 0.55f}, 0.1f);
    m.arm = b.Build("MechaArm" + std::to_string(key));

    // Leg from the hip down to the foot.
    Box(b, d, {0, -0.7f, 0}, {0.5f, 1.4f, 0.5f}, 0.1f);
    Box(b, p, {0, -1.55f, 0.05f}, {0.62f, 0.7f, 0.62f}, 0.1f);
    // The sole lies 2.15 below the hip. BuildMecha sets the hip at 2.2 on that basis, so a longer
    // leg needs a higher hip.
    Box(b, Shade(d, 0.8f), {0, -2.0f, 0.2f}, {0.7f, 0.3f, 1.0f}, 0.08f);
    m.leg = b.Build("MechaLeg" + std::to_string(key));
    return cache.emplace(key, std::move(m)).first->second;
}

}  // namespace content::character
