/*
 * Turns simple shapes into indexed triangles. Each shape places its corners with transform_,
 * colours them from color_ and appends them to vertices_, while its triangles go to the list
 * indices_[current_], so transform, colour and sub-mesh must be set before the shape is added.
 * Smooth shapes go through AddVertex and AddTri, which winds a triangle by its vertex normals.
 * Flat ones go through Flat and QuadFace, which trust the corner order, so solids fix that order
 * first. BuildInto then joins the per-sub-mesh lists into one index array and empties the builder,
 * but leaves transform and colour as they were.
 */
#include "engine/render/MeshBuilder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <tuple>
#include <unordered_map>

#include <glm/gtc/matrix_transform.hpp>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;

// A point of the outline that Lathe turns about y, with r the distance from the axis. Two points
// may share r and y and differ in n alone.
struct LathePoint {
    float r, y;
    Vector2 n;  // normal in the (radial, y) plane
};

}  // namespace

// The product acts on a point from right to left, so p is neither scaled nor turned. With p =
// (1,0,0), no rotation and a scale of 2, the point (1,0,0) lands at (3,0,0).
Matrix4 TRS(const Vector3& p, const Vector3& e, const Vector3& s) {
    return glm::translate(Matrix4(1.0f), p) * glm::mat4_cast(Euler(e)) * glm::scale(Matrix4(1.0f), s);
}

uint32_t MeshBuilder::AddVertex(const Vector3& lp, const Vector3& ln, Vector2 uv) {
    Vertex v;
    v.position = Vector3(transform_ * Vector4(lp, 1.0f));
    // The inverse transpose keeps normals perpendicular under uneven scale. With scale (2,1,1) the
    // normal (1,1,0) becomes (0.5,1,0), still square to the stretched surface direction (2,-1,0).
    // The inverse needs a transform with no zero scale.
    glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(transform_)));
    v.normal = Normalized(nm * ln);
    v.color = color_;
    v.uv = uv;
    vertices_.push_back(v);
    return static_cast<uint32_t>(vertices_.size() - 1);
}

// All three indices must already be in vertices_, because the positions and normals that decide
// the winding are read back from there.
void MeshBuilder::AddTri(uint32_t a, uint32_t b, uint32_t c) {
    const Vector3& pa = vertices_[a].position;
    Vector3 n = glm::cross(vertices_[b].position - pa, vertices_[c].position - pa);
    // The length of n is twice the triangle's area, so this drops areas below about 5e-8, measured
    // after the transform. The vertices stay in the builder even when the triangle is dropped.
    if (glm::dot(n, n) < 1e-14f) return;  // degenerate
    // Wind so the face normal agrees with the vertex normals (this also undoes mirroring).
    Vector3 ref =
        vertices_[a].normal.ToVector3() + vertices_[b].normal.ToVector3() + vertices_[c].normal.ToVector3();
    if (glm::dot(n, ref) < 0.0f) std::swap(b, c);
    // SetSubMesh only stores a number, so the list is made when the first triangle arrives.
    // Numbers skipped on the way get empty lists.
    if (static_cast<size_t>(current_) >= indices_.size()) indices_.resize(static_cast<size_t>(current_) + 1);
    auto& list = indices_[static_cast<size_t>(current_)];
    list.push_back(a);
    list.push_back(b);
    list.push_back(c);
}

void MeshBuilder::Flat(const Vector3& a, const Vector3& b, const Vector3& c) {
    // Corners in the builder's local space; the winding given is kept (clockwise from outside).
    Vector3 wa = Vector3(transform_ * Vector4(a, 1.0f)), wb = Vector3(transform_ * Vector4(b, 1.0f)),
            wc = Vector3(transform_ * Vector4(c, 1.0f));
    Vector3 n = glm::cross(wb - wa, wc - wa);
    // Tested before anything is stored, so a collapsed triangle adds no vertices and Normalized
    // never sees a near-zero vector.
    if (glm::dot(n, n) < 1e-14f) return;
    // A mirroring placement flips the winding; keep the triangle facing the same way it did.
    if (glm::determinant(glm::mat3(transform_)) < 0.0f) {
        std::swap(wb, wc);
        // Swapping two corners reverses their cross product, so the normal has to be negated to
        // match the new winding.
        n = -n;
    }
    n = Normalized(n);
    if (static_cast<size_t>(current_) >= indices_.size()) indices_.resize(static_cast<size_t>(current_) + 1);
    auto& list = indices_[static_cast<size_t>(current_)];
    // Each face gets three vertices of its own. Sharing them with a neighbour would force one
    // normal on both and lose the flat look.
    for (const Vector3* p : {&wa, &wb, &wc}) {
        Vertex v;
        v.position = *p;
        v.normal = n;
        v.color = color_;
        list.push_back(static_cast<uint32_t>(vertices_.size()));
        vertices_.push_back(v);
    }
}

