#pragma once
// Triangle meshes as the renderer draws them: interleaved vertices (position, normal, colour,
// texture coordinate) and 32-bit indices split into sub-meshes, one per material.
//
// Winding: a triangle is front-facing when its corners run clockwise as seen from outside, and
// its normal is cross(b - a, c - a), which then points outwards (the game's frame is
// left-handed: x right, y up, z forward).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

/// Colour in 8 bits per channel, as vertices store it.
struct Color32 {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr Color32() = default;
    constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_ = 255) : r(r_), g(g_), b(b_), a(a_) {}
    static Color32 From(const Color& c);
    Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
    bool operator==(const Color32&) const = default;
};

/// A unit vector in 8 bits per axis (the shaders read it back as -1..1).
struct PackedNormal {
    int8_t x = 0, y = 127, z = 0, w = 0;
    PackedNormal() = default;
    PackedNormal(const Vector3& n);  // NOLINT: stored from a vector
    Vector3 ToVector3() const { return {x / 127.0f, y / 127.0f, z / 127.0f}; }
    operator Vector3() const { return ToVector3(); }  // NOLINT: read as a vector
};

/// A texture coordinate 0..1 in 16 bits per axis.
struct PackedUV {
    uint16_t u = 0, v = 0;
    PackedUV() = default;
    PackedUV(const Vector2& uv);  // NOLINT: stored from a vector
    Vector2 ToVector2() const { return {u / 65535.0f, v / 65535.0f}; }
};

/// 24 bytes: the scenery of a track is hundreds of thousands of these.
struct Vertex {
    Vector3 position{0.0f};
    PackedNormal normal;
    Color32 color{};
    PackedUV uv;
};
static_assert(sizeof(Vertex) == 24, "the vertex layout is shared with the shaders");

/// Axis-aligned box by centre and half size (what meshes and renderers report).
struct AABB {
    Vector3 center{0.0f};
    Vector3 extents{0.0f};  // half size
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    static AABB FromMinMax(const Vector3& lo, const Vector3& hi) {
        return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
    }
    void Encapsulate(const Vector3& p);
    void Encapsulate(const AABB& b);
    /// The box enclosing this one after `m` (a placement matrix) moved it.
    AABB Transformed(const Matrix4& m) const;
};

struct SubMesh {
    uint32_t indexStart = 0;
    uint32_t indexCount = 0;
};

class Mesh {
public:
    explicit Mesh(std::string name = "Mesh") : name_(std::move(name)) {}
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    const std::string& name() const { return name_; }
    std::vector<Vertex>& vertices() { return vertices_; }
    const std::vector<Vertex>& vertices() const { return vertices_; }
    std::vector<uint32_t>& indices() { return indices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }
    /// One entry per material; a mesh without any draws all its indices as one.
    std::vector<SubMesh>& subMeshes() { return subMeshes_; }
    const std::vector<SubMesh>& subMeshes() const { return subMeshes_; }
    int subMeshCount() const { return subMeshes_.empty() ? 1 : static_cast<int>(subMeshes_.size()); }
    SubMesh subMesh(int i) const;

    const AABB& bounds() const { return bounds_; }
    void RecalculateBounds();
    int triangleCount() const { return static_cast<int>(indices_.size() / 3); }
    /// False: the vertices and indices are dropped from memory once the GPU has them (static
    /// scenery); the mesh can then no longer be read or changed. Such a mesh needs `rebuild` for
    /// when the GPU's copy is lost with its context (a phone's app sent to the background).
    bool keepReadable = true;
    /// Fills the vertices, indices and sub-meshes again, exactly as they were first made; called
    /// when a mesh whose copy in memory was dropped must be uploaded to a new context.
    std::function<void(Mesh&)> rebuild;
    /// Call after changing vertices or indices so the next draw uploads them again.
    void MarkChanged() { ++revision_; }
    uint64_t revision() const { return revision_; }

    /// GPU side, owned by the graphics device (opaque ids; 0 = not uploaded).
    struct GpuHandle {
        uint32_t vao = 0, vbo = 0, ibo = 0;
        uint64_t revision = 0;
        uint32_t indexCount = 0;  // as uploaded
        uint64_t context = 0;     // the context the ids belong to (GraphicsDevice::context())
    };
    GpuHandle& gpu() const { return gpu_; }

private:
    std::string name_;
    std::vector<Vertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<SubMesh> subMeshes_;
    AABB bounds_;
    uint64_t revision_ = 1;
    mutable GpuHandle gpu_;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace engine
