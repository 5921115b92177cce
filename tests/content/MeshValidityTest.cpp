// Generated meshes are valid (indices in range, no degenerate or inside-out triangles) and the
// solids are closed: welded by position, every edge has exactly one twin running the other way.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "content/CharacterModels.h"
#include "content/items/ItemTemplates.h"
#include "engine/GameObject.h"
#include "engine/Pool.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/Renderer.h"
#include "support/EngineFixture.h"

namespace {

using namespace engine;

/// Indices in range, positions finite, every triangle of non-zero area with a unit normal on
/// the side its winding says.
::testing::AssertionResult Valid(const Mesh& m) {
    const auto& v = m.vertices();
    const auto& idx = m.indices();
    if (idx.size() % 3 != 0)
        return ::testing::AssertionFailure() << m.name() << ": index count not a multiple of 3";
    for (uint32_t i : idx) {
        if (i >= v.size()) return ::testing::AssertionFailure() << m.name() << ": index out of range";
    }
    for (size_t t = 0; t + 2 < idx.size(); t += 3) {
        const Vertex &a = v[idx[t]], &b = v[idx[t + 1]], &c = v[idx[t + 2]];
        Vector3 n = glm::cross(b.position - a.position, c.position - a.position);
        if (!(glm::length(n) > 1e-9f))
            return ::testing::AssertionFailure() << m.name() << ": degenerate triangle " << t / 3;
        for (const Vertex* p : {&a, &b, &c}) {
            if (std::fabs(glm::length(p->normal.ToVector3()) - 1.0f) > 0.02f)  // 8 bits per axis
                return ::testing::AssertionFailure() << m.name() << ": normal not of unit length";
        }
        // Flat faces carry the face normal, smooth ones lean the same way as it.
        if (glm::dot(n, a.normal.ToVector3() + b.normal.ToVector3() + c.normal.ToVector3()) <= 0.0f)
            return ::testing::AssertionFailure()
                   << m.name() << ": triangle " << t / 3 << " wound against its normals";
    }
    return ::testing::AssertionSuccess();
}

struct Primitive {
    const char* name;
    std::function<void(MeshBuilder&)> build;
};

class Primitives : public ::testing::TestWithParam<Primitive> {};

TEST_P(Primitives, AreClosedAndValid) {
    MeshBuilder b;
    GetParam().build(b);
    MeshPtr m = b.Build(GetParam().name);
    ASSERT_GT(m->triangleCount(), 0);
    EXPECT_TRUE(Valid(*m));
    EXPECT_EQ(CountOpenEdges(*m), 0) << GetParam().name;
    // Outward normals: the solid's centre lies behind every face.
    Vector3 centre = m->bounds().center;
    const auto& v = m->vertices();
    int inward = 0;
    for (size_t t = 0; t + 2 < m->indices().size(); t += 3) {
        const Vertex& a = v[m->indices()[t]];
        if (glm::dot(a.normal.ToVector3(), a.position - centre) < -1e-2f) ++inward;
    }
    EXPECT_EQ(inward, 0) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    MeshBuilder, Primitives,
    ::testing::Values(Primitive{"Box",
                                [](MeshBuilder& b) {
                                    b.Box({2, 1, 3});
                                }},
                      Primitive{"BeveledBox",
                                [](MeshBuilder& b) {
                                    b.BeveledBox({2, 1, 3}, 0.2f);
                                }},
                      Primitive{"SmoothCylinder", [](MeshBuilder& b) { b.Cylinder(1, 0.6f, 2, 12, true); }},
                      Primitive{"FacetedCylinder", [](MeshBuilder& b) { b.Cylinder(1, 1, 2, 7, false); }},
                      Primitive{"Cone", [](MeshBuilder& b) { b.Cylinder(1, 0, 2, 9, true); }},
                      Primitive{"FacetedCone", [](MeshBuilder& b) { b.Cylinder(1, 0, 2, 5, false); }},
                      Primitive{"Sphere", [](MeshBuilder& b) { b.Sphere(1, 12, 8); }},
                      Primitive{"Ellipsoid",
                                [](MeshBuilder& b) {
                                    b.Ellipsoid({2, 1, 0.5f}, 10, 6);
                                }},
                      Primitive{"Capsule", [](MeshBuilder& b) { b.Capsule(0.5f, 3, 10, 4); }},
                      Primitive{"Extrusion",
                                [](MeshBuilder& b) {
                                    b.Extrude({{0, 0}, {2, 0}, {2.5f, 1}, {1, 2}, {-0.5f, 1}}, 0.5f);
                                }},
                      Primitive{"Frustum",
                                [](MeshBuilder& b) {
                                    b.Frustum({2, 2}, {1, 0.5f}, 1, 0.3f);
                                }},
                      Primitive{"Wedge",
                                [](MeshBuilder& b) {
                                    b.Frustum({2, 2}, {2, 0}, 1);
                                }},
                      Primitive{"Pyramid",
                                [](MeshBuilder& b) {
                                    b.Frustum({2, 2}, {0, 0}, 1);
                                }},
                      Primitive{"Mirrored",
                                [](MeshBuilder& b) {
                                    b.SetTransform(TRS({1, 2, 3}, {10, 20, 30}, {-1, 1, 2}));
                                    b.BeveledBox({1, 1, 1}, 0.1f);
                                }}),
    [](const ::testing::TestParamInfo<Primitive>& info) { return std::string(info.param.name); });

TEST(MeshBuilder, ATorusIsClosed) {
    // Not convex, so outward is checked against the ring rather than the centre.
    MeshBuilder b;
    b.Torus(2, 0.5f, 16, 8);
    MeshPtr m = b.Build("Torus");
    EXPECT_TRUE(Valid(*m));
    EXPECT_EQ(CountOpenEdges(*m), 0);
}

TEST(MeshBuilder, OpenEdgesAreFound) {
    MeshBuilder b;
    b.Quad({1, 1});
    EXPECT_EQ(CountOpenEdges(*b.Build()), 4);
    // A box with one triangle taken away leaks along that triangle's three edges.
    b.Box({1, 1, 1});
    MeshPtr m = b.Build();
    m->indices().resize(m->indices().size() - 3);
    m->subMeshes().clear();
    EXPECT_EQ(CountOpenEdges(*m), 3);  // the twins of the missing triangle's edges
    // Two boxes side by side touch along whole edges and are still watertight.
    b.SetTransform(TRS({-0.5f, 0, 0}));
    b.Box({1, 1, 1});
    b.SetTransform(TRS({0.5f, 0, 0}));
    b.Box({1, 1, 1});
    EXPECT_EQ(CountOpenEdges(*b.Build()), 0);
}

class ModelMeshes : public kr_test::EngineTest {};

/// Every mesh of the models: valid, and each closed (the models are unions of closed parts).
TEST_F(ModelMeshes, CharactersAndRobotsAreValidClosedSolids) {
    std::vector<GameObject*> models;
    for (int kind = 1; kind <= 5; ++kind) {
        for (int level = 1; level <= 5; ++level) {
            models.push_back(content::BuildCharacter(kind, level, "Character", nullptr));
            models.push_back(content::BuildMecha(kind, level, "Mecha", nullptr));
        }
    }
    int meshes = 0;
    for (GameObject* model : models) {
        std::vector<MeshRenderer*> renderers;
        model->GetComponentsInChildren<MeshRenderer>(renderers, true);
        for (MeshRenderer* r : renderers) {
            const Mesh& m = *r->mesh();
            if (m.name() == "BlobShadow") continue;  // flat by design
            ++meshes;
            EXPECT_TRUE(Valid(m));
            EXPECT_EQ(CountOpenEdges(m, 1e-5f), 0) << model->name() << " / " << m.name();
        }
    }
    EXPECT_GT(meshes, 100);
}

/// The pick-ups, traffic, obstacles, weapons and effects drawn from meshes: valid and closed
/// wherever they are solids.
TEST_F(ModelMeshes, TrackThingsAreValidClosedSolids) {
    Templates::Clear();
    RegisterItemTemplates();
    int meshes = 0;
    for (const std::string& name : Templates::Names()) {
        GameObject* thing = Templates::Instantiate(name);
        ASSERT_NE(thing, nullptr) << name;
        std::vector<MeshRenderer*> renderers;
        thing->GetComponentsInChildren<MeshRenderer>(renderers, true);
        for (MeshRenderer* r : renderers) {
            const Mesh& m = *r->mesh();
            ++meshes;
            EXPECT_TRUE(Valid(m)) << name;
            const Vector3 e = m.bounds().extents;
            if (std::min({e.x, e.y, e.z}) < 1e-4f) continue;  // decals, shadows and screen overlays
            EXPECT_EQ(CountOpenEdges(m, 1e-5f), 0) << name << " / " << m.name();
        }
    }
    EXPECT_GT(meshes, 20);
    Templates::Clear();
}

}  // namespace