void MeshBuilder::Triangle(const Vector3& a, const Vector3& b, const Vector3& c) {
    Flat(a, b, c);
}

void MeshBuilder::QuadFace(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d) {
    // Four corners shared by the two triangles when the quad is flat and whole; otherwise two
    // separate faces.
    Vector3 w[4] = {Vector3(transform_ * Vector4(a, 1.0f)), Vector3(transform_ * Vector4(b, 1.0f)),
                    Vector3(transform_ * Vector4(c, 1.0f)), Vector3(transform_ * Vector4(d, 1.0f))};
    // Normals of the triangles 0-1-2 and 0-2-3, the same split that the fallback and the index
    // tables below use.
    Vector3 n1 = glm::cross(w[1] - w[0], w[2] - w[0]), n2 = glm::cross(w[2] - w[0], w[3] - w[0]);
    float l1 = glm::length(n1), l2 = glm::length(n2);
    // The length tests come first so that the divisions never meet a zero. A dot product of 0.9999
    // allows a bend of about 0.8 degrees. Beyond that one normal cannot serve both halves, and
    // Flat drops a half that has collapsed.
    if (l1 < 1e-7f || l2 < 1e-7f || glm::dot(n1 / l1, n2 / l2) < 0.9999f) {
        Flat(a, b, c);
        Flat(a, c, d);
        return;
    }
    bool mirror = glm::determinant(glm::mat3(transform_)) < 0.0f;
    Vector3 n = (mirror ? -n1 : n1) / l1;
    if (static_cast<size_t>(current_) >= indices_.size()) indices_.resize(static_cast<size_t>(current_) + 1);
    // Read before the four vertices are pushed, so base + 0 to base + 3 are exactly these corners.
    uint32_t base = static_cast<uint32_t>(vertices_.size());
    for (const Vector3& p : w) {
        Vertex v;
        v.position = p;
        v.normal = n;
        v.color = color_;
        vertices_.push_back(v);
    }
    auto& list = indices_[static_cast<size_t>(current_)];
    const uint32_t order[6] = {0, 1, 2, 0, 2, 3};
    // The same two triangles with their last two corners exchanged, which undoes the reversal a
    // mirroring transform causes.
    const uint32_t flipped[6] = {0, 2, 1, 0, 3, 2};
    for (uint32_t k : mirror ? flipped : order)
        list.push_back(base + k);
}

namespace {
/// Orders a convex face's corners clockwise seen from outside, `inside` being a point inside
/// the solid.
void OrientFace(std::vector<Vector3>& pts, const Vector3& inside) {
    // The corners must already run round the face in ring order. This only reverses the list when
    // needed and does not sort it.
    Vector3 c(0.0f);
    for (auto& p : pts)
        c += p;
    c /= static_cast<float>(pts.size());
    // The cross products of the fan around the centre add up to a vector along the face normal. If
    // it points towards `inside`, the order is the wrong way round.
    Vector3 n(0.0f);
    for (size_t i = 0; i < pts.size(); ++i)
        n += glm::cross(pts[i] - c, pts[(i + 1) % pts.size()] - c);
    if (glm::dot(n, c - inside) < 0.0f) std::reverse(pts.begin(), pts.end());
}
}  // namespace

void MeshBuilder::Box(const Vector3& size) {
    Vector3 h = size * 0.5f;
    for (int axis = 0; axis < 3; ++axis) {
        for (int s = -1; s <= 1; s += 2) {
            // The two axes that span the face. For axis 1 (y) they are 2 (z) and 0 (x).
            int u = (axis + 1) % 3, v = (axis + 2) % 3;
            std::vector<Vector3> pts;
            // The sign pairs walk round the square: (-1,-1), (1,-1), (1,1), (-1,1). OrientFace and
            // QuadFace depend on that ring order.
            const int su[4] = {-1, 1, 1, -1}, sv[4] = {-1, -1, 1, 1};
            for (int k = 0; k < 4; ++k) {
                Vector3 p(0.0f);
                p[axis] = h[axis] * s;
                p[u] = h[u] * su[k];
                p[v] = h[v] * sv[k];
                pts.push_back(p);
            }
            OrientFace(pts, Vector3(0.0f));
            QuadFace(pts[0], pts[1], pts[2], pts[3]);
        }
    }
}

