#pragma once
// Builds meshes from primitives: each part is placed by a matrix and coloured, and lands in a
// sub-mesh chosen by the caller (one per material). Every closed primitive is watertight: its
// triangles, welded by position, share each edge with exactly one neighbour running the other
// way. Faces are flat-shaded or smooth as each primitive says.
#include <cstdint>
#include <vector>

#include "engine/Math.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshBuilder {
public:
    /// Parts added from now on go to sub-mesh `index` (created as needed).
    void SetSubMesh(int index) { current_ = index; }
    /// Placement applied to the parts added from now on (identity by default).
    void SetTransform(const Matrix4& m) { transform_ = m; }
    const Matrix4& transform() const { return transform_; }
    void SetColor(Color32 c) { color_ = c; }
    void SetColor(const Color& c) { color_ = Color32::From(c); }

    // ---- closed solids, centred on the origin of the current transform ----
    /// Box of the given size.
    void Box(const Vector3& size);
    /// Box with its edges cut at 45 degrees by `bevel` (a chamfered, toy-like look).
    void BeveledBox(const Vector3& size, float bevel);
    /// Along y, from -height/2 to +height/2. `radiusTop` 0 makes a cone.
    void Cylinder(float radiusBottom, float radiusTop, float height, int segments, bool smooth = true);
    void Sphere(float radius, int segments = 12, int rings = 8);
    /// Sphere scaled per axis.
    void Ellipsoid(const Vector3& radii, int segments = 12, int rings = 8);
    /// Along y, total height including the caps.
    void Capsule(float radius, float height, int segments = 12, int rings = 4);
    /// Ring in the xz plane.
    void Torus(float radius, float tube, int segments = 16, int sides = 8);
    /// A prism: the polygon (xy, counter-clockwise seen from -z... any convex order) extruded
    /// along z from -depth/2 to +depth/2.
    void Extrude(const std::vector<Vector2>& outline, float depth);
    /// Four-sided pyramid frustum (a wedge when the top shrinks to zero in one axis): bottom
    /// size x,z at -h/2, top size x,z at +h/2, top shifted by `topOffset` in z.
    void Frustum(const Vector2& bottom, const Vector2& top, float height, float topOffset = 0.0f);

    // ---- open surfaces ----
    /// Quad in the xz plane facing up.
    void Quad(const Vector2& size);
    /// Disc in the xz plane facing up; `centerColor`/`rimColor` override the colour (blob
    /// shadows fade out to the rim).
    void Disc(float radius, int segments, Color32 centerColor, Color32 rimColor);
    /// One triangle or quad in the current transform, facing by its winding.
    void Triangle(const Vector3& a, const Vector3& b, const Vector3& c);
    void QuadFace(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d);

    /// A vertex in the current transform and colour, for surfaces built point by point; its
    /// index for AddTriangle.
    uint32_t AddVertex(const Vector3& localPos, const Vector3& localNormal, Vector2 uv = Vector2(0.0f));
    /// A triangle of vertices added before, wound to agree with their normals.
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c) { AddTri(a, b, c); }

    /// Adds another mesh's triangles (all sub-meshes into the current one).
    void Append(const Mesh& mesh);

    int vertexCount() const { return static_cast<int>(vertices_.size()); }
    /// The mesh (bounds computed); the builder is empty afterwards.
    MeshPtr Build(std::string name = "Mesh");
    /// Moves what was built into `mesh` (its vertices, indices, sub-meshes and bounds) and
    /// starts empty again.
    void BuildInto(Mesh& mesh);
    /// A static mesh: made by `make` on a fresh builder, dropped from memory once the GPU has it,
    /// and made by `make` again should a new context need it (`make` must draw the same mesh
    /// each time, and own what it reads).
    static MeshPtr BuildStatic(std::string name, std::function<void(MeshBuilder&)> make);

private:
    void AddTri(uint32_t a, uint32_t b, uint32_t c);
    void Flat(const Vector3& a, const Vector3& b, const Vector3& c);

    std::vector<Vertex> vertices_;
    std::vector<std::vector<uint32_t>> indices_{1};
    int current_ = 0;
    Matrix4 transform_{1.0f};
    Color32 color_{};
};

/// Placement helper: translate, then rotate (Euler degrees), then scale.
Matrix4 TRS(const Vector3& position, const Vector3& eulerDegrees = Vector3(0.0f),
            const Vector3& scale = Vector3(1.0f));

/// Checks that a mesh is closed: after welding vertices closer than `weld`, every directed
/// edge of every triangle is run as often the other way (once for a single solid; parts that
/// touch along an edge run it more often). Returns the number of edges that break the rule (0 for
/// a closed, consistently wound mesh or union of such meshes).
int CountOpenEdges(const Mesh& mesh, float weld = 1e-4f);

}  // namespace engine
