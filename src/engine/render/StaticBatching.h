#pragma once
// Static batching: scenery that never moves is merged into a few large meshes, one per material
// and area, so a whole theme draws in a few dozen calls instead of thousands.
#include "engine/Math.h"

namespace engine {

class GameObject;

class StaticBatching {
public:
    /// Merges the mesh renderers under `root` (active ones, `root` included) that share a
    /// material, per square cell of `cellSize` world units in x and z, into new children of
    /// `root` named "Combined Mesh". The originals are switched off. Returns how many
    /// renderers were merged.
    static int Combine(GameObject* root, float cellSize = 250.0f);
};

}  // namespace engine