void MeshBuilder::BeveledBox(const Vector3& size, float bevel) {
    Vector3 h = size * 0.5f;
    // Keeps the bevel below the smallest half size so that the main faces do not shrink to
    // nothing. For size (2,1,4) and bevel 1 the smallest half is 0.5, so b becomes 0.475.
    float b = std::min(bevel, std::min(h.x, std::min(h.y, h.z)) * 0.95f);
    // A tiny, zero or negative bevel would give chamfers too thin to matter or turned inside out,
    // so a plain box is built.
    if (b <= 1e-4f) {
        Box(size);
        return;
    }
    // P(axis, corner): the corner's point on the face of `axis`.
    auto P = [&](int axis, int sx, int sy, int sz) {
        Vector3 s(static_cast<float>(sx), static_cast<float>(sy), static_cast<float>(sz));
        // All three coordinates are pulled in by b, then the one on `axis` is put back to the full
        // half size. With h = (1,1,1) and b = 0.2, the all-positive corner gives (1,0.8,0.8) on
        // the x face. Each box corner thus has three points, one per face.
        Vector3 p = (h - Vector3(b)) * s;
        p[axis] = h[axis] * s[axis];
        return p;
    };
    // Reads a corner number as three signs: bit 0 is x, bit 1 is y, bit 2 is z. Corner 5 (binary
    // 101) is +x, -y, +z.
    auto sign = [](int i, int bit) { return (i >> bit) & 1 ? 1 : -1; };
    // Main faces.
    for (int axis = 0; axis < 3; ++axis) {
        for (int s = -1; s <= 1; s += 2) {
            std::vector<Vector3> pts;
            for (int c = 0; c < 8; ++c) {
                int sx = sign(c, 0), sy = sign(c, 1), sz = sign(c, 2);
                int sa = axis == 0 ? sx : axis == 1 ? sy : sz;
                if (sa == s) pts.push_back(P(axis, sx, sy, sz));
            }
            // Put the four in ring order around the face.
            Vector3 centre(0.0f);
            for (auto& p : pts)
                centre += p;
            centre /= 4.0f;
            int u = (axis + 1) % 3, v = (axis + 2) % 3;
            // Counting corners by their bits visits the face in a zigzag, which would make a quad
            // that crosses itself. Sorting by angle around the centre gives a true ring.
            std::sort(pts.begin(), pts.end(), [&](const Vector3& a, const Vector3& c) {
                return std::atan2(a[v] - centre[v], a[u] - centre[u]) <
                       std::atan2(c[v] - centre[v], c[u] - centre[u]);
            });
            OrientFace(pts, Vector3(0.0f));
            QuadFace(pts[0], pts[1], pts[2], pts[3]);
        }
    }
    // Edge chamfers: between faces a and b, along the third axis.
    for (int a = 0; a < 3; ++a) {
        for (int bb = a + 1; bb < 3; ++bb) {
            // The axis numbers add up to 3, so this is the remaining one: a = 0 and bb = 2 give t
            // = 1.
            int t = 3 - a - bb;
            for (int sa = -1; sa <= 1; sa += 2) {
                for (int sb = -1; sb <= 1; sb += 2) {
                    std::vector<Vector3> pts;
                    for (int st : {-1, 1}) {
                        int s3[3];
                        s3[a] = sa, s3[bb] = sb, s3[t] = st;
                        pts.push_back(P(a, s3[0], s3[1], s3[2]));
                    }
                    // Runs along t in the opposite direction to the loop above, so the four points
                    // go round the strip instead of crossing it.
                    for (int st : {1, -1}) {
                        int s3[3];
                        s3[a] = sa, s3[bb] = sb, s3[t] = st;
                        pts.push_back(P(bb, s3[0], s3[1], s3[2]));
                    }
                    OrientFace(pts, Vector3(0.0f));
                    QuadFace(pts[0], pts[1], pts[2], pts[3]);
                }
            }
        }
    }
    // Corner triangles.
    for (int c = 0; c < 8; ++c) {
        int sx = sign(c, 0), sy = sign(c, 1), sz = sign(c, 2);
        // The three points that one box corner was split into. Their triangle closes the hole
        // where three chamfers meet.
        std::vector<Vector3> pts = {P(0, sx, sy, sz), P(1, sx, sy, sz), P(2, sx, sy, sz)};
        OrientFace(pts, Vector3(0.0f));
        Flat(pts[0], pts[1], pts[2]);
    }
}

