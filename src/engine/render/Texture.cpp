/*
 * Tracks which pixels of a picture its GPU copy lacks, and hands that copy back on destruction
 * through function pointers registered at run time, so nothing here calls the graphics API.
 */
#include "engine/render/Texture.h"

#include <algorithm>

#include "engine/render/GpuRelease.h"

namespace engine {

Texture::Texture(Image image, std::string name) : name_(std::move(name)), image_(std::move(image)) {}

Texture::Texture(int width, int height, std::string name)
    : name_(std::move(name)), gpuOnly_(true), width_(width), height_(height) {}

void Texture::MarkChanged(int x, int y, int w, int h) {
    ++revision_;
    Region& r = gpu_.stale;
    if (r.all) return;
    // An empty region is replaced, not joined: joining x 10..14 to the initial 0..0 would give
    // 0..14.
    if (r.x1 <= r.x0 || r.y1 <= r.y0) {
        r.x0 = x, r.y0 = y, r.x1 = x + w, r.y1 = y + h;
    } else {
        r.x0 = std::min(r.x0, x), r.y0 = std::min(r.y0, y);
        r.x1 = std::max(r.x1, x + w), r.y1 = std::max(r.y1, y + h);
    }
}

// MarkChanged stores rectangles as given, so the clipping happens here, against the present size.
Texture::Region Texture::staleRegion() const {
    const Region& r = gpu_.stale;
    return {r.all, std::max(0, r.x0), std::max(0, r.y0), std::min(width(), r.x1), std::min(height(), r.y1)};
}

Texture::~Texture() {
    if (gpu_.id) detail::ReleaseGpuTexture(gpu_.id, gpu_.context);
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
void ReleaseGpuMesh(uint32_t vao, uint32_t vbo, uint32_t ibo, uint64_t context) {
    // With no releaser set, the call does nothing.
    if (g_meshReleaser) g_meshReleaser(vao, vbo, ibo, context);
}
void ReleaseGpuTexture(uint32_t texture, uint64_t context) {
    if (g_textureReleaser) g_textureReleaser(texture, context);
}
}  // namespace detail

}  // namespace engine
