#pragma once
// How meshes and textures hand their GPU objects back when they go. The graphics device installs
// the releasers while a context exists; without one nothing was ever uploaded. Every GPU object
// carries the context it was made on (see GpuContext): one made on a context that is gone is
// only forgotten, never deleted (its name may mean something else on the new context).
#include <cstdint>

namespace engine::detail {

using MeshReleaser = void (*)(uint32_t vao, uint32_t vbo, uint32_t ibo, uint64_t context);
using TextureReleaser = void (*)(uint32_t texture, uint64_t context);

void SetGpuReleasers(MeshReleaser mesh, TextureReleaser texture);
void ReleaseGpuMesh(uint32_t vao, uint32_t vbo, uint32_t ibo, uint64_t context);
void ReleaseGpuTexture(uint32_t texture, uint64_t context);

}  // namespace engine::detail