namespace {
/// A surface of revolution about y through the profile points (bottom to top); points of radius
/// 0 close it. Consecutive equal points make a hard edge (the normal changes there).
template <typename AddV, typename AddT>
void Lathe(const std::vector<LathePoint>& prof, int segments, AddV addV, AddT addT) {
    auto pos = [](const LathePoint& p, float ang) {
        return Vector3(p.r * std::cos(ang), p.y, p.r * std::sin(ang));
    };
    // The radial part of the normal turns with the angle while its y part stays the same.
    auto nrm = [](const LathePoint& p, float ang) {
        return Vector3(p.n.x * std::cos(ang), p.n.y, p.n.x * std::sin(ang));
    };
    // One ring of vertices per profile point, shared by the bands above and below it (a point
    // on the axis is a single vertex).
    std::vector<std::vector<uint32_t>> rings(prof.size());
    auto ring = [&](size_t i) -> const std::vector<uint32_t>& {
        // A ring is made when the first band asks for it and reused by the next. The references
        // handed out stay valid because `rings` itself is not resized.
        if (rings[i].empty()) {
            const LathePoint& p = prof[i];
            int count = p.r > 1e-6f ? segments : 1;
            for (int s = 0; s < count; ++s) {
                // Angles stop one step short of a full turn. The last segment wraps back to vertex
                // 0, so the seam has no doubled vertices.
                float a = 2.0f * kPi * s / segments;
                rings[i].push_back(addV(pos(p, a), nrm(p, a)));
            }
        }
        return rings[i];
    };
    for (size_t i = 0; i + 1 < prof.size(); ++i) {
        const LathePoint& p0 = prof[i];
        const LathePoint& p1 = prof[i + 1];
        // No band lies between equal points, but each still makes its own ring. The surfaces on
        // either side therefore keep separate vertices and normals.
        if (std::fabs(p0.r - p1.r) < 1e-6f && std::fabs(p0.y - p1.y) < 1e-6f) continue;
        const std::vector<uint32_t>& r0 = ring(i);
        const std::vector<uint32_t>& r1 = ring(i + 1);
        for (int s = 0; s < segments; ++s) {
            size_t s1 = static_cast<size_t>((s + 1) % segments);
            // A point on the axis has one vertex, which stands in for every segment.
            auto at = [&](const std::vector<uint32_t>& r, size_t k) { return r.size() == 1 ? r[0] : r[k]; };
            // A band segment is two triangles, each with one edge on a ring. The one whose edge
            // would lie on an axis point has no area and is left out, so a cone tip or pole gets
            // one triangle per segment.
            if (p0.r > 1e-6f) addT(at(r0, static_cast<size_t>(s)), at(r0, s1), at(r1, s1));
            if (p1.r > 1e-6f)
                addT(at(r0, static_cast<size_t>(s)), at(r1, s1), at(r1, static_cast<size_t>(s)));
        }
    }
}
}  // namespace

// Lathe is a free function, so these lambdas, written inside a member function, give it access to
// the private AddTri. AddTri also settles the winding, which lets Lathe ignore it.
#define KR_LATHE(profile, segs)                                                                \
    Lathe(                                                                                     \
        profile, segs, [this](const Vector3& p, const Vector3& n) { return AddVertex(p, n); }, \
        [this](uint32_t a, uint32_t b, uint32_t c) { AddTri(a, b, c); })

