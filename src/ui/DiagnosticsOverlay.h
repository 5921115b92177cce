#pragma once
// The diagnostics overlay: a panel in the top right corner, above every box, with the time of
// each frame (the loop's work, without the wait for the next frame; the last 120 frames as a
// graph, with lines at 16.7 and 33.3 ms), the draw calls and triangles of the last frame (its own
// panel is one call), the process's memory now and at its most, the GPU's name and graphics
// version, and the quality level the game chose for this device. F3 shows and hides it; it starts
// hidden. It lies on the overlay layer, whose camera the scene-spanning object makes.
#include <vector>

#include "engine/Component.h"

namespace engine {
class Camera;
class UILabel;
class UISprite;
}  // namespace engine

class DiagnosticsOverlay final : public engine::Component {
public:
    /// Creates the overlay's object (kept across scene loads) with its own UI camera.
    static DiagnosticsOverlay* Create();
    static inline DiagnosticsOverlay* Instance = nullptr;

    bool shown() const { return shown_; }
    void SetShown(bool shown);

    void Update() override;
    void OnDestroy() override;

private:
    void Build();
    void Refresh();
    void Plot();

    bool shown_ = false;
    double nextText_ = 0.0;  // realtime seconds when the text is written again
    engine::Camera* camera_ = nullptr;
    engine::UILabel* text_ = nullptr;
    std::vector<engine::UISprite*> bars_;  // oldest frame first
};
