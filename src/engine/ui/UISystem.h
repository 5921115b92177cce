#pragma once
// The UI's frame work: turning pointers into events on touch areas (before the frame's
// updates) and drawing widgets for the cameras that see their layers (after the meshes).
#include <vector>

#include "engine/Math.h"

namespace engine {

class Camera;
class GameObject;
class UITouchArea;
class UIWidget;

namespace detail {
void RegisterTouchArea(UITouchArea* area, bool on);
}

class UISystem {
public:
    /// A camera over the design space (orthographic, the design space on the screen's safe area)
    /// that draws `cullingMask` over what earlier cameras drew and takes touches for
    /// `eventMask`.
    static Camera* CreateCamera(const char* name, float depth, int cullingMask, int eventMask = ~0);
    /// Frames an orthographic camera on the whole window in design units, so that the design
    /// space lands on the safe area (done every frame for the cameras with a UICamera).
    static void FrameCamera(Camera* camera);

    /// Installs the event step and the drawing pass (done by the first widget or touch area).
    static void EnsureStarted();

    /// The topmost touchable object under a screen point (pixels, origin bottom left) that an
    /// event camera lets through; nullptr when none.
    static GameObject* Raycast(const Vector2& screen);
    /// Whether a press at this screen point would land on the UI.
    static bool IsOverUI(const Vector2& screen) { return Raycast(screen) != nullptr; }
    /// Widgets a camera draws, in drawing order.
    static void CollectWidgets(const Camera* camera, std::vector<UIWidget*>& out);

    /// Handles this frame's pointers (called by the loop's first phase).
    static void ProcessEvents();
    /// Forgets pressed and dragged objects.
    static void Reset();
};

}  // namespace engine