void MeshBuilder::Cylinder(float rb, float rt, float height, int segments, bool smooth) {
    float h = height * 0.5f;
    // Perpendicular to the wall's outline (rt - rb, height). With rb = 1, rt = 0 and height 1 it
    // is about (0.71, 0.71), so a cone's normals lean upwards.
    Vector2 side = glm::normalize(Vector2(height, rb - rt));
    // Both rims appear twice, once with the cap's normal and once with the wall's, which keeps
    // them sharp. With 8 segments and two non-zero radii this gives 34 vertices and 32 triangles.
    std::vector<LathePoint> prof = {
        {0.0f, -h, {0, -1}}, {rb, -h, {0, -1}}, {rb, -h, side},
        {rt, h, side},       {rt, h, {0, 1}},   {0.0f, h, {0, 1}},
    };
    if (smooth) {
        KR_LATHE(prof, segments);
    } else {
        // Faceted: each face oriented away from the axis (caps away from the middle).
        auto pos = [](float r, float y, float a) { return Vector3(r * std::cos(a), y, r * std::sin(a)); };
        for (int s = 0; s < segments; ++s) {
            float a0 = 2.0f * kPi * s / segments, a1 = 2.0f * kPi * (s + 1) / segments;
            std::vector<Vector3> bottom = {Vector3(0, -h, 0), pos(rb, -h, a0), pos(rb, -h, a1)};
            OrientFace(bottom, Vector3(0, 0, 0));
            if (rb > 1e-6f) Flat(bottom[0], bottom[1], bottom[2]);
            std::vector<Vector3> top = {Vector3(0, h, 0), pos(rt, h, a0), pos(rt, h, a1)};
            OrientFace(top, Vector3(0, 0, 0));
            if (rt > 1e-6f) Flat(top[0], top[1], top[2]);
            std::vector<Vector3> sidePts;
            sidePts.push_back(pos(rb, -h, a0));
            sidePts.push_back(pos(rb, -h, a1));
            if (rt > 1e-6f) sidePts.push_back(pos(rt, h, a1));
            sidePts.push_back(pos(rt, h, a0));
            // With no top radius the wall piece is a triangle, and its tip is put exactly on the
            // axis so that all pieces meet in one point.
            if (rt <= 1e-6f) sidePts.pop_back(), sidePts.push_back(Vector3(0, h, 0));
            // The same for a cone standing on its tip: the first bottom corner goes and the second
            // becomes the tip, leaving it and the two top corners.
            if (rb <= 1e-6f) sidePts.erase(sidePts.begin()), sidePts[0] = Vector3(0, -h, 0);
            OrientFace(sidePts, Vector3(0, 0, 0));
            if (sidePts.size() == 4)
                QuadFace(sidePts[0], sidePts[1], sidePts[2], sidePts[3]);
            else
                Flat(sidePts[0], sidePts[1], sidePts[2]);
        }
    }
}

void MeshBuilder::Sphere(float radius, int segments, int rings) {
    Ellipsoid(Vector3(radius), segments, rings);
}

void MeshBuilder::Ellipsoid(const Vector3& radii, int segments, int rings) {
    std::vector<LathePoint> prof;
    for (int i = 0; i <= rings; ++i) {
        float lat = -kPi * 0.5f + kPi * i / rings;
        float c = std::cos(lat), s = std::sin(lat);
        // The profile is a unit circle. The poles get radius 0 outright because the computed
        // cosine there may not be exactly zero.
        prof.push_back({i == 0 || i == rings ? 0.0f : c, s, {c, s}});
    }
    Matrix4 saved = transform_;
    // The scale is multiplied on the right, so it stretches the unit sphere before the caller's
    // placement. AddVertex then corrects the normals for it. The old transform must be put back
    // afterwards or later parts would be stretched too.
    transform_ = transform_ * glm::scale(Matrix4(1.0f), radii);
    KR_LATHE(prof, segments);
    transform_ = saved;
}

void MeshBuilder::Capsule(float radius, float height, int segments, int rings) {
    // Half the length of the straight wall. Height 2 and radius 0.25 give 0.75, so the top cap
    // ends at 1. If height is less than twice the radius this is 0 and the result is a full
    // sphere, taller than asked.
    float half = std::max(0.0f, height * 0.5f - radius);
    std::vector<LathePoint> prof;
    for (int i = 0; i <= rings; ++i) {
        float lat = -kPi * 0.5f + kPi * 0.5f * i / rings;
        prof.push_back({i == 0 ? 0.0f : radius * std::cos(lat),
                        -half + radius * std::sin(lat),
                        {std::cos(lat), std::sin(lat)}});
    }
    // The upper cap starts at its equator, and the band from the lower cap's last point to this
    // one forms the straight wall. At zero wall length the two points coincide and Lathe skips
    // that band.
    for (int i = 0; i <= rings; ++i) {
        float lat = kPi * 0.5f * i / rings;
        prof.push_back({i == rings ? 0.0f : radius * std::cos(lat),
                        half + radius * std::sin(lat),
                        {std::cos(lat), std::sin(lat)}});
    }
    KR_LATHE(prof, segments);
}

