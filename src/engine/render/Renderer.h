#pragma once
// Components that put something on screen. A renderer draws while it is enabled and its object
// is active; the camera draws it when the object's layer is in the camera's culling mask.
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

class Renderer : public Component {
public:
    /// The materials as shared with other renderers (one per sub-mesh).
    const std::vector<MaterialPtr>& sharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<MaterialPtr> materials);
    MaterialPtr sharedMaterial() const { return materials_.empty() ? nullptr : materials_[0]; }
    void SetSharedMaterial(MaterialPtr material);
    /// This renderer's own materials: copied from the shared ones on first use, so changing them
    /// (a blink, a new shader) changes this renderer alone.
    const std::vector<MaterialPtr>& materials();
    Material* material();

    /// Drawn after lower orders within the same render queue (transparent cards over each other).
    int sortingOrder = 0;
    /// The world box of what this renderer draws.
    virtual AABB worldBounds() const = 0;

    void OnEnable() override;
    void OnDisable() override;
    ~Renderer() override;

    /// Every renderer that is currently drawing, in no particular order.
    static const std::vector<Renderer*>& Active();

protected:
    std::vector<MaterialPtr> materials_;
    bool ownsMaterials_ = false;

private:
    void Unregister();
    int registryIndex_ = -1;
};

class MeshRenderer final : public Renderer {
public:
    MeshRenderer() = default;
    MeshRenderer(MeshPtr mesh, MaterialPtr material);
    MeshRenderer(MeshPtr mesh, std::vector<MaterialPtr> materials);

    const MeshPtr& mesh() const { return mesh_; }
    void SetMesh(MeshPtr mesh) { mesh_ = std::move(mesh); }
    AABB worldBounds() const override;

    /// A simpler mesh (same sub-meshes, same materials) drawn instead while the renderer's bounds
    /// span fewer than `pixels` rows of the screen: small far things (coins down the road) then
    /// cost a fraction of their triangles, at a size where the difference cannot be seen.
    void SetLod(MeshPtr far, float pixels) {
        lodMesh_ = std::move(far);
        lodPixels_ = pixels;
    }
    const MeshPtr& lodMesh() const { return lodMesh_; }
    float lodPixels() const { return lodPixels_; }

private:
    MeshPtr mesh_;
    MeshPtr lodMesh_;
    float lodPixels_ = 0.0f;
};

}  // namespace engine
