#include "engine/render/Texture.h"

#include <algorithm>

#include "engine/render/GpuRelease.h"

namespace engine {

Texture::Texture(Image image, std::string name) : name_(std::move(name)), image_(std::move(image)) {}

void Texture::MarkChanged(int x, int y, int w, int h) {
    ++revision_;
    if (dirtyAll_) return;
    if (dx1_ <= dx0_ || dy1_ <= dy0_) {
        dx0_ = x, dy0_ = y, dx1_ = x + w, dy1_ = y + h;
    } else {
        dx0_ = std::min(dx0_, x), dy0_ = std::min(dy0_, y);
        dx1_ = std::max(dx1_, x + w), dy1_ = std::max(dy1_, y + h);
    }
}

Texture::Dirty Texture::TakeDirty() {
    Dirty d{dirtyAll_, std::max(0, dx0_), std::max(0, dy0_), std::min(width(), dx1_),
            std::min(height(), dy1_)};
    dirtyAll_ = false;
    dx0_ = dy0_ = dx1_ = dy1_ = 0;
    return d;
}

Texture::~Texture() {
    if (gpu_.id) detail::ReleaseGpuTexture(gpu_.id);
}

namespace detail {
namespace {
MeshReleaser g_meshReleaser = nullptr;
TextureReleaser g_textureReleaser = nullptr;
}  // namespace

void SetGpuReleasers(MeshReleaser mesh, TextureReleaser texture) {
    g_meshReleaser = mesh;
    g_textureReleaser = texture;
}
void ReleaseGpuMesh(uint32_t vao, uint32_t vbo, uint32_t ibo) {
    if (g_meshReleaser) g_meshReleaser(vao, vbo, ibo);
}
void ReleaseGpuTexture(uint32_t texture) {
    if (g_textureReleaser) g_textureReleaser(texture);
}
}  // namespace detail

}  // namespace engine