void MeshBuilder::Torus(float radius, float tube, int segments, int sides) {
    uint32_t base = static_cast<uint32_t>(vertices_.size());
    for (int s = 0; s < segments; ++s) {
        for (int t = 0; t < sides; ++t) {
            float u = 2.0f * kPi * s / segments, v = 2.0f * kPi * t / sides;
            Vector3 ringDir(std::cos(u), 0.0f, std::sin(u));
            // Points from the centre of the tube outwards, so it serves both as the normal and,
            // times `tube`, as the offset from the ring's centre line.
            Vector3 n = ringDir * std::cos(v) + Vector3(0, std::sin(v), 0);
            AddVertex(ringDir * radius + n * tube, n);
        }
    }
    // Vertices are stored ring by ring, and the remainders join the last row to the first both
    // ways. With 16 segments and 8 sides, at(16, 3) is base + 3 and at(2, 8) is base + 16.
    auto at = [&](int s, int t) {
        return base + static_cast<uint32_t>((s % segments) * sides + (t % sides));
    };
    for (int s = 0; s < segments; ++s) {
        for (int t = 0; t < sides; ++t) {
            AddTri(at(s, t), at(s + 1, t), at(s + 1, t + 1));
            AddTri(at(s, t), at(s + 1, t + 1), at(s, t + 1));
        }
    }
}

