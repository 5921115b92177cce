#pragma once
// A view of the world. Cameras draw in order of `depth` (lower first); each draws the objects
// whose layer is in its culling mask. The camera looks along its transform's forward (+z).
//
// Matrices are OpenGL's: the view matrix turns the game's left-handed frame into a right-handed
// eye space looking down -z (it flips z), and the projection maps depth to [-1, 1].
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

struct Ray {
    Vector3 origin{0.0f};
    Vector3 direction{0.0f, 0.0f, 1.0f};
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

/// A rectangle; for a camera's viewport in fractions of the screen, origin bottom left.
struct Rect {
    float x = 0, y = 0, width = 1, height = 1;
    bool Contains(const Vector2& p) const {
        return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height;
    }
};

class Camera final : public Component {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float depth = 0.0f;
    /// Layers drawn, one bit per layer.
    int cullingMask = ~0;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor = Color(0.19f, 0.3f, 0.47f, 1.0f);
    bool orthographic = false;
    /// Half the view's height in world units, for orthographic cameras.
    float orthographicSize = 5.0f;
    Rect rect;
    /// Drawn at the window's own resolution even when the 3D scene is drawn below it
    /// (Graphics::sceneScale): the UI's cameras, whose text and edges stay sharp.
    bool fullResolution = false;

    /// The enabled camera tagged "MainCamera" (the first one found), or nullptr.
    static Camera* main();
    /// Every enabled camera on an active object, in depth order.
    static const std::vector<Camera*>& allCameras();

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;
    Matrix4 worldToCameraMatrix() const;
    Matrix4 projectionMatrix() const;
    Matrix4 viewProjectionMatrix() const { return projectionMatrix() * worldToCameraMatrix(); }

    /// Screen pixels (origin bottom left) and the distance in front of the camera in z.
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    /// Viewport fractions (0..1 across the camera's rect) and distance in z.
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    /// A screen point at distance z in front of the camera.
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Ray ScreenPointToRay(const Vector2& screen) const;

    void OnEnable() override;
    void OnDisable() override;
    ~Camera() override;

private:
    void Unregister();
    bool registered_ = false;
};

}  // namespace engine
