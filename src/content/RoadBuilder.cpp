#include "content/RoadBuilder.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/ContentMaterials.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/Renderer.h"
#include "race/TextureAnim.h"

namespace content {
namespace {

using engine::Color32;
using engine::MeshBuilder;
using engine::MeshPtr;
using engine::Vector3;

constexpr float kStep = 2.5f;  // length of one road section
constexpr int kSectionsPerPiece = 40;

/// A quad whose face points along `up` (winding fixed to match).
void Face(MeshBuilder& b, Vector3 a, Vector3 c1, Vector3 c2, Vector3 d, const Vector3& up) {
    Vector3 n = glm::cross(c1 - a, c2 - a);
    if (glm::dot(n, up) < 0.0f) {
        std::swap(c1, d);
    }
    b.QuadFace(a, c1, c2, d);
}

struct Section {
    float s;
    Vector3 centre, left, up;  // left: unit vector to the left of travel
};

Section At(const TrackGeometry& t, float s) {
    Section sec;
    sec.s = s;
    sec.centre = t.Point(s, 0.0f);
    sec.left = engine::Normalized(t.Point(s, 1.0f) - sec.centre);
    sec.up = Vector3(0, 1, 0);
    return sec;
}

Vector3 Off(const Section& sec, float offset, float lift) {
    return sec.centre + sec.left * offset + Vector3(0, lift, 0);
}

/// A flat strip between two offsets across two sections.
void Strip(MeshBuilder& b, const Section& s0, const Section& s1, float o0, float o1, float lift0, float lift1,
           Color32 c) {
    b.SetColor(c);
    Face(b, Off(s0, o0, lift0), Off(s0, o1, lift1), Off(s1, o1, lift1), Off(s1, o0, lift0), Vector3(0, 1, 0));
}

/// A wall along the road: from `base` to `top` at offset `o`, facing towards `facing` (+1
/// left, -1 right).
void Wall(MeshBuilder& b, const Section& s0, const Section& s1, float o, float base, float top, float facing,
          Color32 c) {
    b.SetColor(c);
    Vector3 out = s0.left * facing;
    Face(b, Off(s0, o, base), Off(s0, o, top), Off(s1, o, top), Off(s1, o, base), out);
}

void BuildPiece(MeshBuilder& b, const TrackGeometry& t, const ThemeLook& look, float s0, float s1) {
    const Color32 asphaltA = look.asphalt, asphaltB = Shade(look.asphalt, 1.06f);
    for (float s = s0; s < s1 - 1e-3f; s += kStep) {
        float sn = std::min(s + kStep, s1);
        Section a = At(t, s), c = At(t, sn);
        int index = static_cast<int>(std::lround(s / kStep));
        // Asphalt in four lanes, the lanes a shade apart.
        for (int lane = 0; lane < 4; ++lane) {
            float o0 = -kRoadHalfWidth + lane * 10.0f;
            Strip(b, a, c, o0, o0 + 10.0f, 0.0f, 0.0f, lane % 2 ? asphaltA : asphaltB);
        }
        // Solid edge lines and dashed lane marks.
        for (float o : {-18.8f, 18.8f})
            Strip(b, a, c, o - 0.2f, o + 0.2f, 0.03f, 0.03f, look.line);
        if (index % 4 < 2) {
            for (float o : {-10.0f, 0.0f, 10.0f})
                Strip(b, a, c, o - 0.18f, o + 0.18f, 0.03f, 0.03f, look.line);
        }
        // Kerbs: raised, striped every section.
        Color32 kerb = index % 2 ? look.kerbA : look.kerbB;
        for (float side : {-1.0f, 1.0f}) {
            float in = kRoadHalfWidth * side, out = kKerbOuter * side;
            Strip(b, a, c, in, out, 0.16f, 0.16f, kerb);
            Wall(b, a, c, in, -0.05f, 0.16f, -side, Shade(kerb, 0.8f));
            // Verge sloping down to the ground.
            Strip(b, a, c, out, (kBarrierOffset + 3.5f) * side, 0.16f, -0.35f, look.shoulder);
            // Barrier: two faces and a top, with a band of the second colour every few metres.
            float bo = kBarrierOffset * side;
            Color32 bc = (index / 2) % 2 ? look.barrier : look.barrierAlt;
            Wall(b, a, c, bo - 0.2f * side, 0.0f, 1.0f, -side, bc);
            Wall(b, a, c, bo + 0.2f * side, 0.0f, 1.0f, side, Shade(bc, 0.85f));
            Strip(b, a, c, bo - 0.2f * side, bo + 0.2f * side, 1.0f, 1.0f, Shade(bc, 1.1f));
        }
    }
}

void Gate(MeshBuilder& b, const TrackGeometry& t, const ThemeLook& look) {
    // The chequered line across the road.
    const int cols = 16;
    for (int row = 0; row < 2; ++row) {
        float sa = -1.5f + 1.5f * row, sb = sa + 1.5f;
        Section a = At(t, sa < 0 ? t.length() + sa : sa), c = At(t, sb <= 0 ? t.length() + sb : sb);
        for (int k = 0; k < cols; ++k) {
            float o0 = -kRoadHalfWidth + 40.0f * k / cols, o1 = o0 + 40.0f / cols;
            Strip(b, a, c, o0, o1, 0.04f, 0.04f, (k + row) % 2 ? Hex(0x111111) : Hex(0xFAFAFA));
        }
    }
    // The arch: two pillars outside the barriers and a banner across.
    Section g = At(t, 0.0f);
    Vector3 fwd = glm::cross(g.left, Vector3(0, 1, 0));  // left x up = backwards; flip below
    fwd = -engine::Normalized(fwd);
    float yaw = std::atan2(fwd.x, fwd.z) * engine::kRad2Deg;
    auto place = [&](Vector3 p) { b.SetTransform(engine::TRS(p, Vector3(0, yaw, 0))); };
    for (float side : {-1.0f, 1.0f}) {
        b.SetColor(look.barrier);
        place(Off(g, (kBarrierOffset + 2.5f) * side, 7.2f));
        b.BeveledBox(Vector3(1.6f, 14.4f, 1.6f), 0.15f);
        b.SetColor(Shade(look.barrierAlt, 0.9f));
        place(Off(g, (kBarrierOffset + 2.5f) * side, 0.4f));
        b.BeveledBox(Vector3(2.4f, 0.8f, 2.4f), 0.1f);
    }
    float span = (kBarrierOffset + 3.3f) * 2.0f;
    b.SetColor(Hex(0x263238));
    // High enough for the start orbit's camera (10 above the cars) to pass beneath.
    const float banner = 13.2f;
    place(Off(g, 0.0f, banner));
    b.BeveledBox(Vector3(span, 1.8f, 0.8f), 0.1f);
    // Chequers on both faces of the banner.
    const int n = 24;
    for (int k = 0; k < n; ++k) {
        for (int row = 0; row < 2; ++row) {
            b.SetColor((k + row) % 2 ? Hex(0x111111) : Hex(0xFAFAFA));
            float o = -span * 0.5f + span * (k + 0.5f) / n;
            for (float face : {-1.0f, 1.0f}) {
                b.SetTransform(engine::TRS(Off(g, o, banner - 0.45f + 0.9f * row) + fwd * (0.42f * face),
                                           Vector3(0, yaw, 0)));
                b.Box(Vector3(span / n, 0.9f, 0.04f));
            }
        }
    }
    b.SetSubMesh(kGlow);
    for (int k = 0; k < 8; ++k) {
        b.SetColor(k % 2 ? Hex(0xFFEB3B) : Hex(0xFF5252));
        place(Off(g, -span * 0.4f + span * 0.8f * k / 7.0f, banner + 1.15f));
        b.Sphere(0.35f, 8, 5);
    }
    b.SetSubMesh(kLit);
}

/// Chase lights along the underside of the start banner, on both faces: one textured strip each,
/// whose texture steps along on the race clock like a marquee.
void GateLights(const TrackGeometry& t, engine::Transform* parent) {
    Section g = At(t, 0.0f);
    const Vector3 fwd = -engine::Normalized(glm::cross(g.left, Vector3(0, 1, 0)));
    const float span = (kBarrierOffset + 3.3f) * 2.0f, bottom = 13.2f - 0.9f;
    const float top = bottom - 0.02f, low = bottom - 0.55f;
    MeshBuilder b;
    b.SetColor(engine::Color32(255, 255, 255, 255));
    for (float face : {-1.0f, 1.0f}) {
        const Vector3 out = fwd * (0.41f * face);
        auto v = [&](float o, float lift, float u, float w) {
            return b.AddVertex(Off(g, o, lift) + out, fwd * face, engine::Vector2(u, w));
        };
        const uint32_t a = v(-span * 0.5f, low, 0.0f, 1.0f), c = v(-span * 0.5f, top, 0.0f, 0.0f);
        const uint32_t d = v(span * 0.5f, top, 1.0f, 0.0f), e = v(span * 0.5f, low, 1.0f, 1.0f);
        // Wound to face outwards on either side.
        if (face > 0) {
            b.AddTriangle(a, d, c);
            b.AddTriangle(a, e, d);
        } else {
            b.AddTriangle(a, c, d);
            b.AddTriangle(a, d, e);
        }
    }
    engine::GameObject* go = engine::GameObject::Create("GateLights", parent);
    // A bulb about every 0.9 across the banner.
    go->AddComponent<engine::MeshRenderer>(b.Build("GateLights"), ChaseLightMaterial(span / (0.9f * 8.0f)));
    auto* chase = go->AddComponent<TextureAnim>();
    chase->dt = 0.15f;
    chase->shift = engine::Vector2(1.0f / 8.0f, 0.0f);
}

}  // namespace

engine::GameObject* BuildRoad(const TrackGeometry& track, Theme theme, std::string_view name,
                              engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create(std::string(name), parent);
    if (!track.valid()) return root;
    const ThemeLook& look = Look(theme);
    float pieceLen = kStep * kSectionsPerPiece;
    int pieces = std::max(1, static_cast<int>(std::ceil(track.length() / pieceLen)));
    // Pieces share one length so the last one ends exactly at the start line.
    pieceLen = track.length() / pieces;
    // The pieces keep the track's shape for when they must be made again on a new context.
    auto shape = std::make_shared<const TrackGeometry>(track);
    for (int p = 0; p < pieces; ++p) {
        engine::GameObject* go =
            engine::GameObject::Create("RoadPiece" + std::to_string(p), root->transform());
        // Static: the GPU's copy is enough once drawn.
        engine::MeshPtr mesh =
            MeshBuilder::BuildStatic("RoadPiece", [shape, &look, p, pieceLen](MeshBuilder& b) {
                b.SetSubMesh(kGlow);
                b.SetSubMesh(kLit);
                BuildPiece(b, *shape, look, p * pieceLen, (p + 1) * pieceLen);
                if (p == 0) Gate(b, *shape, look);
            });
        go->AddComponent<engine::MeshRenderer>(
            std::move(mesh), std::vector<engine::MaterialPtr>{LitMaterial(), GlowMaterial()});
    }
    GateLights(track, root->transform());
    return root;
}

}  // namespace content