namespace {
/// Ear clipping of a simple polygon (either winding): triangles as index triples.
std::vector<std::array<size_t, 3>> Triangulate(const std::vector<Vector2>& pts) {
    std::vector<std::array<size_t, 3>> tris;
    std::vector<size_t> ring(pts.size());
    for (size_t i = 0; i < ring.size(); ++i)
        ring[i] = i;
    float area = 0.0f;
    for (size_t i = 0; i < pts.size(); ++i) {
        const Vector2& a = pts[i];
        const Vector2& b = pts[(i + 1) % pts.size()];
        area += a.x * b.y - b.x * a.y;
    }
    // Multiplying by this sign makes a convex corner's cross product positive for either winding
    // of the outline.
    float sign = area >= 0.0f ? 1.0f : -1.0f;
    auto cross = [](Vector2 o, Vector2 a, Vector2 b) {
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    size_t guard = 0;
    // Each pass cuts off one corner or ends the loop, so n corners give at most n - 2 triangles: 4
    // for an L shape with 6 corners.
    while (ring.size() > 3 && guard++ < pts.size() * pts.size()) {
        bool clipped = false;
        for (size_t i = 0; i < ring.size(); ++i) {
            size_t ia = ring[(i + ring.size() - 1) % ring.size()], ib = ring[i],
                   ic = ring[(i + 1) % ring.size()];
            const Vector2 &a = pts[ia], &b = pts[ib], &c = pts[ic];
            if (cross(a, b, c) * sign <= 1e-9f) continue;  // a reflex corner
            bool inside = false;
            for (size_t j : ring) {
                if (j == ia || j == ib || j == ic) continue;
                const Vector2& p = pts[j];
                // Strict comparisons, so a point lying on the ear's border does not block it.
                if (cross(a, b, p) * sign > 0 && cross(b, c, p) * sign > 0 && cross(c, a, p) * sign > 0)
                    inside = true;
            }
            if (inside) continue;
            tris.push_back({ia, ib, ic});
            // Erasing shifts the positions in `ring`, so the scan stops here and starts again on
            // the smaller polygon.
            ring.erase(ring.begin() + static_cast<long>(i));
            clipped = true;
            break;
        }
        if (!clipped) break;
    }
    if (ring.size() == 3) tris.push_back({ring[0], ring[1], ring[2]});
    return tris;
}
}  // namespace

void MeshBuilder::Extrude(const std::vector<Vector2>& outline, float depth) {
    if (outline.size() < 3) return;
    float h = depth * 0.5f;
    size_t n = outline.size();
    // Twice the signed area in xy, positive for a counter-clockwise outline. Only its sign is
    // used.
    float area = 0.0f;
    for (size_t i = 0; i < n; ++i)
        area += outline[i].x * outline[(i + 1) % n].y - outline[(i + 1) % n].x * outline[i].y;
    for (size_t i = 0; i < n; ++i) {
        const Vector2& a = outline[i];
        const Vector2& b = outline[(i + 1) % n];
        // The side faces away from the polygon: its outward side follows the outline's winding.
        Vector2 e = b - a;
        // A quarter turn of the edge. On a counter-clockwise square the bottom edge (1,0) gives
        // (0,-1), pointing away from the inside.
        Vector3 out = area >= 0.0f ? Vector3(e.y, -e.x, 0.0f) : Vector3(-e.y, e.x, 0.0f);
        Vector3 q[4] = {Vector3(a, -h), Vector3(b, -h), Vector3(b, h), Vector3(a, h)};
        // Exchanging the second and fourth corners reverses the ring without making it cross
        // itself.
        if (glm::dot(glm::cross(q[1] - q[0], q[2] - q[0]), out) < 0.0f) std::swap(q[1], q[3]);
        QuadFace(q[0], q[1], q[2], q[3]);
    }
    for (const auto& t : Triangulate(outline)) {
        for (float z : {-h, h}) {
            Vector3 a(outline[t[0]], z), b(outline[t[1]], z), c(outline[t[2]], z);
            // The z of the cap doubles as its outward direction, so the front and back caps get
            // opposite windings from the same triangles.
            if (glm::dot(glm::cross(b - a, c - a), Vector3(0, 0, z)) < 0.0f) std::swap(b, c);
            Flat(a, b, c);
        }
    }
}

void MeshBuilder::Frustum(const Vector2& bottom, const Vector2& top, float height, float topOffset) {
    float h = height * 0.5f;
    Vector3 lo[4], hi[4];
    const int sx[4] = {-1, 1, 1, -1}, sz[4] = {-1, -1, 1, 1};
    for (int k = 0; k < 4; ++k) {
        lo[k] = Vector3(bottom.x * 0.5f * sx[k], -h, bottom.y * 0.5f * sz[k]);
        hi[k] = Vector3(top.x * 0.5f * sx[k], h, top.y * 0.5f * sz[k] + topOffset);
    }
    // At mid-height the cross-section has moved by half of topOffset, so its centre stays within a
    // leaning solid where the origin might not.
    Vector3 inside(0.0f, 0.0f, topOffset * 0.5f);
    auto face = [&](std::vector<Vector3> pts) {
        // Drop corners that coincide (a top edge shrunk to a point makes triangles).
        std::vector<Vector3> uniq;
        // The order of the kept corners is unchanged, so they still form a ring. With top size
        // (2,0) the top face has two distinct corners and is skipped, two sides become triangles
        // and the other two stay quads.
        for (auto& p : pts) {
            bool dup = false;
            for (auto& q : uniq)
                dup = dup || glm::length(p - q) < 1e-6f;
            if (!dup) uniq.push_back(p);
        }
        if (uniq.size() < 3) return;
        OrientFace(uniq, inside);
        if (uniq.size() == 4)
            QuadFace(uniq[0], uniq[1], uniq[2], uniq[3]);
        else
            Flat(uniq[0], uniq[1], uniq[2]);
    };
    face({lo[0], lo[1], lo[2], lo[3]});
    face({hi[0], hi[1], hi[2], hi[3]});
    for (int k = 0; k < 4; ++k)
        face({lo[k], lo[(k + 1) % 4], hi[(k + 1) % 4], hi[k]});
}

void MeshBuilder::Quad(const Vector2& size) {
    float x = size.x * 0.5f, z = size.y * 0.5f;
    // size.y runs along z. The texture's v is 1 at the -z edge and 0 at the +z edge.
    uint32_t a = AddVertex({-x, 0, -z}, {0, 1, 0}, {0, 1}), b = AddVertex({-x, 0, z}, {0, 1, 0}, {0, 0}),
             c = AddVertex({x, 0, z}, {0, 1, 0}, {1, 0}), d = AddVertex({x, 0, -z}, {0, 1, 0}, {1, 1});
    AddTri(a, b, c);
    AddTri(a, c, d);
}

void MeshBuilder::Disc(float radius, int segments, Color32 centerColor, Color32 rimColor) {
    // AddVertex takes its colour from color_, so the field is switched for the centre and the rim
    // and restored at the end for the parts that follow.
    Color32 saved = color_;
    color_ = centerColor;
    uint32_t centre = AddVertex({0, 0, 0}, {0, 1, 0}, {0.5f, 0.5f});
    color_ = rimColor;
    std::vector<uint32_t> rim;
    for (int s = 0; s < segments; ++s) {
        float a = 2.0f * kPi * s / segments;
        rim.push_back(AddVertex({radius * std::cos(a), 0, radius * std::sin(a)}, {0, 1, 0}));
    }
    for (int s = 0; s < segments; ++s)
        AddTri(centre, rim[static_cast<size_t>(s)], rim[static_cast<size_t>((s + 1) % segments)]);
    color_ = saved;
}

void MeshBuilder::Append(const Mesh& mesh) {
    glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(transform_)));
    uint32_t base = static_cast<uint32_t>(vertices_.size());
    for (const Vertex& src : mesh.vertices()) {
        // The copy keeps the source's own colour and uv; color_ plays no part here.
        Vertex v = src;
        v.position = Vector3(transform_ * Vector4(src.position, 1.0f));
        v.normal = Normalized(nm * src.normal.ToVector3());
        vertices_.push_back(v);
    }
    if (static_cast<size_t>(current_) >= indices_.size()) indices_.resize(static_cast<size_t>(current_) + 1);
    auto& list = indices_[static_cast<size_t>(current_)];
    // The triangles are copied by index, without AddTri's winding check, so a mirroring transform
    // has to be undone by exchanging the last two indices.
    bool mirror = glm::determinant(glm::mat3(transform_)) < 0.0f;
    const auto& idx = mesh.indices();
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        list.push_back(base + idx[i]);
        list.push_back(base + idx[i + (mirror ? 2 : 1)]);
        list.push_back(base + idx[i + (mirror ? 1 : 2)]);
    }
}

