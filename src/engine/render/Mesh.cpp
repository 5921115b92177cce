/*
 * Packs vertex attributes into small integers, keeps boxes as centre and half size, and answers a
 * mesh's index ranges and bounds. Bounds come from the vertices in memory, so they must be
 * computed before an upload drops those.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>

#include "engine/render/GpuRelease.h"

namespace engine {

PackedNormal::PackedNormal(const Vector3& n) {
    // Clamping first keeps the cast in range: 0.5 gives 63.5, stored as 64, and -128 never occurs.
    auto q = [](float v) { return static_cast<int8_t>(std::lround(mathf::Clamp(v, -1.0f, 1.0f) * 127.0f)); };
    x = q(n.x);
    y = q(n.y);
    z = q(n.z);
}

PackedUV::PackedUV(const Vector2& uv) {
    // Coordinates outside 0..1 are clamped, not wrapped, so repeats cannot be stored here.
    auto q = [](float v) { return static_cast<uint16_t>(std::lround(mathf::Clamp01(v) * 65535.0f)); };
    u = q(uv.x);
    v = q(uv.y);
}

Color32 Color32::From(const Color& c) {
    auto q = [](float v) { return static_cast<uint8_t>(std::lround(mathf::Clamp01(v) * 255.0f)); };
    return {q(c.r), q(c.g), q(c.b), q(c.a)};
}

void AABB::Encapsulate(const Vector3& p) {
    Vector3 lo = glm::min(min(), p), hi = glm::max(max(), p);
    *this = FromMinMax(lo, hi);
}

void AABB::Encapsulate(const AABB& b) {
    Vector3 lo = glm::min(min(), b.min()), hi = glm::max(max(), b.max());
    *this = FromMinMax(lo, hi);
}

AABB AABB::Transformed(const Matrix4& m) const {
    // Arvo's method: the new extents are the absolute rotated extents.
    Vector3 c = Vector3(m * Vector4(center, 1.0f));
    Vector3 e(0.0f);
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j)
            e[i] += std::fabs(m[j][i]) * extents[j];
    }
    return {c, e};
}

Mesh::~Mesh() {
    if (gpu_.vao || gpu_.vbo || gpu_.ibo) detail::ReleaseGpuMesh(gpu_.vao, gpu_.vbo, gpu_.ibo, gpu_.context);
}

SubMesh Mesh::subMesh(int i) const {
    if (subMeshes_.empty()) {
        // Once the indices are dropped from memory, the uploaded count stands in.
        return {0, indices_.empty() ? gpu_.indexCount : static_cast<uint32_t>(indices_.size())};
    }
    // An index out of range throws.
    return subMeshes_.at(static_cast<size_t>(i));
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = {};
        return;
    }
    Vector3 lo = vertices_[0].position, hi = lo;
    for (const Vertex& v : vertices_) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    bounds_ = AABB::FromMinMax(lo, hi);
}

}  // namespace engine
