#pragma once
// How meshes and textures hand their GPU objects back when they go. The graphics device installs
// the releasers while a context exists; without one nothing was ever uploaded.
#include <cstdint>

namespace engine::detail {

using MeshReleaser = void (*)(uint32_t vao, uint32_t vbo, uint32_t ibo);
using TextureReleaser = void (*)(uint32_t texture);

void SetGpuReleasers(MeshReleaser mesh, TextureReleaser texture);
void ReleaseGpuMesh(uint32_t vao, uint32_t vbo, uint32_t ibo);
void ReleaseGpuTexture(uint32_t texture);

}  // namespace engine::detail