MeshPtr MeshBuilder::Build(std::string name) {
    auto mesh = std::make_shared<Mesh>(std::move(name));
    BuildInto(*mesh);
    return mesh;
}

void MeshBuilder::BuildInto(Mesh& mesh) {
    mesh.vertices() = std::move(vertices_);
    auto& idx = mesh.indices();
    idx.clear();
    mesh.subMeshes().clear();
    // The position of a list is its sub-mesh number, so empty lists get an entry too and later
    // numbers do not shift. Lists of 36 and 12 indices give the ranges {0, 36} and {36, 12}.
    for (auto& list : indices_) {
        SubMesh sm{static_cast<uint32_t>(idx.size()), static_cast<uint32_t>(list.size())};
        idx.insert(idx.end(), list.begin(), list.end());
        mesh.subMeshes().push_back(sm);
    }
    mesh.RecalculateBounds();
    mesh.vertices().shrink_to_fit();
    idx.shrink_to_fit();
    // The move above leaves the vector in an unspecified state, so it is cleared explicitly. One
    // empty index list is then put back, as in a new builder.
    vertices_.clear();
    indices_.assign(1, {});
    current_ = 0;
    mesh.MarkChanged();
}

MeshPtr MeshBuilder::BuildStatic(std::string name, std::function<void(MeshBuilder&)> make) {
    MeshBuilder b;
    make(b);
    MeshPtr mesh = b.Build(std::move(name));
    mesh->keepReadable = false;
    // The function takes the mesh as an argument. Capturing the shared pointer here would make the
    // mesh own itself and never be freed.
    mesh->rebuild = [make = std::move(make)](Mesh& m) {
        MeshBuilder again;
        make(again);
        again.BuildInto(m);
    };
    return mesh;
}

int CountOpenEdges(const Mesh& mesh, float weld) {
    std::map<std::tuple<long, long, long>, uint32_t> ids;
    std::vector<uint32_t> remap(mesh.vertices().size());
    for (size_t i = 0; i < mesh.vertices().size(); ++i) {
        const Vector3& p = mesh.vertices()[i].position;
        // Positions are rounded to a grid of step `weld`, which must not be zero. Points share an
        // id when all three rounded values agree: with 1e-4, both 0.5 and 0.50001 round to 5000.
        auto key = std::make_tuple(std::lround(p.x / weld), std::lround(p.y / weld), std::lround(p.z / weld));
        auto it = ids.find(key);
        if (it == ids.end()) it = ids.emplace(key, static_cast<uint32_t>(ids.size())).first;
        remap[i] = it->second;
    }
    // Counts how often each edge is run in each direction, keyed by the welded ids of its start
    // and end.
    std::map<std::pair<uint32_t, uint32_t>, int> edges;
    const auto& idx = mesh.indices();
    for (size_t t = 0; t + 2 < idx.size(); t += 3) {
        uint32_t v[3] = {remap[idx[t]], remap[idx[t + 1]], remap[idx[t + 2]]};
        for (int k = 0; k < 3; ++k)
            edges[{v[k], v[(k + 1) % 3]}] += 1;
    }
    // Closed: every edge is run as often one way as the other. Parts that touch along an edge
    // (two boxes side by side) run it twice each way, which is still watertight.
    int bad = 0;
    // Each direction is judged by itself. A lone triangle returns 3, and an edge run twice one way
    // and once the other adds 2. An edge whose ends weld together is its own twin and adds
    // nothing.
    for (const auto& [e, count] : edges) {
        auto twin = edges.find({e.second, e.first});
        if (twin == edges.end() || twin->second != count) ++bad;
    }
    return bad;
}

}  // namespace engine
