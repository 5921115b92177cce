/*
 * Keeps the list of enabled renderers and hands out their materials and world boxes. Enabling
 * appends a renderer to the list and stores its slot; disabling or destroying it takes it out
 * again. Materials stay shared until materials() or material() is called, which swaps in clones
 * that belong to this renderer.
 */
#include "engine/render/Renderer.h"

#include "engine/GameObject.h"

namespace engine {
namespace {
std::vector<Renderer*>& Registry() {
    // Never destroyed: objects may still unregister while the program exits.
    static auto* list = new std::vector<Renderer*>();
    return *list;
}
}  // namespace

const std::vector<Renderer*>& Renderer::Active() {
    return Registry();
}

void Renderer::OnEnable() {
    if (registryIndex_ >= 0) return;
    registryIndex_ = static_cast<int>(Registry().size());
    Registry().push_back(this);
}

void Renderer::OnDisable() {
    Unregister();
}

void Renderer::Unregister() {
    if (registryIndex_ < 0) return;
    auto& list = Registry();
    // The last entry moves into the freed slot, so removal takes constant time but changes the
    // order. The index is reset last because the moved entry can be this renderer itself.
    Renderer* last = list.back();
    list[static_cast<size_t>(registryIndex_)] = last;
    last->registryIndex_ = registryIndex_;
    list.pop_back();
    registryIndex_ = -1;
}

Renderer::~Renderer() {
    Unregister();
}

void Renderer::SetSharedMaterials(std::vector<MaterialPtr> materials) {
    materials_ = std::move(materials);
    // The next materials() call clones the new set.
    ownsMaterials_ = false;
}

void Renderer::SetSharedMaterial(MaterialPtr material) {
    if (materials_.empty())
        materials_.push_back(std::move(material));
    else
        materials_[0] = std::move(material);
    ownsMaterials_ = false;
}

const std::vector<MaterialPtr>& Renderer::materials() {
    if (!ownsMaterials_) {
        for (auto& m : materials_) {
            if (m) m = m->Clone();
        }
        ownsMaterials_ = true;
    }
    return materials_;
}

Material* Renderer::material() {
    const auto& m = materials();
    return m.empty() ? nullptr : m[0].get();
}

MeshRenderer::MeshRenderer(MeshPtr mesh, MaterialPtr material) : mesh_(std::move(mesh)) {
    materials_.push_back(std::move(material));
}

MeshRenderer::MeshRenderer(MeshPtr mesh, std::vector<MaterialPtr> materials) : mesh_(std::move(mesh)) {
    materials_ = std::move(materials);
}

AABB MeshRenderer::worldBounds() const {
    // Without a mesh the box shrinks to the object's position.
    if (!mesh_) return {transform()->position(), Vector3(0.0f)};
    return mesh_->bounds().Transformed(transform()->localToWorldMatrix());
}

}  // namespace engine
