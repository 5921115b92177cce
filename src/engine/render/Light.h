#pragma once
// The sun and the scene-wide light settings: ambient light, fog and the sky gradient.
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

/// A directional light shining along its transform's forward. The first active one lights the
/// scene.
class Light final : public Component {
public:
    Color color = Color(1.0f, 0.96f, 0.88f);
    float intensity = 1.0f;

    static Light* sun();
    void OnEnable() override;
    void OnDisable() override;
    ~Light() override;
};

struct RenderSettings {
    static inline Color ambientLight = Color(0.45f, 0.48f, 0.55f);
    static inline bool fog = true;
    static inline Color fogColor = Color(0.74f, 0.84f, 0.93f);
    static inline float fogStartDistance = 180.0f;
    static inline float fogEndDistance = 650.0f;
    /// Sky gradient: zenith, horizon and below the horizon.
    static inline Color skyTopColor = Color(0.26f, 0.52f, 0.89f);
    static inline Color skyHorizonColor = Color(0.74f, 0.84f, 0.93f);
    static inline Color skyGroundColor = Color(0.52f, 0.58f, 0.50f);
    /// Back to the defaults above.
    static void Reset();
};

}  // namespace engine
