#pragma once
// The renderer: draws every enabled camera, in depth order, into the window's framebuffer.
//
// Per camera: clear (sky gradient, colour, depth or nothing), the mesh renderers whose layer is
// in the culling mask and whose bounds meet the view (opaque front to back grouped by material
// and mesh so identical meshes draw as one instanced call; then shadows; then transparent ones
// back to front), then the extra passes (particles, UI). Without a graphics device (headless
// runs) nothing is drawn and nothing touches the GPU.
#include <functional>

#include "engine/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Image.h"

namespace engine {

/// What an extra pass needs to draw for one camera.
struct CameraPass {
    Camera* camera = nullptr;
    ViewState view;
    PixelRect viewport;
    GraphicsDevice* device = nullptr;
};

struct FrameStats {
    int drawCalls = 0;
    int triangles = 0;
    int instances = 0;
    int cameras = 0;
    int renderersDrawn = 0;
    int renderersCulled = 0;
};

class Graphics {
public:
    /// Creates the device on the current GL context and draws in the loop's render phase from
    /// now on. False when the context cannot serve.
    static bool Initialize();
    static void Shutdown();
    /// A device exists: frames are drawn.
    static bool available() { return GraphicsDevice::Get() != nullptr; }

    /// Frames are drawn (true by default); switched off, the render phase does nothing.
    static inline bool enabled = true;
    /// The 3D cameras draw at this fraction of the window's width and height, scaled up before
    /// the UI's cameras (Camera::fullResolution) draw over it sharp; 1 draws straight into the
    /// window. Phones draw the scene at 0.7 to 0.8 of the screen.
    static inline float sceneScale = 1.0f;
    /// Lit and toon shading lit per vertex rather than per pixel.
    static void SetVertexLighting(bool on);

    /// The GL context was lost and a new one is current (a phone's app back from the
    /// background, SDL_RENDER_DEVICE_RESET, a window made anew): the device starts again on it
    /// and every mesh and texture goes up again at its next draw (a GPU-only texture, the UI
    /// atlas, draws itself again). False when the new context cannot serve.
    static bool ContextReplaced();
    /// Draws all cameras at the screen's size. Called by the render phase.
    static void Render();
    static const FrameStats& lastFrame() { return stats_; }
    /// The picture of the last frame drawn (before it is shown).
    static Image CapturePixels();

    /// Adds a drawing step that runs for each camera after its meshes, lower `order` first.
    static int AddPass(int order, std::function<void(const CameraPass&)> pass);
    static void RemovePass(int id);

private:
    static inline FrameStats stats_;
    static inline int hook_ = 0;
    static inline bool vertexLighting_ = false;
};

/// Six planes of a view, for culling.
struct Frustum {
    Vector4 planes[6];
    static Frustum FromMatrix(const Matrix4& viewProjection);
    bool Intersects(const Vector3& center, float radius) const;
};

}  // namespace engine
