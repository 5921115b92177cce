/*
 * Gathers the mesh renderers under a root and rebuilds their geometry as merged children of that
 * root. Each sub-mesh goes, in the root's space, into a group keyed by material, layer and grid
 * cell, and each group then becomes one object. The sources are switched off, not destroyed.
 */
#include "engine/render/StaticBatching.h"

#include <cmath>
#include <map>
#include <tuple>
#include <vector>

#include "engine/GameObject.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/Renderer.h"

namespace engine {

int StaticBatching::Combine(GameObject* root, float cellSize) {
    if (!root) return 0;
    std::vector<MeshRenderer*> renderers;
    root->GetComponentsInChildren<MeshRenderer>(renderers);
    Matrix4 toRoot = root->transform()->worldToLocalMatrix();
    struct Group {
        MaterialPtr material;
        MeshBuilder builder;
        int layer = 0;
    };
    std::map<std::tuple<uint32_t, int, int, int>, Group> groups;
    int merged = 0;
    for (MeshRenderer* r : renderers) {
        if (!r->enabled() || !r->mesh()) continue;
        const Mesh& mesh = *r->mesh();
        Matrix4 m = toRoot * r->transform()->localToWorldMatrix();
        Vector3 c = Vector3(r->transform()->localToWorldMatrix() * Vector4(mesh.bounds().center, 1.0f));
        // Floor keeps the cells equal in size across zero: with 250, x = -10 gives cell -1 and x =
        // 10 gives cell 0, where a plain cast would give 0 for both.
        int cx = static_cast<int>(std::floor(c.x / cellSize)),
            cz = static_cast<int>(std::floor(c.z / cellSize));
        const auto& mats = r->sharedMaterials();
        for (int s = 0; s < mesh.subMeshCount(); ++s) {
            if (mats.empty()) break;
            // Sub-meshes beyond the end of the material list use its last entry.
            const MaterialPtr& mat = mats[std::min<size_t>(static_cast<size_t>(s), mats.size() - 1)];
            if (!mat) continue;
            Group& g = groups[{mat->id(), r->gameObject()->layer(), cx, cz}];
            g.material = mat;
            g.layer = r->gameObject()->layer();
            // Copy one sub-mesh through a temporary view of its indices.
            SubMesh sm = mesh.subMesh(s);
            Mesh part;
            // The indices keep their values, so the part needs the whole vertex array.
            part.vertices() = mesh.vertices();
            part.indices().assign(mesh.indices().begin() + sm.indexStart,
                                  mesh.indices().begin() + sm.indexStart + sm.indexCount);
            g.builder.SetTransform(m);
            g.builder.Append(part);
        }
        r->SetEnabled(false);
        ++merged;
    }
    for (auto& [key, g] : groups) {
        GameObject* go = GameObject::Create("Combined Mesh", root->transform());
        go->SetLayer(g.layer);
        go->AddComponent<MeshRenderer>(g.builder.Build("Combined Mesh"), g.material);
    }
    return merged;
}

}  // namespace engine
